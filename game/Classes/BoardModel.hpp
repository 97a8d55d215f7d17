#pragma once
// The puzzle board's rules over plain data: where every piece lies, its target, whether it is
// placed, dropped or movable, how visible it is and which snap group it belongs to, and the
// functions that decide placement, snapping and merging, progress and completion, edges-only
// switching and keeping pieces on the screen. No display object and no engine service takes
// part, so the tables in tests/game/Classes/BoardModel_test.cpp check the rules directly.
//
// Coordinates are the board group's (content units); a piece's x and y are its top-left
// corner, its shown size is its unscaled size times its scale. The board (Manager) and its
// pieces (PuzzlePiece) are the views: they turn touches into calls of these functions and show
// the result (moving, sliding and fading pieces, the placed picture, sounds).

#include <optional>
#include <vector>

#include "engine/core/Types.hpp"

namespace Board {

// A piece's target: its top-left corner and board-scale size when it lies on its place.
struct RightPlace {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool state = false;  // the piece is placed
};

// Board scale: a piece at this scale matches the picture on the board.
inline constexpr float kBoardScale = 0.5f;
// Two neighbours closer than this to their relative place in the picture join (content units, strict).
inline constexpr float kSnapThreshold = 20;

struct Piece {
    int col = 1;  // 1-based grid column and row
    int row = 1;
    bool isEdgePiece = false;
    RightPlace rightPlace;
    float width = 0;  // unscaled size (the picture frame in pixels)
    float height = 0;
    float x = 0;  // top-left corner
    float y = 0;
    float xScale = 0.15f;
    float yScale = 0.15f;
    float trayScale = 0.15f;
    engine::Vec2 slot;  // tray slot (top-left corner); {0, 0} until the trays are laid out
    int placeId = 1;    // tray-order key drawn by the board
    float alpha = 1;
    bool isDropped = false;  // let go on the board outside its place since the last reset
    bool isTouched = false;  // movable (has its touch listener)
    // The other members of its snap group (indices into Model::pieces), in the order they
    // joined; never the piece itself.
    std::vector<int> group;

    float shownWidth() const { return width * xScale; }
    float shownHeight() const { return height * yScale; }
    bool outOfTray() const { return rightPlace.state || isDropped; }
};

// The pieces in tray order.
struct Model {
    std::vector<Piece> pieces;

    int size() const { return static_cast<int>(pieces.size()); }
    Piece& at(int i) { return pieces[static_cast<std::size_t>(i)]; }
    const Piece& at(int i) const { return pieces[static_cast<std::size_t>(i)]; }
    // The piece in column `col`, row `row`; -1 when there is none.
    int find(int col, int row) const;
};

// --- Placement ---

// Whether a point (the centre of a piece's bounds) lies strictly inside the middle half of
// the target.
bool liesOnPlace(const RightPlace& target, engine::Vec2 centre);

// --- Progress and completion ---

int placedCount(const Model& model);
// 100 x placed / pieces, rounded down; 0 for an empty board.
int progressPercent(const Model& model);
bool anyDropped(const Model& model);
// Every edge piece is out of its tray (placed or dropped).
bool edgesOutOfTray(const Model& model);
// Every edge piece is placed.
bool edgesPlaced(const Model& model);
bool complete(const Model& model);

// --- Snapping and merging ---

// Where piece a would lie if it stood to b as in the finished picture, when a and b are grid
// neighbours and a lies closer to it than kSnapThreshold; nullopt otherwise.
std::optional<engine::Vec2> snapTest(const Piece& a, const Piece& b);

struct Snap {
    // How many neighbour tests found a snapping position (some may then be refused).
    int candidates = 0;
    bool joined = false;
    bool asGroup = false;  // the dropped piece was in a group before
    int partner = -1;      // the piece it joined
    // The pieces shown at once because the merged group holds an edge piece.
    std::vector<int> shown;
};

// The drop rule for piece `dropped` that is not placed: alone, it joins the first dropped,
// unplaced neighbour near enough (in tray order) and moves onto it; in a group, its own
// neighbours are tried first, then those of the other members, and the whole group moves by
// the snapping member's shift, once.
Snap snap(Model& model, int dropped);
// Joins the groups of a and b: afterwards every member holds every other one. A merged group
// that holds an edge piece is never switched by edges-only mode, so every member becomes
// fully visible; answers those that were not.
std::vector<int> merge(Model& model, int a, int b);

// --- Keeping on screen ---

// Moves piece i and its group by one shift so that no member lies more than half outside the
// W x H content area (as far as the group's extent allows).
void keepGroupOnScreen(Model& model, int i, float contentWidth, float contentHeight);

// --- Edges-only mode ---

// A movable inner piece outside any group with an edge piece: the mode may hide it.
bool switchable(const Model& model, int i);

struct EdgesSwitch {
    struct Fade {
        int piece;
        float alpha;  // where it fades to
    };
    std::vector<Fade> fades;
    bool edgesHidden = false;  // the mode afterwards
};
// Every switchable piece fades in when it is (partly) hidden, out otherwise; the mode follows
// the last piece switched and stays `edgesHidden` when none is. The caller refuses the switch
// beforehand where the board does (no puzzle, the mode ended, 6 pieces). The fades are the
// view's: the model's alpha is left as it is.
EdgesSwitch toggleEdges(const Model& model, bool edgesHidden);
// Whether a drop or a completion check ends edges-only mode by itself: it is on, has not
// ended before, and the edges are done (out of the tray after a drop, placed at a check).
bool edgesEndNow(bool edgesHidden, bool endedBefore, bool edgesDone);

}  // namespace Board
