#pragma once
// "Scenes.MoreGamesScene": a scrolling grid of the maker's other apps, each an icon with its name
// below; a tap opens the app's store page, always behind the parental gate (the document's
// gate flags cannot switch it off), and only a link PromoInfo::storeLink lets through.
//
// Shown two ways:
//   - as a screen of its own (the main menu's promotion corner): close and the back key go back
//     to the previous screen with "fade" over 50 ms;
//   - as the house interstitial, an overlay over the current screen with the parameter
//     {"actAsInterstitial": true} and the ad's close callback as the scene callback "callback":
//     close and the back key hide the overlay ("fade", 50 ms), then call the callback.
//
// Layout (content units): 4 icons a row in landscape, 2 in portrait, at fixed fractions of the
// column step (width / (icons a row + 1)); the featured app first unless the document groups the
// apps under headers. Apps that the availability rule hides are left out; those hidden because
// they are installed are counted and reported when the screen is left (event "Statistics" /
// "OtherApps"). Every failure is logged under the tag "Promo" and never stops the screen.
//
// The screen is built anew at every showing: leaving it as a screen removes it once the way
// back has run, and hiding the overlay destroys it.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Promo/Classes/PromoInfo.hpp"
#include "engine/anim/Transitions.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/scene/Scene.hpp"

namespace engine {
class Image;
class RoundedRect;
class Text;
namespace widgets {
class ScrollView;
}
}  // namespace engine

class MoreGamesScene : public engine::scene::Scene {
public:
    static constexpr const char* kName = "Scenes.MoreGamesScene";
    static constexpr const char* kNavigationSound = "Resource/Sounds/navigation.mp3";
    static constexpr const char* kGateSound = "Resource/Sounds/navigationBlocked.mp3";
    static constexpr const char* kCloseButton = "Resource/Images/Buttons/close.png";
    static constexpr const char* kHeaderImage = "Promo/Images/header.png";
    static constexpr const char* kGenericIcon = "Promo/Bundle/Images/defaulticon.png";
    static constexpr float kHandOverDistance = 10;  // content units a finger may move and still tap

    // The icon experiment an icon reports when tapped.
    struct Experiment {
        std::string name;  // the experiment's name
        std::string icon;  // the icon file shown
    };

    // One app placed on the grid.
    struct ShownApp {
        PromoInfo::AppInfo app;
        int position = 0;                      // counted from 1 over every entry tried
        std::string iconFile;                  // the file name shown (after the fallbacks)
        std::optional<Experiment> experiment;  // carried by the icon only, not by the label
        engine::Image* icon = nullptr;
        engine::Text* label = nullptr;
        engine::RoundedRect* card = nullptr;  // advertisements only
        engine::Text* adText = nullptr;
    };

    void create(const engine::scene::SceneEvent& event) override;
    void show(const engine::scene::SceneEvent& event) override;
    void hide(const engine::scene::SceneEvent& event) override;
    void destroy(const engine::scene::SceneEvent& event) override;

    // --- State, for the driver's dumps and tests ---
    bool actsAsInterstitial() const { return m_interstitial; }
    int filteredOutCount() const { return m_filteredOutCount; }
    const std::vector<ShownApp>& shownApps() const { return m_shown; }
    engine::widgets::ScrollView* scrollView() const { return m_scroll; }
    engine::Text* title() const { return m_title; }
    engine::Image* closeButton() const { return m_close; }
    // The header bars of the groups, top first.
    const std::vector<engine::DisplayObject*>& headers() const { return m_headers; }
    nlohmann::json describe() const;

private:
    struct Layout {
        int perRow = 4;
        float columnStep = 0;
        float rowY = 0;
        int inRow = 0;
        float lastIconBottom = 0;
        float rowLabelBottom = 0;  // the lowest name label of the current row
    };
    struct TouchTarget;

    // Building (MoreGamesScene.cpp).
    void buildFrame();
    void buildTitle();
    void buildCloseButton();
    void buildList();
    void buildGroups(const nlohmann::json& groups);
    void buildFlatList(const std::vector<nlohmann::json>& ids);
    bool addApp(const nlohmann::json& id, int position, const std::optional<std::string>& header);
    float placeIcon(const std::optional<std::string>& header);
    void addHeader(const std::string& text, float barY);
    std::string chooseIconFile(const PromoInfo::AppInfo& app, std::optional<Experiment>& experiment);
    engine::Image* makeIcon(const std::string& file);
    void addAdvertisement(ShownApp& shown, float x, float y);
    void addLabel(ShownApp& shown);
    void popIn(const ShownApp& shown);

    // Touches, keys and leaving (MoreGamesTouch.cpp).
    void attachTouch(engine::DisplayObject& object, const PromoInfo::AppInfo& app,
                     const std::optional<Experiment>& experiment);
    bool onAppTouch(const engine::TouchEvent& event, const TouchTarget& target);
    void onAppTapped(const TouchTarget& target);
    void openTarget(const std::string& target);
    bool onCloseTouch(const engine::TouchEvent& event);
    bool onKey(const engine::KeyEvent& event);
    void leave(bool withSound);
    void onExit();

    bool m_interstitial = false;
    std::function<void()> m_callback;
    engine::audio::Sound m_navigationSound;
    engine::audio::Sound m_gateSound;
    engine::widgets::ScrollView* m_scroll = nullptr;
    engine::Text* m_title = nullptr;
    engine::Image* m_close = nullptr;
    Layout m_layout;
    int m_filteredOutCount = 0;
    std::vector<ShownApp> m_shown;
    std::vector<engine::DisplayObject*> m_headers;
    std::vector<engine::anim::TransitionHandle> m_popIns;
    std::optional<PromoInfo::AppInfo> m_tapped;  // kept until the next tap
    bool m_leaving = false;
    engine::Subscription m_keys;
    engine::Subscription m_dump;  // "moreGames" for the driver while shown
};
