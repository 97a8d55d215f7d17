#pragma once
// Percent-encoding of URL parts (RFC 3986).

#include <string>
#include <string_view>

namespace engine::net {

enum class HexCase { upper, lower };

// How percentEncode writes a text: ASCII letters and digits, and the bytes in `keep`, stay as
// they are; every other byte becomes "%" and two hexadecimal digits in `hex` case.
struct PercentEncoding {
    std::string_view keep;
    HexCase hex = HexCase::upper;
    bool spaceAsPlus = false;  // form encoding: a blank becomes "+"
};
std::string percentEncode(std::string_view text, const PercentEncoding& how);

// Keeps the unreserved characters (A-Z a-z 0-9 - . _ ~) and writes every other byte as "%"
// and two UPPER-case hexadecimal digits, so the result is safe as a query value or a path
// segment. A blank becomes "%20", never "+". UTF-8 text is encoded byte by byte.
// (percentEncode with `keep` "-._~".)
std::string urlEscape(std::string_view text);

// The reverse: every "%" followed by two hexadecimal digits (either case) becomes that byte;
// a "%" without two such digits stays as it is. "+" stays "+".
std::string urlUnescape(std::string_view text);

}  // namespace engine::net
