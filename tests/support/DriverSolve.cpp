/*
 * Repeats one cycle until the board is full or the limit is reached: choose a piece, send its
 * drag, advance the clock, dump the pieces again. Progress is judged from the new dump, not
 * assumed from the drag, and a drag that adds no placed piece ends the loop with a test failure.
 */
#include "support/DriverSolve.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "support/BoardGeometry.hpp"

namespace test {

namespace {

int placedCount(const nlohmann::json& pieces) {
    return static_cast<int>(std::count_if(
        pieces.begin(), pieces.end(), [](const nlohmann::json& p) { return p["rightPlace"]["state"].get<bool>(); }));
}

board::Point placeCentre(const nlohmann::json& piece) {
    const nlohmann::json& t = piece["rightPlace"];
    return {t["x"].get<float>() + t["width"].get<float>() / 2, t["y"].get<float>() + t["height"].get<float>() / 2};
}

}  // namespace

std::vector<std::string> solveBoard(DriverSession& game, int limit, int dragMs, int settleMs) {
    std::vector<std::string> drags;
    nlohmann::json pieces = game.dump("pieces");
    const int n = pieces.is_array() ? static_cast<int>(pieces.size()) : 0;
    const auto grid = board::gridOf(n);
    if (!grid) {
        ADD_FAILURE() << "no puzzle of " << n << " pieces on the board";
        return drags;
    }
    const auto [cols, rows] = *grid;
    for (int placed = placedCount(pieces); placed < n && static_cast<int>(drags.size()) < limit;) {
        const nlohmann::json* top = board::topPiece(pieces, cols, placed > 0);
        if (!top) break;
        // Copied before `pieces` is replaced below, since `top` may point into it and the failure
        // message still needs the name.
        const std::string name = board::pieceName(*top);
        drags.push_back(board::dragLine(board::bodyPoint(*top, cols, rows), placeCentre(*top), dragMs));
        game.send(drags.back());
        game.send("advance " + std::to_string(settleMs));
        pieces = game.dump("pieces");
        const int now = placedCount(pieces);
        // A game that ended dumps null, which counts as 0 placed, so it stops here too instead of
        // looping.
        if (now <= placed) {
            ADD_FAILURE() << name << " not placed by: " << drags.back();
            break;
        }
        placed = now;
    }
    return drags;
}

}  // namespace test
