// Promotion queries: getValue and its run-long cache, records, flags, the rotation, icon
// experiments, the availability rule per market and the store links per surface.

#include "Promo/Classes/PromoInfo.hpp"

#include <gtest/gtest.h>

#include <map>

#include "Globals.hpp"
#include "Promo/Classes/PromoData.hpp"
#include "game/Promo/PromoTestSupport.hpp"

namespace {

using nlohmann::json;
using promotest::Device;
using promotest::PromoGame;

// ---- getValue, records and flags -----------------------------------------------------------

TEST(PromoValues, FoundValueStaysForTheRunAfterTheDocumentChanges) {
    PromoGame promo;
    PromoInfo::setConfig({{"mainmenu", {{"apps", {1, 2}}}}, {"apps", json::array({{{"id", 1}, {"name", "old"}}})}});
    // This first successful read is what fixes the value; the next document holds [3] under the
    // same path, but [1, 2] keeps being returned.
    EXPECT_EQ(PromoInfo::getValue("mainmenu.apps"), json({1, 2}));
    PromoInfo::setConfig({{"mainmenu", {{"apps", {3}}}}, {"apps", json::array({{{"id", 1}, {"name", "new"}}})}});
    EXPECT_EQ(PromoInfo::getValue("mainmenu.apps", json::array()), json({1, 2}));
    EXPECT_EQ(PromoInfo::getAppInfo(1)->name, "new");  // records are read from the new document
}

TEST(PromoValues, DefaultIsNeverCachedSoALaterDocumentIsFound) {
    PromoGame promo;
    PromoInfo::setConfig(json::object());
    // Two reads of the same absent path with different defaults each get their own default back,
    // so the first one was not stored.
    EXPECT_EQ(PromoInfo::getValue("mainmenu.heading", ""), "");
    EXPECT_EQ(PromoInfo::getValue("mainmenu.heading", "other"), "other");
    PromoInfo::setConfig({{"mainmenu", {{"heading", "Games"}}}});
    EXPECT_EQ(PromoInfo::getValue("mainmenu.heading", ""), "Games");
    // The heading is gone from the document again, but it has been found once and now stays.
    PromoInfo::setConfig(json::object());
    EXPECT_EQ(PromoInfo::getValue("mainmenu.heading", ""), "Games");
}

TEST(PromoValues, FalseAndZeroAreFoundValues) {
    PromoGame promo;
    PromoInfo::setConfig({{"a", {{"flag", false}, {"count", 0}}}});
    // The defaults differ from the stored values on purpose: a reader that tested for truth
    // instead of presence would return true and 5 here.
    EXPECT_EQ(PromoInfo::getValue("a.flag", true), false);
    EXPECT_EQ(PromoInfo::getValue("a.count", 5), 0);
    PromoInfo::setConfig({{"a", {{"flag", true}, {"count", 9}}}});
    // False and zero are kept for the run like other found values, so the new true and 9 stay
    // unseen.
    EXPECT_EQ(PromoInfo::getValue("a.flag", true), false);
    EXPECT_EQ(PromoInfo::getValue("a.count", 5), 0);
}

TEST(PromoValues, PathsThatGoBelowAValueOrAreMalformed) {
    PromoGame promo;
    const json document{{"list", {1, 2}}, {"number", 4}, {"text", "abc"}, {"m", {{"apps", {7}}}}};
    PromoInfo::setConfig(document);
    // Lists are not indexed by number and texts have no members, so a path that goes on below
    // either one finds nothing. The answer is the default, not an error.
    for (const char* path : {"list.0", "list.x", "number.x", "text.length", "m.apps.x", "missing", "m.missing"})
        EXPECT_EQ(PromoInfo::getValue(path, "dflt"), "dflt") << path;
    EXPECT_EQ(PromoInfo::getValue("m..apps."), json({7}));  // empty segments are skipped
    EXPECT_EQ(PromoInfo::getValue(""), document);           // the whole document
}

TEST(PromoValues, TypedReadersTreatWrongTypesAsAbsent) {
    PromoGame promo;
    PromoInfo::setConfig({{"mainmenu", {{"heading", 12}, {"apps", "1,2"}}}, {"flags", {{"on", 1}, {"text", "1"}}}});
    // The heading is present but is a number, and a typed reader then acts as if it were missing.
    // The same holds for the list written as the text "1,2".
    EXPECT_EQ(PromoInfo::getText("mainmenu.heading", "More games"), "More games");
    EXPECT_FALSE(PromoInfo::getList("mainmenu.apps").has_value());
    // The number 1 switches a flag on; the text "1" does not.
    EXPECT_TRUE(PromoInfo::isFlagOn("flags.on"));
    EXPECT_FALSE(PromoInfo::isFlagOn("flags.text"));
    EXPECT_FALSE(PromoInfo::isFlagOn("flags.none"));
}

TEST(PromoValues, AppConfigIsOnOnlyForTheNumberOne) {
    PromoGame promo;
    PromoInfo::setConfig({{"appconfig", {{"gridinterstitial", "1"}, {"moregamesscene", 1}, {"thankyou", true}}}});
    // Three results are possible: true, false and empty. An empty optional does not compare equal
    // to false, so these checks also prove that the section was found.
    EXPECT_EQ(PromoInfo::getAppConfig("gridinterstitial"), false);
    EXPECT_EQ(PromoInfo::getAppConfig("moregamesscene"), true);
    // Even the boolean true is not "on" here, only the number 1.
    EXPECT_EQ(PromoInfo::getAppConfig("thankyou"), false);
    EXPECT_EQ(PromoInfo::getAppConfig("absent"), false);

    // A section that is not an object counts as absent: the result is empty rather than false, and
    // the log says so.
    PromoInfo::setConfig({{"appconfig", 3}});
    EXPECT_FALSE(PromoInfo::getAppConfig("moregamesscene").has_value());
    EXPECT_TRUE(promo.game().logged("'appconfig' section has no entry for value: moregamesscene"));
}

TEST(PromoValues, GlobalConfigEntriesAndTheMissingSection) {
    PromoGame promo;
    PromoInfo::setConfig({{"globalconfig", {{"frequency", 3}}}});
    EXPECT_EQ(PromoInfo::getGlobalConfig("frequency"), json(3));
    EXPECT_FALSE(PromoInfo::getGlobalConfig("urlBase").has_value());
    // A missing entry in an existing section is left silent. The same query is logged further
    // down, where the whole section is missing.
    EXPECT_FALSE(promo.game().logged("has no entry for value: urlBase"));
    PromoInfo::setConfig({{"other", 1}});
    EXPECT_FALSE(PromoInfo::getGlobalConfig("urlBase").has_value());
    EXPECT_TRUE(promo.game().logged("'globalconfig' section has no entry for value: urlBase"));
}

TEST(PromoValues, AppRecordsMatchIdsByNumberAndReadFieldsByType) {
    PromoGame promo;
    PromoInfo::setConfig({{"apps", json::array({
                                       {{"id", 8},
                                        {"name", 5},
                                        {"package", "p.eight"},
                                        {"appleid", "12"},
                                        {"google", 1},
                                        {"experiment", "not an object"},
                                        {"promoicon", ""}},
                                       {{"id", "9"}, {"package", "p.nine"}},
                                   })}});
    // Ids are compared as JSON numbers, so 8.0 finds the record whose id is the integer 8.
    const auto eight = PromoInfo::getAppInfo(8.0);
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->package, "p.eight");
    // Fields of the wrong type do not spoil the record. The name 5 reads as empty text, while the
    // text "12" as appleid and the text experiment leave their optionals empty.
    EXPECT_EQ(eight->name, "");
    EXPECT_FALSE(eight->appleid.has_value());
    EXPECT_FALSE(eight->experiment.has_value());
    // An empty picture name counts as no picture, so callers need only test the optional.
    EXPECT_FALSE(eight->promoicon.has_value());
    EXPECT_FALSE(PromoInfo::getAppInfo(9).has_value());  // a text id never equals a number
    EXPECT_TRUE(promo.game().logged("App ID 9 not found or is empty in promo config file"));
    // The text id can be found, but only by asking with a text.
    EXPECT_TRUE(PromoInfo::getAppInfo("9").has_value());

    // An empty list is reported like a missing section, not as an unknown id.
    PromoInfo::setConfig({{"apps", json::array()}});
    EXPECT_FALSE(PromoInfo::getAppInfo(8).has_value());
    EXPECT_TRUE(promo.game().logged("'apps' section not found or is empty in promo config file"));
}

// A name of any length from the document is cut after 100 characters, never inside one.
TEST(PromoValues, AnAppsNameIsCutAfterAHundredCharacters) {
    PromoGame promo;
    const std::string longAscii(48000, 'H');
    std::string longWide;
    for (int i = 0; i < 150; ++i) longWide += "\xc3\xa9";  // U+00E9, two bytes each
    std::string exactly(100, 'a');
    PromoInfo::setConfig({{"apps", json::array({
                                       {{"id", 1}, {"name", longAscii}},
                                       {{"id", 2}, {"name", longWide}},
                                       {{"id", 3}, {"name", exactly}},
                                       {{"id", 4}, {"name", "Short"}},
                                   })}});
    // The limit counts characters, not bytes: 100 letters of two bytes each keep 200 bytes, where
    // a cut at 100 bytes would leave only 50 letters. A name of exactly 100 characters passes
    // whole, and nothing is appended to a cut one.
    const std::pair<int, std::string> expected[] = {
        {1, std::string(100, 'H')}, {2, longWide.substr(0, 200)}, {3, exactly}, {4, "Short"}};
    for (const auto& [id, name] : expected) {
        const auto app = PromoInfo::getAppInfo(id);
        ASSERT_TRUE(app) << id;
        EXPECT_EQ(app->name, name) << id;
    }
}

TEST(PromoValues, ConfigUrlHasTheFixedQueryForm) {
    PromoGame promo({.store = "amazon", .locale = "pt_BR"});
    G().promo.urlBase = "http://promo.test/xp/";
    // The locale is used twice: "l" carries the language alone and "ll" the whole locale in lower
    // case, so pt_BR gives pt and pt_br.
    EXPECT_EQ(PromoInfo::getConfigURL(),
              "http://promo.test/xp/index.php?m=amazon&p=1&pn=org.example.jigsaw&l=pt&ll=pt_br");
    // The live setting only appends "c=1"; the rest of the query stays as it was.
    G().promo.livePromoConfig = true;
    EXPECT_EQ(PromoInfo::getConfigURL(),
              "http://promo.test/xp/index.php?m=amazon&p=1&pn=org.example.jigsaw&l=pt&ll=pt_br&c=1");
    // The argument chooses what stands between the last two slashes: nothing for plain icons,
    // "experiments" for variants.
    EXPECT_EQ(PromoInfo::getIconsURL(false), "http://promo.test/xp/images/1/icons//");
    EXPECT_EQ(PromoInfo::getIconsURL(true), "http://promo.test/xp/images/1/icons/experiments/");

    // A new game starts with fresh promotion settings: the live flag set above is gone from the
    // next address, and the base has to be set again.
    PromoGame simulator({.environment = "simulator", .locale = "de_AT"});
    G().promo.urlBase = "http://promo.test/xp/";
    // In the simulator "l" is "en" although the locale is de_AT; "ll" still follows the locale.
    EXPECT_EQ(PromoInfo::getConfigURL(),
              "http://promo.test/xp/index.php?m=google&p=1&pn=org.example.jigsaw&l=en&ll=de_at");
}

// ---- rotation ------------------------------------------------------------------------------

TEST(PromoRotation, StepsAdvanceOnlyWithMoreGamesOnAndWrap) {
    struct Case {
        bool moreGames;
        int last;
        int next;
    };
    // Positions count from 1. With three apps, 1 steps to 2, while 3 would step to 4 and wraps to
    // 1. A stored value far out of range, such as -4, also lands on 1. With the more-games scene
    // off, the position is 1 whatever was stored.
    for (const Case c : {Case{true, 3, 1}, Case{true, 0, 1}, Case{true, 1, 2}, Case{false, 2, 1}, Case{false, 0, 1},
                         Case{true, -4, 1}}) {
        PromoGame promo;
        PromoInfo::setConfig({{"mainmenu", {{"apps", {11, 12, 13}}}}});
        G().promo.showMoreGamesScene = c.moreGames;
        G().promo.promoLastGame = c.last;
        EXPECT_TRUE(PromoInfo::selectNextPromoGame());
        EXPECT_EQ(G().promo.promoLastGame, c.next) << c.moreGames << " " << c.last;
        // The ids are 11 to 13, so position 2 must name app 12. This ties the stored position to
        // the list entry it stands for.
        EXPECT_EQ(PromoInfo::getCurrentPromoGameId(), json(10 + c.next));
        // The step is written to disk at once, so the file must already hold the new position.
        const json saved = json::parse(PromoGame::read(promo.documents() / PromoData::kFileName));
        EXPECT_EQ(saved["promoLastGame"], c.next);
    }
}

TEST(PromoRotation, MissingOrEmptyListFailsWithoutSaving) {
    // No section, an empty list and a text in place of a list are treated the same way.
    for (const json& document :
         {json::object(), json{{"mainmenu", {{"apps", json::array()}}}}, json{{"mainmenu", {{"apps", "8"}}}}}) {
        PromoGame promo;
        PromoInfo::setConfig(document);
        G().promo.showMoreGamesScene = true;
        G().promo.promoLastGame = 2;
        EXPECT_FALSE(PromoInfo::selectNextPromoGame());
        // The position in memory has moved from 2 to 3 even though the call failed; only the
        // saving is skipped. Callers must go by the returned value, not by a change of the
        // position.
        EXPECT_EQ(G().promo.promoLastGame, 3);
        EXPECT_FALSE(std::filesystem::exists(promo.documents() / PromoData::kFileName));
        EXPECT_TRUE(promo.game().logged("'mainmenu' section not found or is empty in promo config file"));
        EXPECT_FALSE(PromoInfo::getCurrentPromoGameId().has_value());
    }
}

TEST(PromoRotation, FeaturedAppOfEitherList) {
    PromoGame promo;
    PromoInfo::setConfig({{"mainmenu", {{"apps", {5, 6}}}}, {"gridinterstitial", {{"apps", {7, 8, 9}}}}});
    // Zero stands before the first position and names no app.
    G().promo.promoLastGame = 0;
    EXPECT_FALSE(PromoInfo::getCurrentPromoGameId().has_value());
    // One position serves both lists: 3 is past the end of the two main menu apps, but is the
    // third entry, app 9, of the interstitial list that the argument selects.
    G().promo.promoLastGame = 3;
    EXPECT_FALSE(PromoInfo::getCurrentPromoGameId().has_value());
    EXPECT_EQ(PromoInfo::getCurrentPromoGameId(true), json(9));
    G().promo.promoLastGame = 2;
    EXPECT_EQ(PromoInfo::getCurrentPromoGameId(), json(6));
}

// ---- icon experiments ----------------------------------------------------------------------

json experimentDocument(const json& experiment) {
    // The app's own icon "four.png" takes part in the draw beside the numbered variants, so an
    // experiment with two variants has three candidates.
    return {
        {"apps", json::array({{{"id", 4}, {"package", "p.four"}, {"icon", "four.png"}, {"experiment", experiment}}})}};
}

TEST(PromoExperiments, EachCandidateIsDrawnAboutEquallyOften) {
    PromoGame promo;
    PromoInfo::setConfig(experimentDocument({{"name", "x"}, {"icon1", "four_1.png"}, {"icon2", "four_2.png"}}));
    std::map<std::string, int> drawn;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        // The choice made for a package is kept in the record. Without this reset each later round
        // would continue the first choice, and one file would be counted 3000 times.
        G().record.abExperiments = json::object();
        ASSERT_TRUE(PromoInfo::getExperimentData(4));
        ++drawn[G().record.abExperiments["p.four"]["filename"].get<std::string>()];
    }
    ASSERT_EQ(drawn.size(), 3u);
    // Each candidate is expected 1000 times. The standard deviation is about 26 (the root of 3000
    // x 1/3 x 2/3), so a tolerance of 150 is more than five deviations, and an even draw
    // practically never fails.
    for (const auto& [file, count] : drawn) EXPECT_NEAR(count, draws / 3, 150) << file;
}

TEST(PromoExperiments, ChoiceStaysWhileTheNameStaysAndIsRedrawnOnRename) {
    PromoGame promo;
    PromoInfo::setConfig(experimentDocument({{"name", "x"}, {"icon1", "four_1.png"}}));
    // "kept.png" is not among the candidates of the document, so finding it later proves that the
    // stored choice was left alone and not drawn again.
    G().record.abExperiments = {{"p.four", {{"experimentName", "x"}, {"filename", "kept.png"}}}};
    // The call returns the experiment object of the document. The chosen file goes into the record
    // under the app's package name, which is where the tests read it.
    EXPECT_EQ(PromoInfo::getExperimentData(4), json({{"name", "x"}, {"icon1", "four_1.png"}}));
    EXPECT_EQ(G().record.abExperiments["p.four"]["filename"], "kept.png");
    EXPECT_TRUE(promo.game().logged("A/B test: Continuing experiment: 'x'"));

    PromoInfo::setConfig(experimentDocument({{"name", "y"}, {"icon1", "four_1.png"}}));
    ASSERT_TRUE(PromoInfo::getExperimentData(4));
    EXPECT_EQ(G().record.abExperiments["p.four"]["experimentName"], "y");
    // The new draw can only give "four.png" or "four_1.png", so this check does not depend on
    // chance.
    EXPECT_NE(G().record.abExperiments["p.four"]["filename"], "kept.png");
    EXPECT_TRUE(promo.game().logged("A/B test: New experiment: y"));
}

TEST(PromoExperiments, VariantsEndAtTheFirstMissingNumber) {
    PromoGame promo;
    // There is no "icon1", so the search for variants ends before "icon2" and the app's own icon
    // is the only candidate.
    PromoInfo::setConfig(experimentDocument({{"name", "x"}, {"icon2", "four_2.png"}}));
    // A single draw could hit "four.png" by luck. If "icon2" took part, twenty rounds in a row
    // would pass with a chance of about one in a million.
    for (int i = 0; i < 20; ++i) {
        G().record.abExperiments = json::object();
        ASSERT_TRUE(PromoInfo::getExperimentData(4));
        EXPECT_EQ(G().record.abExperiments["p.four"]["filename"], "four.png");
    }
}

TEST(PromoExperiments, NoRecordOrNoExperimentGivesNothing) {
    PromoGame promo;
    PromoInfo::setConfig({{"apps", json::array({{{"id", 1}, {"package", "p"}, {"icon", "i.png"}}})}});
    EXPECT_FALSE(PromoInfo::getExperimentData(1).has_value());
    EXPECT_FALSE(PromoInfo::getExperimentData(2).has_value());
    // A query that finds no experiment must not leave an entry behind, neither for app 1, which
    // has no experiment, nor for app 2, which has no record.
    EXPECT_EQ(G().record.abExperiments, json::object());
}

// ---- availability --------------------------------------------------------------------------

TEST(PromoAvailability, MarketAndInstalledTestsPerMarket) {
    using A = PromoInfo::Availability;
    // This is the package of the running game itself. It is hidden on google, amazon and apple,
    // and ownListed shows that being listed for those markets does not change that. On samsung it
    // is shown.
    const json own{{"id", 1}, {"package", "org.example.jigsaw"}};
    const json ownListed{{"id", 1},     {"package", "org.example.jigsaw"}, {"google", 1}, {"amazon", 1}, {"apple", 1},
                         {"appleid", 3}};
    // No market entries at all: an absent entry does not hide an app, only an explicit 0 does.
    const json plain{{"id", 2}, {"package", "org.test.plain"}};
    // The 0 counts for its own market only, so the same record is hidden on google and shown on
    // amazon.
    const json offGoogle{{"id", 3},     {"package", "org.test.g"}, {"google", 0}, {"amazon", 1}, {"apple", 1},
                         {"appleid", 3}};
    const json offAmazon{{"id", 4}, {"package", "org.test.a"}, {"google", 1}, {"amazon", 0}};
    const json noAppleId{{"id", 5}, {"package", "org.test.i"}, {"google", 1}, {"apple", 1}, {"appleid", 0}};
    // Unlike the record above it has neither a "google" nor an "apple" entry, and then an appleid
    // of 0 does not hide it.
    const json noGoogleNoAppleId{{"id", 6}, {"package", "org.test.n"}, {"appleid", 0}};
    const json installed{{"id", 7}, {"package", "org.test.installed"}, {"google", 1}, {"amazon", 1}};
    struct Case {
        std::string market;
        json record;
        A expected;
        // Last in the struct and with a default, so that only the simulator case has to name an
        // environment.
        std::string environment = "device";
    };
    const Case cases[] = {
        {"google", own, A::hiddenByMarket},
        {"amazon", own, A::hiddenByMarket},
        {"apple", own, A::hiddenByMarket},
        {"samsung", own, A::shown},
        {"google", ownListed, A::hiddenByMarket},
        {"samsung", ownListed, A::shown},
        {"google", plain, A::shown},
        {"google", offGoogle, A::hiddenByMarket},
        {"amazon", offGoogle, A::shown},
        {"amazon", offAmazon, A::hiddenByMarket},
        {"apple", noAppleId, A::hiddenByMarket},
        {"apple", noGoogleNoAppleId, A::shown},
        {"google", installed, A::hiddenInstalled},
        {"amazon", installed, A::hiddenInstalled},
        {"apple", installed, A::shown},
        {"samsung", installed, A::shown},
        {"google", installed, A::shown, "simulator"},
    };
    // The test for installed apps applies on google and amazon devices. On apple, on samsung and
    // in the simulator the installed app is still shown.
    for (const Case& c : cases) {
        // Market, environment and installed packages are given when the game is built, so each
        // case needs a game of its own.
        PromoGame promo({.store = c.market, .environment = c.environment, .installedApps = {"org.test.installed"}});
        PromoInfo::setConfig({{"apps", json::array({c.record})}});
        const auto app = PromoInfo::getAppInfo(c.record["id"]);
        ASSERT_TRUE(app);
        EXPECT_EQ(PromoInfo::appAvailability(*app), c.expected) << c.market << " " << c.record.dump();
    }
    // The games of the loop are gone by now, so the log is checked on one more game with a single,
    // known query.
    PromoGame promo({.store = "google", .installedApps = {"org.test.installed"}});
    PromoInfo::setConfig({{"apps", json::array({installed})}});
    (void)PromoInfo::appAvailability(*PromoInfo::getAppInfo(7));
    EXPECT_TRUE(promo.game().logged("App with package name  org.test.installed installed, not showing"));
}

// ---- store links ---------------------------------------------------------------------------

TEST(PromoStoreLinks, GoogleLinksCarryTheSurfacesCampaignTag) {
    using S = PromoInfo::Surface;
    PromoGame promo({.store = "google"});
    // An empty override counts as none; otherwise it would replace the links expected below.
    PromoInfo::setConfig({{"apps", json::array({{{"id", 1}, {"package", "org.test.a"}, {"override", ""}}})}});
    const auto app = *PromoInfo::getAppInfo(1);
    const std::string base = "market://details?id=org.test.a";
    // The campaign tag is one query value, so its own "=" and "&" are escaped as %3D and %26;
    // unescaped, the store address would take them for further parameters. The promo corner
    // carries no tag, and the inline surfaces leave out the medium.
    const std::pair<S, std::string> cases[] = {
        {S::promoCorner, base},
        {S::moreGames,
         base + "&referrer=utm_source%3DZembrik%26utm_medium%3DMoreGames%26utm_campaign%3Dorg.example.jigsaw"},
        {S::moreGamesInterstitial, base +
                                       "&referrer=utm_source%3DZembrikInterstitial%26utm_medium%3DMoreGamesInterstitial"
                                       "%26utm_campaign%3Dorg.example.jigsaw"},
        {S::inlineLevel, base + "&referrer=utm_source%3DZembrikInline%26utm_campaign%3Dorg.example.jigsaw"},
        {S::inlinePack, base + "&referrer=utm_source%3DZembrikMenuScene%26utm_campaign%3Dorg.example.jigsaw"},
    };
    for (const auto& [surface, link] : cases) EXPECT_EQ(PromoInfo::storeLink(app, surface), link);
}

TEST(PromoStoreLinks, OtherMarketsAndTheDocumentsPrefixes) {
    using S = PromoInfo::Surface;
    // The record is available on every market tested here, so differences between the links come
    // only from market, surface and prefixes.
    const json record{{"id", 1}, {"package", "org.test.a"}, {"appleid", 777}, {"google", 1}, {"apple", 1}};
    struct Case {
        std::string market;
        json moregames;
        S surface;
        std::optional<std::string> link;
    };
    // Links are built from prefix, identifier and, for apple, suffix: the apple id 777 is set
    // between the document's two parts, and the other markets append the package. Without a prefix
    // in the document a default stands in, also when the prefix is no text, like the number 5.
    // Samsung has the google form for the corner and the more-games scene, but no link for inline
    // tiles.
    const Case cases[] = {
        {"apple", json::object(), S::moreGames, "https://apps.example.com/app/id777?mt=8&ct=xp&at=0000000000"},
        {"apple",
         {{"appleprefix", "https://a.test/id"}, {"applesuffix", "?s"}},
         S::inlineLevel,
         "https://a.test/id777?s"},
        {"amazon", json::object(), S::inlinePack, "https://store.example.com/gp/mas/dl/android?p=org.test.a"},
        {"amazon", {{"amazonprefix", "amzn://apps/android?p="}}, S::promoCorner, "amzn://apps/android?p=org.test.a"},
        {"samsung", json::object(), S::promoCorner, "market://details?id=org.test.a"},
        {"samsung", {{"googleprefix", "MARKET:details?id="}}, S::moreGames, "MARKET:details?id=org.test.a"},
        {"samsung", json::object(), S::inlineLevel, std::nullopt},
        {"google", {{"googleprefix", 5}}, S::promoCorner, "market://details?id=org.test.a"},
    };
    for (const Case& c : cases) {
        PromoGame promo({.store = c.market});
        PromoInfo::setConfig({{"apps", json::array({record})}, {"moregames", c.moregames}});
        EXPECT_EQ(PromoInfo::storeLink(*PromoInfo::getAppInfo(1), c.surface), c.link) << c.market << c.moregames.dump();
    }
}

// Only web pages and the markets' store addresses open; any other link of the document (an
// override, or prefixes that make one) is no link, with an ERROR.
TEST(PromoStoreLinks, OnlyWebPagesAndStoreSchemesAreLinks) {
    using S = PromoInfo::Surface;
    // Schemes are compared without regard to case. The store schemes need no slashes after the
    // colon, while web addresses do, as the list below shows.
    for (const char* good : {"https://o.test/x", "http://o.test/x", "HTTPS://o.test/", "market://details?id=a",
                             "amzn://apps/android?p=a", "Market:details?id=a"})
        EXPECT_TRUE(PromoInfo::isOpenableLink(good)) << good;
    // Besides other schemes, the list holds near misses: a web scheme without slashes, one without
    // a host, an address with a blank or a line break, and a tab inside the scheme. An address
    // without a scheme and the empty text are refused too.
    const char* bad[] = {"file:///etc/passwd",
                         "javascript:alert(1)",
                         "JavaScript:alert(1)",
                         "data:text/html,<b>x</b>",
                         "intent://x#Intent;end",
                         "tel:123",
                         "sms:1",
                         "mailto:a@b.c",
                         "about:blank",
                         "ftp://o.test/",
                         "itms-services://?action=download",
                         "/etc/passwd",
                         "o.test/x",
                         "https:o.test",
                         "https://",
                         "https://o.test/a b",
                         "https://o.test/\nx",
                         "http\t://o.test",
                         ""};
    for (const char* link : bad) EXPECT_FALSE(PromoInfo::isOpenableLink(link)) << link;
    PromoGame promo({.store = "google"});
    // App 1 brings its refused link as an override. App 2 has no override, so its link is built
    // from the document's prefix. Both routes must pass the same test.
    PromoInfo::setConfig({{"apps", json::array({{{"id", 1}, {"package", "p"}, {"override", "file:///etc/passwd"}},
                                                {{"id", 2}, {"package", "q"}}})},
                          {"moregames", {{"googleprefix", "javascript:alert(1)//"}}}});
    for (S surface : {S::promoCorner, S::moreGames, S::inlineLevel, S::inlinePack}) {
        EXPECT_FALSE(PromoInfo::storeLink(*PromoInfo::getAppInfo(1), surface).has_value());
        EXPECT_FALSE(PromoInfo::storeLink(*PromoInfo::getAppInfo(2), surface).has_value());
    }
    EXPECT_TRUE(promo.game().logged("Refused link \"file:///etc/passwd\" of app"));
    // The message shows the finished link, prefix plus package "q", so the test is applied after
    // the parts are joined.
    EXPECT_TRUE(promo.game().logged("Refused link \"javascript:alert(1)//q"));
}

TEST(PromoStoreLinks, OverrideWinsEverywhereAndRescuesAppleTilesWithoutAnId) {
    using S = PromoInfo::Surface;
    for (const char* market : {"google", "apple", "amazon", "samsung"}) {
        PromoGame promo({.store = market});
        // The record has no appleid and no market entries, so on apple the override is the only
        // thing that can give it a link.
        PromoInfo::setConfig(
            {{"apps", json::array({{{"id", 1}, {"package", "p"}, {"override", "https://o.test/x"}}})}});
        for (S surface : {S::promoCorner, S::moreGames, S::inlineLevel, S::inlinePack})
            EXPECT_EQ(PromoInfo::storeLink(*PromoInfo::getAppInfo(1), surface), "https://o.test/x") << market;
    }
    PromoGame apple({.store = "apple"});
    // Three ways to lack an apple link: an id of 0, a market entry of 0 and no id at all.
    PromoInfo::setConfig({{"apps", json::array({{{"id", 1}, {"package", "p"}, {"appleid", 0}, {"apple", 1}},
                                                {{"id", 2}, {"package", "q"}, {"appleid", 9}, {"apple", 0}},
                                                {{"id", 3}, {"package", "r"}}})}});
    EXPECT_FALSE(PromoInfo::storeLink(*PromoInfo::getAppInfo(1), S::inlineLevel).has_value());
    EXPECT_FALSE(PromoInfo::storeLink(*PromoInfo::getAppInfo(2), S::inlinePack).has_value());
    // An "apple" entry of 0 closes the inline surface above, but the more-games scene still gets
    // its link from appleid 9.
    EXPECT_TRUE(PromoInfo::storeLink(*PromoInfo::getAppInfo(2), S::moreGames).has_value());
    EXPECT_FALSE(PromoInfo::storeLink(*PromoInfo::getAppInfo(3), S::moreGames).has_value());  // no appleid at all
}

}  // namespace
