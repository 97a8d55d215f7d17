// The level grid after building: Ready, the rating check, the panel check with its attempt
// timer, the tile tap, the back arrow, the settings cog behind the gate, the back key and the
// driver's view of the screen.

#include <cmath>
#include <sstream>

#include "Classes/AdManagerNew.hpp"
#include "Classes/Sounds.hpp"
#include "Configs/EngineConfig.hpp"
#include "Globals.hpp"
#include "Scenes/LevelScene.hpp"
#include "Services/Ads.hpp"
#include "Services/Log.hpp"
#include "Widgets/ParentLock.hpp"
#include "Widgets/RatingPopup.hpp"
#include "engine/Engine.hpp"
#include "engine/widgets/ImageButton.hpp"

namespace {

// Stream output prints a whole number without decimals, 300 as "300", where std::to_string would
// give "300.000000". It keeps six significant digits, which is enough for the log text it serves.
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

const char* flag(bool v) { return v ? "true" : "false"; }

// The object test must come first, because value() throws on other JSON types. The comparison is
// between JSON values, so 1 or "true" does not count as enabled.
bool recordEnabled(const nlohmann::json& record) {
    return record.is_object() && record.value("enabled", nlohmann::json(false)) == nlohmann::json(true);
}

}  // namespace

// --- Ready ---

void LevelScene::ready() {
    // The preview, the closing prompt and showRate all lead here, so the guard keeps the steps
    // below to one run per build.
    if (m_readyThisVisit) return;
    m_readyThisVisit = true;
    checkLevelSceneAdPosition();
    if (auto* back = m_back.get()) back->setEnabled(true);
    if (auto* cog = m_cog.get()) cog->setEnabled(true);
    // This opens the way out in onKey. As build does not reset it, the back key works at once on a
    // return from the play screen, before ready() has run again.
    m_scrollPreview = true;
}

// --- Rating check ---

void LevelScene::showRate() {
    const Globals& g = G();
    const double now = std::floor(engine::current().loop().systemTime());
    const double elapsed = std::floor(now - g.session.ratingTimeStamp);
    // Both limits must be met. With 200 seconds on record, a session of 130 gives 330 and passes;
    // a session of 120 gives 320, yet fails because elapsed has to exceed 120.
    const double total = g.record.noRatingSecondsPlayed + elapsed;
    // An empty setting means the menu, so this screen prompts only when the setting names
    // "levelScene".
    const std::string popupScene =
        EngineConfig::load().ratingPopup.empty() ? "menuScene" : EngineConfig::load().ratingPopup;
    const bool due = total >= kRatingSecondsNeeded && elapsed > kRatingSessionMinimum && !g.record.rateApp &&
                     g.session.Market != "apple" && !g.config.offlineMode && popupScene == "levelScene";
    services::LOGGER().dump("Rating Popup",
                            "Conditions:\nSeconds: " + number(total) + "/" + number(kRatingSecondsNeeded) +
                                "\nSession length: " + number(elapsed) + "/" + number(kRatingSessionMinimum) +
                                "\nRate App: " + flag(g.record.rateApp) + "\nMarket: " + g.session.Market +
                                "\nOffline Mode: " + flag(g.config.offlineMode) + "\nPopup Scene: " + popupScene);
    RatingPopup* popup = m_popup.get();
    // Going on to ready() without a popup matters, because the buttons would otherwise stay
    // disabled.
    if (!due || !popup) return ready();
    popup->setOnCloseCallback([this] {
        // ready() waits until the dark box has gone. The popup is looked up again through its
        // handle, as it may no longer exist when the callback runs.
        if (auto* p = m_popup.get()) p->hideDarkBox([this] { ready(); });
    });
    popup->showDarkBox(view());
    popup->show(true);
}

// --- Panel check ---

void LevelScene::checkLevelSceneAdPosition() {
    AdManagerNew* ads = services::adManager();
    if (!m_scroller.canShowPanelAd()) {
        // With the inline tile in view, a waiting attempt is dropped and the panel hidden, whether
        // or not ads are enabled.
        m_panelTimer.cancel();
        if (ads) ads->showLevelScenePanel(false);
        return;
    }
    if (!ads || !ads->areAdsEnabled() || !recordEnabled(ads->getConfigForAdType("panelView"))) return;
    // A round already waiting is left as it is, so repeated scrolling neither postpones the
    // attempt nor resets the count.
    if (m_panelTimer.pending()) return;
    m_panelAttempts = 0;
    // If every attempt fails, they fall about 1, 7, 13 and 19 seconds after this call, and then
    // the round ends until the next check.
    schedulePanelAttempt(kPanelFirstDelay);
}

void LevelScene::schedulePanelAttempt(double delay) {
    m_panelTimer = engine::current().loop().after(
        delay, [this] { panelAttempt(); }, visit().watch());
}

void LevelScene::panelAttempt() {
    // The timer has fired, so its handle is emptied; a later scroll stop can then begin a new
    // round.
    m_panelTimer = {};
    ++m_panelAttempts;
    AdManagerNew* ads = services::adManager();
    const std::optional<bool> shown = ads ? ads->showLevelScenePanel(true) : std::nullopt;
    // No manager and no answer both count as a failure, just like false, and lead to a retry.
    if (shown.value_or(false)) return;
    if (m_panelAttempts < kPanelAttempts) schedulePanelAttempt(kPanelRetryDelay);
}

// --- Tile tap, back arrow, settings cog ---

void LevelScene::levelSelectedEvent(MenuItem& tile) {
    Globals& g = G();
    if (g.session.userInteraction) return;
    g.session.levelId = tile.id;
    // The position is read now because onExit removes the scroller; placeStrip puts it back on the
    // next build.
    const engine::Vec2 position = m_scroller.getContentPosition();
    g.record.scrollPositionX = position.x;
    g.record.scrollPositionY = position.y;
    auto& e = engine::current();
    e.audio().play(m_navigationSound, {.channel = 2});
    std::string target = "Scenes.GameScene";
    // Tile ids start at 1, so id 1 reads index 0. An id of 0 would wrap to a huge index, which the
    // test for tile.id >= 1 rules out before the list is read.
    const std::size_t index = static_cast<std::size_t>(tile.id - 1);
    if (tile.id >= 1 && index < g.record.levels.size() && g.record.levels[index].levelSelectedScene)
        target = *g.record.levels[index].levelSelectedScene;
    e.scenes().gotoScene(target, {.effect = engine::scene::Effect::none, .params = m_params});
}

void LevelScene::onBackButton() {
    playOnFreeChannel(m_navigationSound);
    stopPackMusic();
    engine::current().scenes().gotoScene("Scenes.MenuScene",
                                         {.effect = engine::scene::Effect::fade, .time = kMenuFadeTime});
}

void LevelScene::gotoSettings() {
    playOnFreeChannel(m_gateSound);
    // The parameters are copied into the callback, so it does not reach back into this scene when
    // the gate is answered.
    ParentLock::get().create([params = m_params] {
        engine::current().scenes().gotoScene(
            "Scenes.settingScene", {.effect = engine::scene::Effect::fade, .time = kMenuFadeTime, .params = params});
    });
}

// --- Back key ---

bool LevelScene::onKey(const engine::KeyEvent& event) {
    if (event.name != "back" && event.name != "deleteBack") return false;
    if (event.phase != engine::KeyPhase::down) return false;
    auto& gui = engine::current().gui();
    if (gui.window(ParentLock::kWindowName)) {
        gui.destroyWindow(ParentLock::kWindowName);
        return true;
    }
    if (!m_scrollPreview) return false;
    // The same way out as the back arrow, but without the sound and the fade.
    stopPackMusic();
    engine::current().scenes().gotoScene("Scenes.MenuScene", {.effect = engine::scene::Effect::none});
    return true;
}

// --- Helpers ---

void LevelScene::stopPackMusic() {
    // Music this screen does not own, such as the menu's, plays on across the change of scene.
    if (!m_ownsMusic) return;
    auto& audio = engine::current().audio();
    // The channel is stopped before its stream is released, so that nothing still playing is
    // freed.
    audio.stop(1);
    audio.dispose(m_music);
    m_music = {};
    m_ownsMusic = false;
}

nlohmann::json LevelScene::describe() const {
    nlohmann::json ids = nlohmann::json::array();
    // Empty entries are skipped, so the list of ids can be shorter than the scroller's own list.
    for (const auto& tile : m_scroller.items())
        if (tile) ids.push_back(tile->id);
    const engine::Vec2 position = m_scroller.getContentPosition();
    return {{"params", m_params},
            {"tiles", ids},
            {"contentPosition", {position.x, position.y}},
            {"ready", m_readyThisVisit},
            {"scrollPreview", m_scrollPreview},
            {"inlineAd", m_scroller.inlineAd() != nullptr},
            {"panelAttemptPending", m_panelTimer.pending()},
            {"panelAttempts", m_panelAttempts},
            {"packMusic", m_ownsMusic},
            {"creditCaption", m_caption.get() != nullptr},
            {"languageRow", m_languageRow.get() != nullptr}};
}
