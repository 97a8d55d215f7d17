// Completion: the check that runs when a piece's own placement slide ends, and the steps of a
// completed puzzle in their order (the reward effect's own steps live in RewardEffect).

#include <algorithm>
#include <cstdlib>

#include "Classes/AdManagerNew.hpp"
#include "Classes/Manager.hpp"
#include "Classes/PlacedPicture.hpp"
#include "Classes/RewardEffect.hpp"
#include "Classes/Translation.hpp"
#include "Globals.hpp"
#include "Services/Ads.hpp"
#include "Services/Log.hpp"
#include "Services/Texts.hpp"
#include "Widgets/toastMessagingService.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/display/Image.hpp"

namespace {

// Debug-completion mode: the first piece placed completes the puzzle.
constexpr int kDebugCompletionLevel = 5;
constexpr int kFirstCompletionToast = 120;  // toast.disableRewards

// A stored best piece count as a number; absent or unreadable counts as 0.
int storedCount(const nlohmann::json& map, const std::string& key) {
    if (!map.is_object()) return 0;
    const auto it = map.find(key);
    if (it == map.end()) return 0;
    if (it->is_number()) return static_cast<int>(it->get<double>());
    if (!it->is_string()) return 0;
    const std::string text = it->get<std::string>();
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0' ? static_cast<int>(value) : 0;
}

}  // namespace

void Manager::win() {
    if (!pieces()) return;
    drawSettledPieces();
    services::LOGGER().dump("Game", "CHECKING WIN");
    const Board::Model& model = readModel();
    const int n = model.size();
    const int placed = Board::placedCount(model);
    for (PuzzlePiece* p : *pieces())
        if (!p->rightPlace().state) p->toFront();
    if (edgesHidden && Board::edgesPlaced(model)) {
        toggleEdges();
        allEdgesPlaced = true;
    }
    const std::string tally = std::to_string(placed) + "/" + std::to_string(n);
    if (!Board::complete(model) && G().session.LOG_LEVEL != kDebugCompletionLevel) {
        services::LOGGER().dump("Game", "NO WIN: " + tally);
        return;
    }
    services::LOGGER().dump("Game", "DID WIN: " + tally);
    completePuzzle();
}

void Manager::completePuzzle() {
    Globals& g = G();
    if (g.session.LOG_LEVEL == kDebugCompletionLevel)
        services::LOGGER().warning("Game", "Logger in level 5, puzzle completes with single piece");
    for (PuzzlePiece* p : *pieces()) p->hideOutline();
    // The finished picture is the level picture itself: no grid outline, no piece edges.
    if (auto* picture = colorPuzzle.get()) {
        engine::transition::cancel(*picture);
        picture->alpha = 1;
    }
    if (auto* outline = outlineImage.get()) {
        engine::transition::cancel(*outline);
        outline->alpha = 0;
    }
    if (auto* placed = m_placedPicture.get()) placed->isVisible = false;
    for (PuzzlePiece* p : *pieces())
        if (p->rightPlace().state) p->isVisible = false;
    // Start callback, completion sound, then the reward (or the end callback, rewards off).
    m_reward->startCompletion(m_completionSound);
    if (!g.config.offlineMode && services::adManager()) ++services::adManager()->puzzleCount;
    m_savePuzzle.clearSaveData(m_levelId, m_appId);
    setProgress("0");
    if ((!g.record.highestPieces.is_object() || g.record.highestPieces.empty()) && g.record.rewardSetting) {
        const std::string text =
            services::translation() ? services::translation()->getString(kFirstCompletionToast) : "";
        toastMessagingService::createMessage(text)->showDialogue();
    }
    recordBestPieceCount();
}

void Manager::recordBestPieceCount() {
    auto& map = G().record.highestPieces;
    if (!map.is_object()) map = nlohmann::json::object();
    const std::string key = std::to_string(m_levelId);
    nlohmann::json* levels = &map;
    if (m_appId) {
        auto& inner = map[*m_appId];
        if (!inner.is_object()) inner = nlohmann::json::object();
        levels = &inner;
    }
    if (storedCount(*levels, key) < G().record.gameMode) (*levels)[key] = std::to_string(G().record.gameMode);
}
