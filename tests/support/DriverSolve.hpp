#pragma once
// Solving the puzzle on the board of a driver session as a player does: the topmost unplaced
// piece is taken at its body and dragged onto the middle of its place, one drag at a time,
// each followed by the slide onto the place (BoardGeometry.hpp has the geometry).
//
//   auto drags = test::solveBoard(game);   // every piece placed, or a test failure

#include <string>
#include <vector>

#include "support/DriverSession.hpp"

namespace test {

// Places every piece of the board, or `limit` more of them; returns the drag lines sent, in
// order (one per piece when all went well). Adds a test failure when the board has a count the
// game does not cut or a drag leaves its piece unplaced. Each drag takes `dragMs`, then the
// clock advances `settleMs` for the slide.
std::vector<std::string> solveBoard(DriverSession& game, int limit = 1000, int dragMs = 100, int settleMs = 250);

}  // namespace test
