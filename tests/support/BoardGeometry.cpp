/*
 * Turns the JSON of a driver run into board positions, stacking order and a list of loose pieces a
 * player could no longer reach. Pieces are identified by their column and row, both counted from
 * 1, and these link the dumped list, the display tree and the joined groups. A piece's
 * `rightPlace` is its box at board scale, so dividing by that scale gives its unscaled size, from
 * which its present position and scale give what is shown. Pointers handed out lead into the
 * caller's JSON and last as long as that list is left unchanged.
 */
#include "support/BoardGeometry.hpp"
#include "Configs/PieceGrids.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace test::board {

using nlohmann::json;

namespace {

// Built on first use and kept for the whole run. The map sorts by count, which is what puts
// `pieceCounts` in ascending order.
const std::map<int, std::pair<int, int>>& grids() {
    static const std::map<int, std::pair<int, int>> table = [] {
        std::map<int, std::pair<int, int>> t;
        for (const PieceGrid& g : kPieceGrids) t[g.count] = {g.cols, g.rows};
        return t;
    }();
    return table;
}

// Walks the tree depth first, adding each piece before its later siblings, so the names come out
// in drawing order.
void collectPieces(const json& node, std::vector<std::string>& names) {
    const auto name = node.find("name");
    if (name != node.end() && name->is_string() && name->get<std::string>().rfind("piece ", 0) == 0) {
        names.push_back(name->get<std::string>());
        return;  // a piece's own parts are no pieces
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children) collectPieces(child, names);
}

}  // namespace

std::optional<std::pair<int, int>> gridOf(int pieceCount) {
    const auto it = grids().find(pieceCount);
    if (it == grids().end()) return std::nullopt;
    return it->second;
}

const std::vector<int>& pieceCounts() {
    static const std::vector<int> counts = [] {
        std::vector<int> all;
        for (const auto& entry : grids()) all.push_back(entry.first);
        return all;
    }();
    return counts;
}

Point bodyPoint(const json& piece, int cols, int rows) {
    const json& t = piece["rightPlace"];
    const float cellX = kPictureLeft + (piece["myCol"].get<float>() - 0.5f) * kPictureWidth / cols;
    const float cellY = kPictureTop + (piece["myRow"].get<float>() - 0.5f) * kPictureHeight / rows;
    // The cell's middle is taken relative to the place and scaled up to the piece's unscaled size.
    // With 4 columns, column 2 has its middle at 92 + 1.5 * 96 = 236; if the place starts at 180,
    // localX is 56 / 0.5 = 112, and a piece at x 10 with scale 0.15 is touched at 26.8.
    const float localX = (cellX - t["x"].get<float>()) / kBoardScale,
                localY = (cellY - t["y"].get<float>()) / kBoardScale;
    return {piece["x"].get<float>() + piece["xScale"].get<float>() * localX,
            piece["y"].get<float>() + piece["yScale"].get<float>() * localY};
}

Point shownCentre(const json& piece) {
    const json& t = piece["rightPlace"];
    // A place 100 wide means an unscaled width of 200; at scale 0.15 the piece shows 30 wide and
    // its middle is 15 from its corner.
    const float w = piece["xScale"].get<float>() * t["width"].get<float>() / kBoardScale;
    const float h = piece["yScale"].get<float>() * t["height"].get<float>() / kBoardScale;
    return {piece["x"].get<float>() + w / 2, piece["y"].get<float>() + h / 2};
}

int pieceNumber(const json& piece, int cols) {
    // With 4 columns, column 2 of row 3 is 2 * 4 + 2 = 10.
    return (piece["myRow"].get<int>() - 1) * cols + piece["myCol"].get<int>();
}

const json* topPiece(const json& pieces, int cols, bool anyPlaced) {
    const json* top = nullptr;
    for (const auto& p : pieces) {
        if (p["rightPlace"]["state"].get<bool>()) continue;
        // Once a piece is placed, every loose one replaces the one before, which leaves the last
        // in the list; until then the highest number wins whatever the list's order.
        if (!top || anyPlaced || pieceNumber(p, cols) > pieceNumber(*top, cols)) top = &p;
    }
    return top;
}

std::vector<std::string> pieceDrawingOrder(const json& tree) {
    std::vector<std::string> names;
    collectPieces(tree, names);
    return names;
}

std::string pieceName(const json& piece) {
    return "piece " + std::to_string(piece["myCol"].get<int>()) + "," + std::to_string(piece["myRow"].get<int>());
}

std::vector<std::string> unsafePieces(const json& pieces, bool edgesHidden) {
    constexpr float kSame = 0.01f;
    std::map<std::string, const json*> byName;
    for (const auto& p : pieces) byName[pieceName(p)] = &p;
    auto placed = [](const json& p) { return p["rightPlace"]["state"].get<bool>(); };
    auto offset = [](const json& p) {
        return Point{p["x"].get<float>() - p["rightPlace"]["x"].get<float>(),
                     p["y"].get<float>() - p["rightPlace"]["y"].get<float>()};
    };
    // Joined pieces are looked up by name to get their entries in `pieces`. The overlap check
    // below compares addresses, so the copies inside `snapPieces` would never match.
    auto members = [&byName](const json& p) {
        std::vector<const json*> out;
        for (const auto& m : p.value("snapPieces", json::array()))
            if (const auto it = byName.find(pieceName(m)); it != byName.end()) out.push_back(it->second);
        return out;
    };
    // The grid follows from the length of the list, so the list has to hold the placed pieces too.
    // For a count without a grid every piece passes as an edge piece, and none may then be hidden.
    const auto grid = gridOf(static_cast<int>(pieces.size()));
    auto isEdge = [&grid](const json& p) {
        const int col = p["myCol"].get<int>(), row = p["myRow"].get<int>();
        return !grid || col == 1 || row == 1 || col == grid->first || row == grid->second;
    };
    std::vector<std::string> unsafe;
    for (const auto& p : pieces) {
        if (placed(p)) continue;
        const std::vector<const json*> group = members(p);
        std::string why;
        const float alpha = p.value("alpha", 1.0f);
        const bool edgeInGroup = std::any_of(group.begin(), group.end(), [&](const json* m) { return isEdge(*m); });
        const bool hideable = edgesHidden && !isEdge(p) && !edgeInGroup && p.value("isTouched", true);
        // In edges-only mode any alpha below 1 counts as hidden unless the piece may be hidden;
        // otherwise only 0 does, so a piece at 0.4 during a fade passes.
        if (edgesHidden ? alpha < 1 && !hideable : alpha <= 0) why = "hidden";
        const Point c = shownCentre(p);
        if (why.empty() && (c.x < -0.5f || c.x > kContentWidth + 0.5f || c.y < -0.5f || c.y > kContentHeight + 0.5f))
            why = "off the screen";
        // The first reason found is kept, so the later checks are skipped once `why` is set. Two
        // loose pieces on one spot are both reported, each naming the other.
        for (const auto& q : pieces) {
            if (!why.empty()) break;
            if (&q == &p || placed(q) || std::fabs(q["x"].get<float>() - p["x"].get<float>()) > kSame ||
                std::fabs(q["y"].get<float>() - p["y"].get<float>()) > kSame)
                continue;
            if (std::find(group.begin(), group.end(), &q) == group.end()) why = "under " + pieceName(q);
        }
        for (const json* m : group) {
            if (!why.empty()) break;
            // Joined pieces must be equally far from their places: if one lies at 120 for a place
            // at 100, its neighbour with a place at 140 must lie at 160. A placed member of a
            // loose piece's group counts as torn too.
            const Point a = offset(p), b = offset(*m);
            if (placed(*m) || std::fabs(a.x - b.x) > kSame || std::fabs(a.y - b.y) > kSame)
                why = "torn from " + pieceName(*m);
        }
        if (why.empty()) continue;
        char middle[64];
        std::snprintf(middle, sizeof middle, " (middle %.1f,%.1f): ", c.x, c.y);
        unsafe.push_back(pieceName(p) + middle + why);
    }
    return unsafe;
}

std::string dragLine(Point from, Point to, int ms) {
    char line[160];
    std::snprintf(line, sizeof line, "drag %.3f %.3f %.3f %.3f %d", from.x, from.y, to.x, to.y, ms);
    return line;
}

}  // namespace test::board
