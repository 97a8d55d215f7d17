/*
 * Decides placement, snapping, screen limits and edges-only switching by reading and changing the
 * piece records of a model passed in by the caller. Pieces refer to one another by index, so the
 * order of the piece list must stay fixed while groups exist. A drop runs through snap, which
 * picks the single or the group variant; both test neighbours with snapTest, move the dropped side
 * and then let merge rewrite the member lists. The edges-only functions read those same lists, so
 * they rely on merge having kept them complete on both sides.
 */
#include "Classes/BoardModel.hpp"

// Sections: lookup; placement; progress; snapping and merging; keeping on screen; edges-only mode.

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Board {

namespace {

bool inGroup(const Piece& member, int q) {
    return std::find(member.group.begin(), member.group.end(), q) != member.group.end();
}

bool groupHasEdgePiece(const Model& model, const Piece& p) {
    return std::any_of(p.group.begin(), p.group.end(), [&model](int m) { return model.at(m).isEdgePiece; });
}

}  // namespace

int Model::find(int col, int row) const {
    for (int i = 0; i < size(); ++i)
        if (at(i).col == col && at(i).row == row) return i;
    return -1;
}

// --- Placement ---

bool liesOnPlace(const RightPlace& t, engine::Vec2 c) {
    // With x 100 and width 80 the centre must lie between 120 and 160; exactly 120 does not count.
    return t.x + t.width / 4 < c.x && c.x < t.x + 3 * t.width / 4 && t.y + t.height / 4 < c.y &&
           c.y < t.y + 3 * t.height / 4;
}

// --- Progress and completion ---

int placedCount(const Model& model) {
    return static_cast<int>(
        std::count_if(model.pieces.begin(), model.pieces.end(), [](const Piece& p) { return p.rightPlace.state; }));
}

// Multiplying before the integer division keeps the fraction: 299 of 300 gives 99, so 100 appears
// only when every piece is placed.
int progressPercent(const Model& model) { return model.size() > 0 ? 100 * placedCount(model) / model.size() : 0; }

bool anyDropped(const Model& model) {
    return std::any_of(model.pieces.begin(), model.pieces.end(), [](const Piece& p) { return p.isDropped; });
}

bool edgesOutOfTray(const Model& model) {
    // Inner pieces pass unconditionally, so a model without edge pieces answers true.
    return std::all_of(model.pieces.begin(), model.pieces.end(),
                       [](const Piece& p) { return !p.isEdgePiece || p.outOfTray(); });
}

bool edgesPlaced(const Model& model) {
    return std::all_of(model.pieces.begin(), model.pieces.end(),
                       [](const Piece& p) { return !p.isEdgePiece || p.rightPlace.state; });
}

bool complete(const Model& model) { return placedCount(model) == model.size(); }

// --- Snapping and merging ---

std::optional<engine::Vec2> snapTest(const Piece& a, const Piece& b) {
    const bool rowNeighbours = a.row == b.row && std::abs(a.col - b.col) == 1;
    const bool colNeighbours = a.col == b.col && std::abs(a.row - b.row) == 1;
    if (!rowNeighbours && !colNeighbours) return std::nullopt;
    // The picture position of a, shifted by b's present offset from its own target: with targets
    // at x 100 and 150 and b lying at 170, a belongs at 120.
    const engine::Vec2 t{a.rightPlace.x + (b.x - b.rightPlace.x), a.rightPlace.y + (b.y - b.rightPlace.y)};
    if (std::hypot(a.x - t.x, a.y - t.y) >= kSnapThreshold) return std::nullopt;
    return t;
}

std::vector<int> merge(Model& model, int a, int b) {
    // The members are copied before any list grows, since the loops below append to the very
    // groups read here.
    std::vector<int> all{a};
    all.insert(all.end(), model.at(a).group.begin(), model.at(a).group.end());
    all.push_back(b);
    all.insert(all.end(), model.at(b).group.begin(), model.at(b).group.end());
    for (int member : all)
        for (int other : all)
            if (other != member && !inGroup(model.at(member), other)) model.at(member).group.push_back(other);
    std::vector<int> shown;
    if (std::none_of(all.begin(), all.end(), [&model](int m) { return model.at(m).isEdgePiece; })) return shown;
    // Raising alpha at once also keeps a member from being reported twice.
    for (int member : all)
        if (model.at(member).alpha < 1) {
            model.at(member).alpha = 1;
            shown.push_back(member);
        }
    return shown;
}

namespace {

Snap snapSingle(Model& model, int p) {
    Snap out;
    for (int q = 0; q < model.size(); ++q) {
        const Piece& other = model.at(q);
        if (!other.isDropped || other.rightPlace.state || q == p) continue;
        const auto t = snapTest(model.at(p), other);
        if (!t) continue;
        // The search ends at the first hit, so a lone piece reports at most one candidate.
        ++out.candidates;
        model.at(p).x = t->x;
        model.at(p).y = t->y;
        out.joined = true;
        out.partner = q;
        out.shown = merge(model, p, q);
        return out;
    }
    return out;
}

Snap snapGroup(Model& model, int p) {
    Snap out;
    out.asGroup = true;
    std::vector<int> members{p};
    members.insert(members.end(), model.at(p).group.begin(), model.at(p).group.end());
    for (int m : members)
        for (int q = 0; q < model.size(); ++q) {
            if (!model.at(q).isDropped || q == m) continue;
            const auto t = snapTest(model.at(m), model.at(q));
            // Counted before the refusals below, so placed pieces and members of the same group
            // that lie in position also count.
            if (t) ++out.candidates;
            if (!t || model.at(q).rightPlace.state || inGroup(model.at(m), q)) continue;
            Piece& moved = model.at(m);
            // Taken before the piece moves; afterwards the difference would be zero and the rest
            // of the group would stay behind.
            const engine::Vec2 shift{t->x - moved.x, t->y - moved.y};
            moved.x = t->x;
            moved.y = t->y;
            for (int other : moved.group) {
                model.at(other).x += shift.x;
                model.at(other).y += shift.y;
            }
            out.joined = true;
            out.partner = q;
            // Merging comes after the move, because the partner's group would otherwise be in the
            // list and be shifted too.
            out.shown = merge(model, m, q);
            return out;
        }
    return out;
}

}  // namespace

Snap snap(Model& model, int dropped) {
    return model.at(dropped).group.empty() ? snapSingle(model, dropped) : snapGroup(model, dropped);
}

// --- Keeping on screen ---

void keepGroupOnScreen(Model& model, int i, float contentWidth, float contentHeight) {
    // The shifts that keep each member at most half outside, intersected over the group.
    constexpr float kFar = 1e9f;
    float lowX = -kFar, highX = kFar, lowY = -kFar, highY = kFar;
    auto narrow = [&](const Piece& m) {
        const float w = m.shownWidth(), h = m.shownHeight();
        // A piece shown 100 wide at x -80 needs a shift of at least 30, which leaves it at -50,
        // half outside.
        lowX = std::max(lowX, -w / 2 - m.x);
        highX = std::min(highX, contentWidth - w / 2 - m.x);
        lowY = std::max(lowY, -h / 2 - m.y);
        highY = std::min(highY, contentHeight - h / 2 - m.y);
    };
    Piece& piece = model.at(i);
    narrow(piece);
    for (int m : piece.group) narrow(model.at(m));
    // Zero stays when it lies within the limits; if the group is too large for both, the left or
    // top limit wins.
    const float dx = lowX > 0 ? lowX : (highX < 0 ? highX : 0);
    const float dy = lowY > 0 ? lowY : (highY < 0 ? highY : 0);
    if (dx == 0 && dy == 0) return;
    piece.x += dx;
    piece.y += dy;
    for (int m : piece.group) {
        model.at(m).x += dx;
        model.at(m).y += dy;
    }
}

// --- Edges-only mode ---

bool switchable(const Model& model, int i) {
    const Piece& p = model.at(i);
    // A group list leaves out its owner, so the piece's own edge flag needs a separate test.
    return p.isTouched && !p.isEdgePiece && !groupHasEdgePiece(model, p);
}

EdgesSwitch toggleEdges(const Model& model, bool edgesHidden) {
    EdgesSwitch out;
    out.edgesHidden = edgesHidden;
    for (int i = 0; i < model.size(); ++i) {
        if (!switchable(model, i)) continue;
        // Each piece is judged by its own alpha, so a mixed board gets mixed fades: alphas 1 then
        // 0 fade to 0 and 1, and the mode ends up off.
        const bool hidden = model.at(i).alpha < 1;
        out.edgesHidden = !hidden;
        out.fades.push_back({i, hidden ? 1.0f : 0.0f});
    }
    return out;
}

bool edgesEndNow(bool edgesHidden, bool endedBefore, bool edgesDone) {
    return !endedBefore && edgesDone && edgesHidden;
}

}  // namespace Board
