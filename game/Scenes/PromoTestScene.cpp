/*
 * Shows two promotion tiles, built from ad records in the scene's parameters, in a horizontally
 * scrolling strip over a background the size of the content area. create() builds everything and
 * remembers whether the interstitial was asked for; show() acts on that once the scene has fully
 * appeared. The view owns the strip and the strip owns the tiles, so the pointers kept by the
 * scene are only for looking them up.
 */
#include "Scenes/PromoTestScene.hpp"

#include "Globals.hpp"
#include "Scenes/MoreGamesScene.hpp"
#include "Services/Log.hpp"
#include "Widgets/InlineAd.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace {

constexpr double kInterstitialTime = 500;
constexpr float kPackSlotWidth = 150;
constexpr float kPackHeadingHeight = 26;

// A given record replaces the default whole, with no merging: {"levelAd": {"x": 1}} yields a
// record without an appId. A value that is not an object counts as absent.
nlohmann::json param(const nlohmann::json& params, const char* key, nlohmann::json fallback) {
    if (params.is_object() && params.contains(key) && params[key].is_object()) return params[key];
    return fallback;
}

}  // namespace

void PromoTestScene::create(const engine::scene::SceneEvent& event) {
    auto& e = engine::current();
    const auto& area = e.contentArea();
    m_interstitial = event.params.is_object() && event.params.value("interstitial", false);

    auto* background =
        view().add<engine::Image>(e.graphics(), G().config.backgroundImageLevel, engine::Vec2{area.width, area.height});
    background->anchorX = background->anchorY = 0;

    m_strip = view().insert(e.gui().newScrollView(
        {.width = area.width, .height = area.height, .horizontal = true, .vertical = false, .rightPadding = 40}));
    m_strip->name = "promoTestStrip";

    auto level = InlineAd::create({.config = param(event.params, "levelAd", {{"appId", 5}}), .scrollView = m_strip});
    // Without a tile the slot stays empty and levelTile() keeps returning null.
    if (level) {
        // Side by side in landscape, one above the other in portrait.
        const bool portrait = area.height > area.width;
        // For 480 x 320 the centre is (144, 160); for 320 x 480 it is (160, 144).
        level->x = portrait ? area.width / 2 : area.width * 0.3f;
        level->y = portrait ? area.height * 0.3f : area.height / 2;
        m_levelTile = m_strip->insert(std::move(level));
    }
    auto pack = InlineAd::create(
        {.config = param(event.params, "packAd", {{"appId", 8}}),
         .scrollView = m_strip,
         .uiConfig = InlineAd::UiConfig{
             .width = kPackSlotWidth, .headingHeight = kPackHeadingHeight, .headingFill = {0.31f, 0.66f, 0.88f, 1}}});
    if (pack) {
        const bool portrait = area.height > area.width;
        // Mirrors the first tile across the strip: x is 336 in a 480-wide landscape area, y about
        // 346 in a 480-high portrait one.
        pack->x = portrait ? area.width / 2 : area.width * 0.7f;
        pack->y = portrait ? area.height * 0.72f : area.height / 2;
        m_packTile = m_strip->insert(std::move(pack));
    }
}

void PromoTestScene::show(const engine::scene::SceneEvent& event) {
    // show() runs for both phases, so without the phase test the overlay would be requested twice.
    if (event.phase == engine::scene::Phase::did && m_interstitial) showHouseInterstitial();
}

void PromoTestScene::showHouseInterstitial() {
    engine::scene::SceneOptions options{
        .effect = engine::scene::Effect::slideUp, .time = kInterstitialTime, .params = {{"actAsInterstitial", true}}};
    // Captures nothing, so it stays valid even if the scene that opened the overlay is gone.
    options.callbacks["callback"] = [] { services::LOGGER().debug("Ads", "House interstitial closed"); };
    engine::current().scenes().showOverlay(MoreGamesScene::kName, std::move(options));
}
