// Reading, JSON documents, listing, folders and removal.

#include "engine/storage/Files.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using namespace engine::storage;

// Writes without the storage code, so damaged files can be made and the readers are tested
// independently of writeFile. The temporary stream closes at the end of the statement, so the text
// is on file when put returns.
void put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(Files, readGivesTheWholeFileOrNothing) {
    test::ScratchDir dir("files");
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The byte 0xff and the mixed line ends would show any text conversion.
    const std::string binary("a\0b\xff\n\r\nend", 10);
    ASSERT_TRUE(writeFile(dir / "blob", binary));
    EXPECT_EQ(readFile(dir / "blob"), binary);
    const std::string big(300 * 1024, 'q');  // more than one read buffer
    ASSERT_TRUE(writeFile(dir / "big", big));
    EXPECT_EQ(readFile(dir / "big"), big);
    EXPECT_FALSE(readFile(dir / "missing"));
    EXPECT_FALSE(readFile(dir.path()));
}

// Cut off, empty and non-JSON files give the same empty result as a missing one, so a caller needs
// just one fallback.
TEST(Files, anUndecodableJsonFileReadsAsAbsent) {
    test::ScratchDir dir("files");
    put(dir / "cut.json", "{\"levels\": [1, 2");
    put(dir / "empty.json", "");
    put(dir / "text.json", "hello");
    put(dir / "good.json", "{\"levels\": [1, 2], \"name\": \"Zoë\"}");
    EXPECT_FALSE(readJson(dir / "cut.json"));
    EXPECT_FALSE(readJson(dir / "empty.json"));
    EXPECT_FALSE(readJson(dir / "text.json"));
    EXPECT_FALSE(readJson(dir / "missing.json"));
    const auto good = readJson(dir / "good.json");
    ASSERT_TRUE(good);
    // Two numbers in braces make the array [1,2]; a list becomes an object only if every element
    // is a pair that starts with a string.
    EXPECT_EQ((*good)["levels"], nlohmann::json({1, 2}));
    EXPECT_EQ((*good)["name"], "Zoë");
}

TEST(Files, jsonWrittenIsReadBack) {
    test::ScratchDir dir("files");
    // Covers a number, a nested object {"3":"12"} whose key and value are both strings, and a
    // null, which must come back as a present key.
    const nlohmann::json document{{"sessions", 2}, {"highestPieces", {{"3", "12"}}}, {"flag", nullptr}};
    ASSERT_TRUE(writeJson(dir / "compact.json", document));
    ASSERT_TRUE(writeJson(dir / "pretty.json", document, 2));
    EXPECT_EQ(readJson(dir / "compact.json"), document);
    EXPECT_EQ(readJson(dir / "pretty.json"), document);
    // Without an indent the text is a single line with no line end after it either.
    EXPECT_EQ(readFile(dir / "compact.json")->find('\n'), std::string::npos);
    EXPECT_NE(readFile(dir / "pretty.json")->find('\n'), std::string::npos);
    // A string that is not UTF-8 is written with a replacement character, not dropped.
    ASSERT_TRUE(writeJson(dir / "bad.json", nlohmann::json{{"name", std::string("a\xff")}}));
    EXPECT_TRUE(readJson(dir / "bad.json"));
}

TEST(Files, listingIsSortedAndOnlyForFolders) {
    test::ScratchDir dir("files");
    // Made in reverse order, so a listing in order of creation would not pass.
    put(dir / "b.json", "");
    put(dir / "a.json", "");
    fs::create_directory(dir / "packs");
    EXPECT_EQ(listFolder(dir.path()), (std::vector<std::string>{"a.json", "b.json", "packs"}));
    // An empty folder gives an empty list, which differs from the missing value given for a file
    // or an absent path.
    EXPECT_EQ(listFolder(dir / "packs"), std::vector<std::string>{});
    EXPECT_FALSE(listFolder(dir / "a.json"));
    EXPECT_FALSE(listFolder(dir / "missing"));
}

TEST(Files, foldersAreMadeWithTheirParents) {
    test::ScratchDir dir("files");
    EXPECT_TRUE(makeFolder(dir / "packs/12/images"));
    EXPECT_TRUE(isFolder(dir / "packs/12/images"));
    EXPECT_TRUE(makeFolder(dir / "packs"));  // already there
    put(dir / "file", "");
    EXPECT_FALSE(makeFolder(dir / "file"));
    // A parent that is a file cannot be turned into a folder, so nothing below it can be made.
    EXPECT_FALSE(makeFolder(dir / "file/below"));
}

// Each removal refuses the other kind and leaves it in place, and both report false when there was
// nothing to remove.
TEST(Files, removeFileTakesFilesOnlyAndRemoveFolderTakesTrees) {
    test::ScratchDir dir("files");
    put(dir / "save.json", "{}");
    makeFolder(dir / "pack/images");
    put(dir / "pack/images/1.png", "");
    EXPECT_FALSE(removeFile(dir / "pack"));
    EXPECT_TRUE(isFolder(dir / "pack"));
    EXPECT_TRUE(removeFile(dir / "save.json"));
    EXPECT_FALSE(pathExists(dir / "save.json"));
    // The second removal finds nothing: true means that this call took the file away.
    EXPECT_FALSE(removeFile(dir / "save.json"));
    EXPECT_FALSE(removeFolder(dir / "missing"));
    put(dir / "plain", "");
    EXPECT_FALSE(removeFolder(dir / "plain"));
    EXPECT_TRUE(pathExists(dir / "plain"));
    EXPECT_TRUE(removeFolder(dir / "pack"));
    EXPECT_FALSE(pathExists(dir / "pack"));
}

}  // namespace
