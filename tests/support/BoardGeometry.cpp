#include "support/BoardGeometry.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

namespace test::board {

using nlohmann::json;

namespace {

const std::map<int, std::pair<int, int>>& grids() {
    static const std::map<int, std::pair<int, int>> table = {{6, {3, 2}},  {9, {3, 3}},  {12, {4, 3}}, {16, {4, 4}},
                                                             {30, {6, 5}}, {56, {8, 7}}, {72, {9, 8}}};
    return table;
}

void collectPieces(const json& node, std::vector<std::string>& names) {
    const auto name = node.find("name");
    if (name != node.end() && name->is_string() && name->get<std::string>().rfind("piece ", 0) == 0) {
        names.push_back(name->get<std::string>());
        return;   // a piece's own parts are no pieces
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
    const float localX = (cellX - t["x"].get<float>()) / kBoardScale, localY = (cellY - t["y"].get<float>()) / kBoardScale;
    return {piece["x"].get<float>() + piece["xScale"].get<float>() * localX,
            piece["y"].get<float>() + piece["yScale"].get<float>() * localY};
}

Point shownCentre(const json& piece) {
    const json& t = piece["rightPlace"];
    const float w = piece["xScale"].get<float>() * t["width"].get<float>() / kBoardScale;
    const float h = piece["yScale"].get<float>() * t["height"].get<float>() / kBoardScale;
    return {piece["x"].get<float>() + w / 2, piece["y"].get<float>() + h / 2};
}

int pieceNumber(const json& piece, int cols) { return (piece["myRow"].get<int>() - 1) * cols + piece["myCol"].get<int>(); }

const json* topPiece(const json& pieces, int cols, bool anyPlaced) {
    const json* top = nullptr;
    for (const auto& p : pieces) {
        if (p["rightPlace"]["state"].get<bool>()) continue;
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

Reach reach(const json& pieces) {
    auto onScreen = [](const json& p) {
        const Point c = shownCentre(p);
        return c.x >= -0.5f && c.x <= kContentWidth + 0.5f && c.y >= -0.5f && c.y <= kContentHeight + 0.5f;
    };
    std::map<std::string, const json*> byName;
    for (const auto& p : pieces) byName[pieceName(p)] = &p;
    Reach result;
    for (const auto& p : pieces) {
        if (p["rightPlace"]["state"].get<bool>() || onScreen(p)) continue;
        const json partners = p.value("snapPieces", json::array());
        const bool broughtBack = std::any_of(partners.begin(), partners.end(), [&](const json& m) {
            const auto it = byName.find(pieceName(m));
            return it != byName.end() && onScreen(*it->second);
        });
        if (broughtBack) {
            ++result.offScreenInGroup;
            continue;
        }
        const Point c = shownCentre(p);
        char middle[64];
        std::snprintf(middle, sizeof middle, " (middle %.1f,%.1f)", c.x, c.y);
        result.lost.push_back(pieceName(p) + middle);
    }
    return result;
}

std::string dragLine(Point from, Point to, int ms) {
    char line[160];
    std::snprintf(line, sizeof line, "drag %.3f %.3f %.3f %.3f %d", from.x, from.y, to.x, to.y, ms);
    return line;
}

}  // namespace test::board
