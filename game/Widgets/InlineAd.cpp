// The inline promotion tile. Sections: choosing the app and its image; the two styles; touch.

#include "Widgets/InlineAd.hpp"

#include <algorithm>
#include <cmath>

#include "Configs/Settings.hpp"
#include "Globals.hpp"
#include "Promo/Classes/ImageCache.hpp"
#include "Promo/Classes/Utils.hpp"
#include "Promo/GoogleAnalytics/ga.hpp"
#include "Promo/PromoConfig.hpp"
#include "Services/Log.hpp"
#include "Services/PromoAnalytics.hpp"
#include "Widgets/ParentLock.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace {

constexpr float kPanelWidth = 180;
constexpr float kPanelHeight = 225;
constexpr float kPanelRadius = 5;
constexpr float kLevelImageSize = 125;
constexpr float kLevelNameSize = 16;
constexpr float kStripRadius = 3;
constexpr float kNameFitPadding = 20;

struct Badge {
    const char* file;
    float width;
    float height;
};

// Any market other than the exact strings "apple" and "google", an empty one included, gets the
// amazon badge.
Badge badgeForMarket(const std::string& market) {
    if (market == "apple") return {"Resource/Images/Buttons/badge_apple.png", 142.12f, 42.24f};
    if (market == "google") return {"Resource/Images/Buttons/badge_google.png", 141, 42};
    return {"Resource/Images/Buttons/badge_amazon.png", 132, 38.5f};
}

// Text of an id for the log lines only. A string comes out without the quotes dump() would add,
// and a whole float such as 8.0 reads "8" instead of "8.0".
std::string idText(const nlohmann::json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_float() && std::floor(id.get<double>()) == id.get<double>())
        return std::to_string(static_cast<long long>(id.get<double>()));
    return id.dump();
}

// Loads a sound, plays it on the first free channel from `fromChannel` and frees it at its end.
void playOnce(const char* file, int fromChannel) {
    auto& audio = engine::current().audio();
    const engine::audio::Sound sound = audio.loadSound(file);
    if (!sound) return;
    const int channel = audio.findFreeChannel(fromChannel);
    // Channel 0 stands for "none free", so play() is skipped then. The callback captures the sound
    // by value because it runs after this function has returned.
    const int played = channel == 0 ? 0 : audio.play(sound, {.channel = channel, .onComplete = [sound](const auto&) {
                                                                 engine::current().audio().dispose(sound);
                                                             }});
    // Nothing started playing, so the completion callback cannot be counted on to free the sound;
    // it is freed here instead.
    if (played == 0) audio.dispose(sound);
}

void openLink(const std::string& link) { engine::current().system().openUrl(link); }

// The app the tile promotes, with the fallback id; nothing when neither has a record.
std::optional<PromoInfo::AppInfo> chooseApp(const nlohmann::json& config) {
    auto& log = services::LOGGER();
    std::optional<nlohmann::json> id;
    if (G().promo.showMoreGamesScene) {
        // A missing or null appId leaves `id` empty, which leads to the fallback below; the
        // featured app is not tried on this path.
        if (config.is_object() && config.contains("appId") && !config["appId"].is_null()) id = config["appId"];
    } else {
        log.debug("Ads", "Inline ad: Using all in selection");
        id = PromoInfo::getCurrentPromoGameId();
    }
    const int fallback = InlineAd::fallbackAppId();
    if (!id) {
        log.debug("Ads", "Inline ad: No app id provided, using fallback app id " + std::to_string(fallback));
        id = fallback;
    }
    // An id can be present and still name no record, so the fallback gets a second chance below.
    // Only when both look-ups fail does the caller get nothing, and create() then returns null.
    if (auto app = PromoInfo::getAppInfo(*id)) return app;
    log.debug("Ads", "Inline ad: No app info for id '" + idText(*id) +
                         "' (for Level Scene Ad), incorrect format? Trying for default id " + std::to_string(fallback));
    if (auto app = PromoInfo::getAppInfo(fallback)) return app;
    log.debug("Ads", "Inline ad: No app info for id '" + std::to_string(fallback) + "' (for Level Scene Ad), aborting");
    return std::nullopt;
}

// The image file of the style, found in the caches or among the built-in images, else the
// style's placeholder; the choice is recorded in the image cache.
std::string locateTileImage(const std::string& file, InlineAd::Style style) {
    // An app without a picture arrives here as an empty name; it skips the look-up and goes
    // straight to the placeholder.
    const std::optional<engine::BaseDir> where = file.empty() ? std::nullopt : Utils::locateImage(file);
    if (where) {
        // makeImage() later gets only the file name and asks the cache for its directory, so the
        // place found must be recorded under that same name.
        ImageCache::setImagePath(file, *where);
        return file;
    }
    services::LOGGER().debug("Ads", "Inline ad: Level Scene Ad icon " + file + " not found, using placeholder");
    const std::string placeholder = style == InlineAd::Style::pack ? Utils::kDefaultPromoIcon : Utils::kDefaultIcon;
    ImageCache::setImagePath(placeholder, engine::BaseDir::resource);
    return placeholder;
}

// The directory comes from what locateTileImage() recorded. A file with no entry is taken from the
// built-in resources, which also covers the pack placeholder when buildPack() asks for it
// directly.
std::unique_ptr<engine::Image> makeImage(const std::string& file) {
    const engine::BaseDir dir = ImageCache::getImagePath(file).value_or(engine::BaseDir::resource);
    return std::make_unique<engine::Image>(engine::current().graphics(), Utils::imagePath(file, dir), dir);
}

}  // namespace

// --- Choosing the app and its image ---

int InlineAd::fallbackAppId() {
    const std::optional<std::string> sibling = Settings::get("inlineAdSiblingPackage");
    // Without the setting, or with a package that differs from it, the result is kFallbackAppId
    // (8); only an exact match gives 80.
    return sibling && *sibling == G().config.packageName ? kSiblingFallbackAppId : kFallbackAppId;
}

// The span starts at 0 x 0 and gets its real size from fitToBody() at the end of the build, so a
// tile made without create() has no picture, link or size.
InlineAd::InlineAd(Style style, PromoInfo::AppInfo app, engine::widgets::ScrollView* scrollView)
    : Widget(0, 0), m_style(style), m_app(std::move(app)), m_scrollView(scrollView) {
    setTouchHandler([this](const engine::TouchEvent& event) { return onTouch(event); });
}

// Works in a fixed order: app, style, picture file, link, then the build. The build functions take
// no file or name as arguments but read m_imageFile and m_app, so those must be set first.
std::unique_ptr<InlineAd> InlineAd::create(const Params& params) {
    std::optional<PromoInfo::AppInfo> app = chooseApp(params.config);
    if (!app) {
        services::LOGGER().debug("Ads", "Inline ad: Some problem with the promo images");
        return nullptr;
    }
    const Style style = params.uiConfig ? Style::pack : Style::level;
    // The tile receives its own copy of the record; `app` is still read below for the picture,
    // experiment and link.
    auto tile = std::make_unique<InlineAd>(style, *app, params.scrollView);

    std::string file = (style == Style::pack ? app->promoicon : app->icon).value_or("");
    if (PromoInfo::getExperimentData(app->id)) {
        // The choice is kept for both styles because onTap() reports it, but only the level style
        // swaps its picture for the variant. A pack tile in an experiment still shows its
        // promoicon.
        tile->m_experiment = PromoInfo::getExperimentChoice(app->package);
        if (style == Style::level && tile->m_experiment) {
            file = tile->m_experiment->filename;
            services::LOGGER().debug("Ads", "Inline Ads: Using experiment icon variant: " + file);
        }
    }
    tile->m_imageFile = locateTileImage(file, style);
    tile->m_link = PromoInfo::storeLink(
        *app, style == Style::pack ? PromoInfo::Surface::inlinePack : PromoInfo::Surface::inlineLevel);
    const bool built = style == Style::pack ? tile->buildPack(*params.uiConfig) : tile->buildLevel();
    // A failed build drops the half-made tile here, so callers must check for null before placing
    // it.
    if (!built) return nullptr;
    return tile;
}

// --- The two styles ---
// Both build into a body group whose origin is the tile's origin as the layout describes it,
// then fit the widget's span to what the body holds.

bool InlineAd::buildLevel() {
    auto body = std::make_unique<engine::Group>();
    auto* panel = body->add<engine::RoundedRect>(kPanelWidth, kPanelHeight, kPanelRadius);
    panel->name = "inlineAdPanel";
    panel->setFillColor({0, 0, 0, 0.25f});

    auto image = makeImage(m_imageFile);
    // Checked before anything is inserted into the widget: on failure the local body is simply
    // destroyed. Unlike buildPack(), there is no second try with a placeholder.
    if (!image->isLoaded()) {
        services::LOGGER().debug("Ads", "Inline ad: Some problem with more button");
        return false;
    }
    image->setSize(kLevelImageSize, kLevelImageSize);
    image->name = "inlineAdImage";
    m_image = body->insert(std::move(image));
    // The badge must exist before the next line, which reads its height to lift the picture. With
    // the apple badge the picture's centre is at -42.24 / 4 = -10.56, so it ends at 51.94; the
    // badge, centred at 0.65 * 125 = 81.25, starts at 60.13, leaving about 8 units between them.
    m_badge = addBadge(*body);
    m_image->y = -m_badge->height() / 4;
    m_badge->y = 0.65f * kLevelImageSize;

    engine::TextStyle style;
    style.font = PromoConfig::displayFont();
    style.size = kLevelNameSize;
    style.align = engine::TextAlign::center;
    m_heading = body->add<engine::Text>(engine::current().graphics(), m_app.name, style);
    m_heading->name = "inlineAdName";
    // With the top edge as anchor, y is where the name begins: -0.47 * 225 = -105.75, which is
    // 6.75 below the panel's top at -112.5. Shrinking a long name in fitName() therefore keeps its
    // top in place.
    m_heading->anchorY = 0;
    m_heading->y = -0.47f * kPanelHeight;
    fitName(kPanelWidth);
    fitToBody(*body, {-kPanelWidth / 2, -kPanelHeight / 2, kPanelWidth, kPanelHeight});
    insert(std::move(body));
    return true;
}

bool InlineAd::buildPack(const UiConfig& ui) {
    auto body = std::make_unique<engine::Group>();
    auto image = makeImage(m_imageFile);
    // A width of zero is refused along with a failed load because the height calculation below
    // divides by it. The placeholder must pass the same test or the build fails.
    if (!image->isLoaded() || image->width() <= 0) image = makeImage(Utils::kDefaultPromoIcon);
    if (!image->isLoaded() || image->width() <= 0) return false;
    // Keeps the picture's proportions: a 200 x 100 picture in a slot 100 wide is shown 100 x 50.
    // The natural size has to be read before setSize() replaces it.
    const float shownHeight = image->height() * ui.width / image->width();
    image->setSize(ui.width, shownHeight);
    image->name = "inlineAdImage";
    // Lifts the picture by 2 so that it overlaps the heading strip, whose lower edge is at
    // -shownHeight / 2. The strip is added to the body first and so lies under the picture there.
    image->y = -2;

    auto* strip = body->add<engine::RoundedRect>(ui.width, ui.headingHeight, kStripRadius);
    strip->name = "inlineAdHeading";
    strip->setFillColor(ui.headingFill);
    strip->y = -shownHeight / 2 - ui.headingHeight / 2;
    m_image = body->insert(std::move(image));

    engine::TextStyle style;
    style.font = PromoConfig::displayFont();
    style.size = ui.headingHeight * 0.5f;
    style.align = engine::TextAlign::center;
    m_heading = body->add<engine::Text>(engine::current().graphics(), m_app.name, style);
    m_heading->name = "inlineAdName";
    m_heading->y = strip->y;
    fitName(ui.width);

    m_badge = addBadge(*body);
    // The smaller scale keeps the badge inside narrow slots: the apple badge is 142.12 * 0.6 =
    // 85.3 wide in a slot of 100, and 142.12 * 0.8 = 113.7 in one of 120.
    const float badgeScale = ui.width < 120 ? 0.6f : 0.8f;
    m_badge->xScale = m_badge->yScale = badgeScale;
    m_badge->y = 0.425f * shownHeight;

    const float top = -shownHeight / 2 - ui.headingHeight;
    // The badge may hang below the picture, so the lower of the two edges counts. With shownHeight
    // 100 and the google badge at 0.8, the picture ends at 48 and the badge at 42.5 + 16.8 = 59.3,
    // so the tile ends at 59.3.
    const float bottom = std::max(shownHeight / 2 - 2, m_badge->y + m_badge->height() * badgeScale / 2);
    // In a slot of 80 the apple badge at 0.6 is wider than the slot (85.3), and the tile's span
    // grows to match it.
    const float width = std::max(ui.width, m_badge->width() * badgeScale);
    fitToBody(*body, {-width / 2, top, width, bottom - top});
    insert(std::move(body));
    return true;
}

// The body owns the badge; the pointer returned is only for placing and scaling it. The size is
// set explicitly, so layout does not depend on the file's pixel size.
engine::Image* InlineAd::addBadge(engine::Group& body) {
    const Badge badge = badgeForMarket(G().session.Market);
    auto* image = body.add<engine::Image>(engine::current().graphics(), badge.file);
    image->setSize(badge.width, badge.height);
    image->name = "inlineAdBadge";
    return image;
}

void InlineAd::fitName(float space) {
    const float width = m_heading->width();
    if (width <= space) return;
    // The padding leaves a margin once a name has to shrink: 220 wide in a space of 180 gives 180
    // / 240 = 0.75, shown 165 wide. A name of exactly 180 is left alone. m_heading must be set
    // before this runs.
    m_heading->xScale = m_heading->yScale = space / (width + kNameFitPadding);
}

// The widget spans `box` (in body units), so the caller's anchor applies to the whole tile.
void InlineAd::fitToBody(engine::Group& body, engine::Rect box) {
    setSize(box.width, box.height);
    // Moves the body so that the box's top left corner falls on the widget's 0, 0. For the level
    // style the box starts at -90, -112.5, so the body goes to 90, 112.5.
    body.x = -box.x;
    body.y = -box.y;
}

// --- Touch ---

bool InlineAd::onTouch(const engine::TouchEvent& event) {
    auto& input = engine::current().input();
    const bool focused = input.focus(event.id) == this;
    switch (event.phase) {
        case engine::TouchPhase::began: input.setFocus(this, event.id); return true;
        case engine::TouchPhase::moved:
            if (!focused) return false;
            // The distance is measured from the start of the touch, per axis, and must exceed the
            // limit: exactly 10 units still counts as a tap.
            if (std::abs(event.position.x - event.start.x) > kHandOverDistance ||
                std::abs(event.position.y - event.start.y) > kHandOverDistance) {
                // Focus is given up before the scroll view takes it. From then on `focused` is
                // false for this touch, so lifting the finger after a drag cannot reach onTap().
                input.setFocus(nullptr, event.id);
                // The scroll view is held through a handle and may be absent; the drag then just
                // ends without a tap.
                if (auto* scroll = m_scrollView.get()) scroll->takeFocus(event);
            }
            return true;
        case engine::TouchPhase::ended:
            if (!focused) return false;
            input.setFocus(nullptr, event.id);
            onTap();
            return true;
        case engine::TouchPhase::cancelled: return focused;
    }
    return false;
}

void InlineAd::onTap() {
    // The event needs both a stored choice and an analytics service. It is sent for the tap
    // itself, before the gate is answered and even when the tile has no link.
    if (m_experiment && services::PromoAnalytics())
        services::PromoAnalytics()->event("Experiments (Inline Ad)", m_experiment->experimentName,
                                          m_experiment->filename);
    if (m_link) {
        // A link leaves the game for a store or a web page: only a grown-up opens it.
        services::LOGGER().debug("Ads", "Inline ad: Click " + *m_link);
        playOnce(kGateSound, 2);
        // The link is copied into the callback, so opening it does not depend on the tile still
        // existing when the gate is passed.
        ParentLock::get().create([link = *m_link] { openLink(link); });
    }
    playOnce(kNavigationSound, 5);
}
