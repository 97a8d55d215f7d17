/*
 * Works out slot positions and drop-in timing from plain numbers, keeping nothing between calls.
 * The layout settles column counts and anchors first, because the walk that fills the slots reads
 * them; the side counts are then taken from the finished slots.
 */
#include "Classes/Trays.hpp"

#include <algorithm>
#include <cmath>

#include "Classes/PuzzlePiece.hpp"

namespace Trays {

int Layout::leftCount() const {
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.side == Side::left; }));
}

int Layout::rightCount() const { return static_cast<int>(slots.size()) - leftCount(); }

Layout layout(const Inputs& in) {
    Layout out;
    const int n = in.pieceCount;
    out.side = (in.contentWidth - in.pictureWidth) / 2;
    out.columnsPerSide = n > 16 ? 2 : 1;
    // 35 pieces use two columns a side: 35 / 2 / 2 = 8.75 gives 9 per column, so 18 go left and 17
    // right. The minimum of 1 keeps rowPitch from dividing by zero when there are no pieces.
    out.perColumn = std::max(1, static_cast<int>(std::ceil(n / 2.0 / out.columnsPerSide)));
    for (float w : in.trayWidths) out.widest = std::max(out.widest, w);

    out.offset = (out.side + in.leftInset) * (out.side < 60 ? 0.7f : 0.5f);
    if (out.columnsPerSide == 2) out.offset -= out.widest / 2;
    const float W = in.contentWidth, L = out.widest;
    out.leftAnchors = {out.offset, out.offset + 0.8f * L};
    out.rightAnchors = {W - out.offset, W - out.offset - 0.8f * L};
    out.rowPitch = in.pictureHeight / static_cast<float>(out.perColumn);

    // Walk the pieces: down one column, then the next; after the left side's columns the
    // right side starts with its outer column.
    int inColumn = 0, column = 0;
    Side side = Side::left;
    for (int i = 0; i < n; ++i) {
        // A piece without a listed width counts as 0 wide and sits right on its anchor.
        const float trayWidth =
            i < static_cast<int>(in.trayWidths.size()) ? in.trayWidths[static_cast<std::size_t>(i)] : 0;
        const float anchor =
            (side == Side::left ? out.leftAnchors : out.rightAnchors)[static_cast<std::size_t>(column)];
        out.slots.push_back({side, column + 1, anchor, anchor - 0.55f * trayWidth,
                             in.pictureTop + static_cast<float>(inColumn) * out.rowPitch});
        if (++inColumn < out.perColumn) continue;
        inColumn = 0;
        if (++column < out.columnsPerSide) continue;
        column = 0;
        side = Side::right;
    }
    return out;
}

// Up to 10 pieces step by 100 ms; 20 pieces step by 50, so the last one starts at 950.
double dropInStep(int trayPieces) { return trayPieces > 0 ? std::min(100.0, 1000.0 / trayPieces) : 0; }

double dropInEnd(int trayPieces) {
    return trayPieces > 0 ? (trayPieces - 1) * dropInStep(trayPieces) + PuzzlePiece::kDropInTime : 0;
}

}  // namespace Trays
