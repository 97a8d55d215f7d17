#include "Classes/PlacedPicture.hpp"

#include <gtest/gtest.h>

#include "engine/display/Graphics.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

constexpr int kSide = 32;  // the picture's pixels a side, shown as many content units

struct Cover {
    float x, y, side;  // a square piece's frame in picture pixels
};

struct ClearCase {
    const char* name;
    std::vector<Cover> before;  // covered, then cleared
    Cover after;                // covered after the clear
};
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

// A clear leaves nothing of the pieces covered before it, wherever they lay (also partly off
// the picture), while a piece covered afterwards shows.
class PlacedPictureClear : public testing::TestWithParam<ClearCase> {};

TEST_P(PlacedPictureClear, leavesOnlyWhatWasCoveredAfterwards) {
    test::HeadlessGame game;
    auto& stage = game.engine().stage();
    auto* placed = stage.insert(std::make_unique<PlacedPicture>(engine::PixelImage(kSide, kSide, {200, 40, 40, 255}),
                                                                engine::Vec2{100, 100}, engine::Vec2{kSide, kSide}));
    const auto cover = [&](const Cover& c) {
        const auto n = static_cast<std::size_t>(c.side * c.side);
        placed->cover({c.x, c.y, c.side, c.side}, std::vector<std::uint8_t>(n, 255));
    };
    for (const Cover& c : GetParam().before) cover(c);
    placed->refresh();
    placed->clear();
    cover(GetParam().after);
    placed->refresh();

    const auto shot = game.engine().graphics().capture(*placed);
    ASSERT_TRUE(shot);
    const float scale = static_cast<float>(shot->width) / kSide;
    const Cover& shown = GetParam().after;
    for (int y = 0; y < kSide; y += 2)
        for (int x = 0; x < kSide; x += 2) {
            // Pixel centres one pixel inside or outside the piece; its edge may be filtered.
            const bool inside = x >= shown.x + 1 && x < shown.x + shown.side - 1 && y >= shown.y + 1 &&
                                y < shown.y + shown.side - 1;
            const bool outside = x < shown.x - 1 || x >= shown.x + shown.side + 1 || y < shown.y - 1 ||
                                 y >= shown.y + shown.side + 1;
            if (!inside && !outside) continue;
            const auto alpha = shot->pixel(static_cast<int>((x + 0.5f) * scale), static_cast<int>((y + 0.5f) * scale)).a;
            if (inside)
                EXPECT_GT(alpha, 250) << "picture pixel " << x << "," << y;
            else
                EXPECT_EQ(alpha, 0) << "picture pixel " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Covers, PlacedPictureClear,
    testing::Values(ClearCase{"onePiece", {{0, 0, 8}}, {16, 16, 8}},
                    ClearCase{"piecesInOppositeCorners", {{0, 0, 8}, {24, 24, 8}, {24, 0, 8}}, {8, 8, 8}},
                    ClearCase{"theWholePicture", {{0, 0, kSide}}, {12, 12, 8}},
                    ClearCase{"partlyOffThePicture", {{-4, -4, 8}, {28, 20, 8}}, {12, 12, 8}},
                    ClearCase{"samePlaceAgain", {{4, 4, 12}}, {4, 4, 12}}),
    [](const testing::TestParamInfo<ClearCase>& c) { return std::string(c.param.name); });

}  // namespace
