// The More-games screen: touches on the apps and the close button, the back key, showing and
// leaving. Building the grid is in MoreGamesScene.cpp.

#include <cmath>
#include <memory>

#include "Classes/Sounds.hpp"
#include "Globals.hpp"
#include "Promo/GoogleAnalytics/ga.hpp"
#include "Scenes/MoreGamesScene.hpp"
#include "Services/Log.hpp"
#include "Services/PromoAnalytics.hpp"
#include "Widgets/ParentLock.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Text.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace {

constexpr float kPressedScale = 0.9f;
constexpr double kLeaveTime = 50;

void setScale(engine::DisplayObject& object, float scale) { object.xScale = object.yScale = scale; }

bool isApple() { return G().session.Market == "apple"; }

// What a tap opens: the App Store id on "apple", else the package identifier; "" for none.
std::string targetOf(const PromoInfo::AppInfo& app) {
    // Every market other than "apple" takes this branch, so an app without a package there yields
    // whatever empty text the field holds, and onAppTapped stops on it.
    if (!isApple()) return app.package;
    if (!app.appleid) return "";
    // Rounding to an integer first keeps out the decimals that std::to_string writes for a
    // floating-point value: 512345678.0 becomes "512345678", not "512345678.000000".
    return std::to_string(static_cast<long long>(std::llround(*app.appleid)));
}

// Opens a tapped app's store page. A free function: the gate may run it after the screen left.
void openStoreTarget(const std::string& target, const std::string& link) {
    if (services::PromoAnalytics()) services::PromoAnalytics()->enterScene(target);
    engine::current().system().openUrl(link);
}

}  // namespace

// Holds its own copy of the app and the experiment, so a handler doesn't depend on the entries of
// m_shown, which move when that vector grows.
struct MoreGamesScene::TouchTarget {
    PromoInfo::AppInfo app;
    std::optional<Experiment> experiment;
    engine::DisplayObject* object = nullptr;  // the icon or label that carries the handler
};

// --- Touches on an app ---

void MoreGamesScene::attachTouch(engine::DisplayObject& object, const PromoInfo::AppInfo& app,
                                 const std::optional<Experiment>& experiment) {
    auto target = std::make_shared<TouchTarget>(TouchTarget{app, experiment, &object});
    object.setTouchHandler([this, target](const engine::TouchEvent& event) { return onAppTouch(event, *target); });
}

// A press takes the focus for its finger, and the later phases act only while this object still
// has it. Focus is looked up by touch id, so a second finger elsewhere doesn't disturb the first.
bool MoreGamesScene::onAppTouch(const engine::TouchEvent& event, const TouchTarget& target) {
    auto& input = engine::current().input();
    engine::DisplayObject& object = *target.object;
    const bool focused = input.focus(event.id) == &object;
    switch (event.phase) {
        case engine::TouchPhase::began:
            input.setFocus(&object, event.id);
            setScale(object, kPressedScale);
            return true;
        case engine::TouchPhase::moved:
            if (!focused) return false;
            // Each axis is measured alone and the limit itself still counts as a tap: from (100,
            // 200), a move to (110, 190) keeps the press, while (111, 200) hands the finger to the
            // list.
            if (std::abs(event.position.x - event.start.x) > kHandOverDistance ||
                std::abs(event.position.y - event.start.y) > kHandOverDistance) {
                // Giving up the focus is what stops a scroll from ending as a tap: when the finger
                // lifts, the ended phase no longer finds this object focused and returns false.
                input.setFocus(nullptr, event.id);
                setScale(object, 1);
                m_scroll->takeFocus(event);
            }
            return true;
        case engine::TouchPhase::ended:
            if (!focused) return false;
            playOnFreeChannel(m_navigationSound);
            // Focus and size are restored before the tap is acted on, so the icon is already at
            // rest when the gate opens over it.
            input.setFocus(nullptr, event.id);
            setScale(object, 1);
            onAppTapped(target);
            return true;
        case engine::TouchPhase::cancelled: setScale(object, 1); return focused;
    }
    return false;
}

// The tapped app is remembered and its experiment reported before the checks that may end the tap,
// so a tap that opens nothing still counts. Experiment "A" on target "com.example.app" is reported
// as "A - com.example.app".
void MoreGamesScene::onAppTapped(const TouchTarget& tapped) {
    const std::string target = targetOf(tapped.app);
    m_tapped = tapped.app;
    if (tapped.experiment && services::PromoAnalytics())
        services::PromoAnalytics()->event("Experiments", tapped.experiment->name + " - " + target,
                                          tapped.experiment->icon);
    if (target.empty()) return;
    const PromoInfo::Surface surface =
        m_interstitial ? PromoInfo::Surface::moreGamesInterstitial : PromoInfo::Surface::moreGames;
    const std::optional<std::string> link = PromoInfo::storeLink(tapped.app, surface);
    // No link and an empty link both end the tap here, before the gate sound and the gate itself.
    if (!link || link->empty()) return;
    // A link leaves the game for a store or a web page: only a grown-up opens it.
    playOnFreeChannel(m_gateSound);
    // The action captures the two strings by value and not this, which lets it run without the
    // scene.
    ParentLock::get().create([target, link = *link] { openStoreTarget(target, link); });
}

// --- Close button and back key ---

bool MoreGamesScene::onCloseTouch(const engine::TouchEvent& event) {
    auto& input = engine::current().input();
    switch (event.phase) {
        case engine::TouchPhase::began:
            input.setFocus(m_close, event.id);
            setScale(*m_close, kPressedScale);
            return true;
        // Unlike an app icon, the button keeps its press however far the finger moves, so lifting
        // it outside the button still closes the screen.
        case engine::TouchPhase::moved: return input.focus(event.id) == m_close;
        case engine::TouchPhase::ended:
            if (input.focus(event.id) != m_close) return false;
            input.setFocus(nullptr, event.id);
            setScale(*m_close, 1);
            leave(true);
            return true;
        case engine::TouchPhase::cancelled: setScale(*m_close, 1); return true;
    }
    return false;
}

bool MoreGamesScene::onKey(const engine::KeyEvent& event) {
    if (event.name != "back" && event.name != "deleteBack") return false;
    if (event.phase == engine::KeyPhase::down) leave(false);
    // Phases other than down are answered with true as well, but they don't leave the screen a
    // second time.
    return true;
}

// As the house interstitial: hide the overlay, then let the waiting caller go on. As a screen:
// back to the previous one, and this screen is removed so that the next showing builds afresh.
void MoreGamesScene::leave(bool withSound) {
    // A second close tap or back key during the fade would otherwise hide or switch twice and run
    // the callback twice.
    if (m_leaving) return;
    auto& scenes = engine::current().scenes();
    const engine::scene::SceneOptions options{.effect = engine::scene::Effect::fade, .time = kLeaveTime};
    if (m_interstitial && isOverlay()) {
        m_leaving = true;
        scenes.hideOverlay(options);
        // The call runs on a local copy, so the function object stays alive even if the callback
        // brings down this scene and its members.
        if (const std::function<void()> callback = m_callback) callback();
        return;
    }
    // Only the close button of the plain screen makes this sound; the back key passes false, and
    // the interstitial leaves silently.
    if (withSound && !m_interstitial) playOnFreeChannel(m_navigationSound);
    const std::optional<std::string> previous = scenes.previousName();
    // With this scene as its own predecessor, the removal below would hit the very scene just
    // switched to. m_leaving is still false here, so a later attempt looks for a way back again.
    if (!previous || *previous == kName) {
        services::LOGGER().debug("Promo", "More games: no screen to go back to");
        return;
    }
    m_leaving = true;
    scenes.gotoScene(*previous, options);
    scenes.removeScene(kName);
    // Reached by an interstitial that is not shown as an overlay: it goes back like a screen, but
    // its waiting caller must still be told.
    if (m_interstitial && m_callback) m_callback();
}

// --- Showing and leaving ---

void MoreGamesScene::show(const engine::scene::SceneEvent& event) {
    if (event.phase == engine::scene::Phase::will) {
        // The list returns to its top before the screen becomes visible, so the jump is not seen.
        m_scroll->setContentPosition({0, 0});
        return;
    }
    if (services::PromoAnalytics()) services::PromoAnalytics()->customSessionControlEvent("enter");
    m_keys = engine::current().input().addKeyListener([this](const engine::KeyEvent& key) { return onKey(key); },
                                                      lifetime().watch());
    m_dump = engine::current().dumps().add("moreGames", [this] { return describe(); });
}

void MoreGamesScene::hide(const engine::scene::SceneEvent& event) {
    // Waiting for the did phase leaves the key listener attached during the fade, where m_leaving
    // absorbs a repeated back key.
    if (event.phase == engine::scene::Phase::did) onExit();
}

void MoreGamesScene::onExit() {
    // Running pop-ins are stopped first, so none goes on animating icons of a screen that has
    // left.
    for (auto& popIn : m_popIns) popIn.cancel();
    m_popIns.clear();
    m_keys = {};
    m_dump = {};
    if (!services::PromoAnalytics()) return;
    // The count goes out before the scene name is reset and the session gets its "exit".
    services::PromoAnalytics()->event("Statistics", "OtherApps", "", m_filteredOutCount);
    services::PromoAnalytics()->resetSceneName();
    services::PromoAnalytics()->customSessionControlEvent("exit");
}

// An entry has the "experiment" key only if its icon takes part in one, and an app counts as an
// advertisement when it has a card. Without a scroll view the height is 0.
nlohmann::json MoreGamesScene::describe() const {
    nlohmann::json apps = nlohmann::json::array();
    for (const ShownApp& shown : m_shown) {
        nlohmann::json entry{{"id", shown.app.id},
                             {"position", shown.position},
                             {"name", shown.app.name},
                             {"iconFile", shown.iconFile},
                             {"x", shown.icon->x},
                             {"y", shown.icon->y},
                             {"advertisement", shown.card != nullptr}};
        if (shown.experiment)
            entry["experiment"] = {{"name", shown.experiment->name}, {"icon", shown.experiment->icon}};
        apps.push_back(entry);
    }
    nlohmann::json headers = nlohmann::json::array();
    for (const auto* bar : m_headers) headers.push_back({{"y", bar->y}});
    return {{"actAsInterstitial", m_interstitial},
            {"iconsPerRow", m_layout.perRow},
            {"filteredOutCount", m_filteredOutCount},
            {"apps", apps},
            {"headers", headers},
            {"scrollHeight", m_scroll ? m_scroll->contentSize().y : 0}};
}
