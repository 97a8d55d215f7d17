#pragma once
// The main menu's promotion corner: one of the maker's other games in the bottom-right corner of
// the menu, a heading over a coloured backing and the game's icon. It is part of the menu's
// screen, built anew on every online visit; its log lines use the tag "Promo".
//
// The app: the featured app of the main-menu rotation (PromoInfo::getCurrentPromoGameId). An app
// that the availability rule hides (the game itself, missing from the market, installed on
// "google"/"amazon") is skipped: showMoreGamesScene turns on for the run and the rotation moves on
// (and is saved); after as many skips as the list has entries there is no corner.
//
// Layout (content units; the group's origin is the corner's bottom-right, at the right edge of
// the screen and, when shown, at its bottom):
//   heading  mainmenu.heading (default string 40), embossed display font 18 (12 in the small-size
//            class), right edge 5 from the screen's right, bottom at the bottom edge;
//   backing  rounded (radius 5, black border 3), heading width + 10 by heading height + 70,
//            centred 30 above the heading's centre (small-size: + 12, + 50, 20 above), in a colour
//            drawn anew per build (each channel 0.3 + a random fraction below 1) at 70 % opacity;
//   icon     promoSize square (0.75 of it in the small-size class), right edge 5 from the screen's
//            right, bottom 12 above the heading's centre; the record's icon from the caches
//            directory, else the built-in images, else "defaulticon.png".
// The caller may scale the group (the pack form shows it at 0.65); corner heights below count
// the scale.
//
// Touch on the icon: it shrinks to 0.9 while pressed. On release the menu's onUsed runs first,
// then: with showMoreGamesScene on, the navigation sound and "Scenes.MoreGamesScene" sliding in
// from the bottom over fadeTime ms; otherwise, with a link, the gate sound and the parental
// gate, always (the document's mainmenu.parentgate cannot switch it off); a right answer opens
// the link.
//
//   auto* corner = PromoCorner::build(view(), {.onUsed = [this] { stopPulse(); }, ...});
//   if (corner) corner->slideIn(500);

#include <functional>
#include <optional>
#include <string>

#include "Promo/Classes/PromoInfo.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/core/Types.hpp"
#include "engine/display/Group.hpp"

namespace engine {
class RoundedRect;
class Text;
namespace widgets {
class ImageButton;
}
}  // namespace engine

class PromoCorner : public engine::Group {
public:
    static constexpr const char* kMoreGamesScene = "Scenes.MoreGamesScene";
    static constexpr int kHeadingStringId = 40;  // promo.moregames
    static constexpr double kSlideTime = 1500;   // ms, back-out easing
    static constexpr float kEdgeInset = 5;       // heading and icon from the screen's right edge
    static constexpr float kPressedScale = 0.9f;

    struct Hooks {
        std::function<void()> onUsed;          // the icon was released (before it acts)
        std::function<void()> playNavigation;  // the menu plays its sounds on a free channel
        std::function<void()> playGate;
    };

    // Chooses the app and builds the corner on top of `parent` at `scale`, parked 1.5
    // corner-heights below the screen. Null (with DEBUG "Some problem with the promo images")
    // when no app can be shown.
    static PromoCorner* build(engine::Group& parent, Hooks hooks, float scale = 1);
    // The app the corner shows, after the skips above; nothing when none can be shown.
    static std::optional<PromoInfo::AppInfo> chooseApp();

    // From the parked place up to the shown place over kSlideTime after `delayMs`.
    void slideIn(double delayMs);
    // Cancels a running slide; the corner's bottom edge one corner-height below the screen.
    void park();
    // The y of the group when shown: the bottom of the content area.
    float shownY() const;
    // The corner's height as drawn (the group's scale counted).
    float cornerHeight() const;
    // The rectangle the icon and the backing cover in the parent's units where the corner comes
    // to rest (shownY()): what the corner hides and takes touches on once it has slid in.
    engine::Rect shownBounds() const;

    const PromoInfo::AppInfo& app() const { return m_app; }
    // The link the icon opens (nothing when the market gives none).
    const std::optional<std::string>& link() const { return m_link; }
    // The icon file shown (after the look-up and the placeholder).
    const std::string& iconFile() const { return m_iconFile; }
    engine::Color backingColor() const;
    engine::Text* heading() const { return m_heading; }
    engine::RoundedRect* backing() const { return m_backing; }
    engine::widgets::ImageButton* icon() const { return m_icon; }
    bool isSliding() const;

    const char* typeName() const override { return "promoCorner"; }

    // Built by build().
    PromoCorner(PromoInfo::AppInfo app, Hooks hooks);

private:
    void layout();
    void addHeading(bool small);
    void addBacking(bool small);
    void addIcon(bool small);
    void keepInside();
    void onIconReleased();

    PromoInfo::AppInfo m_app;
    Hooks m_hooks;
    std::optional<std::string> m_link;
    std::string m_iconFile;
    engine::Text* m_heading = nullptr;
    engine::RoundedRect* m_backing = nullptr;
    engine::widgets::ImageButton* m_icon = nullptr;
    engine::transition::TransitionHandle m_slide;
};
