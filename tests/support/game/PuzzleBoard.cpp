/*
 * Puts a puzzle on a headless game and plays it through simulated touches. The constructor
 * prepares configuration and seed before the first puzzle is built, and the same set-up runs again
 * after a reset. Drags first search for a point where the piece is in front of other pieces, then
 * send the touch phases through the backend; laying a piece writes its state directly.
 */
#include "support/game/PuzzleBoard.hpp"

#include <gtest/gtest.h>

#include "Classes/RewardEffect.hpp"
#include "Configs/EngineConfig.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/input/HitTest.hpp"

namespace test {

PuzzleBoard::PuzzleBoard(int pieceCount, const std::function<void(engine::DeviceProfile&)>& configure)
    : m_game(configure) {
    setUp();
    m_game.engine().input().setMultitouch(true);
    m_parent = m_game.engine().sceneLayer().add<engine::Group>();
    open(pieceCount);
}

void PuzzleBoard::setUp() {
    EngineConfig::load();
    G().session.random.seed(20240501);
    G().session.LOG_LEVEL = Logger::DUMP;
    GameServices::current().LOGGER->setLogLevel(Logger::DUMP);
}

void PuzzleBoard::freshKeepingPuzzle() {
    // The order matters: the effect ends while the old services still exist, and the manager is
    // moved out before the reset so that the puzzle it holds survives.
    if (auto* reward = board().rewardEffect()) reward->destroy();
    Service<Manager> kept = std::move(m_game.services().manager);
    m_game.reset();
    m_game.services().manager = std::move(kept);
    setUp();
}

void PuzzleBoard::restoreSaved(int pieceCount) {
    G().record.gameMode = pieceCount;
    // Reads gameMode again instead of using pieceCount, so a count changed by the restore attempt
    // is the one built.
    if (!board().restoreSaved()) open(G().record.gameMode);
}

void PuzzleBoard::open(int pieceCount, int levelId, const nlohmann::json& sceneParams) {
    G().record.gameMode = pieceCount;
    LevelRecord level;
    level.id = levelId;
    board().initPuzzle(level, sceneParams, *m_parent);
}

PuzzlePiece& PuzzleBoard::piece(int col, int row) {
    PuzzlePiece* p = board().piece(col, row);
    if (!p) throw std::runtime_error("no piece at " + std::to_string(col) + "," + std::to_string(row));
    return *p;
}

static PuzzlePiece* topPieceAt(engine::Group& stage, engine::Vec2 at) {
    // Objects that are not pieces are passed over, so only another piece in front rules a point
    // out.
    for (auto* object : engine::hitObjects(stage, at))
        if (auto* p = dynamic_cast<PuzzlePiece*>(object)) return p;
    return nullptr;
}

engine::Vec2 PuzzleBoard::grabPoint(PuzzlePiece& p) {
    const engine::Rect b = p.contentBounds();
    const engine::Vec2 centre{b.x + b.width / 2, b.y + b.height / 2};
    std::optional<engine::Vec2> best;
    float bestDistance = 0;
    auto& stage = m_game.engine().stage();
    for (float y = std::ceil(b.y); y <= b.yMax(); y += 1)
        for (float x = std::ceil(b.x); x <= b.xMax(); x += 1) {
            const float d = std::hypot(x - centre.x, y - centre.y);
            // The cheap distance check comes before the hit test; on a tie the earlier point
            // stays.
            if (best && d >= bestDistance) continue;
            if (topPieceAt(stage, {x, y}) != &p) continue;
            best = engine::Vec2{x, y};
            bestDistance = d;
        }
    // This failure does not stop the test, so the centre is still returned.
    EXPECT_TRUE(best) << "no point of " << p.name << " can be touched";
    return best.value_or(centre);
}

void PuzzleBoard::touch(engine::TouchPhase phase, engine::Vec2 at, std::int64_t id) {
    m_game.backend().touch(phase, id, at);
}

void PuzzleBoard::dragTo(PuzzlePiece& p, engine::Vec2 corner, std::int64_t id, engine::TouchPhase phaseAtEnd) {
    const engine::Vec2 start = grabPoint(p);
    touch(engine::TouchPhase::began, start, id);
    // Measured after the touch began, since the grab may change the piece's position. With the
    // corner then at (60, 50), a target of (200, 90) and a start of (100, 80), the shift is (140,
    // 40) and the moves go to (170, 100) and (240, 120).
    const engine::Vec2 shift{corner.x - p.x, corner.y - p.y};
    touch(engine::TouchPhase::moved, {start.x + shift.x / 2, start.y + shift.y / 2}, id);
    touch(engine::TouchPhase::moved, start + shift, id);
    touch(phaseAtEnd, start + shift, id);
}

void PuzzleBoard::lay(PuzzlePiece& p, engine::Vec2 corner) {
    p.xScale = p.yScale = PuzzlePiece::kBoardScale;
    p.x = corner.x;
    p.y = corner.y;
    p.state().isDropped = true;
}

}  // namespace test
