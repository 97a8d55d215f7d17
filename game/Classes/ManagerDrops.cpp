// The board between building and completing a puzzle: the drop handler with the automatic end
// of edges-only mode, progress and neighbour snapping; saving; the difficulty and edges-only
// switches; the piece-count change.

#include <algorithm>
#include <cmath>

#include "Classes/Manager.hpp"
#include "Classes/PlacedPicture.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/display/Image.hpp"

// --- Drop handler ---

void Manager::onPieceDrop(PuzzlePiece& p) {
    if (!pieces()) return;
    Board::Model& model = readModel();
    const int percent = Board::progressPercent(model);
    if (Board::edgesEndNow(edgesHidden, allEdgesPlaced, Board::edgesOutOfTray(model))) {
        toggleEdges();
        allEdgesPlaced = true;
    }
    if (piecesInPlace) setProgress(std::to_string(percent));
    if (p.rightPlace().state) {
        // A placed piece never takes part in snapping.
        if (piecesInPlace) save();
        return;
    }
    const int i = p.index();
    if (i >= static_cast<int>(pieces()->size()) || (*pieces())[static_cast<std::size_t>(i)] != &p) return;
    const Board::Snap snap = Board::snap(model, i);
    for (int c = 0; c < snap.candidates; ++c) services::LOGGER().dump("Game", "CAN_SNAP_TO_PIECE");
    if (snap.joined) {
        // A piece that joins a lone piece takes it out of any drag it was in.
        if (!snap.asGroup) (*pieces())[static_cast<std::size_t>(snap.partner)]->removeTouchFocus();
        for (int shown : snap.shown) (*pieces())[static_cast<std::size_t>(shown)]->show();
        playPlacedSound();
        services::LOGGER().dump("Game", snap.asGroup ? "CAN SNAP TO GROUPED PIECE" : "CAN SNAP TO SINGLE PIECE");
    }
    // Pulled back before the save, so the file holds what the child sees.
    const auto& area = engine::current().contentArea();
    Board::keepGroupOnScreen(model, i, area.width, area.height);
    m_state->showPoses();
    if (piecesInPlace) save();
}

Board::Model& Manager::readModel() const {
    m_state->readPoses();
    return m_state->model;
}

void Manager::playPlacedSound() {
    auto& audio = engine::current().audio();
    const int channel = audio.findFreeChannel(2);
    if (m_placedSound && channel != 0) audio.play(m_placedSound, {.channel = channel});
}

// --- The placed picture ---

// Several pieces of a group settle in the same frame: they join the placed picture together.
void Manager::onPieceSettled(PuzzlePiece& p) {
    m_settled.push_back(&p);
    if (!m_drawSettled.pending()) m_drawSettled = engine::current().loop().after(0, [this] { drawSettledPieces(); });
}

void Manager::drawSettledPieces() {
    m_drawSettled.cancel();
    auto* placed = m_placedPicture.get();
    if (!placed || !pieces()) {
        m_settled.clear();
        return;
    }
    for (PuzzlePiece* p : m_settled) {
        if (!p->rightPlace().state || !p->isVisible) continue;  // reset meanwhile, or drawn already
        placed->cover(p->frame(), p->shape());
        p->isVisible = false;
    }
    m_settled.clear();
    placed->refresh();
}

// A restart: nothing is placed any more.
void Manager::forgetSettledPieces() {
    m_drawSettled.cancel();
    m_settled.clear();
    if (auto* placed = m_placedPicture.get()) {
        placed->clear();
        placed->isVisible = true;
    }
}

// --- Progress and saving ---

int Manager::placedCount() const { return m_state ? Board::placedCount(m_state->model) : 0; }

bool Manager::anyDropped() const { return m_state && Board::anyDropped(m_state->model); }

void Manager::setProgress(const std::string& percent) {
    auto& map = G().record.completionPercentages;
    if (!map.is_object()) map = nlohmann::json::object();
    const std::string key = std::to_string(m_levelId);
    if (!m_appId) {
        map[key] = percent;
        return;
    }
    auto& inner = map[*m_appId];
    if (!inner.is_object()) inner = nlohmann::json::object();
    inner[key] = percent;
}

void Manager::save() {
    if (pieces()) m_savePuzzle.saveState(readModel(), edgesHidden, G().record.difficulty, m_levelId, m_appId);
}

// --- Switches ---

void Manager::applyDifficulty(bool fade) {
    const int d = G().record.difficulty;
    const float pictureAlpha = d == 2 || d == 3 ? 0.0f : 0.1f;
    const float outlineAlpha = d == 3 ? 0.0f : 1.0f;
    auto set = [fade](engine::DisplayObject* object, float alpha) {
        if (!object) return;
        if (fade)
            engine::transition::to(*object, {.alpha = alpha}, {.time = 200, .easing = engine::easing::linear});
        else
            object->alpha = alpha;
    };
    set(colorPuzzle.get(), pictureAlpha);
    set(outlineImage.get(), outlineAlpha);
}

void Manager::toggleDifficulty() {
    int& d = G().record.difficulty;
    d = d == 2 ? 3 : d == 3 ? 1 : 2;
    if (!pieces()) return;
    applyDifficulty(true);
    if (piecesInPlace && anyDropped()) save();
}

bool Manager::toggleEdges() {
    if (!pieces() || allEdgesPlaced || G().record.gameMode == 6) return false;
    const Board::EdgesSwitch change = Board::toggleEdges(readModel(), edgesHidden);
    edgesHidden = change.edgesHidden;
    for (const auto& fade : change.fades)
        engine::transition::to(*(*pieces())[static_cast<std::size_t>(fade.piece)], {.alpha = fade.alpha},
                               {.time = 150, .easing = engine::easing::inQuad, .onComplete = [this] {
                                    if (piecesInPlace && anyDropped()) save();
                                }});
    m_callbacks.edgesShown(edgesHidden);
    return !change.fades.empty();
}

// --- Piece-count change ---

void Manager::resetPieces(int count, const nlohmann::json& sceneParams, engine::Group& group) {
    if (levelConfig) {
        m_savePuzzle.clearSaveData(m_levelId, m_appId);
        setProgress("0");
    }
    G().record.gameMode = count;
    const std::optional<LevelRecord> level = levelConfig;
    destroy();
    if (level) initPuzzle(*level, sceneParams, group);
}
