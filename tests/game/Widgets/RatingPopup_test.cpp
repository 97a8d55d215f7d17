/*
 * Plays the rating popup through simulated time and touches in a headless game, then checks
 * positions, sound channels, analytics hits, opened pages and the saved record. RatePrompt builds
 * the game first, then the services, then a host group with the popup in it. A test calls show,
 * advances the clock and taps a button, or uses bringUp when the way up is not its subject. State
 * lives in the globals behind G() and GameServices::current(), so a test changes it after
 * RatePrompt has been built.
 */
#include "Widgets/RatingPopup.hpp"

#include <gtest/gtest.h>

#include "Classes/Translation.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/system/Alerts.hpp"
#include "engine/system/DeviceProfile.hpp"
#include "engine/system/SystemServices.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

// Aggregate with defaults, so a test names just the field it changes. The default 1136 x 640 lies
// landscape and brings the animated character; 640 x 1136 brings the native alert instead.
struct Options {
    const char* when = "2026-05-01T09:30:00";
    int screenWidth = 1136;
    int screenHeight = 640;
};

// A host screen with a rate prompt on it, the analytics client running and English texts.
struct RatePrompt {
    // The profile callback carries its own copy of the options. Start time and screen size go in
    // through the profile, since the engine already exists when the constructor body builds the
    // popup.
    explicit RatePrompt(Options o = {})
        : game([o](engine::DeviceProfile& p) {
              p.startTime = engine::parseLocalTime(o.when);
              p.screenWidth = o.screenWidth;
              p.screenHeight = o.screenHeight;
              // Hits go nowhere: each waits in the client's maps, where the test counts them.
              p.settings["analyticsEndpoint"] = "http://127.0.0.1:9";
          }) {
        Globals& g = G();
        GameServices::current().translation =
            std::make_unique<Translation>(Translation::loadConfig(), "en_US", *GameServices::current().LOGGER);
        GameServices::current().ga = std::make_unique<GameGoogleAnalytics>();
        GoogleAnalyticsInit init;
        init.isLive = false;
        init.testTrackingID = "UA-1-2";
        GameServices::current().ga->init(init);
        g.session.Market = "google";
        g.config.packageName = "org.example.jigsaw";
        host = game.engine().sceneLayer().add<engine::Group>();
        host->name = "host";
        popup = host->insert(RatingPopup::create("levelScene"));
        // The callback captures this, so a RatePrompt has to stay at the address where it was
        // built. A test that sets its own callback replaces this count.
        popup->setOnCloseCallback([this] { ++closed; });
    }
    // The analytics events with category "Rating" sent so far, as their `ev` values.
    std::vector<int> ratingEvents() const {
        // Hit ids run from pid1 to pidN, N being the client's payload counter, so walking the
        // counter visits the hits in the order of their numbers.
        std::vector<int> values;
        const analytics::HitQueue& hits = GameServices::current().ga->hits();
        for (std::uint64_t n = 1; n <= GameServices::current().ga->payloadCounter(); ++n) {
            const std::string id = "pid" + std::to_string(n);
            const nlohmann::json* params = hits.pending(id)   ? &hits.pending(id)->params
                                           : hits.offline(id) ? &hits.offline(id)->params
                                                              : nullptr;
            if (!params || params->value("ec", "") != "Rating") continue;
            EXPECT_EQ(params->value("ea", ""), "Yes");
            const nlohmann::json& ev = (*params)["ev"];
            values.push_back(ev.is_number() ? ev.get<int>() : std::stoi(ev.get<std::string>()));
        }
        return values;
    }
    // The way up takes 1000 ms, so 1100 leaves some margin. A failed ASSERT_TRUE leaves this
    // function alone and not the calling test, which goes on to its next step.
    void bringUp() {
        popup->show(true);
        game.advance(1100);
        ASSERT_TRUE(popup->isUp());
    }
    void tapOn(const engine::DisplayObject* object) {
        const engine::Rect r = object->contentBounds();
        game.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    // The popup counts its buttons from 0 with No first; the native alert counts from 1 with Yes
    // first.
    engine::DisplayObject* no() const { return popup->button(0); }
    engine::DisplayObject* yes() const { return popup->button(1); }
    std::size_t opened() { return game.engine().system().openedUrls().size(); }

    test::HeadlessGame game;
    engine::Group* host = nullptr;
    RatingPopup* popup = nullptr;
    int closed = 0;
};

struct Season {
    const char* when;
    const char* sheet;
};

class CharacterByDate : public testing::TestWithParam<Season> {};

TEST_P(CharacterByDate, followsTheLocalDateWhenThePopupIsMade) {
    RatePrompt prompt({.when = GetParam().when});
    EXPECT_EQ(prompt.popup->characterLook().sheet, std::string("Resource/Images/Buttons/") + GetParam().sheet);
}

// The cat's span runs from 10 October to 3 November with both days included: 23:59 on the last day
// still gives the cat, one minute later the unicorn. In the same way the santa lasts to the end of
// December and is gone at midnight.
INSTANTIATE_TEST_SUITE_P(Dates, CharacterByDate,
                         testing::Values(Season{"2026-11-03T23:59:00", "halloween_cat_256.png"},
                                         Season{"2026-11-04T00:00:00", "fairytale_unicorn_256.png"},
                                         Season{"2026-10-09T12:00:00", "fairytale_unicorn_256.png"},
                                         Season{"2026-10-10T00:01:00", "halloween_cat_256.png"},
                                         Season{"2026-12-01T08:00:00", "winter_santa_256.png"},
                                         Season{"2026-12-31T23:00:00", "winter_santa_256.png"},
                                         Season{"2027-01-01T00:00:00", "fairytale_unicorn_256.png"}));

// characterFor takes month and day and needs no running game: 10, 31 lies in the cat's span, 12,
// 24 in the santa's, and 6, 1 in neither, which gives the unicorn.
TEST(RatingPopup, eachCharacterHasItsFrameSizeAndSound) {
    const auto cat = RatingPopup::characterFor(10, 31);
    EXPECT_EQ(cat.sound, "Resource/Sounds/lion1.mp3");
    EXPECT_FLOAT_EQ(cat.frameWidth, 208);
    const auto santa = RatingPopup::characterFor(12, 24);
    EXPECT_EQ(santa.sound, "Resource/Sounds/santa.mp3");
    EXPECT_FLOAT_EQ(santa.frameWidth, 173);
    const auto unicorn = RatingPopup::characterFor(6, 1);
    EXPECT_EQ(unicorn.sound, "Resource/Sounds/rate.mp3");
    EXPECT_FLOAT_EQ(unicorn.frameHeight, 242);
}

// Times count from show: the slide starts at 100 ms and is over by 800, when the bubble is still
// growing; it reaches full size by 1000.
TEST(RatingPopup, comesUpOnItsTimelineAndIgnoresShowsMeanwhile) {
    RatePrompt p;
    const engine::ContentArea& area = p.game.engine().contentArea();
    engine::Image* character = p.popup->character();
    EXPECT_FLOAT_EQ(p.popup->y, 150);
    EXPECT_GT(character->contentBounds().y, area.height);  // wholly below the bottom edge
    EXPECT_FALSE(p.popup->isBubbleVisible());

    p.popup->show(true);
    EXPECT_GE(p.popup->soundChannel(), 2);
    EXPECT_EQ(p.game.engine().audio().fileOn(p.popup->soundChannel()), "Resource/Sounds/rate.mp3");
    p.game.advance(100);
    EXPECT_FLOAT_EQ(p.popup->y, 150);  // the slide waits 100 ms
    p.popup->show(false);              // ignored: the animation runs
    p.game.advance(700);
    EXPECT_FLOAT_EQ(p.popup->y, 0);
    EXPECT_TRUE(p.popup->isBubbleVisible());
    EXPECT_LT(p.popup->bubble()->xScale, 1);
    p.game.advance(200);
    EXPECT_FLOAT_EQ(p.popup->bubble()->xScale, 1);
    EXPECT_TRUE(p.popup->isUp());
    EXPECT_EQ(p.closed, 0);

    // Shown: the character's foot in the bottom-right corner, at half size.
    const engine::Rect foot = character->contentBounds();
    EXPECT_FLOAT_EQ(foot.xMax(), area.width);
    EXPECT_FLOAT_EQ(foot.y + foot.height, area.height);
    EXPECT_FLOAT_EQ(foot.width, 128);
    // The bubble's place depends on the character's size of 128 x 121, half of its frame. On
    // content of 568 x 320 that gives x = 568 - 115.2 = 452.8 and y = 320 - 54.45 = 265.55.
    EXPECT_FLOAT_EQ(p.popup->bubble()->x, area.width - 0.9f * 128);
    EXPECT_FLOAT_EQ(p.popup->bubble()->y, area.height - 0.45f * 121);
}

TEST(RatingPopup, parkedBelowTheScreenItIsHiddenAndHoldsNoPictures) {
    RatePrompt p;
    engine::Image* character = p.popup->character();
    EXPECT_FALSE(p.popup->isVisible);
    EXPECT_TRUE(character->isAsleep());
    p.popup->show(true);
    EXPECT_TRUE(p.popup->isVisible);
    EXPECT_FALSE(character->isAsleep());
    p.game.advance(1100);
    ASSERT_TRUE(p.popup->isUp());
    p.popup->show(false);
    p.game.advance(1000);
    EXPECT_EQ(p.closed, 1);
    EXPECT_FALSE(p.popup->isVisible);
    EXPECT_TRUE(character->isAsleep());
}

TEST(RatingPopup, yesSendsExactlyOneEventRatesAndOpensTheReviewPage) {
    RatePrompt p;
    p.bringUp();
    const double tapped = p.game.engine().loop().now();
    p.tapOn(p.yes());
    // A tap itself uses up simulated time. Taking it off the 599 ms keeps the count running from
    // the moment before the tap, so the last millisecond falls exactly on 600.
    const double tapTime = p.game.engine().loop().now() - tapped;
    EXPECT_EQ(p.ratingEvents(), std::vector<int>{1});
    EXPECT_TRUE(G().record.rateApp);
    // The count stands at 1 after an answer on the bubble; the native alert leaves it as it was.
    EXPECT_EQ(G().record.numberOfLaunches, 1);
    ASSERT_EQ(p.opened(), 1u);
    EXPECT_EQ(p.game.engine().system().openedUrls()[0].package, "org.example.jigsaw");
    p.game.advance(599 - tapTime);
    EXPECT_EQ(p.closed, 0);
    p.game.advance(1);  // 300 ms shrink + 300 ms slide
    EXPECT_EQ(p.closed, 1);
    EXPECT_FLOAT_EQ(p.popup->y, 150);
    EXPECT_FALSE(p.popup->isBubbleVisible());
    EXPECT_EQ(p.ratingEvents(), std::vector<int>{1});
}

TEST(RatingPopup, noPostponesTheNextQuestionAndSendsValueZero) {
    RatePrompt p;
    // A value other than the expected one, to show that No overwrites it: subtracting 300 from 250
    // would give -50.
    G().record.noRatingSecondsPlayed = 250;
    p.bringUp();
    p.game.advance(2000);
    p.tapOn(p.no());
    EXPECT_EQ(p.ratingEvents(), std::vector<int>{0});
    EXPECT_EQ(G().record.noRatingSecondsPlayed, -300);
    // 1100 ms of bringUp and 2000 ms of waiting put the tap a little after 3.1 s; the stamp keeps
    // whole seconds, so it reads 09:30:03.
    EXPECT_DOUBLE_EQ(G().session.ratingTimeStamp, *engine::parseLocalTime("2026-05-01T09:30:03"));
    EXPECT_FALSE(G().record.rateApp);
    EXPECT_EQ(G().record.numberOfLaunches, 1);
    EXPECT_EQ(p.opened(), 0u);
    p.game.advance(600);
    EXPECT_EQ(p.closed, 1);
}

TEST(RatingPopup, aButtonActsOnlyForATouchThatBeganOnIt) {
    RatePrompt p;
    p.bringUp();
    const engine::Rect yes = p.yes()->contentBounds();
    const engine::Vec2 centre{yes.x + yes.width / 2, yes.y + yes.height / 2};
    // The order matters: rateApp has to be still false after the first drag, because the second
    // one sets it and nothing here clears it.
    p.game.drag({centre.x - 150, centre.y - 60}, centre);  // began on the bubble, ended on Yes
    EXPECT_FALSE(G().record.rateApp);
    p.game.drag(centre, {centre.x - 150, centre.y - 60});  // began on Yes: it holds the touch
    EXPECT_TRUE(G().record.rateApp);
}

TEST(RatingPopup, leavingWithTheBubbleUpFreezesItWithoutAnEvent) {
    RatePrompt p;
    p.popup->show(true);
    // 900 ms lies between the bubble's appearance and its full size at 1000, so a growth that went
    // on after cancel would change the scale.
    p.game.advance(900);  // the bubble is growing
    ASSERT_TRUE(p.popup->isBubbleVisible());
    const float scale = p.popup->bubble()->xScale;
    p.popup->cancel();
    p.game.advance(1000);
    EXPECT_FLOAT_EQ(p.popup->bubble()->xScale, scale);
    EXPECT_EQ(G().record.numberOfLaunches, 1);
    EXPECT_TRUE(p.ratingEvents().empty());
    EXPECT_EQ(p.popup->soundChannel(), 0);
    EXPECT_EQ(p.game.engine().audio().findFreeChannel(2), 2);  // the sound stopped
    EXPECT_EQ(p.closed, 0);
}

TEST(RatingPopup, cancelWhileParkedLeavesTheLaunchCount) {
    RatePrompt p;
    G().record.numberOfLaunches = 4;
    p.popup->cancel();
    EXPECT_EQ(G().record.numberOfLaunches, 4);
}

TEST(RatingPopup, theSoundPlaysOncePerPopup) {
    RatePrompt p;
    p.bringUp();
    p.game.advance(10000);  // the sound has played to its end
    EXPECT_EQ(p.popup->soundChannel(), 0);
    p.tapOn(p.no());
    p.game.advance(600);
    p.popup->show(true);
    EXPECT_EQ(p.popup->soundChannel(), 0);  // freed: coming up again is silent
}

TEST(RatingPopup, theBackdropTakesEveryTouchUntilItHasFaded) {
    RatePrompt p;
    int behind = 0;
    auto* button = p.host->add<engine::Rectangle>(100, 100);
    button->x = 60;
    button->y = 60;
    button->setTapHandler([&](const engine::TouchEvent&) { return ++behind, true; });
    // Replaces the counter of RatePrompt: closed now rises when the backdrop has faded, not when
    // the popup is down.
    p.popup->setOnCloseCallback([&p] { p.popup->hideDarkBox([&p] { ++p.closed; }); });
    p.popup->showDarkBox(*p.host);
    engine::Rectangle* box = p.popup->darkBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(p.host->indexOf(p.popup), p.host->numChildren() - 1);  // the popup above the box
    EXPECT_EQ(p.host->indexOf(box), p.host->numChildren() - 2);
    p.game.advance(250);
    EXPECT_FLOAT_EQ(box->alpha, 0.75f);
    p.game.tap(60, 60);
    EXPECT_EQ(behind, 0);

    p.popup->show(true);
    p.game.advance(1100);
    p.tapOn(p.no());
    p.game.advance(600);  // down: the backdrop starts fading
    EXPECT_EQ(p.closed, 0);
    EXPECT_NE(p.popup->darkBox(), nullptr);
    p.game.advance(250);
    EXPECT_EQ(p.closed, 1);
    EXPECT_EQ(p.popup->darkBox(), nullptr);
    // The same point as before now reaches the button, which also proves that the earlier 0 came
    // from the backdrop and not from a missed tap.
    p.game.tap(60, 60);
    EXPECT_EQ(behind, 1);
}

TEST(RatingPopup, aTallScreenAsksWithANativeAlertAndTheHostGoesOnAtOnce) {
    RatePrompt p({.screenWidth = 640, .screenHeight = 1136});
    engine::system::Alerts& alerts = p.game.engine().system().alerts();
    p.popup->show(true);
    EXPECT_EQ(p.closed, 1);
    ASSERT_EQ(alerts.count(), 1u);
    const auto shown = alerts.showing()[0];
    EXPECT_EQ(shown.title, "Do you like this game?");
    EXPECT_EQ(shown.buttons, (std::vector<std::string>{"Yes", "No"}));
    p.game.advance(1500);
    EXPECT_FLOAT_EQ(p.popup->y, 150);  // the character stays parked
    EXPECT_EQ(p.game.engine().audio().findFreeChannel(2), 2);

    // Button 2 is No. Unlike No on the bubble, it sends no event with value 0.
    EXPECT_TRUE(alerts.pressTopmost(2).pressed);
    p.game.advance(10);
    EXPECT_TRUE(p.ratingEvents().empty());
    EXPECT_FALSE(G().record.rateApp);

    G().record.numberOfLaunches = 3;
    p.popup->show(true);
    EXPECT_TRUE(alerts.pressTopmost(1).pressed);
    p.game.advance(10);
    EXPECT_EQ(p.ratingEvents(), std::vector<int>{1});
    EXPECT_TRUE(G().record.rateApp);
    EXPECT_EQ(G().record.numberOfLaunches, 3);
    EXPECT_EQ(p.opened(), 1u);
}

TEST(RatingPopup, withoutAnalyticsEverythingElseWorks) {
    RatePrompt p;
    // Done after the constructor, which installs the client. ratingEvents reads that client, so it
    // cannot be used in this test.
    GameServices::current().ga.reset();
    p.bringUp();
    p.tapOn(p.yes());
    EXPECT_TRUE(G().record.rateApp);
    p.game.advance(600);
    EXPECT_EQ(p.closed, 1);
}

struct Store {
    const char* market;
    const char* url;  // "" when nothing opens
    const char* package;
};

class ReviewPage : public testing::TestWithParam<Store> {};

TEST_P(ReviewPage, opensTheMarketsPage) {
    // openReviewPage is static and works from the globals and the engine, so a bare game without a
    // popup is enough. The web host for the apple page comes from the profile.
    test::HeadlessGame game(
        [](engine::DeviceProfile& p) { p.settings["appStoreWebHost"] = "https://apps.example.com"; });
    Globals& g = G();
    g.session.Market = GetParam().market;
    g.config.packageName = "org.example.jigsaw";
    g.config.urlAppAmazon = "https://store.example.com/dl?p=";
    g.config.appleID = "1000000001";
    RatingPopup::openReviewPage();
    const auto& urls = game.engine().system().openedUrls();
    if (std::string(GetParam().url).empty() && std::string(GetParam().package).empty()) {
        EXPECT_TRUE(urls.empty());
        return;
    }
    ASSERT_EQ(urls.size(), 1u);
    if (*GetParam().url) {
        EXPECT_EQ(urls[0].url, GetParam().url);
    }
    EXPECT_EQ(urls[0].package, GetParam().package);
}

// The amazon address is the configured prefix with the package name put behind it; the apple one
// puts the configured id after the web host. A market without a page, here samsung, opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Markets, ReviewPage,
    testing::Values(Store{"google", "", "org.example.jigsaw"},
                    Store{"amazon", "https://store.example.com/dl?p=org.example.jigsaw", ""},
                    Store{"apple", "https://apps.example.com/app/id1000000001?action=write-review&mt=8", ""},
                    Store{"samsung", "", ""}));

}  // namespace
