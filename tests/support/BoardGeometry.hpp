#pragma once
// Where the puzzle board's pieces lie, worked out from what a driver run prints (`dump pieces`,
// `dump tree`) on the driver's default landscape screen: content 568 x 320 units, the picture
// 384 x 256 centred across and at 58 % of the height. For tests that play the board through
// the game binary, as a player's finger would.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace test::board {

constexpr float kContentWidth = 568, kContentHeight = 320;
constexpr float kPictureWidth = 384, kPictureHeight = 256;
constexpr float kPictureLeft = kContentWidth / 2 - kPictureWidth / 2;
constexpr float kPictureTop = 0.58f * kContentHeight - kPictureHeight / 2;
constexpr float kBoardScale = 0.5f;  // a piece's scale on the board; its unscaled size is twice its place

struct Point {
    float x = 0, y = 0;
};

// Columns and rows of the cut for a piece count; nullopt for a count the game does not cut.
std::optional<std::pair<int, int>> gridOf(int pieceCount);
// The piece counts the game cuts, smallest first.
const std::vector<int>& pieceCounts();

// The middle of the piece's grid cell where the piece lies now: the part of a piece that no
// knob of a neighbour covers and that its mask always shows.
Point bodyPoint(const nlohmann::json& piece, int cols, int rows);
// The middle of the piece's shown box (its unscaled box times its scale) where it lies now.
Point shownCentre(const nlohmann::json& piece);
// 1 for the top-left piece, row by row.
int pieceNumber(const nlohmann::json& piece, int cols);

// Pieces stack in the order they were made until the first placement; from then on the
// completion check keeps the unplaced ones above the placed ones in tray order. So the
// topmost unplaced piece is the highest-numbered one at first, then the last in tray order.
// Null when every piece is placed.
const nlohmann::json* topPiece(const nlohmann::json& pieces, int cols, bool anyPlaced);

// The names of the pieces ("piece C,R") in the display tree, in drawing order (bottom first).
std::vector<std::string> pieceDrawingOrder(const nlohmann::json& tree);
// "piece C,R" for an entry of `dump pieces`.
std::string pieceName(const nlohmann::json& piece);

// The unplaced pieces a child may have lost, each as "piece C,R (middle X,Y): why". A loose
// piece is safe only when
//   - it is seen: alpha 1, unless edges-only mode (`edgesHidden`) hides it legitimately (a
//     movable inner piece whose group holds no edge piece), and never 0 once the mode is off
//     (a fade back in may still be running);
//   - at least half of it is on the content area in each direction (its middle is on it);
//   - it does not lie exactly where another loose piece lies, unless the two are joined;
//   - its group has the picture's shape: every member lies at the same offset from its place.
std::vector<std::string> unsafePieces(const nlohmann::json& pieces, bool edgesHidden);

// "drag X1 Y1 X2 Y2 MS" with coordinates to 1/1000 of a unit.
std::string dragLine(Point from, Point to, int ms);

}  // namespace test::board
