/*
 * Checks the geometry of the piece trays beside the picture: how many columns each side gets,
 * where their anchors and slots lie, and when the last piece has dropped in. A helper builds the
 * inputs with one tray width for all pieces, and the tests compare layout() and dropInEnd() with
 * expected values for phone and tablet widths.
 */
#include "Classes/Trays.hpp"

#include <gtest/gtest.h>

namespace {

Trays::Inputs inputs(int n, float contentWidth, float pictureTop, float trayWidth) {
    Trays::Inputs in;
    in.pieceCount = n;
    in.contentWidth = contentWidth;
    in.pictureTop = pictureTop;
    in.trayWidths.assign(static_cast<std::size_t>(n), trayWidth);
    return in;
}

struct TrayRow {
    int pieces, columnsPerSide, perColumn, left, right;
    double leftInPlace, rightInPlace;
};

TEST(Trays, everyPieceCountFillsItsColumnsAndLandsOnTime) {
    // Odd counts give the extra piece to the left: 9 splits into 5 and 4. With two columns a side,
    // 30 pieces need 8 rows, so the left fills 16 places and the right keeps 14. The end times
    // follow 250 + (n - 1) * step, with a step of 100 for the short sides, so 3 pieces end at 450,
    // and 1000 / n from 14 pieces on, so 16 end at 1187.5.
    const TrayRow rows[] = {
        {6, 1, 3, 3, 3, 450, 450},
        {9, 1, 5, 5, 4, 650, 550},
        {12, 1, 6, 6, 6, 750, 750},
        {16, 1, 8, 8, 8, 950, 950},
        {30, 2, 8, 16, 14, 1187.5, 250 + 13 * 1000.0 / 14},
        {56, 2, 14, 28, 28, 250 + 27 * 1000.0 / 28, 250 + 27 * 1000.0 / 28},
        {72, 2, 18, 36, 36, 250 + 35 * 1000.0 / 36, 250 + 35 * 1000.0 / 36},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pieces);
        const auto layout = Trays::layout(inputs(row.pieces, 568, 57.6f, 40));
        EXPECT_EQ(layout.columnsPerSide, row.columnsPerSide);
        EXPECT_EQ(layout.perColumn, row.perColumn);
        EXPECT_EQ(layout.leftCount(), row.left);
        EXPECT_EQ(layout.rightCount(), row.right);
        EXPECT_DOUBLE_EQ(Trays::dropInEnd(row.left), row.leftInPlace);
        EXPECT_DOUBLE_EQ(Trays::dropInEnd(row.right), row.rightInPlace);
    }
    EXPECT_NEAR(Trays::dropInEnd(14), 1178.6, 0.05);
    EXPECT_NEAR(Trays::dropInEnd(36), 1222.2, 0.05);
}

struct AnchorRow {
    const char* name;
    int pieces;
    float contentWidth, pictureTop, widest;
    float offset, left1, left2, right1, right2, pitch;
};

TEST(Trays, anchorsFollowTheSideWidthAndTheWidestPiece) {
    // Right anchors mirror the left ones: 569 - 46.25 = 522.75. The row pitch is 256 divided by
    // the rows of a column, which makes 32 for 8 rows.
    const AnchorRow rows[] = {
        // 569 x 320 without insets: side 92.5, offset half of it.
        {"phone, 12 pieces", 12, 569, 57.6f, 30, 46.25f, 46.25f, 0, 522.75f, 0, 256.0f / 6},
        // Two columns move the anchors in by half the widest tray width.
        {"phone, 30 pieces", 30, 569, 57.6f, 40, 26.25f, 26.25f, 58.25f, 542.75f, 510.75f, 32},
        // 480 wide: side 48 is below 60, so 0.7 of it.
        {"iPad, 12 pieces", 12, 480, 70, 30, 33.6f, 33.6f, 0, 446.4f, 0, 256.0f / 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto layout = Trays::layout(inputs(row.pieces, row.contentWidth, row.pictureTop, row.widest));
        EXPECT_NEAR(layout.offset, row.offset, 1e-4);
        EXPECT_NEAR(layout.leftAnchors[0], row.left1, 1e-4);
        EXPECT_NEAR(layout.rightAnchors[0], row.right1, 1e-4);
        // The rows carry 0 for a second anchor that a single column does not have, so it is
        // compared for two columns only.
        if (layout.columnsPerSide == 2) {
            EXPECT_NEAR(layout.leftAnchors[1], row.left2, 1e-4);
            EXPECT_NEAR(layout.rightAnchors[1], row.right2, 1e-4);
        }
        EXPECT_NEAR(layout.rowPitch, row.pitch, 1e-4);
        EXPECT_FLOAT_EQ(layout.slots.front().y, row.pictureTop);
    }
}

TEST(Trays, slotsWalkDownEachColumnOuterFirstThenTheRightSide) {
    Trays::Inputs in = inputs(30, 569, 57.6f, 30);
    in.trayWidths[0] = 40;  // the widest piece decides L for every column
    const auto layout = Trays::layout(in);
    const auto& s = layout.slots;
    ASSERT_EQ(s.size(), 30u);
    // Left outer column: pieces 0-7 from the picture's top edge down, one pitch apart.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s[i].side, Trays::Side::left);
        EXPECT_EQ(s[i].column, 1);
        EXPECT_NEAR(s[i].y, 57.6f + i * 32.0f, 1e-4);
    }
    EXPECT_NEAR(s[0].x, 26.25f - 0.55f * 40, 1e-4);  // anchor - 0.55 x its own tray width
    EXPECT_NEAR(s[1].x, 26.25f - 0.55f * 30, 1e-4);
    EXPECT_EQ(s[8].column, 2);
    EXPECT_NEAR(s[8].anchor, 58.25f, 1e-4);
    EXPECT_NEAR(s[8].y, 57.6f, 1e-4);
    EXPECT_EQ(s[16].side, Trays::Side::right);
    EXPECT_EQ(s[16].column, 1);
    EXPECT_NEAR(s[16].anchor, 542.75f, 1e-4);
    EXPECT_EQ(s[24].column, 2);
    EXPECT_EQ(s[29].side, Trays::Side::right);
    // The right inner column starts at slot 24, so slot 29 is its sixth place, five pitches down:
    // 57.6 + 160 = 217.6.
    EXPECT_NEAR(s[29].y, 57.6f + 5 * 32.0f, 1e-4);
}

}  // namespace
