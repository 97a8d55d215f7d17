// The main menu's promotion corner. Sections: choosing the app; building; sliding and parking;
// the icon's touch.

#include "Widgets/PromoCorner.hpp"

#include <algorithm>
#include <memory>
#include <random>

#include "Classes/Translation.hpp"
#include "Globals.hpp"
#include "Promo/Classes/ImageCache.hpp"
#include "Promo/Classes/PromoText.hpp"
#include "Promo/Classes/Utils.hpp"
#include "Promo/PromoConfig.hpp"
#include "Services/Log.hpp"
#include "Widgets/ParentLock.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/ImageButton.hpp"

namespace {

constexpr float kHeadingSize = 18, kSmallHeadingSize = 12;
constexpr float kBackingRadius = 5, kBackingBorder = 3;
constexpr float kBackingExtraWidth = 10, kSmallBackingExtraWidth = 12;
constexpr float kBackingExtraHeight = 70, kSmallBackingExtraHeight = 50;
constexpr float kBackingRise = 30, kSmallBackingRise = 20;  // backing centre above the heading's
constexpr float kIconRise = 12;                             // icon bottom above the heading's centre
constexpr float kSmallIconScale = 0.75f;
constexpr float kBackingAlpha = 0.7f;
constexpr float kBackingColourBase = 0.3f;
constexpr float kBuiltParkHeights = 1.5f, kLeftParkHeights = 1;

// The icon button, shrunk to 0.9 while the finger holds it down over it.
class CornerIcon : public engine::widgets::ImageButton {
public:
    using ImageButton::ImageButton;

protected:
    // The scale is set outright rather than multiplied, so repeated calls don't accumulate. It
    // belongs to the icon alone; the group's own scale still applies on top.
    void showPressed(bool pressed) override {
        ImageButton::showPressed(pressed);
        xScale = yScale = pressed ? PromoCorner::kPressedScale : 1.0f;
    }
};

// An unset reduceSize counts as the normal size class.
bool smallSizeClass() { return G().session.reduceSize.value_or(false); }

// Skips one app: from now on the corner leads to the More-games screen, and the rotation moves on.
void skipApp() {
    // The flag outlasts the skip: even when a later app is found and shown, onIconReleased then
    // goes to the More-games screen and leaves that app's link unopened.
    G().promo.showMoreGamesScene = true;
    PromoInfo::selectNextPromoGame();
}

// The icon file in the caches directory, else among the built-in images, else the placeholder;
// the choice is recorded in the image cache.
std::string locateIcon(const std::optional<std::string>& icon) {
    auto& log = services::LOGGER();
    const std::string file = icon.value_or("");
    // A record without an icon gives an empty name, which goes straight to the placeholder without
    // a search.
    if (const auto where = file.empty() ? std::nullopt : Utils::locateImage(file)) {
        const bool cached = *where == engine::BaseDir::caches;
        log.dump("Promo", "Found " + file + (cached ? " in cache dir" : " in resource dir"));
        // addIcon reads this directory back from the cache under the same file name, so the entry
        // must exist before layout runs.
        ImageCache::setImagePath(file, *where);
        return file;
    }
    log.debug("Promo", "MenuScene icon " + file + " not found, using placeholder");
    ImageCache::setImagePath(Utils::kDefaultIcon, engine::BaseDir::resource);
    return Utils::kDefaultIcon;
}

}  // namespace

// --- Choosing the app ---

std::optional<PromoInfo::AppInfo> PromoCorner::chooseApp() {
    auto& log = services::LOGGER();
    const auto list = PromoInfo::getList("mainmenu.apps");
    // The length limits the loop. Without a list it is 0, so the first hidden app already ends the
    // search.
    const std::size_t listSize = list ? list->size() : 0;
    for (std::size_t skipped = 0;;) {
        const auto id = PromoInfo::getCurrentPromoGameId();
        if (!id) return std::nullopt;
        const std::string idText = promo_text::idText(*id);
        log.dump("Promo", "App id to promote: " + idText);
        auto app = PromoInfo::getAppInfo(*id);
        // A missing record ends the search at once: it is not counted as a skip, and the rotation
        // stays where it is.
        if (!app) {
            log.debug("Promo", "No app info for id '" + idText + "' (for mainmenu)");
            return std::nullopt;
        }
        if (PromoInfo::appAvailability(*app) == PromoInfo::Availability::shown) return app;
        skipApp();
        // With three entries all hidden, the counter reaches 1, 2, then 3, and the third skip
        // returns nothing. Without this limit the rotation could go round its hidden apps forever.
        if (++skipped >= listSize) return std::nullopt;
    }
}

// --- Building ---

PromoCorner::PromoCorner(PromoInfo::AppInfo app, Hooks hooks) : m_app(std::move(app)), m_hooks(std::move(hooks)) {
    name = "promoCorner";
}

PromoCorner* PromoCorner::build(engine::Group& parent, Hooks hooks, float scale) {
    // The app is chosen before anything is made, so a failure leaves the parent without a new
    // child.
    auto app = chooseApp();
    if (!app) {
        services::LOGGER().debug("Promo", "Some problem with the promo images");
        return nullptr;
    }
    auto corner = std::make_unique<PromoCorner>(std::move(*app), std::move(hooks));
    // The icon file has to be known before layout, since addIcon builds the button from it.
    corner->m_iconFile = locateIcon(corner->m_app.icon);
    corner->m_link = PromoInfo::storeLink(corner->m_app, PromoInfo::Surface::promoCorner);
    corner->layout();
    corner->xScale = corner->yScale = scale;
    // Ownership passes to the parent here; the returned pointer only refers to the corner and is
    // valid as long as the parent keeps it.
    PromoCorner* placed = parent.insert(std::move(corner));
    // Parking comes last because the height needs the finished parts and the scale. A corner 120
    // high at scale 0.65 counts as 78, so it waits 117 units below its shown place.
    placed->y = placed->shownY() + kBuiltParkHeights * placed->cornerHeight();
    return placed;
}

void PromoCorner::layout() {
    const bool small = smallSizeClass();
    x = engine::current().contentArea().width;
    // The order matters: backing and icon are placed from the heading's measured size, and
    // keepInside needs all three parts.
    addHeading(small);
    addBacking(small);
    addIcon(small);
    keepInside();
}

// The backing, with its border, reaches a few units past the right and bottom edges of the
// screen where the corner is shown; the parts move in by that much, so the window's edges cut
// nothing.
void PromoCorner::keepInside() {
    const float border = m_backing->strokeWidth() / 2;
    // In the normal class the backing is 10 wider than the heading, whose right edge is at -5, so
    // it ends at 0 and half the border makes the overhang 1.5. At the bottom, half the extra 70
    // less the rise of 30 leaves 5, plus 1.5 gives 6.5, whatever the heading's height. The lower
    // limit of 0 keeps a smaller backing from being pushed outwards.
    const float overRight = std::max(0.0f, m_backing->x + m_backing->width() / 2 + border);
    const float overBottom = std::max(0.0f, m_backing->y + m_backing->height() / 2 + border);
    for (engine::DisplayObject* part :
         {static_cast<engine::DisplayObject*>(m_heading), static_cast<engine::DisplayObject*>(m_backing),
          static_cast<engine::DisplayObject*>(m_icon)}) {
        // All parts move by the same amounts, so their places relative to each other stay as the
        // add methods set them.
        part->x -= overRight;
        part->y -= overBottom;
    }
}

void PromoCorner::addHeading(bool small) {
    const std::string fallback = textOf(kHeadingStringId);
    engine::TextStyle style;
    style.font = PromoConfig::displayFont();
    style.size = small ? kSmallHeadingSize : kHeadingSize;
    style.color = {0, 0, 0, 1};
    style.embossed = true;
    style.highlight = {1, 1, 1, 1};
    style.shadow = {0, 0, 0, 1};
    style.align = engine::TextAlign::right;
    m_heading =
        add<engine::Text>(engine::current().graphics(), PromoInfo::getText("mainmenu.heading", fallback), style);
    m_heading->name = "promoCornerHeading";
    // With the anchor at the bottom-right corner, the heading's centre lies half its width to the
    // left and half its height up, which is what addBacking and addIcon reckon with.
    m_heading->anchorX = 1;
    m_heading->anchorY = 1;
    m_heading->x = -kEdgeInset;
    m_heading->y = 0;
}

// Behind the heading (inserted below it), in a colour of its own on every visit.
void PromoCorner::addBacking(bool small) {
    const float width = m_heading->width() + (small ? kSmallBackingExtraWidth : kBackingExtraWidth);
    const float height = m_heading->height() + (small ? kSmallBackingExtraHeight : kBackingExtraHeight);
    auto backing = std::make_unique<engine::RoundedRect>(width, height, kBackingRadius);
    backing->name = "promoCornerBacking";
    std::uniform_real_distribution<float> fraction(0.0f, 1.0f);
    // Each channel is drawn in its own statement, which fixes the order in which the session's
    // shared generator is used: red, green, blue.
    const float r = kBackingColourBase + fraction(G().session.random);
    const float g = kBackingColourBase + fraction(G().session.random);
    const float b = kBackingColourBase + fraction(G().session.random);
    backing->setFillColor({r, g, b, kBackingAlpha});
    backing->setStrokeColor({0, 0, 0, 1});
    backing->setStrokeWidth(kBackingBorder);
    const float headingCentreY = -m_heading->height() / 2;
    backing->x = -kEdgeInset - m_heading->width() / 2;
    backing->y = headingCentreY - (small ? kSmallBackingRise : kBackingRise);
    // Index 0 puts the backing behind the heading already there; the icon is inserted afterwards
    // and so lies in front.
    m_backing = insert(0, std::move(backing));
}

void PromoCorner::addIcon(bool small) {
    auto& e = engine::current();
    // A promoSize of 80, for instance, gives a side of 80, or 60 in the small class.
    const float side = static_cast<float>(G().promo.promoSize) * (small ? kSmallIconScale : 1.0f);
    const engine::BaseDir dir = ImageCache::getImagePath(m_iconFile).value_or(engine::BaseDir::resource);
    const std::string path = Utils::imagePath(m_iconFile, dir);
    m_icon = insert(std::make_unique<CornerIcon>(
        e.input(), e.graphics(),
        engine::widgets::ImageButtonOptions{
            .defaultFile = path, .overFile = path, .baseDir = dir, .width = side, .height = side}));
    m_icon->name = "promoCornerIcon";
    m_icon->anchorX = m_icon->anchorY = 0.5f;
    // The icon is anchored at its centre so that pressing shrinks it evenly; half a side is
    // therefore taken off to bring its right edge to the inset.
    m_icon->x = -kEdgeInset - side / 2;
    m_icon->y = -m_heading->height() / 2 - kIconRise - side / 2;
    // Capturing this is sound because the button is a child of the corner and does not outlive it.
    m_icon->onRelease = [this] { onIconReleased(); };
}

engine::Color PromoCorner::backingColor() const { return m_backing->fillColor(); }

// --- Sliding and parking ---

float PromoCorner::shownY() const { return engine::current().contentArea().height; }

// The group's own scale is multiplied in by hand, so a caller who changes yScale later gets a
// different parking distance.
float PromoCorner::cornerHeight() const { return height() * yScale; }

engine::Rect PromoCorner::shownBounds() const {
    const engine::Rect icon = m_icon->contentBounds();
    const engine::Rect backing = m_backing->contentBounds();
    const float left = std::min(icon.x, backing.x), top = std::min(icon.y, backing.y);
    const float right = std::max(icon.xMax(), backing.xMax()), bottom = std::max(icon.yMax(), backing.yMax());
    // The parts' bounds follow the group's present y, so the remaining way to the shown place is
    // added. Parked at 600 with a shown y of 480, a top edge of 540 is reported as 420.
    return {left, top + shownY() - y, right - left, bottom - top};
}

void PromoCorner::slideIn(double delayMs) {
    // An earlier slide is dropped first, so that two transitions never pull at y together.
    m_slide.cancel();
    m_slide = engine::transition::to(*this, {.y = shownY()},
                                     {.time = kSlideTime, .delay = delayMs, .easing = engine::easing::outBack});
}

void PromoCorner::park() {
    m_slide.cancel();
    // One height is nearer than the 1.5 used by build, so a slideIn after park covers a shorter
    // way in the same time.
    y = shownY() + kLeftParkHeights * cornerHeight();
}

bool PromoCorner::isSliding() const { return m_slide.pending(); }

// --- The icon's touch ---

void PromoCorner::onIconReleased() {
    if (m_hooks.onUsed) m_hooks.onUsed();
    auto& e = engine::current();
    // The flag is read at release, not when the corner was built, so a change made meanwhile
    // decides where the touch leads.
    if (G().promo.showMoreGamesScene) {
        if (m_hooks.playNavigation) m_hooks.playNavigation();
        e.scenes().gotoScene(kMoreGamesScene,
                             {.effect = engine::scene::Effect::fromBottom, .time = G().promo.fadeTime});
        return;
    }
    // Without a link the touch ends here silently, though onUsed has already run.
    if (!m_link) return;
    // A link leaves the game for a store or a web page: only a grown-up opens it.
    if (m_hooks.playGate) m_hooks.playGate();
    // The link is copied into the callback, which therefore needs nothing from the corner should
    // the menu be gone by the time the gate is answered.
    ParentLock::get().create([link = *m_link] { engine::current().system().openUrl(link); });
}
