/*
 * Builds the settings window from the shared player record and writes each change straight back to
 * that record, applying volume and background changes at once. Nothing is stored until onExit(),
 * which runs when the screen has been hidden. The key listener lives from the end of the entry
 * transition to the start of the exit one. The OK button and the back key both end in leave(),
 * which acts once per built screen.
 */
#include "Scenes/settingScene.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "Classes/Sounds.hpp"
#include "Classes/Translation.hpp"
#include "Classes/UserData.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"
#include "Widgets/RatingPopup.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/Gui.hpp"

namespace {

constexpr int kCaptionId = 70;        // settings.configuration
constexpr int kMusicId = 71;          // settings.music
constexpr int kSoundId = 72;          // settings.sound
constexpr int kContrastId = 73;       // settings.hcmode
constexpr int kRateId = 75;           // settings.rate
constexpr int kRewardsId = 76;        // settings.disable_rewards
constexpr int kOkId = 3;              // rating.yes
constexpr int kDataPolicyId = 55;     // userConsent.datapolicy
constexpr int kDataPolicyUrlId = 54;  // userConsent.zembrikurl

// Five rows and the caption must fit the window's fixed height, so the controls are a little
// smaller than the theme's defaults.
constexpr float kSwitchWidth = 52;
constexpr float kSwitchHeight = 28;
constexpr float kButtonHeight = 30;

// Only the volume of channel 1 changes; playback is neither started nor stopped here.
void setMusicVolume(bool on) { engine::current().audio().setVolume(1, on ? 1.0 : 0.0); }

void setSoundVolume(bool on) {
    auto& audio = engine::current().audio();
    // Channels count from 1 and the last one is included: with 8 channels this sets 2 to 8.
    // Channel 1 is skipped because it follows the music switch.
    for (int channel = 2; channel <= audio.channelCount(); ++channel) audio.setVolume(channel, on ? 1.0 : 0.0);
}

}  // namespace

// --- Life of the screen ---

// The screen is rebuilt on every visit, so this is also where its resources are set up again.
void settingScene::create(const engine::scene::SceneEvent& event) {
    services::LOGGER().dump("Core", "Create Scene");
    auto& e = engine::current();
    e.gui().setAllowedOrientations(
        {engine::widgets::Orientation::landscapeRight, engine::widgets::Orientation::landscapeLeft});
    m_navigationSound = e.audio().loadStream(kNavigationSound);
    // Anything but an object becomes an empty one, because leave() adds a key by name, which would
    // throw on an array, for example.
    m_params = event.params.is_object() ? event.params : nlohmann::json::object();

    const engine::ContentArea& area = e.contentArea();
    // Must follow the assignment of m_params, which the choice of picture may read.
    const Picture background = backgroundPicture();
    m_backgroundFile = background.path;
    m_background = view().add<engine::Image>(e.graphics(), background.path, engine::Vec2{area.width, area.height},
                                             background.directory);
    m_background->anchorX = m_background->anchorY = 0;
    m_background->x = m_background->y = 0;
    // The image is created even when high contrast hides it, so that the contrast switch can bring
    // it back without a rebuild.
    m_background->isVisible = !G().record.cviSetting;
    buildWindow();
}

void settingScene::show(const engine::scene::SceneEvent& event) {
    if (event.phase == engine::scene::Phase::will) return;
    services::LOGGER().dump("Core", "Enter Scene");
    auto& e = engine::current();
    // The previous screen may go too; leave() needs just its name.
    e.scenes().removeHidden();
    m_keys = e.input().addKeyListener([this](const engine::KeyEvent& key) { return onKey(key); }, visit().watch());
    m_dump = e.dumps().add("settingScene", [this] { return describe(); });
}

void settingScene::hide(const engine::scene::SceneEvent& event) {
    if (event.phase == engine::scene::Phase::will) {
        // Dropped as the exit begins, so a back key released during the transition is no longer
        // handled here.
        m_keys = {};
        return;
    }
    onExit();
}

void settingScene::onExit() {
    services::LOGGER().dump("Core", "Exit Scene");
    m_keys = {};
    m_dump = {};
    // The switches and the rate button change the record in memory only; this is where this screen
    // has those changes saved.
    UserData::save();
    auto& e = engine::current();
    e.audio().dispose(m_navigationSound);
    // Clearing the handle keeps destroy() from disposing of the same sound a second time.
    m_navigationSound = {};
    e.gui().destroyAll();
}

void settingScene::destroy(const engine::scene::SceneEvent&) {
    services::LOGGER().dump("Core", "Destroy Scene");
    // Covers a screen destroyed without having been hidden; after onExit() the handle is already
    // empty.
    engine::current().audio().dispose(m_navigationSound);
    m_navigationSound = {};
}

// --- The window ---

void settingScene::buildWindow() {
    auto& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    const float width = area.height > area.width ? kNarrowWindowWidth : kWindowWidth;
    const int dormantRows = dormantRowCount();
    // Each dormant row adds 34 units, capped by the content height less both insets. One such row
    // asks for 334, but a content area 320 high allows 312. The tighter row spacing applies only
    // when there are such rows.
    const float height = dormantRows == 0
                             ? kWindowHeight
                             : std::min(area.height - 2 * kWindowInset,
                                        kWindowHeight + kDormantRowHeight * static_cast<float>(dormantRows));
    engine::widgets::Window& window =
        e.gui().openWindow({.name = kWindowName,
                            .title = textOf(kCaptionId),
                            .titleAlign = engine::TextAlign::center,
                            .width = width,
                            .height = height,
                            .rowSpacing = dormantRows == 0 ? std::nullopt : std::optional(kCompactRowSpacing),
                            .raiseOnTap = false});
    Globals& g = G();
    addSwitchRow(window, kMusicId, "musicSliderLabel", "musicSwitch", g.record.musicSetting, [](bool on) {
        G().record.musicSetting = on;
        setMusicVolume(on);
    });
    addSwitchRow(window, kSoundId, "soundSliderLabel", "soundSwitch", g.record.soundSetting, [](bool on) {
        G().record.soundSetting = on;
        setSoundVolume(on);
    });
    // High contrast wins when both flags are set. The two variants share their widget names, so
    // describe() reports either one as "contrastButton".
    if (g.config.showCVISettingsButton) {
        addSwitchRow(window, kContrastId, "contrastLabel", "contrastButton", g.record.cviSetting, [this](bool on) {
            G().record.cviSetting = on;
            if (m_background) m_background->isVisible = !on;
        });
    } else if (g.config.showDisableRewardsButton) {
        addSwitchRow(window, kRewardsId, "contrastLabel", "contrastButton", g.record.rewardSetting,
                     [](bool on) { G().record.rewardSetting = on; });
    }
    addDormantRows(window);
    addButtonRows(window);
    window.layout();
}

// The label goes in before the switch, which puts it on the left of the spread row. `on` is just
// the starting state; later changes reach the record through `onChange`.
void settingScene::addSwitchRow(engine::widgets::Window& window, int labelId, const char* labelName,
                                const char* switchName, bool on, std::function<void(bool)> onChange) {
    auto& gui = engine::current().gui();
    engine::widgets::WindowRow& row = window.addRow(engine::widgets::RowArrangement::spread);
    row.insert(gui.newLabel({.name = labelName, .text = textOf(labelId)}));
    row.insert(gui.newSwitch({.name = switchName,
                              .on = on,
                              .width = kSwitchWidth,
                              .height = kSwitchHeight,
                              .onChange = std::move(onChange)}));
}

void settingScene::addButtonRows(engine::widgets::Window& window) {
    auto& gui = engine::current().gui();
    // Offline, the rate and data-policy buttons are left out and OK stands alone, centred.
    const bool online = !G().config.offlineMode;
    if (online) {
        window.addRow(engine::widgets::RowArrangement::center)
            .insert(gui.newButton(
                {.name = "rateButton", .label = textOf(kRateId), .height = kButtonHeight, .onRelease = [] {
                     G().record.rateApp = true;
                     RatingPopup::openReviewPage();
                 }}));
    }
    engine::widgets::WindowRow& last =
        window.addRow(online ? engine::widgets::RowArrangement::spread : engine::widgets::RowArrangement::center);
    // Created before the data-policy button, though inserted after it, because its width decides
    // how much room that button gets.
    auto ok = gui.newButton(
        {.name = "okButton", .label = textOf(kOkId), .height = kButtonHeight, .positive = true, .onRelease = [this] {
             leave();
         }});
    if (online) {
        // The data-policy caption is long in many languages: it gets the room OK leaves, and no
        // more, so the two never overlap.
        const float room = window.innerWidth() - ok->width() - gui.theme().sizes.itemSpacing;
        last.insert(gui.newButton({.name = "consentButton",
                                   .label = textOf(kDataPolicyId),
                                   .height = kButtonHeight,
                                   .maxWidth = room,
                                   .onRelease = [] { engine::current().system().openUrl(textOf(kDataPolicyUrlId)); }}));
    }
    // Inserted last so that it stands at the right end; the button is moved into the row, so `ok`
    // must not be used afterwards.
    last.insert(std::move(ok));
}

// --- Leaving ---

bool settingScene::onKey(const engine::KeyEvent& event) {
    // Returning false reports the key as not handled. The release counts as handled even when
    // leave() finds no screen to go back to.
    if (event.name != "back" && event.name != "deleteBack") return false;
    if (event.phase != engine::KeyPhase::up) return false;
    leave();
    return true;
}

void settingScene::leave() {
    // A second press during the fade would otherwise play the sound and change the scene again.
    // The flag is never reset, which works because the screen is removed below and built anew for
    // the next visit.
    if (m_leaving) return;
    auto& e = engine::current();
    const std::optional<std::string> previous = e.scenes().previousName();
    // Checked before the flag is set, so a refused attempt leaves the button usable. A previous
    // screen with this one's own name would only lead back here.
    if (!previous || *previous == kName) {
        services::LOGGER().debug("Core", "Settings: no screen to go back to");
        return;
    }
    m_leaving = true;
    playOnFreeChannel(m_navigationSound);
    // A copy, so keptParams() still shows what came in. Entered with {"appID": "a", "fromMenu":
    // true}, the screen hands back the same appID with fromMenu false.
    nlohmann::json params = m_params;
    params["fromMenu"] = false;
    e.scenes().gotoScene(*previous, {.effect = engine::scene::Effect::fade, .time = kFadeTime, .params = params});
    // Removed once the way back has run, so that the next visit builds the screen afresh even when
    // the screen it returns to keeps the hidden ones.
    e.scenes().removeScene(kName);
}

nlohmann::json settingScene::describe() const {
    const auto& gui = engine::current().gui();
    const engine::widgets::Window* window = gui.window(kWindowName);
    // Lists the controls that exist at the moment, in their order in the window. The names are
    // fixed here, so a new control shows up only once its name is added.
    nlohmann::json rows = nlohmann::json::array();
    for (const char* name : {"musicSwitch", "soundSwitch", "contrastButton", "speedSlider", "sizeSlider",
                             "cardFlipSlider", "rateButton", "consentButton", "okButton"})
        if (gui.widget(name)) rows.push_back(name);
    return {{"params", m_params},
            {"backgroundVisible", m_background && m_background->isVisible},
            {"windowWidth", window ? window->width() : 0},
            {"controls", rows}};
}
