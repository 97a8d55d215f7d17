// JSON from outside decodes only within its bounds of depth and size.

#include "engine/storage/BoundedJson.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/storage/Files.hpp"
#include "support/ScratchDir.hpp"

namespace {

using namespace engine::storage;

// Wraps `inner` in `depth` containers. For example, depth 2 gives [[1]] with square brackets and
// {"k":{"k":1}} with braces, where each level needs a key to be valid JSON.
std::string nested(int depth, char open, char close, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open == '{' ? std::string("{\"k\":") : std::string(1, open);
    text += inner;
    text += std::string(static_cast<std::size_t>(depth), close);
    return text;
}

TEST(BoundedJson, depthAndSizeOverTheirBoundsReadAsNoJson) {
    // The cases are built from the default bounds, so they keep testing the exact edge if those
    // defaults change.
    const JsonLimits limits;
    struct Case {
        const char* name;
        std::string text;
        bool decodes;
    };
    const Case cases[] = {
        {"arrays at the bound", nested(limits.maxDepth, '[', ']'), true},
        {"arrays one over", nested(limits.maxDepth + 1, '[', ']'), false},
        {"objects at the bound", nested(limits.maxDepth, '{', '}'), true},
        {"objects one over", nested(limits.maxDepth + 1, '{', '}'), false},
        // What crashed the game: 300,000 levels, copied once per level on the stack.
        {"300,000 arrays", nested(300000, '[', ']'), false},
        {"300,000 objects", nested(300000, '{', '}'), false},
        {"deep but unclosed", std::string(200000, '['), false},
        {"brackets inside a text do not count", "[\"" + std::string(1000, '[') + "\"]", true},
        {"a flat document", R"({"levels": [1, 2, {"id": 3}], "name": "Zoë"})", true},
        {"no JSON", "{\"levels\": [1, 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto document = parseJson(c.text);
        EXPECT_EQ(document.has_value(), c.decodes);
        if (document) {
            const nlohmann::json copy = *document;  // a decoded document can be copied and compared
            EXPECT_EQ(copy, *document);
        }
    }
    // Many objects side by side, as a large record holds them: every one is kept, in order.
    std::string many = "[";
    // Only the first element goes without a leading comma, so i = 1 adds ,{"id":1,"x":[{}]} to the
    // text.
    for (int i = 0; i < 20000; ++i) many += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"x\":[{}]}";
    many += "]";
    const auto manyDecoded = parseJson(many);
    ASSERT_TRUE(manyDecoded);
    // Has to stop the test on a wrong size, because the const index operator below does not check
    // its range.
    ASSERT_EQ(manyDecoded->size(), 20000u);
    EXPECT_EQ((*manyDecoded)[12345]["id"], 12345);
    EXPECT_EQ((*manyDecoded)[19999]["x"], nlohmann::json::array({nlohmann::json::object()}));
    // Two brackets and two quotes around maxBytes letters make the text four bytes too long, at a
    // depth of only one.
    const std::string big = "[\"" + std::string(limits.maxBytes, 'a') + "\"]";
    EXPECT_FALSE(parseJson(big));
    // The bound is inclusive: the same text decodes once maxBytes equals its size.
    EXPECT_TRUE(parseJson(big, {.maxBytes = big.size(), .maxDepth = 2}));
    // Five bytes are well within 100, so only the second level of nesting can be the reason for
    // the refusal.
    EXPECT_FALSE(parseJson("[[1]]", {.maxBytes = 100, .maxDepth = 1}));
}

TEST(BoundedJson, aFileIsReadOnlyUpToItsBound) {
    test::ScratchDir dir("bounded");
    std::ofstream(dir / "big.json") << "[\"" << std::string(5000, 'a') << "\"]";
    std::ofstream(dir / "deep.json") << nested(100000, '[', ']');
    // A bound of 10 yields 11 bytes: one past the bound tells a file that is too long from one
    // that just fits, without reading all 5004 bytes.
    EXPECT_EQ(readFile(dir / "big.json", 10)->size(), 11u);  // enough to see it is too long
    EXPECT_FALSE(readJson(dir / "big.json", {.maxBytes = 1000, .maxDepth = 8}));
    // The file holds 5000 letters plus four bytes of brackets and quotes, so 6000 admits it where
    // 1000 did not.
    EXPECT_TRUE(readJson(dir / "big.json", {.maxBytes = 6000, .maxDepth = 8}));
    EXPECT_FALSE(readJson(dir / "deep.json"));
}

}  // namespace
