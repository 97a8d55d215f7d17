// The main menu: its forms, the back-key rule with its toast and 3-second window, the hidden
// log-level corner, the consent prompt's condition, the play button and the cog behind the gate.

#include "Scenes/MenuScene.hpp"
#include "Classes/Translation.hpp"
#include "support/game/ParentGate.hpp"

#include <gtest/gtest.h>

#include "Classes/AdManagerNew.hpp"
#include "Classes/GDPRManager.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Promo/PromoConfig.hpp"
#include "Widgets/AdPopup.hpp"
#include "Widgets/LanguageSelector.hpp"
#include "Widgets/ParentLock.hpp"
#include "Widgets/PromoCorner.hpp"
#include "Widgets/RatingPopup.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/system/FakePlatform.hpp"
#include "engine/system/SystemEvents.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/Gui.hpp"
#include "engine/widgets/ImageButton.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using nlohmann::json;

// Stands in for the screens the menu leads to; remembers the parameters it was entered with.
struct Target : engine::scene::Scene {
    // The function-local static gives one value shared by every Target in the process, whichever
    // name it was entered under. It also outlives a single test, so Menu sets it to null before
    // entering the menu.
    static json& lastParams() {
        static json params;
        return params;
    }
    // Parameters are taken in the will phase alone, so calls for other phases leave the stored
    // value untouched.
    void show(const engine::scene::SceneEvent& event) override {
        if (event.phase == engine::scene::Phase::will) lastParams() = event.params;
    }
};

// Searches depth first through nested groups and matches the whole string, not a part of it.
// Visibility and alpha are not looked at, so a hidden or fully faded text counts as found.
bool hasText(const engine::Group& group, const std::string& wanted) {
    for (const auto& child : group.children()) {
        if (const auto* t = dynamic_cast<const engine::Text*>(child.get()); t && t->text() == wanted) return true;
        if (const auto* g = dynamic_cast<const engine::Group*>(child.get()); g && hasText(*g, wanted)) return true;
    }
    return false;
}

// A promotion document whose featured app is 9, as start-up leaves it.
void withPromotion() {
    // Passed to Menu as its setup, or called from within one, so that the promotion is in place
    // before the scene is entered.
    PromoConfig::load();
    G().config.packageName = "org.example.jigsaw";
    // In nlohmann's brace syntax a list whose elements are all pairs starting with a string
    // becomes an object, and other lists become arrays. So {9} is a one-element array, and
    // json::array states outright that the single app is wrapped in a list.
    PromoInfo::setConfig(
        json{{"apps",
              json::array(
                  {{{"id", 9}, {"name", "Nine"}, {"package", "org.test.nine"}, {"icon", "none.png"}, {"google", 1}}})},
             {"mainmenu", {{"apps", {9}}}}});
    G().promo.promoLastGame = 1;
}

// Builds a headless game, fills the services the menu relies on and enters the menu, so a test
// starts 20 ms into the scene. The profile callback shapes the device before the engine exists,
// while setup runs last and may change globals or replace services that were just made.
struct Menu {
    explicit Menu(const std::function<void(engine::DeviceProfile&)>& profile = {}, bool adsOn = false,
                  bool offline = false, const std::function<void()>& setup = {})
        : game(profile) {
        auto& registry = game.engine().scenes().registry();
        registry.add<MenuScene>(MenuScene::kName);
        for (const char* name : {"Scenes.LevelScene", "Scenes.settingScene", "Scenes.MoreGamesScene", "Scenes.Other"})
            registry.add<Target>(name);
        Globals& g = G();
        // Set before the services below are created, so the offline flag already has its final
        // value when they are built and initialised.
        g.config.offlineMode = offline;
        GameServices::current().translation =
            std::make_unique<Translation>(Translation::loadConfig(), "en_US", *GameServices::current().LOGGER);
        GameServices::current().gdpr = std::make_unique<GDPRManager>();
        GameServices::current().gdpr->init();
        // Offline there is no ad manager at all, so adsOn has no effect when offline is true.
        if (!offline) {
            GameServices::current().adManager = std::make_unique<AdManagerNew>();
            GameServices::current().adManager->init(true);
            // Assigned after init, so the ads switch holds the test's value whatever init left
            // there.
            GameServices::current().adManager->adConfig = json{{"enabled", adsOn}};
        }
        // Clears what an earlier test's Target stored, so parameters seen later come from this
        // run.
        Target::lastParams() = nullptr;
        // Must stay between the service creation and gotoScene. Earlier, its replacements would be
        // overwritten, for example the Translation with its own locale list; later, the menu would
        // already have been built from the old values.
        if (setup) setup();
        game.engine().scenes().gotoScene(MenuScene::kName);
        game.advance(20);
    }
    // Looks the scene up afresh on each call, so after revisit it yields the new menu, while a
    // reference kept from before belongs to the removed one. GoogleTest's ASSERT macros need a
    // void function, hence EXPECT here.
    MenuScene& menu() {
        auto* scene = dynamic_cast<MenuScene*>(game.engine().scenes().find(MenuScene::kName));
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    // The result tells whether the game consumed the key: true means handled, false leaves the
    // press to the system's default action.
    bool back() { return game.backend().key("back", engine::KeyPhase::down); }
    // With no current scene this gives an empty string, which equals none of the registered names,
    // so a comparison fails instead of throwing.
    std::string current() { return game.engine().scenes().currentName().value_or(""); }
    test::HeadlessGame game;
};

TEST(MenuScene, PackFormHasCogOnlyAndFadesButtonsIn) {
    Menu m;
    MenuScene& menu = m.menu();
    EXPECT_FALSE(menu.playButton()->isVisible);
    EXPECT_FALSE(menu.socialButton()->isVisible);
    ASSERT_NE(menu.settingsButton(), nullptr);
    EXPECT_FLOAT_EQ(menu.settingsButton()->width(), 27);
    EXPECT_FLOAT_EQ(menu.buttons()->alpha, 0);
    // The constructor has already spent 20 ms, so full opacity is checked 2320 ms after entering.
    m.game.advance(750 + 1500 + 50);
    EXPECT_FLOAT_EQ(menu.buttons()->alpha, 1);
    EXPECT_DOUBLE_EQ(m.game.engine().audio().volume(1), MenuScene::kMusicVolume);
    EXPECT_TRUE(m.game.engine().audio().isPlaying(1));
    EXPECT_EQ(G().session.adPrompt.get(), menu.consentPrompt());
    // Comparing with an engaged optional also fails when reduceSize was never set, which a plain
    // test for false could miss.
    EXPECT_EQ(G().session.reduceSize, std::optional<bool>(false));
    ASSERT_NE(menu.packGrid(), nullptr);
    EXPECT_EQ(menu.view().child(0), menu.background());  // the grid lies right above the floor
    EXPECT_EQ(menu.view().child(1), menu.packGrid());
}

// At the engine's end the menu gets no destroy event, so only the prompt's own lifetime can tell
// the shared state that the prompt is gone; the game binary's globals outlive the engine.
TEST(MenuScene, theSharedConsentPromptGoesWithTheDisplayTreeThatOwnsIt) {
    Menu m;
    // Ads are off in this setup, so nothing is being asked, yet the flag is true: it follows the
    // prompt object's existence and not whether the prompt is on screen.
    ASSERT_EQ(dumpGlobals()["adPrompt"], true);
    // Ends the engine while the Menu fixture itself stays alive, so the globals can still be
    // examined after the display tree has gone.
    m.game.endEngine();
    EXPECT_EQ(G().session.adPrompt.get(), nullptr);
    EXPECT_EQ(dumpGlobals()["adPrompt"], false);
}

TEST(MenuScene, SmallSizeClassHalvesTheCogExceptOnIPad) {
    // The two expectations are separate because reduceSize and the cog do not always go together:
    // the iPad row reduces but keeps the full 27, while the 5.0 inch phone reduces to 27 / 2 =
    // 13.5. An empty inches value means that the device reports no display height.
    struct Case {
        std::optional<double> inches;
        const char* model;
        bool reduce;
        float cog;
    };
    for (const Case& c : {Case{5.0, "phone", true, 13.5f}, Case{3.5, "phone", false, 27},
                          Case{std::nullopt, "iPad", true, 27}, Case{std::nullopt, "desktop", false, 27}}) {
        Menu m([&](engine::DeviceProfile& p) {
            p.androidDisplayHeight = c.inches;
            p.model = c.model;
        });
        EXPECT_EQ(G().session.reduceSize, std::optional<bool>(c.reduce)) << c.model;
        EXPECT_FLOAT_EQ(m.menu().settingsButton()->width(), c.cog) << c.model;
    }
}

TEST(MenuScene, BackKeyToastThenExitWithinThreeSeconds) {
    Menu m;
    EXPECT_TRUE(m.back());
    EXPECT_EQ(m.menu().backKeyCount(), 1);
    EXPECT_FALSE(m.game.engine().systemEvents().exitRequested());
    // The window runs from the first press, so 2900 ms later the second press still falls inside
    // the 3000 ms.
    m.game.advance(2900);
    EXPECT_FALSE(m.back());  // the system's default applies
    EXPECT_TRUE(m.game.engine().systemEvents().exitRequested());
}

TEST(MenuScene, BackKeyAfterThreeSecondsCountsAsFirstAgain) {
    Menu m;
    EXPECT_TRUE(m.back());
    // 3100 ms is just past the window. The count is back at 0 before any further key arrives, so
    // time alone resets it and the next press is consumed as a first one.
    m.game.advance(3100);
    EXPECT_EQ(m.menu().backKeyCount(), 0);
    EXPECT_TRUE(m.back());
    EXPECT_FALSE(m.game.engine().systemEvents().exitRequested());
    // Other keys and the up phase are left alone.
    EXPECT_FALSE(m.game.backend().key("back", engine::KeyPhase::up));
    EXPECT_FALSE(m.game.backend().key("a", engine::KeyPhase::down));
}

TEST(MenuScene, BackKeyWithGateOpenOnlyClosesTheGate) {
    Menu m;
    // Opens the gate without answering it, leaving its window in front when the back key comes.
    m.menu().onSettings();
    auto& gui = m.game.engine().gui();
    ASSERT_NE(gui.window(ParentLock::kWindowName), nullptr);
    EXPECT_TRUE(m.back());
    EXPECT_EQ(gui.window(ParentLock::kWindowName), nullptr);
    // The press was spent on the gate, so it does not open the exit window; a following press
    // would still be the first of two.
    EXPECT_EQ(m.menu().backKeyCount(), 0);
    EXPECT_FALSE(m.menu().isPulsing());
}

TEST(MenuScene, BackToastTextDependsOnContentWidth) {
    for (const auto& [width, id] :
         {std::pair{1136, MenuScene::kBackToastId}, std::pair{320, MenuScene::kNarrowBackToastId}}) {
        // The init-capture copies width under a new name, because before C++20 a lambda cannot
        // capture a structured binding directly. The height follows from the width: 480 for 320,
        // otherwise 640.
        Menu m([w = width](engine::DeviceProfile& p) {
            p.screenWidth = w;
            p.screenHeight = w == 320 ? 480 : 640;
        });
        m.back();
        m.game.advance(600);
        const std::string expected = GameServices::current().translation->getString(id);
        // Searches from the stage and not from the menu's view, so the check holds wherever in the
        // display tree the toast is attached.
        EXPECT_TRUE(hasText(m.game.engine().stage(), expected)) << "width " << width;
    }
}

TEST(MenuScene, HiddenCornerStepsLogLevelFromLog) {
    Menu m;
    G().session.LOG_LEVEL = Logger::LOG;
    // Each tap adds one and 5 wraps to 1, so five taps pass through every level and end at 2.
    const std::vector<int> expected{3, 4, 5, 1, 2};
    for (int n : expected) {
        // The point lies in the top left corner. The short advance after it separates the taps, so
        // that each counts as its own step.
        m.game.tap(5, 5);
        m.game.advance(20);
        EXPECT_EQ(G().session.LOG_LEVEL, n);
        // Printed at LOG, so the line is lost once the previous tap set ERROR.
        if (n != 2) {
            EXPECT_TRUE(m.game.logged("SET LOG LEVEL: " + std::to_string(n)));
        }
    }
}

TEST(MenuScene, HiddenCornerOnDebugDeviceGoesToFiveFirst) {
    Menu m;
    G().session.LOG_LEVEL = Logger::DUMP;
    // Calls the step directly, without a tap, to check the start from DUMP and then the wrap from
    // 5 to 1.
    m.menu().stepLogLevel();
    EXPECT_EQ(G().session.LOG_LEVEL, 5);
    m.menu().stepLogLevel();
    EXPECT_EQ(G().session.LOG_LEVEL, 1);
}

TEST(MenuScene, ConsentPromptOnlyWhenAdsEnabledAndConsentMissing) {
    // A German locale puts the device where consent has to be asked for. The cases below use
    // darkBox as the sign that the prompt is up: the prompt object exists in all four, but its box
    // only while it is asking.
    const auto inEurope = [](engine::DeviceProfile& p) { p.locale = "de_DE"; };
    {
        // Each case has its own scope, so one game is torn down before the next one sets up the
        // same process-wide globals and services.
        Menu m(inEurope, true);
        EXPECT_NE(m.menu().consentPrompt()->darkBox(), nullptr);
    }
    {
        Menu m(inEurope, false);  // ads off: no prompt even without consent
        EXPECT_EQ(m.menu().consentPrompt()->darkBox(), nullptr);
    }
    {
        Menu m({}, true);  // outside Europe consent is given at start
        EXPECT_EQ(m.menu().consentPrompt()->darkBox(), nullptr);
    }
    {
        Menu m(inEurope, true, true);  // offline never asks
        EXPECT_EQ(m.menu().consentPrompt()->darkBox(), nullptr);
    }
}

TEST(MenuScene, OfflinePlayButtonOpensLevelGridFromMenuWithMusicOn) {
    // The promotion is configured on purpose: the missing corner below then comes from being
    // offline and not from having nothing to promote.
    Menu m({}, false, true, withPromotion);
    MenuScene& menu = m.menu();
    EXPECT_EQ(menu.promoCorner(), nullptr);
    EXPECT_EQ(menu.packGrid(), nullptr);
    EXPECT_EQ(menu.consentPrompt()->darkBox(), nullptr);
    EXPECT_TRUE(menu.playButton()->isVisible);
    EXPECT_FALSE(menu.socialButton()->isVisible);
    m.game.advance(100);
    EXPECT_GT(menu.playButton()->xScale, 1.0f);  // pulsing
    menu.onPlay();
    m.game.advance(300);
    EXPECT_EQ(m.current(), "Scenes.LevelScene");
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping,
    // so a comma inside the literal would split the macro's arguments.
    EXPECT_EQ(Target::lastParams(), (json{{"fromMenu", true}}));
    // Music started by the menu keeps playing on channel 1 after the scene change.
    EXPECT_TRUE(m.game.engine().audio().isPlaying(1));
}

TEST(MenuScene, CogRunsSettingsOnlyAfterTheGate) {
    Menu m;
    m.menu().onSettings();
    // Pressing the cog only stores the action with the gate; the scene changes once the gate is
    // answered.
    EXPECT_EQ(m.current(), MenuScene::kName);
    ASSERT_TRUE(ParentLock::get().hasAction());
    test::answerParentGate(m.game);
    m.game.advance(300);
    EXPECT_EQ(m.current(), "Scenes.settingScene");
}

// --- Promotion corner ---

// Another screen, which removes the menu as every screen of the game does, then the menu anew.
void revisit(Menu& m) {
    // The order matters: removeHidden works on hidden scenes, so the menu must first have given
    // way to the other screen, which the 50 ms allow for. Nothing is advanced after the last
    // gotoScene, so callers must let time pass before relying on the new menu.
    m.game.engine().scenes().gotoScene("Scenes.Other");
    m.game.advance(50);
    m.game.engine().scenes().removeHidden();
    m.game.advance(50);
    m.game.engine().scenes().gotoScene(MenuScene::kName);
}

TEST(MenuScene, PromoCornerOnTopSlidesInAfterEnteringAndParksWhenLeft) {
    Menu m({}, false, false, withPromotion);
    MenuScene& menu = m.menu();
    PromoCorner* corner = menu.promoCorner();
    ASSERT_NE(corner, nullptr);
    // Later children are drawn over earlier ones, so being the last child means lying on top.
    EXPECT_EQ(menu.view().child(menu.view().numChildren() - 1), corner);
    EXPECT_FLOAT_EQ(corner->xScale, MenuScene::kPackFormCornerScale);
    // y grows downwards, so a value above shownY means the corner is still below its resting
    // place. It is checked at 20 ms and again at 420 ms, and has arrived by 2120 ms.
    EXPECT_GT(corner->y, corner->shownY());
    m.game.advance(400);
    EXPECT_GT(corner->y, corner->shownY());
    m.game.advance(1700);
    EXPECT_FLOAT_EQ(corner->y, corner->shownY());
    // Deleted just before leaving, so finding the file again at the end proves that it was written
    // on the way out and not earlier.
    std::filesystem::remove(m.game.documents() / "promodata.json");
    menu.onSettings();
    test::answerParentGate(m.game);
    m.game.advance(300);
    // Parked means lowered by exactly its own height from the shown position.
    EXPECT_NEAR(corner->y, corner->shownY() + corner->cornerHeight(), 0.01);
    EXPECT_TRUE(std::filesystem::exists(m.game.documents() / "promodata.json"));
}

TEST(MenuScene, ConsentBackdropCoversTheCorner) {
    Menu m([](engine::DeviceProfile& p) { p.locale = "de_DE"; }, true, false, withPromotion);
    MenuScene& menu = m.menu();
    ASSERT_NE(menu.promoCorner(), nullptr);
    ASSERT_NE(menu.consentPrompt()->darkBox(), nullptr);
    // A higher child index is drawn later. The corner is the top child only while no prompt is up;
    // here the dark box has to come after it.
    EXPECT_GT(menu.view().indexOf(menu.consentPrompt()->darkBox()), menu.view().indexOf(menu.promoCorner()));
}

TEST(MenuScene, CornerBackingColourDiffersPerVisitAndItsTapStopsThePulse) {
    Menu m([](engine::DeviceProfile& p) { p.settings["enableDLC"] = "false"; }, false, false, withPromotion);
    // Held as a copy, since revisit removes the menu and with it the corner this colour came from.
    const engine::Color first = m.menu().promoCorner()->backingColor();
    // Lets the corner finish sliding in, so that the bounds read below are where the icon rests
    // when it is tapped.
    m.game.advance(2500);
    EXPECT_TRUE(m.menu().isPulsing());
    const engine::Rect icon = m.menu().promoCorner()->icon()->contentBounds();
    m.game.tap(icon.x + icon.width / 2, icon.y + icon.height / 2);
    EXPECT_FALSE(m.menu().isPulsing());
    revisit(m);
    m.game.advance(50);
    const engine::Color second = m.menu().promoCorner()->backingColor();
    // Passes if at least one of the three channels differs; alpha is not compared.
    EXPECT_FALSE(first.r == second.r && first.g == second.g && first.b == second.b);
}

// --- Dormant branches ---

TEST(MenuScene, DormantBranchesAreOffInThisBuild) {
    Menu m;
    MenuScene& menu = m.menu();
    // Gives delayed work on entering time to run, so the absence of alerts below is not merely a
    // matter of looking too early.
    m.game.advance(500);
    EXPECT_FALSE(menu.ratePromptDue());
    EXPECT_EQ(menu.languageRow(), nullptr);
    EXPECT_EQ(menu.title(), nullptr);
    EXPECT_EQ(menu.ratePrompt()->darkBox(), nullptr);
    EXPECT_EQ(m.game.engine().system().alerts().count(), 0u);
}

TEST(MenuScene, FlagRowCentredAtTheTopAndFittedToTheWidth) {
    // The second case overflows the narrow screen. Ten flags need nine steps of 36, plus 16 for
    // the highlight's side on the left and 13 for the last flag's on the right: 16 + 324 + 13 =
    // 353. Fitting that into 300 gives a scale of about 0.85. Three flags take only 16 + 72 + 13 =
    // 101 and stay at scale 1.
    struct Case {
        int screenWidth, screenHeight;
        std::vector<std::string> locales;
        float scale;
    };
    const std::vector<std::string> many{"en", "de", "fr", "es", "it", "nl", "pt", "ru", "ja", "ko"};
    for (const Case& c : {Case{1136, 640, {"en", "de", "fr"}, 1}, Case{320, 480, many, 300.0f / (16 + 36 * 9 + 13)}}) {
        Menu m(
            [&](engine::DeviceProfile& p) {
                p.screenWidth = c.screenWidth;
                p.screenHeight = c.screenHeight;
            },
            false, false,
            [&] {
                G().config.showLanguageSelection = "menuScene";
                // Replaces the Translation made by the constructor with one limited to this case's
                // locales. It has to happen in setup, because the row is built from it when the
                // menu is created.
                GameServices::current().translation = std::make_unique<Translation>(
                    Translation::loadConfig(), "en_US", *GameServices::current().LOGGER, c.locales);
            });
        engine::Group* row = m.menu().languageRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(m.menu().languageSelector()->flags().size(), c.locales.size());
        // Only the current language's highlight shows, so the row spans the first highlight to the last flag.
        const engine::Rect bounds = row->contentBounds();
        const float width = m.game.engine().contentArea().width;
        EXPECT_NEAR(bounds.x + bounds.width / 2, width / 2, 0.01) << c.screenWidth;
        EXPECT_NEAR(bounds.y + bounds.height / 2, 17.5, 0.01);
        EXPECT_NEAR(row->xScale, c.scale, 0.001);
        // A tap on a flag stores its language.
        const engine::Rect flag = m.menu().languageSelector()->flags()[1].image->contentBounds();
        m.game.tap(flag.x + flag.width / 2, flag.y + flag.height / 2);
        EXPECT_EQ(G().record.audioLocale, std::optional<std::string>(c.locales[1]));
    }
    // The setting names the screen that shows the row, so another screen's name leaves the menu
    // without one.
    Menu levelScreenOnly({}, false, false, [] {
        G().config.showLanguageSelection = "levelScene";
        GameServices::current().translation = std::make_unique<Translation>(
            Translation::loadConfig(), "en_US", *GameServices::current().LOGGER, std::vector<std::string>{"en"});
    });
    EXPECT_EQ(levelScreenOnly.menu().languageRow(), nullptr);
}

TEST(MenuScene, MenuRatePromptOnTheFourthLaunchHoldsTheCornerBackUntilClosed) {
    const auto menuVariant = [](engine::DeviceProfile& p) {
        p.settings["ratingPopup"] = "menuScene";
        p.settings["enableDLC"] = "false";
    };
    Menu m(menuVariant, false, false, [] {
        withPromotion();
        G().record.numberOfLaunches = 4;
    });
    MenuScene& menu = m.menu();
    EXPECT_TRUE(menu.ratePromptDue());
    EXPECT_NE(menu.ratePrompt()->darkBox(), nullptr);
    EXPECT_FALSE(menu.socialButton()->isVisible);
    // Without the rate prompt the corner would have arrived by now; compare the 2120 ms in the
    // corner test above.
    m.game.advance(2500);
    EXPECT_GT(menu.promoCorner()->y, menu.promoCorner()->shownY());  // held back
    ASSERT_TRUE(menu.ratePrompt()->isUp());
    // Button 0 is the refusal. Closing the prompt this way releases the corner and brings in the
    // social button, both of which are checked after another 2500 ms.
    const engine::Rect no = menu.ratePrompt()->button(0)->contentBounds();
    m.game.tap(no.x + no.width / 2, no.y + no.height / 2);
    m.game.advance(2500);
    EXPECT_FLOAT_EQ(menu.promoCorner()->y, menu.promoCorner()->shownY());
    EXPECT_TRUE(menu.socialButton()->isVisible);
    EXPECT_FLOAT_EQ(menu.socialButton()->alpha, 1);

    // Each pair breaks one condition: apple has the four launches but the wrong market, google has
    // one launch too few. The log line is expected for apple alone, which shows that the two are
    // turned down for different reasons.
    for (const auto& [market, launches] : {std::pair{"apple", 4}, std::pair{"google", 3}}) {
        Menu other(menuVariant, false, false, [m = std::string(market), n = launches] {
            // The level is set in setup because the message is written while the menu is being
            // entered; changing it after construction would be too late.
            GameServices::current().LOGGER->setLogLevel(Logger::DEBUG);
            G().session.Market = m;
            G().record.numberOfLaunches = n;
        });
        EXPECT_FALSE(other.menu().ratePromptDue()) << market;
        EXPECT_EQ(other.game.logged("Market is apple, not showing rate prompt"), std::string(market) == "apple");
    }
}

TEST(MenuScene, AnimatedTitleShowsOnEnteringAndGoesWithThePlayButton) {
    const auto titled = [](engine::DeviceProfile& p) {
        p.settings["menuText"] = "Puzzles!";
        p.settings["enableDLC"] = "false";
    };
    {
        Menu m(titled);
        ASSERT_NE(m.menu().title(), nullptr);
        m.game.advance(1000);
        EXPECT_FLOAT_EQ(m.menu().title()->alpha, 1);
        m.menu().onPlay();
        // The title is gone as soon as onPlay returns, before any time passes, while the scene
        // change itself still needs the advance below.
        EXPECT_EQ(m.menu().title(), nullptr);
        m.game.advance(300);
        EXPECT_EQ(m.current(), "Scenes.LevelScene");
    }
    {
        Menu m(titled, false, false, [] {
            G().config.showLoadingText = true;
            // Overrides the play button's destination, which is Scenes.LevelScene in the case
            // above.
            G().config.sceneToGoToOnPlayButton = "Scenes.Other";
        });
        m.menu().onPlay();
        ASSERT_NE(m.menu().loadingText(), nullptr);
        EXPECT_FALSE(m.menu().buttons()->isVisible);
        // With the loading text the change is delayed: after 50 ms the menu is still current, and
        // after 350 ms the target is.
        m.game.advance(50);
        EXPECT_EQ(m.current(), MenuScene::kName);
        m.game.advance(300);
        EXPECT_EQ(m.current(), "Scenes.Other");
    }
}

TEST(MenuScene, RandomBackgroundIsALevelPictureFramedInBlack) {
    Menu m([](engine::DeviceProfile& p) {
        p.settings["dynamicMenuBG"] = "true";
        p.settings["enableDLC"] = "false";
    });
    engine::Image* background = m.menu().background();
    const auto& area = m.game.engine().contentArea();
    EXPECT_TRUE(background->isLoaded());
    // The frame is 4 units wide on each side, so the picture starts at x = 4 and is 2 * 4 = 8
    // smaller than the content area in both directions.
    EXPECT_FLOAT_EQ(background->x, 4);
    EXPECT_FLOAT_EQ(background->width(), area.width - 8);
    EXPECT_FLOAT_EQ(background->height(), area.height - 8);
}

TEST(MenuScene, MuteCheckWarnsOnceWhenTheSwitchIsOnAndOnlyOnIos) {
    struct Case {
        const char* platform;
        const char* environment;
        bool muted;
        std::size_t alerts;
    };
    // The first row meets all three conditions, iOS, a real device and muted, and each other row
    // breaks exactly one of them.
    for (const Case& c : {Case{"ios", "device", true, 1}, Case{"ios", "device", false, 0},
                          Case{"android", "device", true, 0}, Case{"ios", "simulator", true, 0}}) {
        Menu m(
            [&](engine::DeviceProfile& p) {
                p.settings["checkMutedSound"] = "true";
                p.platform = c.platform;
                p.environment = c.environment;
            },
            false, false, [] { GameServices::current().LOGGER->setLogLevel(Logger::DEBUG); });
        // The mute state can only be set on the fake platform, so the cast is asserted before use.
        auto* fake = dynamic_cast<engine::system::FakePlatform*>(&m.game.engine().system().platformServices());
        ASSERT_NE(fake, nullptr);
        // Set after the menu has been entered, so the warning depends on the check running later
        // than the constructor's 20 ms; the 300 ms cover it.
        fake->setMuted(c.muted);
        m.game.advance(300);
        EXPECT_EQ(m.game.engine().system().alerts().count(), c.alerts) << c.platform << c.environment << c.muted;
        // On the simulator the check is still reached and logged, yet it raises no alert.
        if (std::string(c.environment) == "simulator") {
            EXPECT_TRUE(m.game.logged("Checking mute setting"));
        }
        // The title and the repeat visit matter only for the row that raised an alert.
        if (c.alerts == 0) continue;
        EXPECT_EQ(m.game.engine().system().alerts().showing()[0].title,
                  GameServices::current().translation->getString(130));
        // The next visit sees the same state: no second alert.
        m.game.engine().system().alerts().close(m.game.engine().system().alerts().showing()[0].id);
        // The first alert was closed beforehand and the fake is still muted, so a count of 0 after
        // this visit means that the warning was not raised again.
        revisit(m);
        m.game.advance(300);
        EXPECT_EQ(m.game.engine().system().alerts().count(), 0u);
    }
}

}  // namespace
