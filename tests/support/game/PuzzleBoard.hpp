#pragma once
// A puzzle board on a headless game, for tests of the board and its pieces: the build
// configuration loaded, a seeded random generator, DUMP-level logging, multitouch on, and a
// parent group on the scene layer as the play screen would give.
//
//   test::PuzzleBoard puzzle(12);           // level 1 with 12 pieces, dropping in
//   puzzle.finishDropIn();
//   puzzle.dragTo(puzzle.piece(2, 1), puzzle.piece(2, 1).rightPlace());   // corner onto target
//
// Touch helpers work in content units and go through the engine's input, so hit testing,
// focus and the pieces' own touch handling all take part.

#include <functional>

#include <nlohmann/json.hpp>

#include "Classes/Manager.hpp"
#include "support/game/HeadlessGame.hpp"

namespace test {

class PuzzleBoard {
public:
    explicit PuzzleBoard(int pieceCount = 6, const std::function<void(engine::DeviceProfile&)>& configure = {});

    HeadlessGame& game() { return m_game; }
    Manager& board() { return Manager::get(); }
    engine::Group& parent() { return *m_parent; }
    std::vector<PuzzlePiece*>& pieces() { return *board().pieces(); }
    PuzzlePiece& piece(int col, int row);

    // Makes the game fresh (HeadlessGame::reset, then this board's set-up again) while the
    // puzzle stays built: the board outlives the game's services, its reward effect is ended,
    // and restoreSaved then deals the same pieces again. For runs that each restore a save onto
    // one board, where building the board would cost far more than the run.
    void freshKeepingPuzzle();
    // The level's save restored onto the puzzle on the board (Manager::restoreSaved), gameMode
    // first set to `pieceCount` as open sets it; a save of another piece count gets its
    // puzzle built (open).
    void restoreSaved(int pieceCount);
    // Builds level `levelId` with `pieceCount` pieces (initPuzzle on the parent group).
    void open(int pieceCount, int levelId = 1, const nlohmann::json& sceneParams = nlohmann::json::object());
    // Advances past the longest drop-in (72 pieces: about 1222 ms).
    void finishDropIn() { m_game.advance(1300); }

    // A point on the piece's visible shape where a touch reaches this piece first (nearest
    // to its centre); fails the test when there is none.
    engine::Vec2 grabPoint(PuzzlePiece& p);
    void touch(engine::TouchPhase phase, engine::Vec2 at, std::int64_t id = 1);
    // Takes the piece at its grab point and lets go where its top-left corner lies at
    // `corner` (after the grab has scaled it to board scale). `phaseAtEnd` ended or cancelled.
    void dragTo(PuzzlePiece& p, engine::Vec2 corner, std::int64_t id = 1,
                engine::TouchPhase phaseAtEnd = engine::TouchPhase::ended);
    void dragTo(PuzzlePiece& p, const RightPlace& target) { dragTo(p, engine::Vec2{target.x, target.y}); }
    // Sets a piece as dropped on the board at `corner` (board scale), as after a drag.
    static void lay(PuzzlePiece& p, engine::Vec2 corner);

private:
    void setUp();

    HeadlessGame m_game;
    engine::Group* m_parent = nullptr;
};

}  // namespace test
