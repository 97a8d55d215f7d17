/*
 * Runs the consent manager inside a headless game and checks what it leaves in the globals, in
 * gdpr.json under the game's documents folder and in the log. A test builds a Consent, may put a
 * file or global values in place, then calls init to load or create the record, or set_consent to
 * change it. A restart is imitated by clearing the globals and running init on a second manager
 * over the same folder. Globals, services and the time locale outlive a single manager, so tests
 * set the values they depend on.
 */
#include "Classes/GDPRManager.hpp"

#include <clocale>
#include <ctime>
#include <fstream>

#include <gtest/gtest.h>

#include "Classes/Translation.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/storage/Files.hpp"
#include "engine/system/DeviceProfile.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

// A headless game in `locale`, with translation loaded for it and DEBUG lines captured.
struct Consent {
    explicit Consent(const std::string& locale = "en_US", const char* when = "2026-03-14T15:09:26")
        : game([locale, when](engine::DeviceProfile& p) {
              p.locale = locale;
              p.startTime = engine::parseLocalTime(when);
          }) {
        // The logger's default level drops debug lines, so it is raised before any test looks for
        // one.
        GameServices::current().LOGGER->setLogLevel(Logger::DEBUG);
        // Needs the services' logger, so it runs in the body, after the game member has been
        // constructed.
        GameServices::current().translation =
            std::make_unique<Translation>(Translation::loadConfig(), locale, *GameServices::current().LOGGER);
    }
    std::filesystem::path file() const { return game.documents() / "gdpr.json"; }
    // When readJson gives no value the result is a JSON null, so a comparison with an expected
    // object fails instead of an empty optional being read.
    nlohmann::json stored() const { return engine::storage::readJson(file()).value_or(nlohmann::json()); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following init reads it.
    void write(const std::string& text) const { std::ofstream(file()) << text; }

    // Declared before the manager, so the game is built first and destroyed last.
    test::HeadlessGame game;
    GDPRManager gdpr;
};

// The process's time locale is global: put it back after every test that records a decision.
struct TimeLocale : testing::Test {
    // A null locale argument only queries. The name is copied into a string because a later
    // setlocale call may overwrite the buffer it returns.
    std::string before = std::setlocale(LC_TIME, nullptr);
    void TearDown() override { std::setlocale(LC_TIME, before.c_str()); }
};

TEST(GDPRManager, firstStartWritesTheDefaults) {
    Consent c;
    c.gdpr.init();
    // The comparison is exact: a consentDate key, even a null one, would fail it while nothing has
    // been decided.
    EXPECT_EQ(c.stored(),
              (nlohmann::json{{"consentLevel", -1}, {"consentText", ""}, {"consentBtn0", ""}, {"consentBtn1", ""}}));
    EXPECT_EQ(G().consent.consentLevel, -1);
    EXPECT_FALSE(G().consent.consentDate.has_value());
}

TEST(GDPRManager, storedValuesReplaceTheDefaultsKeyByKey) {
    Consent c;
    G().consent.consentText = "left over";
    c.write(R"({"consentLevel": 1, "consentDate": "then", "consentBtn0": "Yes", "consentBtn1": 7})");
    c.gdpr.init();
    EXPECT_EQ(G().consent.consentLevel, 1);
    EXPECT_EQ(G().consent.consentDate, "then");
    EXPECT_EQ(G().consent.consentText, "");  // absent: the default, not what the globals held before
    EXPECT_EQ(G().consent.consentBtn0, "Yes");
    EXPECT_EQ(G().consent.consentBtn1, "");  // wrong type counts as absent
}

TEST(GDPRManager, anUndecodableFileKeepsTheDefaultsAndIsLeftAsFound) {
    // The first text is not JSON at all; the other two parse but are not objects, and count as
    // undecodable just the same.
    for (const char* text : {"{not json", "[1, 2]", "\"text\""}) {
        Consent c;
        c.write(text);
        // A value other than the default shows that init really puts -1 back.
        G().consent.consentLevel = 2;
        c.gdpr.init();
        EXPECT_EQ(G().consent.consentLevel, -1) << text;
        EXPECT_EQ(engine::storage::readFile(c.file()), std::string(text));
    }
}

TEST(GDPRManager, aDecidedLevelSurvivesARestart) {
    Consent c;
    c.write(R"({"consentLevel": 2})");
    c.gdpr.init();
    // Clears the memory copy, so the 2 found below can only come from the file.
    resetGlobals();
    GDPRManager again;
    again.init();
    EXPECT_EQ(G().consent.consentLevel, 2);
}

TEST(GDPRManager, aRecordThatCannotBeWrittenStillHoldsInMemory) {
    Consent c;
    // Both the write in init and the one in set_consent now fail, and neither may throw or lose
    // the level in memory.
    std::filesystem::remove_all(c.game.documents());  // nowhere to write
    c.gdpr.init();
    EXPECT_EQ(G().consent.consentLevel, -1);
    c.gdpr.set_consent(2);
    EXPECT_EQ(G().consent.consentLevel, 2);
    EXPECT_FALSE(std::filesystem::exists(c.file()));
}

struct Region {
    const char* locale;
    const char* region;
    bool european;
};

class RegionOfLocale : public testing::TestWithParam<Region> {};

// The region is what follows the first three characters, in upper case: "sv_se" gives "SE" and
// "zh_Hant_TW" gives "HANT_TW". Strings of three characters or fewer give an empty region, which
// is not European.
TEST_P(RegionOfLocale, readsTheRegionFromTheFourthCharacterOn) {
    const Region& r = GetParam();
    Consent c(r.locale);
    EXPECT_EQ(GDPRManager::regionOf(r.locale), r.region);
    EXPECT_EQ(c.gdpr.is_eu(), r.european);
    // With an empty region the expected line keeps both spaces around it: "is_eu:  false".
    EXPECT_TRUE(c.game.logged(std::string("[GDPR] is_eu: ") + r.region + (r.european ? " true" : " false")));
}

// The expected answers do not follow EU membership: NO and GB count as European, CH does not.
INSTANTIATE_TEST_SUITE_P(Locales, RegionOfLocale,
                         testing::Values(Region{"de_AT", "AT", true}, Region{"en_US", "US", false},
                                         Region{"en", "", false}, Region{"sv_se", "SE", true},
                                         Region{"nb_NO", "NO", true}, Region{"de_CH", "CH", false},
                                         Region{"el_GR", "GR", true}, Region{"en_GB", "GB", true},
                                         Region{"de_", "", false}, Region{"zh_Hant_TW", "HANT_TW", false},
                                         Region{"", "", false}));

TEST(GDPRManager, haveConsentAnswersByLevelAndAlwaysYesOffline) {
    Consent c;
    for (int level : {-1, 0, 1, 2}) {
        G().consent.consentLevel = level;
        // Reset in each round, because the previous one left offline mode on.
        G().config.offlineMode = false;
        EXPECT_EQ(c.gdpr.have_consent(), level > 0) << level;
        G().config.offlineMode = true;
        EXPECT_TRUE(c.gdpr.have_consent()) << level;
    }
    EXPECT_TRUE(c.game.logged("[GDPR] have_consent: false"));
    EXPECT_TRUE(c.game.logged("[GDPR] have_consent: true"));
}

// The "%c" form of a local time under the process's current time locale.
std::string formatted(const char* when) {
    // The parsed time is dereferenced unchecked, so callers must pass a valid time text.
    const auto seconds = static_cast<std::time_t>(*engine::parseLocalTime(when));
    std::tm parts{};
    localtime_r(&seconds, &parts);
    char text[256];
    // The count strftime returns, which excludes the terminator, sizes the string. It is 0 when
    // the text does not fit, giving an empty result.
    return std::string(text, std::strftime(text, sizeof text, "%c", &parts));
}

TEST_F(TimeLocale, setConsentInSpanishStoresTheSpanishTextsAndTheDate) {
    Consent c("es_ES", "2026-03-14T15:09:26");
    c.gdpr.init();
    // Moves the clock 2000 ms on from 15:09:26, so the date recorded must be 15:09:28, the time of
    // the decision and not of the start.
    c.game.advance(2000);
    c.gdpr.set_consent(1);

    // Must come after set_consent, which may switch the time locale that "%c" depends on.
    const std::string date = formatted("2026-03-14T15:09:28");  // in the locale now in force
    const nlohmann::json stored = c.stored();
    EXPECT_EQ(stored["consentLevel"], 1);
    EXPECT_EQ(stored["consentDate"], date);
    EXPECT_EQ(stored["consentText"], GameServices::current().translation->getString(51, "es"));
    EXPECT_EQ(stored["consentBtn0"], "Acepto");
    EXPECT_EQ(stored["consentBtn1"], "Saber más");
    // Guards against a lookup that falls back to English, which the comparison with getString
    // above would not notice.
    EXPECT_NE(stored["consentText"], GameServices::current().translation->getString(51, "en"));
    const std::string body = GameServices::current().translation->getString(51, "es");
    EXPECT_TRUE(c.game.logged("[GDPR] get_consent_txt: " + body + " Acepto Saber más"));
    EXPECT_TRUE(c.game.logged("[GDPR] set_consent: " + date + " 1"));

    // A later change of language leaves the snapshot alone.
    GameServices::current().translation =
        std::make_unique<Translation>(Translation::loadConfig(), "en_US", *GameServices::current().LOGGER);
    resetGlobals();
    GDPRManager again;
    again.init();
    EXPECT_EQ(G().consent.consentBtn0, "Acepto");
    EXPECT_EQ(G().consent.consentDate, date);
}

TEST_F(TimeLocale, theSwedishTimeLocaleStaysInForceWhenTheSystemHasIt) {
    Consent c;
    // A known starting point: if no Swedish locale is installed, "C" must still be in force
    // afterwards.
    std::setlocale(LC_TIME, "C");
    c.gdpr.set_consent(2);
    // Read before the probes below, since a probe that succeeds changes the locale itself.
    const std::string now = std::setlocale(LC_TIME, nullptr);
    const bool swedish = std::setlocale(LC_TIME, "sv") || std::setlocale(LC_TIME, "sv_SE.UTF-8") ||
                         std::setlocale(LC_TIME, "sv_SE.utf8") || std::setlocale(LC_TIME, "sv_SE");
    if (swedish)
        EXPECT_EQ(now.rfind("sv", 0), 0u) << now;
    else
        EXPECT_EQ(now, "C");  // without it the locale stays as it was
}

TEST_F(TimeLocale, levelTwoAlsoTakesTheTextSnapshot) {
    Consent c;
    c.gdpr.init();
    c.gdpr.set_consent(2);
    EXPECT_EQ(G().consent.consentLevel, 2);
    EXPECT_EQ(G().consent.consentBtn0, "I agree");
    EXPECT_EQ(c.stored()["consentBtn1"], "Learn more");
}

TEST_F(TimeLocale, withoutTranslationTheTextsAreEmpty) {
    Consent c;
    // Without a translation service the decision must still be recorded, only with empty texts.
    GameServices::current().translation.reset();
    c.gdpr.set_consent(1);
    EXPECT_EQ(c.stored()["consentText"], "");
    EXPECT_EQ(c.stored()["consentLevel"], 1);
}

}  // namespace
