#pragma once
// The two trays beside the picture: how many columns each side has, how many pieces a column
// holds, where the columns stand and where each piece's slot lies, and when a tray's drop-in
// is over. Pure arithmetic, so the tables can be checked without a board.
//
// Layout, for n pieces walked in tray order on a content area W wide:
//   side = (W - picture width) / 2; columns per side c = 2 when n > 16, else 1;
//   pieces per column m = ceil(n / 2 / c); L = the widest tray width of all pieces;
//   offset = (side + left inset) * 0.5, or * 0.7 when side < 60; minus L / 2 when c = 2;
//   left columns at offset and offset + 0.8 L, right columns at W - offset and
//   W - offset - 0.8 L (column 1 is the outer one on both sides);
//   rows every picture height / m from the picture's top edge.
// A slot's x is its column anchor - 0.55 x the piece's tray width, plus the random shift the
// board adds (never 0); its y is the row position.

#include <array>
#include <vector>

#include "engine/core/Types.hpp"

namespace Trays {

struct Inputs {
    int pieceCount = 0;
    float contentWidth = 0;
    float pictureWidth = 384;
    float pictureHeight = 256;
    float pictureTop = 0;           // content y of the picture's top edge
    float leftInset = 0;            // safe-area left inset
    std::vector<float> trayWidths;  // per piece in tray order: unscaled width x tray scale
};

enum class Side { left, right };

struct Slot {
    Side side = Side::left;
    int column = 1;    // 1 = the outer column
    float anchor = 0;  // the column's anchor x
    float x = 0;       // anchor - 0.55 x tray width, before the random shift
    float y = 0;
};

struct Layout {
    int columnsPerSide = 1;
    int perColumn = 1;
    float side = 0;
    float offset = 0;
    float widest = 0;                    // L
    std::array<float, 2> leftAnchors{};  // column 1, column 2 (unused with one column)
    std::array<float, 2> rightAnchors{};
    float rowPitch = 0;
    std::vector<Slot> slots;  // one per piece, in tray order
    int leftCount() const;
    int rightCount() const;
};

Layout layout(const Inputs& in);

// Start-delay step of a tray's drop-in: min(100, 1000 / k) ms for k pieces.
double dropInStep(int trayPieces);
// When a tray of k pieces is in place after its drop-in starts: (k - 1) x step + 250 ms.
double dropInEnd(int trayPieces);

}  // namespace Trays
