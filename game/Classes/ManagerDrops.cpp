// The board between building and completing a puzzle: the drop handler with the automatic end
// of edges-only mode, progress and neighbour snapping; saving; the difficulty and edges-only
// switches; the piece-count change.

#include <algorithm>
#include <cmath>

#include "Classes/Manager.hpp"
#include "Classes/PlacedPicture.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/display/Image.hpp"

namespace {

bool outOfTray(const PuzzlePiece& p) { return p.rightPlace.state || p.isDropped; }

bool inGroup(const PuzzlePiece& member, const PuzzlePiece& q) {
    return std::find(member.snapPieces.begin(), member.snapPieces.end(), &q) != member.snapPieces.end();
}

bool groupHasEdgePiece(const PuzzlePiece& p) {
    return std::any_of(p.snapPieces.begin(), p.snapPieces.end(), [](const PuzzlePiece* m) { return m->isEdgePiece; });
}

}  // namespace

// --- Drop handler ---

void Manager::onPieceDrop(PuzzlePiece& p) {
    if (!pieces) return;
    const int n = static_cast<int>(pieces->size());
    const int placed = placedCount();
    const bool edgesOut = std::all_of(pieces->begin(), pieces->end(),
                                      [](const PuzzlePiece* q) { return !q->isEdgePiece || outOfTray(*q); });
    if (!allEdgesPlaced && edgesOut && edgesHidden) {
        toggleEdges();
        allEdgesPlaced = true;
    }
    const int percent = n > 0 ? 100 * placed / n : 0;
    if (piecesInPlace) setProgress(std::to_string(percent));
    if (p.rightPlace.state) {
        // A placed piece never takes part in snapping.
        if (piecesInPlace) save();
        return;
    }
    if (p.snapPieces.empty())
        snapSingle(p);
    else
        snapGroup(p);
    // Pulled back before the save, so the file holds what the child sees.
    const auto& area = engine::current().contentArea();
    p.keepGroupOnScreen(area.width, area.height);
    if (piecesInPlace) save();
}

// --- Snapping ---

std::optional<engine::Vec2> Manager::snapTest(const PuzzlePiece& a, const PuzzlePiece& b) const {
    const bool rowNeighbours = a.myRow == b.myRow && std::abs(a.myCol - b.myCol) == 1;
    const bool colNeighbours = a.myCol == b.myCol && std::abs(a.myRow - b.myRow) == 1;
    if (!rowNeighbours && !colNeighbours) return std::nullopt;
    // Where a would lie if it stood to b as in the finished picture.
    const engine::Vec2 t{a.rightPlace.x + (b.x - b.rightPlace.x), a.rightPlace.y + (b.y - b.rightPlace.y)};
    if (std::hypot(a.x - t.x, a.y - t.y) >= snapThreshold) return std::nullopt;
    G().services.LOGGER->dump("Game", "CAN_SNAP_TO_PIECE");
    return t;
}

void Manager::snapSingle(PuzzlePiece& p) {
    for (PuzzlePiece* q : *pieces) {
        if (!q->isDropped || q->rightPlace.state || q == &p) continue;
        const auto t = snapTest(p, *q);
        if (!t) continue;
        p.x = t->x;
        p.y = t->y;
        q->removeTouchFocus();
        merge(p, *q);
        playPlacedSound();
        G().services.LOGGER->dump("Game", "CAN SNAP TO SINGLE PIECE");
        return;
    }
}

// The dropped piece's own neighbours are tried first, then those of the other members; the
// whole group moves rigidly by the snapping member's shift, and only once.
void Manager::snapGroup(PuzzlePiece& p) {
    std::vector<PuzzlePiece*> members{&p};
    members.insert(members.end(), p.snapPieces.begin(), p.snapPieces.end());
    for (PuzzlePiece* m : members)
        for (PuzzlePiece* q : *pieces) {
            if (!q->isDropped || q == m) continue;
            const auto t = snapTest(*m, *q);
            if (!t || q->rightPlace.state || inGroup(*m, *q)) continue;
            const engine::Vec2 shift{t->x - m->x, t->y - m->y};
            m->x = t->x;
            m->y = t->y;
            for (PuzzlePiece* other : m->snapPieces) {
                other->x += shift.x;
                other->y += shift.y;
            }
            merge(*m, *q);
            playPlacedSound();
            G().services.LOGGER->dump("Game", "CAN SNAP TO GROUPED PIECE");
            return;
        }
}

// Afterwards every piece of both groups holds every other one, and none holds itself. A group
// that holds an edge piece is never switched by edges-only mode, so joining one shows every
// member that the mode had hidden (or was fading out): no piece of it stays invisible.
void Manager::merge(PuzzlePiece& a, PuzzlePiece& b) {
    std::vector<PuzzlePiece*> all{&a};
    all.insert(all.end(), a.snapPieces.begin(), a.snapPieces.end());
    all.push_back(&b);
    all.insert(all.end(), b.snapPieces.begin(), b.snapPieces.end());
    for (PuzzlePiece* member : all)
        for (PuzzlePiece* other : all)
            if (other != member && !inGroup(*member, *other)) member->snapPieces.push_back(other);
    if (std::none_of(all.begin(), all.end(), [](const PuzzlePiece* m) { return m->isEdgePiece; })) return;
    for (PuzzlePiece* member : all) member->show();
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
    if (!boardAlive() || !placed || !pieces) {
        m_settled.clear();
        return;
    }
    for (PuzzlePiece* p : m_settled) {
        if (!p->rightPlace.state || !p->isVisible) continue;  // reset meanwhile, or drawn already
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

int Manager::placedCount() const {
    if (!pieces) return 0;
    return static_cast<int>(std::count_if(pieces->begin(), pieces->end(), [](auto* p) { return p->rightPlace.state; }));
}

bool Manager::anyDropped() const {
    return pieces && std::any_of(pieces->begin(), pieces->end(), [](auto* p) { return p->isDropped; });
}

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
    if (pieces) m_savePuzzle.saveState(*pieces, edgesHidden, G().record.difficulty, m_levelId, m_appId);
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
    if (!boardAlive()) return;
    applyDifficulty(true);
    if (piecesInPlace && anyDropped()) save();
}

bool Manager::toggleEdges() {
    if (!boardAlive() || !pieces || allEdgesPlaced || G().record.gameMode == 6) return false;
    int switched = 0;
    for (PuzzlePiece* p : *pieces) {
        if (!p->isTouched || p->isEdgePiece || groupHasEdgePiece(*p)) continue;
        float target = 0;
        if (p->alpha < 1) {
            target = 1;
            edgesHidden = false;
        } else {
            edgesHidden = true;
        }
        engine::transition::to(*p, {.alpha = target},
                               {.time = 150, .easing = engine::easing::inQuad, .onComplete = [this] {
                                    if (piecesInPlace && anyDropped()) save();
                                }});
        ++switched;
    }
    m_callbacks.edgesShown(edgesHidden);
    return switched > 0;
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
