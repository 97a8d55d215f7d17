/*
 * Checks that a cut's descriptor leads from a piece number to the right rectangle of the picture.
 * PieceSheet::load gives the SheetInfo of a piece count, getFrameIndex turns a piece's name into a
 * position counted from 1, and pieceFrame returns the rectangle found there. The first two tests
 * read real descriptors, first against known rectangles and then against the configured rows and
 * columns. The other two cover names without a piece and descriptors that SheetInfo::fromJson must
 * turn down.
 */
#include "Classes/PieceSheet.hpp"

#include <gtest/gtest.h>

#include "Configs/EngineConfig.hpp"
#include "Globals.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

struct RectRow {
    int pieces, piece, position, sourceX, sourceY, width, height;
};

// The rectangles every descriptor reader must find: 12, 16, 30 and 56 pieces list their frames
// in the text order of the names, so reading by position gives other pieces.
TEST(PieceSheet, piecesAreFoundThroughTheFrameIndex) {
    test::HeadlessGame game;
    // In text order the 12 names run 1, 10, 11, 12, 2 and so on, so piece 2 has position 5 and
    // piece 10 position 2. The 6, 9 and 72 rows have equal numbers, as their lists are in number
    // order.
    const RectRow rows[] = {
        {6, 1, 1, 0, 0, 332, 258},       {6, 2, 2, 245, 0, 268, 326},     {6, 6, 6, 456, 178, 312, 334},
        {9, 5, 5, 193, 169, 394, 176},   {12, 2, 5, 187, 0, 208, 228},    {12, 10, 2, 207, 288, 186, 224},
        {12, 12, 4, 592, 280, 176, 232}, {16, 16, 8, 502, 370, 266, 142}, {30, 30, 24, 614, 402, 154, 110},
        {56, 56, 52, 656, 436, 112, 76}, {72, 10, 10, 0, 66, 104, 68},    {72, 18, 18, 670, 60, 98, 74},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.pieces) + " pieces, piece " + std::to_string(row.piece));
        const SheetInfo* sheet = PieceSheet::load(row.pieces);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->getSheet().frames.size(), static_cast<std::size_t>(row.pieces));
        EXPECT_EQ(sheet->getFrameIndex(std::to_string(row.piece)), row.position);
        const SheetFrame& f = *sheet->pieceFrame(row.piece);
        EXPECT_EQ(f.sourceX, row.sourceX);
        EXPECT_EQ(f.sourceY, row.sourceY);
        EXPECT_EQ(f.width, row.width);
        EXPECT_EQ(f.height, row.height);
    }
}

TEST(PieceSheet, everyCutReachesThePictureBorderAndStartsAtTheCorner) {
    test::HeadlessGame game;
    // The loop reads the configured cuts, so they must be loaded first; over an empty table it
    // would check nothing and still pass.
    EngineConfig::load();
    for (const auto& [key, row] : G().config.pieces) {
        SCOPED_TRACE(key);
        const SheetInfo* sheet = PieceSheet::load(std::stoi(key));
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(static_cast<int>(sheet->getSheet().frames.size()), row.cols * row.rows);
        EXPECT_EQ(sheet->pieceFrame(1)->sourceX, 0);
        EXPECT_EQ(sheet->pieceFrame(1)->sourceY, 0);
        const SheetFrame& last = *sheet->pieceFrame(row.cols * row.rows);
        // The last piece is the bottom-right one, so its far edges give the picture's size, as 656
        // + 112 = 768 and 436 + 76 = 512 for 56 pieces.
        EXPECT_EQ(last.sourceX + last.width, 768);
        EXPECT_EQ(last.sourceY + last.height, 512);
    }
}

TEST(PieceSheet, onlyTheNamesOfPiecesHaveAFrame) {
    test::HeadlessGame game;
    const SheetInfo* sheet = PieceSheet::load(12);
    ASSERT_NE(sheet, nullptr);
    // A name must be the plain decimal number of a piece: a leading zero, a sign or trailing text
    // disqualifies it, and the last entry is too large for a 32-bit int.
    for (const char* name : {"0", "13", "01", "+1", "", "1a", "twelve", "99999999999"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(sheet->getFrameIndex(name), std::nullopt);
    }
    EXPECT_EQ(sheet->pieceFrame(0), nullptr);
    EXPECT_EQ(sheet->pieceFrame(13), nullptr);
    EXPECT_EQ(PieceSheet::load(7), nullptr);  // no such cut
}

TEST(PieceSheet, malformedDescriptorsAreRefused) {
    const auto frame =
        nlohmann::json{{"x", 0}, {"y", 0}, {"width", 10}, {"height", 10}, {"sourceX", 0}, {"sourceY", 0}};
    // The index swaps the two pieces, so a reader that ignored it and took position 1 for piece 1
    // would fail the check below.
    const auto good = nlohmann::json{{"sheet", {{"frames", {frame, frame}}}}, {"frameIndex", {{"1", 2}, {"2", 1}}}};
    ASSERT_TRUE(SheetInfo::fromJson(good));
    EXPECT_EQ(SheetInfo::fromJson(good)->getFrameIndex("1"), 2);

    // Changes a fresh copy, so each bad document differs from the good one in one respect.
    auto with = [&](const std::function<void(nlohmann::json&)>& change) {
        nlohmann::json d = good;
        change(d);
        return d;
    };
    const std::pair<const char*, nlohmann::json> bad[] = {
        {"not an object", nlohmann::json::array()},
        {"no frames", with([](auto& d) { d["sheet"].erase("frames"); })},
        {"a frame without width", with([](auto& d) { d["sheet"]["frames"][0].erase("width"); })},
        {"a text height", with([](auto& d) { d["sheet"]["frames"][1]["height"] = "10"; })},
        {"a piece missing from the index", with([](auto& d) { d["frameIndex"].erase("2"); })},
        {"two pieces at one position", with([](auto& d) { d["frameIndex"]["2"] = 2; })},
        {"a position out of range", with([](auto& d) { d["frameIndex"]["2"] = 3; })},
    };
    for (const auto& [name, document] : bad) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SheetInfo::fromJson(document));
    }
}

}  // namespace
