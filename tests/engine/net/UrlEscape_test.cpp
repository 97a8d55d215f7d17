/*
 * Pins down percent-encoding in both directions, byte by byte, so UTF-8 and NUL bytes need no
 * special treatment. urlEscape has a fixed set of kept characters, while percentEncode lets the
 * caller choose extra ones, the hex case and "+" for a space.
 */
#include "engine/net/UrlEscape.hpp"

#include <gtest/gtest.h>

using engine::net::urlEscape;
using engine::net::urlUnescape;

TEST(UrlEscape, keepsUnreservedAndEncodesEveryOtherByteInUpperCaseHex) {
    // The NUL case gives its length, since a plain literal would end at "nul".
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b&c=d?e#f", "a%2Bb%26c%3Dd%3Fe%23f"},
        {"dir/file name.png", "dir%2Ffile%20name.png"},
        {"line\nbreak\\", "line%0Abreak%5C"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},
        {std::string("nul\0byte", 8), "nul%00byte"},
        {"100%", "100%25"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(urlEscape(text), escaped) << text;
        EXPECT_EQ(urlUnescape(escaped), text) << escaped;
    }
}

TEST(UrlEscape, percentEncodeKeepsWhatItIsToldInTheHexCaseItIsTold) {
    using engine::net::HexCase;
    using engine::net::percentEncode;
    struct Case {
        std::string text;
        engine::net::PercentEncoding how;
        std::string encoded;
    };
    // With `spaceAsPlus` a real plus must become %2B, or the two could not be told apart.
    const Case cases[] = {
        {"a_b-c.d", {.keep = "_", .hex = HexCase::lower}, "a_b%2dc%2ed"},
        {"\xC3\xA9 x", {.keep = "", .hex = HexCase::lower}, "%c3%a9%20x"},
        {"v1.2 beta", {.keep = ".", .spaceAsPlus = true}, "v1.2+beta"},
        {"a+b c", {.keep = ".", .spaceAsPlus = true}, "a%2Bb+c"},
        {std::string("\0.", 2), {.keep = "."}, "%00."},
    };
    for (const auto& c : cases) EXPECT_EQ(percentEncode(c.text, c.how), c.encoded) << c.text;
}

TEST(UrlEscape, unescapeAcceptsEitherCaseAndLeavesMalformedPercentSigns) {
    EXPECT_EQ(urlUnescape("%2f%2F"), "//");
    EXPECT_EQ(urlUnescape("a+b"), "a+b");
    EXPECT_EQ(urlUnescape("%zz%4"), "%zz%4");
    EXPECT_EQ(urlUnescape("%"), "%");
    // The first sign is followed by "%4", which is not hex, so it stays; "%41" then gives "A".
    EXPECT_EQ(urlUnescape("%%41"), "%A");
}
