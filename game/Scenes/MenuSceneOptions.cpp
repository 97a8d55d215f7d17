// The main menu's dormant branches, each switched on by a build setting and off in this build:
// the menu's rate prompt, the random background, the language-flag row, the animated title and
// the mute check (see MenuScene.hpp).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "Classes/Translation.hpp"
#include "Configs/EngineConfig.hpp"
#include "Configs/GameConfig.hpp"
#include "Globals.hpp"
#include "Promo/PromoConfig.hpp"
#include "Scenes/MenuScene.hpp"
#include "Services/Log.hpp"
#include "Services/Texts.hpp"
#include "Widgets/LanguageSelector.hpp"
#include "Widgets/PromoCorner.hpp"
#include "Widgets/RatingPopup.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/ImageButton.hpp"

namespace {

constexpr int kRateLaunch = 4;        // the launch on which the menu asks for a rating
constexpr double kTitleInTime = 600;  // ms
constexpr double kTitleOutTime = 300;
constexpr float kTitleRise = 60;       // the title comes down from this far above its place
constexpr float kTitleLargeSize = 44;  // the large and small title fonts, content units
constexpr float kTitleSmallSize = 32;
constexpr double kTitleScaleSmall = 0.8;  // defaults of the title parameters
constexpr double kTitleScaleLarge = 1;
constexpr float kTitleSwing = 3;            // degrees either way
constexpr double kTitleSwingPeriod = 2000;  // ms

// The title parameter `key` of the configuration's setTextParams, else `fallback`.
double titleParam(const char* key, double fallback) {
    const auto& params = GameConfig::load().setTextParams;
    if (!params || !params->is_object() || !params->contains(key) || !(*params)[key].is_number()) return fallback;
    return (*params)[key].get<double>();
}

}  // namespace

// --- Rate prompt, menu variant ---

void MenuScene::decideRatePrompt() {
    const Globals& g = G();
    if (EngineConfig::load().ratingPopup != "menuScene") return;
    if (g.session.Market == "apple") {
        services::LOGGER().debug("Rating", "Market is apple, not showing rate prompt");
        return;
    }
    m_ratePromptDue = g.record.numberOfLaunches == kRateLaunch && !g.record.rateApp;
}

// When the prompt closes its backdrop fades, the social-page button fades in and the corner
// slides in at once.
void MenuScene::showRatePromptWhenDue() {
    if (!m_ratePromptDue || !m_ratePrompt) return;
    RatingPopup* prompt = m_ratePrompt;
    prompt->setOnCloseCallback([this, prompt] {
        prompt->hideDarkBox();
        if (m_social && !G().config.hideFacebookButton && !G().config.offlineMode && m_play->isVisible) {
            m_social->alpha = 0;
            m_social->isVisible = true;
            engine::transition::to(m_social, {.alpha = 1.0f}, {.time = kSocialFadeInTime});
        }
        if (m_promoCorner) m_promoCorner->slideIn(0);
    });
    prompt->showDarkBox(view());
    prompt->show(true);
}

// --- Random background ---

std::string MenuScene::randomLevelPicture(const std::optional<std::string>& appID, int count) {
    std::uniform_int_distribution<int> pick(1, std::max(1, count));
    const std::string file = std::to_string(pick(G().session.random)) + ".jpg";
    return appID ? "Resource/" + *appID + "/Levels/" + file : "Resource/Levels/" + file;
}

// A random picture of the game's own level list, framed in black, in place of the splash.
void MenuScene::addRandomBackground() {
    auto& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    m_backgroundBorder = view().add<engine::Rectangle>(area.width, area.height);
    m_backgroundBorder->name = "menuBackgroundBorder";
    m_backgroundBorder->setFillColor({0, 0, 0, 1});
    m_backgroundBorder->anchorX = m_backgroundBorder->anchorY = 0;
    m_background = view().add<engine::Image>(
        e.graphics(), randomLevelPicture(std::nullopt, GameConfig::load().levelCount),
        engine::Vec2{area.width - 2 * kBackgroundBorder, area.height - 2 * kBackgroundBorder});
    m_background->name = "menuBackground";
    m_background->anchorX = m_background->anchorY = 0;
    m_background->x = m_background->y = kBackgroundBorder;
}

// --- Language-flag row ---

void MenuScene::addLanguageRow() {
    const auto& locales = services::translation() ? services::translation()->supportedAudioLocales() : std::nullopt;
    if (G().config.showLanguageSelection != std::optional<std::string>("menuScene") || !locales) return;
    const engine::ContentArea& area = engine::current().contentArea();
    m_languageSelector = std::make_unique<LanguageSelector>();
    m_languageSelector->setUpdateFunction([] {});
    m_languageRow = m_languageSelector->buildCentred(
        view(), {area.width / 2, kFlagRowTop + 0.6f * engine::current().safeAreaInsets().top},
        area.width - kFlagRowMargin);
}

// --- Animated title ---

void MenuScene::addTitle() {
    const auto& menuText = GameConfig::load().menuText;
    if (!menuText || !menuText->is_string() || menuText->get<std::string>().empty()) return;
    auto& e = engine::current();
    const bool smallScreen = e.contentArea().scale() < 1;
    engine::TextStyle style;
    style.font = PromoConfig::displayFont();
    style.size = smallScreen ? kTitleLargeSize * static_cast<float>(titleParam("scaleSmall", kTitleScaleSmall))
                             : kTitleSmallSize * static_cast<float>(titleParam("scaleLarge", kTitleScaleLarge));
    style.align = engine::TextAlign::center;
    style.embossed = true;
    m_title = view().add<engine::Text>(e.graphics(), menuText->get<std::string>(), style);
    m_title->name = "menuTitle";
    m_title->x = e.contentArea().width / 2;
    m_title->y = e.contentArea().height * 0.2f;
    m_title->alpha = 0;
}

void MenuScene::showTitle() {
    if (!m_title) return;
    const float restY = engine::current().contentArea().height * 0.2f;
    m_title->y = restY - kTitleRise;
    engine::transition::to(m_title, {.y = restY, .alpha = 1.0f},
                           {.time = kTitleInTime, .easing = engine::easing::outBack});
    m_titleAnimation = engine::current().loop().onFrame(
        [this](double now) {
            if (m_title)
                m_title->rotation =
                    kTitleSwing * static_cast<float>(std::sin(now / kTitleSwingPeriod * 2 * std::numbers::pi));
        },
        visit().watch());
}

void MenuScene::hideTitle() {
    if (!m_title) return;
    m_titleAnimation = {};
    engine::transition::cancel(m_title);
    engine::transition::to(m_title, {.alpha = 0.0f}, {.time = kTitleOutTime});
}

// The play button deletes the title; with showLoadingText it then hides the buttons, shows
// "Loading..." and goes on a moment later. True when the going on was taken over here.
bool MenuScene::dropTitleForPlay() {
    if (!m_title) return false;
    m_titleAnimation = {};
    m_title->removeSelf();
    m_title = nullptr;
    if (!G().config.showLoadingText) return false;
    auto& e = engine::current();
    m_buttons->isVisible = false;
    engine::TextStyle style;
    style.size = 24;
    style.align = engine::TextAlign::center;
    m_loadingText = view().add<engine::Text>(e.graphics(), "Loading...", style);
    m_loadingText->name = "loadingText";
    m_loadingText->x = e.contentArea().width / 2;
    m_loadingText->y = e.contentArea().height / 2;
    m_loadingDelay = e.loop().after(
        kLoadingTextDelay, [this] { goToLevelGrid(); }, visit().watch());
    return true;
}

// --- Mute check ---

void MenuScene::scheduleMuteCheck() {
    const auto& check = GameConfig::load().checkMutedSound;
    if (!check || !*check || engine::current().system().platform() != "ios") return;
    m_muteCheck = engine::current().loop().after(
        kMuteCheckDelay, [this] { checkMute(); }, visit().watch());
}

void MenuScene::checkMute() {
    auto& system = engine::current().system();
    if (system.isSimulator()) {
        services::LOGGER().debug("Sound", "Checking mute setting");
        return;
    }
    const bool muted = system.isMuted();
    const bool changed = G().session.lastMutedState != std::optional<bool>(muted);
    G().session.lastMutedState = muted;
    if (muted && changed) system.alerts().show(textOf(kMutedHeaderId), textOf(kMutedBodyId), {textOf(kOkId)});
}
