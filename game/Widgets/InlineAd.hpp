#pragma once
// The inline promotion tile: one of the maker's apps inside a scrolling grid, with its name, its
// picture and the store badge of the market. A tap opens the app's store link, always behind the
// parental gate (the document's gate flags cannot switch it off), and only a link
// PromoInfo::storeLink lets through.
//
// Two styles:
//   level  (no uiConfig) the level grid's strip: a dark panel of 180 x 225 with the name at
//          the top, the app's `icon` (or its drawn experiment variant) at 125 x 125 and the
//          badge below it;
//   pack   (uiConfig given) a slot of the main menu's pack grid: a heading strip in the slot's
//          colour carrying the name, above the app's `promoicon` scaled to the slot's width,
//          with the badge over the picture's lower part.
//
// The app: the ad record's `appId` when showMoreGamesScene is on, else the featured app; the
// fallback id when that gives none or names no record. The availability rule is not applied.
// Images come from the caches directory or the built-in images (never downloaded here), else
// the style's placeholder. Log lines use the tag "Ads".
//
//   auto tile = InlineAd::create({.config = adRecord, .scrollView = strip});
//   if (tile) { tile->x = 300; tile->y = 160; strip->insert(std::move(tile)); }
//
// The tile is a widget: its anchor (default the centre) and position apply to the whole tile,
// and a touch anywhere on it reaches its touch area. Touch: a finger that moves more than 10
// units from its start in x or y hands the touch to the scroll view (the grid scrolls, nothing
// opens); a finger lifted otherwise sends the experiment event (when any), opens the link (when
// any), and plays the navigation sound on the first free channel from 5.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Promo/Classes/PromoInfo.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Types.hpp"
#include "engine/widgets/Widget.hpp"

namespace engine {
class Image;
class Text;
namespace widgets {
class ScrollView;
}
}  // namespace engine

class InlineAd : public engine::widgets::Widget {
public:
    static constexpr const char* kNavigationSound = "Resource/Sounds/navigation.mp3";
    static constexpr const char* kGateSound = "Resource/Sounds/navigationBlocked.mp3";
    static constexpr int kFallbackAppId = 8;
    static constexpr int kSiblingFallbackAppId = 80;
    static constexpr float kHandOverDistance = 10;  // content units

    enum class Style { level, pack };

    // The pack grid's slot.
    struct UiConfig {
        float width = 0;          // of the slot, content units
        float headingHeight = 0;  // of the heading strip
        engine::Color headingFill{0, 0, 0, 1};
    };

    struct Params {
        nlohmann::json config;                              // the ad record; its `appId` is an app id
        engine::widgets::ScrollView* scrollView = nullptr;  // where a drag that starts on the tile goes
        std::optional<UiConfig> uiConfig;                   // given: the pack style
    };

    // The tile, or null when neither the chosen app nor the fallback app has a record, or the
    // level style's picture cannot be made.
    static std::unique_ptr<InlineAd> create(const Params& params);

    // The fallback app id of this build: 8, or 80 for the sibling edition whose package
    // identifier the build setting "inlineAdSiblingPackage" names.
    static int fallbackAppId();

    Style style() const { return m_style; }
    const PromoInfo::AppInfo& app() const { return m_app; }
    // The store link a tap opens; none when the market gives this tile none.
    const std::optional<std::string>& link() const { return m_link; }
    // The app's stored experiment choice, when the app is in an experiment.
    const std::optional<PromoInfo::ExperimentChoice>& experiment() const { return m_experiment; }
    // The image file shown (after the look-up and the placeholder).
    const std::string& imageFile() const { return m_imageFile; }
    engine::Text* heading() const { return m_heading; }
    engine::Image* image() const { return m_image; }
    engine::Image* badge() const { return m_badge; }

    const char* typeName() const override { return "inlineAd"; }

    // Built by create().
    InlineAd(Style style, PromoInfo::AppInfo app, engine::widgets::ScrollView* scrollView);

private:
    bool buildLevel();
    bool buildPack(const UiConfig& ui);
    engine::Image* addBadge(engine::Group& body);
    void fitName(float space);
    void fitToBody(engine::Group& body, engine::Rect box);
    bool onTouch(const engine::TouchEvent& event);
    void onTap();

    Style m_style;
    PromoInfo::AppInfo m_app;
    engine::Handle<engine::widgets::ScrollView> m_scrollView;
    std::optional<std::string> m_link;
    std::optional<PromoInfo::ExperimentChoice> m_experiment;
    std::string m_imageFile;
    engine::Text* m_heading = nullptr;
    engine::Image* m_image = nullptr;
    engine::Image* m_badge = nullptr;
};
