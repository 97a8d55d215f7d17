/*
 * Exercises the consent prompt in a headless game, from its slide onto the screen to the decision
 * it records. make() starts the game, builds the translation, consent and ad services in that
 * order and shows the prompt on a host group; a test then steps the simulated clock and taps the
 * centre of what it wants to hit. Results are read from the prompt's own state, the log, the
 * stored gdpr.json and the opened links. The closed counter goes up only when the backdrop has
 * finished hiding, so it marks the end of the whole exit.
 */
#include "Widgets/AdPopup.hpp"

#include <algorithm>
#include <clocale>

#include <gtest/gtest.h>

#include "Classes/AdManagerNew.hpp"
#include "Classes/GDPRManager.hpp"
#include "Classes/Translation.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"
#include "engine/storage/Files.hpp"
#include "engine/system/Alerts.hpp"
#include "engine/system/DeviceProfile.hpp"
#include "engine/system/SystemServices.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

struct Options {
    const char* locale = "de_AT";  // a device in the European region
    int screenWidth = 1136;
    int screenHeight = 640;
};

// The main menu's situation: the consent record loaded with no decision, the ad manager dormant
// at its consent gate, and the prompt on the host screen with the menu's close callback.
struct ConsentPrompt : testing::Test {
    // Has to run first in a test: game, host and prompt are null until then, and tapOn(), now()
    // and the button getters use them unchecked.
    void make(Options o = {}) {
        game = std::make_unique<test::HeadlessGame>([o](engine::DeviceProfile& p) {
            p.locale = o.locale;
            p.startTime = engine::parseLocalTime("2026-12-24T18:00:00");  // the date is not read
            p.screenWidth = o.screenWidth;
            p.screenHeight = o.screenHeight;
        });
        Globals& g = G();
        GameServices::current().LOGGER->setLogLevel(Logger::DEBUG);
        GameServices::current().translation =
            std::make_unique<Translation>(Translation::loadConfig(), o.locale, *GameServices::current().LOGGER);
        GameServices::current().gdpr = std::make_unique<GDPRManager>();
        // The consent record is loaded before the ad manager starts, because the manager's init()
        // aborts for an EU user without a decision, and the tests rely on finding it in that
        // aborted state.
        GameServices::current().gdpr->init();
        GameServices::current().adManager = std::make_unique<AdManagerNew>();
        GameServices::current().adManager->init(true);
        host = game->engine().sceneLayer().add<engine::Group>();
        prompt = host->insert(AdPopup::create());
        // Closing has two stages: the prompt leaves and calls this, then the backdrop fades and
        // the inner callback counts. A test that sees closed at 1 therefore knows that both stages
        // ran.
        prompt->setOnCloseCallback([this] { prompt->hideDarkBox([this] { ++closed; }); });
        prompt->showDarkBox(*host);
        prompt->show(true);
    }
    // The C locale belongs to the whole process, so the LC_TIME in force before the test is put
    // back for the tests that follow.
    void TearDown() override { std::setlocale(LC_TIME, timeLocale.c_str()); }
    void tapOn(const engine::DisplayObject* object) {
        const engine::Rect r = object->contentBounds();
        game->tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    engine::DisplayObject* learnMore() const { return prompt->button(0); }
    engine::DisplayObject* agree() const { return prompt->button(1); }
    double now() { return game->engine().loop().now(); }

    // Copied into a string while the fixture is constructed, before make() runs, because a later
    // setlocale() call may overwrite the buffer behind the returned pointer.
    std::string timeLocale = std::setlocale(LC_TIME, nullptr);
    std::unique_ptr<test::HeadlessGame> game;
    engine::Group* host = nullptr;
    AdPopup* prompt = nullptr;
    int closed = 0;
};

TEST_F(ConsentPrompt, comesUpFasterWithTheUnicornWhateverTheDate) {
    make();
    EXPECT_EQ(prompt->characterLook().sheet, "Resource/Images/Buttons/fairytale_unicorn_256.png");
    EXPECT_EQ(prompt->characterLook().sound, "Resource/Sounds/rate.mp3");
    EXPECT_GE(prompt->soundChannel(), 2);
    game->advance(600);  // 100 ms delay + 500 ms slide
    EXPECT_FLOAT_EQ(prompt->y, 0);
    // The slide has ended at 600 ms but the bubble has still to grow, so the prompt counts as
    // animating until 700 ms.
    EXPECT_TRUE(prompt->isAnimating());
    game->advance(100);  // + 100 ms bubble growth
    EXPECT_TRUE(prompt->isUp());

    const engine::ContentArea& area = game->engine().contentArea();
    EXPECT_FLOAT_EQ(prompt->bubbleScale(), 1);
    EXPECT_FLOAT_EQ(prompt->bubble()->x, area.width - 128);  // a full character width left
    EXPECT_FLOAT_EQ(prompt->bubble()->y, area.height - 0.6f * 121);
    const auto* body = dynamic_cast<engine::Text*>(prompt->bubble()->child(1));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->text(), GameServices::current().translation->getString(51));
    EXPECT_EQ(body->style().align, engine::TextAlign::left);
    EXPECT_FLOAT_EQ(body->style().wrapWidth, 0.74f * 371.025f);
}

TEST_F(ConsentPrompt, showWhileComingUpDoesNothing) {
    make();
    // 300 ms lies inside the slide, which runs from 100 to 600 ms. The later 400 ms bring the
    // clock to 700, where the first timeline ends; one restarted at 300 would be up only at 1000.
    game->advance(300);
    prompt->show(true);
    prompt->show(false);
    game->advance(400);
    EXPECT_TRUE(prompt->isUp());  // on its first timeline, neither restarted nor reversed
    EXPECT_FLOAT_EQ(prompt->y, 0);
    EXPECT_FLOAT_EQ(prompt->bubble()->xScale, 1);
    EXPECT_EQ(closed, 0);
}

TEST_F(ConsentPrompt, agreeRecordsConsentStartsTheAdsAndLeaves) {
    make({.locale = "es_ES"});
    ASSERT_TRUE(game->logged("EU user with undefined consent (level -1), aborting init"));
    EXPECT_EQ(GameServices::current().adManager->getConfigForAdType("interstitial"), nlohmann::json::object());
    game->advance(700);
    // A marker value: the count reads 1 after the tap, which shows that the ad manager's start ran
    // again and did not leave the 3 in place.
    GameServices::current().adManager->puzzleCount = 3;

    const double tapped = now();
    tapOn(agree());
    // A tap may itself move the clock, so its cost is measured here and taken off the wait below.
    const double tapTime = now() - tapped;

    // Read back from the file, not from memory, so the test also covers the save.
    const nlohmann::json stored = engine::storage::readJson(game->documents() / "gdpr.json").value();
    EXPECT_EQ(stored["consentLevel"], 1);
    EXPECT_EQ(stored["consentDate"], *G().consent.consentDate);
    EXPECT_EQ(stored["consentBtn0"], "Acepto");
    EXPECT_EQ(stored["consentText"], GameServices::current().translation->getString(51));
    EXPECT_TRUE(GameServices::current().gdpr->have_consent());
    // The ad manager ran again past its consent gate.
    EXPECT_EQ(GameServices::current().adManager->puzzleCount, 1);
    EXPECT_NE(GameServices::current().adManager->getConfigForAdType("interstitial"), nlohmann::json::object());
    EXPECT_FALSE(GameServices::current().adManager->waterfallOf("interstitial").empty());

    tapOn(agree());  // a second tap while it leaves does nothing
    const auto decisions = [](const std::string& line) {
        return line.find("[GDPR] set_consent:") != std::string::npos;
    };
    EXPECT_EQ(std::count_if(game->logLines().begin(), game->logLines().end(), decisions), 1);
    // After two taps the clock stands at tapped + 2 * tapTime, so this wait ends exactly 199 ms
    // after the first tap began. If a tap took 16 ms, the wait would be 167.
    game->advance(199 - 2 * tapTime);
    EXPECT_EQ(prompt->darkBox()->alpha, 0.75f);  // the prompt takes 200 ms to leave
    game->advance(1);
    EXPECT_FLOAT_EQ(prompt->y, 150);
    EXPECT_FALSE(prompt->isBubbleVisible());
    game->advance(250);  // then the backdrop fades out
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(prompt->darkBox(), nullptr);
    EXPECT_EQ(G().record.numberOfLaunches, 0);  // the rate prompt's bookkeeping is not touched
}

TEST_F(ConsentPrompt, learnMoreOpensTheDataPolicyAndStaysUp) {
    make({.locale = "fr_FR"});
    game->advance(700);
    tapOn(learnMore());
    const auto& urls = game->engine().system().openedUrls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].url, "https://example.org/privacy?lang=fr");
    game->advance(1000);
    EXPECT_TRUE(prompt->isUp());
    EXPECT_NE(prompt->darkBox(), nullptr);
    EXPECT_EQ(G().consent.consentLevel, -1);
    // The record file exists even without a decision, but it has no consentDate until the player
    // agrees.
    EXPECT_FALSE(engine::storage::readJson(game->documents() / "gdpr.json").value().contains("consentDate"));
}

TEST_F(ConsentPrompt, aTallScreenGetsTheSamePromptAndNoAlert) {
    make({.screenWidth = 640, .screenHeight = 1136});
    EXPECT_EQ(closed, 0);
    game->advance(700);
    EXPECT_TRUE(prompt->isUp());
    EXPECT_EQ(game->engine().system().alerts().count(), 0u);
    // The bubble is narrowed to stay on the screen, with both buttons reachable.
    EXPECT_LT(prompt->bubbleScale(), 1);
    EXPECT_GE(prompt->bubble()->contentBounds().x, 0);
    tapOn(learnMore());
    EXPECT_EQ(game->engine().system().openedUrls().size(), 1u);
}

TEST_F(ConsentPrompt, theCharacterIsNoButton) {
    make();
    game->advance(700);
    tapOn(prompt->character());
    game->advance(500);
    // Being up half a second after the tap rules out an exit, which would have taken 200 ms.
    EXPECT_TRUE(prompt->isUp());
    EXPECT_EQ(G().consent.consentLevel, -1);
    EXPECT_TRUE(game->engine().system().openedUrls().empty());
}

}  // namespace
