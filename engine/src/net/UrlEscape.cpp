/*
 * Percent-encodes text and decodes it again, byte by byte, so a UTF-8 character of two bytes
 * becomes two escapes.
 */
#include "engine/net/UrlEscape.hpp"

namespace engine::net {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string percentEncode(std::string_view text, const PercentEncoding& how) {
    const char* hex = how.hex == HexCase::upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Written through a pointer into room for the longest result, cut to size at the end: a
    // hit's texts (a user agent, labels) pass through here on every hit.
    std::string out(text.size() * 3, '\0');
    char* at = out.data();
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        // A NUL is escaped even when `keep` lists it. `keep` is asked before `spaceAsPlus`, so a
        // space listed there stays a space.
        if (alnum || (c != 0 && how.keep.find(ch) != std::string_view::npos)) {
            *at++ = ch;
        } else if (c == ' ' && how.spaceAsPlus) {
            *at++ = '+';
        } else {
            *at++ = '%';
            *at++ = hex[c >> 4];
            *at++ = hex[c & 0x0F];
        }
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    return out;
}

std::string urlEscape(std::string_view text) { return percentEncode(text, {.keep = "-._~"}); }

std::string urlUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound covers both digits. "%41" gives 4 and 1, hence byte 65, "A"; a cut or
        // malformed escape such as "%4" or "%zz" fails here and is copied through as plain text,
        // as is "+".
        const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace engine::net
