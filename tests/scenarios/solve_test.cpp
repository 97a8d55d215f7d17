// Whole puzzles of every piece count solved through the scripted driver, as a player would:
// each piece is found with `dump pieces`, taken where its body is and dragged onto its place.
// Then the completion, the files in the documents directory and the frames are checked: with
// one piece left, the placed ones show the picture without a seam; finished, the board shows
// the level picture itself, pixel for pixel.

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/display/Graphics.hpp"
#include "engine/storage/Files.hpp"
#include "support/BoardGeometry.hpp"
#include "support/ChildProcess.hpp"
#include "support/ScratchDir.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The landscape phone of the driver's default screen: 1136 x 640 pixels, content 568 x 320.
constexpr float kPixelsPerUnit = 2;
using test::board::kPictureLeft;
using test::board::kPictureTop;

class Game {
public:
    explicit Game(const fs::path& dir)
        : m_process(JIGSAW_GAME_BINARY, {"--headless", "--script", "-", "--data-dir", "data"}, dir) {}
    void send(const std::string& line) { m_process.writeLine(line); }
    json dump(const std::string& name) {
        send("dump " + name);
        const std::string prefix = "@@" + name + " ";
        while (auto line = m_process.readLine(test::kHangMs))
            if (line->rfind(prefix, 0) == 0) return json::parse(line->substr(prefix.size()));
        ADD_FAILURE() << "no " << name << " dump; the game's errors: " << m_process.takeErrorOutput();
        return json::array();
    }
    test::ProcessResult finish() { return m_process.finish(test::kHangMs); }

private:
    test::ChildProcess m_process;
};

// The picture's pixels in the frame that differ from the level picture by more than `levels` in
// a channel, leaving out the rectangle `skip` (picture pixels).
struct Skip {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
int differingPixels(const engine::PixelImage& frame, const engine::PixelImage& picture, int levels, Skip skip = {}) {
    const int left = static_cast<int>(std::lround(kPictureLeft * kPixelsPerUnit));
    const int top = static_cast<int>(std::lround(kPictureTop * kPixelsPerUnit));
    int differing = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (x >= skip.x0 && x <= skip.x1 && y >= skip.y0 && y <= skip.y1) continue;
            const auto f = frame.pixel(left + x, top + y);
            const auto p = picture.pixel(x, y);
            differing += std::abs(f.r - p.r) > levels || std::abs(f.g - p.g) > levels || std::abs(f.b - p.b) > levels;
        }
    return differing;
}

// Mean difference per channel between the board in the frame and the level picture.
double pictureDifference(const engine::PixelImage& frame, const engine::PixelImage& picture, int shift = 0) {
    double sum = 0;
    int samples = 0;
    for (int y = 4; y < picture.height - 4; y += 3)
        for (int x = 4; x < picture.width - 4; x += 3) {
            const auto f = frame.pixel(static_cast<int>(std::lround(kPictureLeft * kPixelsPerUnit)) + x + shift,
                                       static_cast<int>(std::lround(kPictureTop * kPixelsPerUnit)) + y);
            const auto p = picture.pixel(x, y);
            sum += std::abs(f.r - p.r) + std::abs(f.g - p.g) + std::abs(f.b - p.b);
            samples += 3;
        }
    return sum / samples;
}

class Solve : public testing::TestWithParam<int> {};

TEST_P(Solve, everyPieceDraggedOntoItsPlaceCompletesThePuzzle) {
    const int n = GetParam();
    const auto [cols, rows] = *test::board::gridOf(n);
    test::ScratchDir dir{"solve"};
    Game game(dir.path());
    game.send("set seed 11");
    game.send("set time 2024-05-01T09:30:00");
    game.send("start");
    game.send("settle 5000");
    game.send("alert 1");  // whatever start-up shows over the screen
    game.send(R"(goto Scenes.PuzzleTestScene {"levelId":1,"gameMode":)" + std::to_string(n) + "}");
    game.send("advance 1500");

    json pieces = game.dump("pieces");
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(n));
    int placed = 0;
    Skip lastPiece;  // in picture pixels, with a margin for its soft edge
    for (int move = 0; move < 2 * n && placed < n; ++move) {
        const json* top = test::board::topPiece(pieces, cols, placed > 0);
        ASSERT_NE(top, nullptr);
        if (placed == n - 1) {
            // Every other piece is placed: they meet as the picture itself, without seams.
            game.send("screenshot playing.png");
            const json& t = (*top)["rightPlace"];
            lastPiece = {
                static_cast<int>((t["x"].get<float>() - kPictureLeft) * kPixelsPerUnit) - 2,
                static_cast<int>((t["y"].get<float>() - kPictureTop) * kPixelsPerUnit) - 2,
                static_cast<int>((t["x"].get<float>() + t["width"].get<float>() - kPictureLeft) * kPixelsPerUnit) + 2,
                static_cast<int>((t["y"].get<float>() + t["height"].get<float>() - kPictureTop) * kPixelsPerUnit) + 2};
        }
        const auto [x, y] = test::board::bodyPoint(*top, cols, rows);
        const json t = (*top)["rightPlace"];  // a copy: the next dump replaces the list
        const int col = (*top)["myCol"], row = (*top)["myRow"];
        char line[160];
        std::snprintf(line, sizeof line, "drag %.3f %.3f %.3f %.3f 100", x, y,
                      t["x"].get<float>() + t["width"].get<float>() / 2,
                      t["y"].get<float>() + t["height"].get<float>() / 2);
        game.send(line);
        game.send("advance 250");
        pieces = game.dump("pieces");
        for (const auto& p : pieces)
            if (p["myCol"] == col && p["myRow"] == row) {
                EXPECT_TRUE(p["rightPlace"]["state"].get<bool>()) << "piece " << col << "," << row << " not placed";
                EXPECT_FLOAT_EQ(p["x"].get<float>(), t["x"].get<float>());  // its slide has ended
            }
        placed = 0;
        for (const auto& p : pieces) placed += p["rightPlace"]["state"].get<bool>();
    }
    ASSERT_EQ(placed, n);

    const json globals = game.dump("globals");
    EXPECT_EQ(globals["completionPercentages"]["1"], "0");
    EXPECT_EQ(globals["highestPieces"]["1"], std::to_string(n));
    game.send("advance 15000");  // the reward effect plays out
    game.send("screenshot done.png");
    game.send("goto Scenes.ErrorScene");  // leaving the board tears it down
    const auto result = game.finish();
    EXPECT_EQ(result.exitStatus, 0) << result.err;

    const fs::path documents = dir.path() / "data" / "documents";
    EXPECT_EQ(engine::storage::readJson(documents / "puzzle_data_1.json"), json::object());
    const auto record = engine::storage::readJson(documents / "data.json");
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["highestPieces"]["1"], std::to_string(n));
    EXPECT_EQ((*record)["gameMode"], n);

    // The finished board shows the level picture itself: pieces cut cleanly and lying exactly
    // on their places, outlines gone.
    test::HeadlessGame reader;
    auto& graphics = reader.engine().graphics();
    const auto frame = graphics.readImageFile(dir.path() / "done.png");
    const auto picture = graphics.readImageFile(fs::path(JIGSAW_RESOURCE_DIR) / "Resource/Levels/1.jpg");
    ASSERT_TRUE(frame && picture);
    ASSERT_EQ(frame->width, 1136);
    const double aligned = pictureDifference(*frame, *picture), shifted = pictureDifference(*frame, *picture, 2);
    EXPECT_EQ(differingPixels(*frame, *picture, 4), 0) << "the finished board is not the picture itself";
    EXPECT_LT(aligned, 3.0) << "the board does not show the picture";
    EXPECT_LT(aligned, shifted / 4) << "the pieces lie off their places (" << aligned << " against " << shifted
                                    << " two pixels off)";
    const auto playing = graphics.readImageFile(dir.path() / "playing.png");
    ASSERT_TRUE(playing);
    EXPECT_EQ(differingPixels(*playing, *picture, 4, lastPiece), 0)
        << "placed neighbours show a seam (outside the last piece's place)";
}

INSTANTIATE_TEST_SUITE_P(EveryPieceCount, Solve, testing::Values(6, 9, 12, 16, 30, 56, 72),
                         [](const testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "Pieces"; });

}  // namespace
