// The More-games screen: building the grid. Touches, keys and leaving are in MoreGamesTouch.cpp.
//
// Sections: parameters and scene events; the frame (background, scroll view, title, close
// button); the list (groups or the featured app first); one app (record, availability, icon
// file, place, image, advertisement card, name label, pop-in).

#include "Scenes/MoreGamesScene.hpp"

#include <algorithm>

#include "Classes/Translation.hpp"
#include "Globals.hpp"
#include "Promo/Classes/ImageCache.hpp"
#include "Promo/Classes/Utils.hpp"
#include "Promo/PromoConfig.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/widgets/ScrollView.hpp"

namespace {

constexpr int kHeadingStringId = 40;        // promo.moregames
constexpr int kAdvertisementStringId = 41;  // promo.advertisement
// The title's centre starts here, and buildList takes the first row's place from it before any
// raising for groups.
constexpr float kTitleCentreY = 30;         // the title's centre below the top
constexpr float kTitleRaiseWithGroups = 15;
constexpr float kCloseSize = 40;
constexpr float kCloseInset = 5;  // from the top and right edges
constexpr float kFirstHeaderY = 70;
constexpr float kHeaderMargin = 40;  // the bar is the content width less this
// Height over width of the header bar, 0.075, so a 280 wide bar is 21 high. placeIcon uses the
// same ratio to keep the bar clear of the names above it.
constexpr float kHeaderAspect = 90.0f / 1200.0f;
constexpr float kHeaderFontSize = 16;
constexpr float kScrollEndPadding = 44;
// How far above an icon's centre an advertisement card (or its text) reaches, in icon sizes,
// and the room kept between a row's names and what the next row puts above its icons.
constexpr float kAdCardRise = 0.63f;
constexpr float kRowGap = 2;
constexpr double kPopInTime = 200;
constexpr double kPopInStep = 50;
constexpr float kPopInScale = 0.001f;

// Column centres in units of the layout's columnStep, which is the width over perRow + 1. Both
// sets are symmetric: 0.7 and 4.3 average 2.5, half of the five steps. At a width of 480 the step
// is 96 and the four centres are 67.2, 182.4, 297.6 and 412.8. A row size other than 2 uses the
// set of four, so perRow must not exceed the entries returned, because placeIcon indexes them
// unchecked.
const std::vector<float>& columnsFor(int perRow) {
    static const std::vector<float> four{0.7f, 1.9f, 3.1f, 4.3f};
    static const std::vector<float> two{0.8f, 2.2f};
    return perRow == 2 ? two : four;
}

// Black text with a white highlight and a black shadow.
engine::TextStyle embossed(std::string font, float size) {
    engine::TextStyle style;
    style.font = std::move(font);
    style.size = size;
    style.color = {0, 0, 0, 1};
    style.align = engine::TextAlign::center;
    style.embossed = true;
    style.highlight = {1, 1, 1, 1};
    style.shadow = {0, 0, 0, 1};
    return style;
}

// Accepts boolean true or the number 1. A missing key, a string such as "true" or parameters that
// are not an object count as false.
bool paramIsTrue(const nlohmann::json& params, const char* key) {
    if (!params.is_object() || !params.contains(key)) return false;
    const auto& v = params[key];
    return (v.is_boolean() && v.get<bool>()) || (v.is_number() && v.get<double>() == 1);
}

// A square content area counts as landscape and so gets four columns.
bool isPortrait() {
    const auto& area = engine::current().contentArea();
    return area.height > area.width;
}

}  // namespace

// --- Parameters and scene events ---

void MoreGamesScene::create(const engine::scene::SceneEvent& event) {
    auto& e = engine::current();
    m_interstitial = paramIsTrue(event.params, "actAsInterstitial");
    if (const auto it = event.callbacks.find("callback"); it != event.callbacks.end()) m_callback = it->second;
    m_navigationSound = e.audio().loadSound(kNavigationSound);
    m_gateSound = e.audio().loadSound(kGateSound);
    // Must be set before buildList, which copies it into the layout. The frame in turn comes
    // before the list, because the list is measured from the title and filled into the scroll
    // view.
    G().promo.iconsPerRow = isPortrait() ? 2 : 4;
    m_filteredOutCount = 0;
    buildFrame();
    buildList();
}

void MoreGamesScene::destroy(const engine::scene::SceneEvent&) {
    auto& audio = engine::current().audio();
    audio.dispose(m_navigationSound);
    audio.dispose(m_gateSound);
}

// --- The frame ---

void MoreGamesScene::buildFrame() {
    auto& e = engine::current();
    const auto& area = e.contentArea();
    const std::string background = PromoInfo::getText("moregames.background", "");
    std::optional<engine::BaseDir> where;
    // An unset background name leaves the location empty too. A name that is set but not located
    // still goes on to loadBackground, with no location.
    if (!background.empty()) where = Utils::locateImage(background);
    if (where) ImageCache::setImagePath(background, *where);
    Utils::loadBackground(view(), background.empty() ? std::nullopt : std::optional<std::string>(background), where);

    auto scroll =
        e.gui().newScrollView({.width = area.width, .height = area.height, .horizontal = false, .vertical = true});
    // The view takes ownership here and m_scroll only points at the inserted object. The title and
    // the grid's parts are added to the scroll view, so they move with it.
    m_scroll = view().insert(std::move(scroll));
    m_scroll->name = "moreGamesScroll";
    buildTitle();
    buildCloseButton();
}

void MoreGamesScene::buildTitle() {
    auto& e = engine::current();
    const std::string heading = PromoInfo::getText("mainmenu.heading", textOf(kHeadingStringId));
    m_title = m_scroll->add<engine::Text>(e.graphics(), heading,
                                          embossed(PromoConfig::displayFont(), G().promo.titleFontSize));
    m_title->name = "moreGamesTitle";
    m_title->x = e.contentArea().width / 2;
    m_title->y = kTitleCentreY;
}

void MoreGamesScene::buildCloseButton() {
    auto& e = engine::current();
    // Above the scroll view, not in it: the way out stays in its corner however far the grid
    // scrolls, and clear of what covers the screen's edges.
    m_close = view().add<engine::Image>(e.graphics(), kCloseButton);
    m_close->name = "moreGamesClose";
    m_close->setSize(kCloseSize, kCloseSize);
    const engine::SafeAreaInsets insets = e.safeAreaInsets();
    // Positions are centres, so half the button's size is added to the inset. With a width of 320
    // and no safe-area insets the centre is at 295, 25; a top inset of 44 moves it down to 69.
    m_close->x = e.contentArea().width - insets.right - kCloseInset - kCloseSize / 2;
    m_close->y = insets.top + kCloseInset + kCloseSize / 2;
    m_close->setTouchHandler([this](const engine::TouchEvent& event) { return onCloseTouch(event); });
}

// --- The list ---

void MoreGamesScene::buildList() {
    std::optional<std::vector<nlohmann::json>> ids;
    // Stays false on an ordinary visit and also when an interstitial visit has no list of its own
    // and falls back to the ordinary one. The choice of the featured app below depends on this
    // difference.
    bool interstitialList = false;
    if (m_interstitial) {
        ids = PromoInfo::getList("gridinterstitial.apps");
        interstitialList = ids.has_value();
    }
    if (!ids) ids = PromoInfo::getList("moregames.apps");
    // Without a list the screen keeps just its frame. This also applies when groups are
    // configured, since they are read only after this check.
    if (!ids) {
        services::LOGGER().debug("Promo", "'moregames' section not found in promo config file");
        return;
    }
    m_layout.perRow = G().promo.iconsPerRow;
    m_layout.columnStep = engine::current().contentArea().width / static_cast<float>(m_layout.perRow + 1);
    // Measured before the title is raised for groups. A title 24 high centred at 30 ends at 42, so
    // the first row's icons are centred at 84. With groups the first header replaces this value.
    m_layout.rowY = 2 * (m_title->y + m_title->height() / 2);
    m_layout.inRow = 0;

    const nlohmann::json groups = PromoInfo::getValue("moregames.groups");
    if (groups.is_array() && !groups.empty()) {
        m_title->y -= kTitleRaiseWithGroups;
        buildGroups(groups);
    } else {
        std::vector<nlohmann::json> list = *ids;
        std::optional<nlohmann::json> featured;
        // An ordinary visit and an interstitial with its own list each ask for a featured app,
        // passing which of the two it is. An interstitial that fell back to the ordinary list
        // keeps that list's order.
        if (!m_interstitial || interstitialList) featured = PromoInfo::getCurrentPromoGameId(interstitialList);
        if (featured) {
            // Removing every equal entry first makes the featured app appear once, and it is put
            // in front even if the list lacked it: 3, 7, 9 with 7 featured becomes 7, 3, 9. The
            // comparison is on JSON values, so the number 7 does not match the string "7".
            std::erase(list, *featured);
            list.insert(list.begin(), *featured);
        }
        buildFlatList(list);
    }
    services::LOGGER().debug("Promo", "Filtered Out " + std::to_string(m_filteredOutCount) + " apps");
    // lastIconBottom ignores the names, so the padding has to leave room for those under the last
    // row.
    m_scroll->setScrollHeight(m_layout.lastIconBottom + kScrollEndPadding);
}

// The header stays pending until an app of its group is really shown, so a group whose apps are
// all unavailable gets no bar. The position runs on through all groups.
void MoreGamesScene::buildGroups(const nlohmann::json& groups) {
    int position = 0;
    for (const auto& group : groups) {
        if (!group.is_array() || group.empty()) continue;
        std::optional<std::string> header;
        const auto& first = group.front();
        // The group's name is read from its first entry, which may also be an app if it has an id.
        // Without a name the header is an empty string, not absent, so the group still opens a new
        // block with a blank bar.
        if (first.is_object() && first.contains("group") && first["group"].is_string())
            header = first["group"].get<std::string>();
        else
            header = std::string();
        for (const auto& entry : group) {
            if (!entry.is_object() || !entry.contains("id")) continue;
            if (addApp(entry["id"], ++position, header)) header.reset();
        }
    }
}

// Apps that end up not shown use up a position too. This affects the pop-in delay but not the grid
// place, which placeIcon counts separately.
void MoreGamesScene::buildFlatList(const std::vector<nlohmann::json>& ids) {
    int position = 0;
    for (const auto& id : ids) addApp(id, ++position, std::nullopt);
}

// --- One app ---

bool MoreGamesScene::addApp(const nlohmann::json& id, int position, const std::optional<std::string>& header) {
    const std::optional<PromoInfo::AppInfo> app = PromoInfo::getAppInfo(id);
    if (!app) {
        services::LOGGER().warning("Promo",
                                   "No app info for id '" + (id.is_string() ? id.get<std::string>() : id.dump()) + "'");
        return false;
    }
    const PromoInfo::Availability availability = PromoInfo::appAvailability(*app);
    // Only apps hidden as installed are counted for the log line; those unavailable for other
    // reasons are skipped silently.
    if (availability == PromoInfo::Availability::hiddenInstalled) ++m_filteredOutCount;
    if (availability != PromoInfo::Availability::shown) return false;

    ShownApp shown;
    shown.app = *app;
    shown.position = position;
    shown.iconFile = chooseIconFile(*app, shown.experiment);
    // A place is claimed only after the app has passed the checks above, so skipped apps leave no
    // gaps in the grid.
    const float x = placeIcon(header);
    const float y = m_layout.rowY;
    // The card and its text are added to the scroll view before the icon, so that the icon is
    // drawn over the card.
    if (app->isAdvertisement()) addAdvertisement(shown, x, y);
    shown.icon = makeIcon(shown.iconFile);
    shown.icon->x = x;
    shown.icon->y = y;
    // With the placeholder in place of the chosen variant, the experiment has to be dropped before
    // attachTouch receives it, or touches would be tied to a picture that was not displayed.
    if (shown.experiment && shown.iconFile == Utils::kDefaultIcon) {
        services::LOGGER().warning("Promo", std::string("A/B test: Icon ") + Utils::kDefaultIcon +
                                                " not found, experiment analytics disabled");
        shown.experiment.reset();
    }
    // Needs the icon's final position and, for an advertisement, the existing card, which it
    // resizes to fit the name.
    addLabel(shown);
    m_layout.lastIconBottom = std::max(m_layout.lastIconBottom, y + static_cast<float>(G().promo.iconSize) / 2);
    attachTouch(*shown.icon, *app, shown.experiment);
    attachTouch(*shown.label, *app, std::nullopt);
    // Added only at the end because placeIcon takes an empty m_shown to mean that the first header
    // is being placed.
    m_shown.push_back(shown);
    popIn(m_shown.back());
    return true;
}

// Starts from the app's own icon and lets an experiment's variant replace it when there is both
// experiment data and a choice. If the file cannot be located the default icon's name is returned
// while the experiment stays set; addApp detects that pair and clears it.
std::string MoreGamesScene::chooseIconFile(const PromoInfo::AppInfo& app, std::optional<Experiment>& experiment) {
    std::string file = app.icon.value_or("");
    if (const auto data = PromoInfo::getExperimentData(app.id)) {
        if (const auto choice = PromoInfo::getExperimentChoice(app.package)) {
            file = choice->filename;
            services::LOGGER().debug("Promo", "A/B test: Using icon variant: " + file);
            experiment = Experiment{choice->experimentName, file};
        }
    }
    const std::optional<engine::BaseDir> where = file.empty() ? std::nullopt : Utils::locateImage(file);
    if (!where) {
        services::LOGGER().warning("Promo", "Icon " + file + " not found, using placeholder");
        file = Utils::kDefaultIcon;
    }
    // Records the folder under the final name, placeholder included, because makeIcon looks it up
    // there.
    ImageCache::setImagePath(file, where.value_or(engine::BaseDir::resource));
    return file;
}

// Advances the layout to the next place (opening a block under a pending header) and gives its x.
float MoreGamesScene::placeIcon(const std::optional<std::string>& header) {
    const float size = static_cast<float>(G().promo.iconSize);
    if (header) {
        const float barHalf = (engine::current().contentArea().width - kHeaderMargin) * kHeaderAspect / 2;
        // A later bar must clear both the previous icons and their names. With a width of 320,
        // icons of 60, the last row at 100 and its names ending at 160, the half bar is 10.5 and
        // the choice is between 172 and 172.5. The bar goes to 172.5 and the new row to 220.5.
        const float barY = m_shown.empty()
                               ? kFirstHeaderY
                               : std::max(m_layout.rowY + 1.2f * size, m_layout.rowLabelBottom + barHalf + kRowGap);
        addHeader(*header, barY);
        m_layout.rowY = barY + 0.8f * size;
        // A header starts a new row even if the previous one still had free places.
        m_layout.inRow = 0;
    } else if (m_layout.inRow >= m_layout.perRow) {
        // A row of two-line names pushes the next row down, so that neither its icons nor an
        // advertisement card above an icon run into the names.
        m_layout.rowY = std::max(m_layout.rowY + 1.4f * size, m_layout.rowLabelBottom + kAdCardRise * size + kRowGap);
        m_layout.inRow = 0;
    }
    // Cleared only after both branches have read the previous row's value. From here addLabel
    // collects the lowest name of the new row.
    if (m_layout.inRow == 0) m_layout.rowLabelBottom = 0;
    const auto& columns = columnsFor(m_layout.perRow);
    // After this step inRow is the number of places taken. With four per row the fourth icon
    // leaves it at 4, and the next call without a header wraps to a new row.
    return columns[static_cast<std::size_t>(m_layout.inRow++)] * m_layout.columnStep;
}

void MoreGamesScene::addHeader(const std::string& text, float barY) {
    auto& e = engine::current();
    const float width = e.contentArea().width;
    auto* bar = m_scroll->add<engine::Image>(e.graphics(), kHeaderImage);
    bar->name = "moreGamesHeader";
    bar->setSize(width - kHeaderMargin, (width - kHeaderMargin) * kHeaderAspect);
    bar->x = width / 2;
    bar->y = barY;
    engine::TextStyle style;
    style.font = PromoConfig::displayFont();
    style.size = kHeaderFontSize;
    auto* caption = m_scroll->add<engine::Text>(e.graphics(), text, style);
    caption->name = "moreGamesHeaderText";
    caption->anchorX = 0;
    // The caption is anchored at its left edge, 2 percent of the bar inside it: for a 280 wide bar
    // centred at 160 that is 20 + 5.6 = 25.6.
    caption->x = bar->x - bar->width() / 2 + 0.02f * bar->width();
    caption->y = barY;
    m_headers.push_back(bar);
}

engine::Image* MoreGamesScene::makeIcon(const std::string& file) {
    auto& e = engine::current();
    const engine::BaseDir dir = ImageCache::getImagePath(file).value_or(engine::BaseDir::resource);
    auto icon = std::make_unique<engine::Image>(e.graphics(), Utils::imagePath(file, dir), dir);
    // A located file can still fail to load, so the generic icon stands in and the cache is told
    // which name it replaces. Either picture is then forced to the same square size.
    if (!icon->isLoaded()) {
        services::LOGGER().warning("Promo",
                                   "Image '" + file + "' not found, or not downloaded yet, showing generic icon");
        icon = std::make_unique<engine::Image>(e.graphics(), kGenericIcon);
        ImageCache::setPlaceHolder(file, kGenericIcon);
    }
    const float size = static_cast<float>(G().promo.iconSize);
    icon->setSize(size, size);
    icon->name = "moreGamesIcon";
    return m_scroll->insert(std::move(icon));
}

void MoreGamesScene::addAdvertisement(ShownApp& shown, float x, float y) {
    auto& e = engine::current();
    const float size = static_cast<float>(G().promo.iconSize);
    shown.card = m_scroll->add<engine::RoundedRect>(1.1f * size, 1.35f * size, 8);
    shown.card->name = "moreGamesAdCard";
    shown.card->setFillColor({1, 1, 1, 0.8f});
    shown.card->setStrokeColor({0, 0, 0, 0.2f});
    shown.card->setStrokeWidth(1);
    shown.card->x = x;
    // With icons of 60 the card is 66 by 81 and centred 3 below the icon's centre, so its top is
    // 37.5 above that centre, or 0.625 icon sizes. kAdCardRise is just above this and must follow
    // any change to the card's height or offset.
    shown.card->y = y + 0.05f * size;
    engine::TextStyle style;
    style.size = 8;
    style.color = {0, 0, 0, 1};
    shown.adText = m_scroll->add<engine::Text>(e.graphics(), textOf(kAdvertisementStringId), style);
    shown.adText->name = "moreGamesAdText";
    shown.adText->x = x;
    // Slightly above the icon's top edge, which is at 0.5, and within the card.
    shown.adText->y = y - 0.55f * size;
}

void MoreGamesScene::addLabel(ShownApp& shown) {
    auto& e = engine::current();
    const float size = static_cast<float>(G().promo.iconSize);
    engine::TextStyle style = embossed("", static_cast<float>(G().promo.iconFontSize));
    style.wrapWidth = 1.3f * size;
    shown.label = m_scroll->add<engine::Text>(e.graphics(), shown.app.name, style);
    shown.label->name = "moreGamesName";
    shown.label->x = shown.icon->x;
    // The gap grows with the name's height: for an icon of 60 and a name 20 high the name's centre
    // is 41 below the icon's centre and its top 1 below the icon's edge.
    shown.label->y = shown.icon->y + size / 2 + 0.55f * shown.label->height();
    m_layout.rowLabelBottom = std::max(m_layout.rowLabelBottom, shown.label->y + shown.label->height() / 2);
    if (!shown.card) return;
    // A height above 20 means the name has wrapped. The card then grows by 14 and moves down by 8,
    // so its top drops by 1 and its bottom by 15: the extra room appears below and the card does
    // not reach further up into the previous row. The width follows the name in either case.
    const float height = shown.label->height() > 20 ? shown.card->height() + 14 : shown.card->height();
    shown.card->setSize(shown.label->width() + 2, height);
    if (shown.label->height() > 20) shown.card->y += 8;
}

// All parts of an app share one delay and so grow as a unit from almost nothing to their present
// scale. Positions start at 1: the first app waits 50 ms, and the third waits 150 ms and is done
// at 350 ms.
void MoreGamesScene::popIn(const ShownApp& shown) {
    const engine::anim::TweenOptions options{
        .time = kPopInTime, .delay = shown.position * kPopInStep, .easing = engine::easing::outBack};
    for (engine::DisplayObject* part :
         std::initializer_list<engine::DisplayObject*>{shown.card, shown.adText, shown.icon, shown.label}) {
        // The card and its text are null for an app that is not an advertisement.
        if (!part) continue;
        m_popIns.push_back(engine::transition::from(*part, {.xScale = kPopInScale, .yScale = kPopInScale}, options));
    }
}
