/*
 * Pins down how BuildSettings turns a JSON object into named, typed settings and how overrides
 * change them. Tests parse a short JSON text held in memory, may change it with override, and read
 * it back through calls such as text, flag, list and has. kSample is shared, but each test parses
 * its own copy, so changes do not carry over. Refusals are expected as std::runtime_error, in
 * several tests with a piece of the message. The tests that use JIGSAW_SOURCE_DIR read
 * settings/build.json itself, so an edit to that file can fail them.
 */
#include "engine/system/BuildSettings.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>

namespace {

using engine::system::BuildSettings;
using Kind = BuildSettings::Kind;

// Holds comments, which strict JSON does not allow, and values of each kind the tests ask for. The
// space in "bb " is deliberate: it tells the raw text of a list from its trimmed elements.
const char* kSample = R"(// comments are allowed
{
    "packageName": "org.example.jigsaw",   /* and here */
    "offlineMode": false,
    "appleID": 123456789,
    "ratio": 0.25,
    "debugDevices": ["aa", "bb ", "cc"],
    "token": {"value": "s3cr3t-token", "secret": true},
    "shown": {"value": "plain"},
    "unset": null,
    "blank": ""
})";

TEST(BuildSettings, eachJsonKindIsKeptAsTheTextADriverWouldWrite) {
    const BuildSettings s = BuildSettings::parse(kSample);
    struct Case {
        const char* name;
        const char* text;
        Kind kind;
    };
    // A list's text is its elements joined by commas with nothing trimmed, so "bb " keeps its
    // space here. A setting written as an object takes the text and kind of its "value", which
    // makes token an ordinary text.
    for (const Case& c : {Case{"packageName", "org.example.jigsaw", Kind::text},
                          Case{"offlineMode", "false", Kind::flag}, Case{"appleID", "123456789", Kind::number},
                          Case{"ratio", "0.25", Kind::number}, Case{"debugDevices", "aa,bb ,cc", Kind::list},
                          Case{"token", "s3cr3t-token", Kind::text}, Case{"shown", "plain", Kind::text}}) {
        EXPECT_EQ(s.text(c.name), c.text) << c.name;
        EXPECT_EQ(s.kind(c.name), c.kind) << c.name;
    }
    // list() trims each element, so the same setting gives "bb" here and "bb " in its text form.
    EXPECT_EQ(s.list("debugDevices"), (std::vector<std::string>{"aa", "bb", "cc"}));
    // The fallback is true, so a false answer can only come from the stored value.
    EXPECT_FALSE(s.flag("offlineMode", true));
    EXPECT_TRUE(s.isSecret("token"));
    // The object form alone does not make a setting secret; "shown" has no "secret" mark.
    EXPECT_FALSE(s.isSecret("shown"));
}

TEST(BuildSettings, nullEmptyAndMissingValuesAreAbsentButKnownOnesStayKnown) {
    const BuildSettings s = BuildSettings::parse(kSample);
    // One null, one empty text and one name that is not in the sample: all three must read as
    // absent and give way to the fallback.
    for (const char* name : {"unset", "blank", "nowhere"}) {
        EXPECT_FALSE(s.has(name)) << name;
        EXPECT_EQ(s.get(name), std::nullopt) << name;
        EXPECT_EQ(s.text(name, "fallback"), "fallback") << name;
        EXPECT_TRUE(s.list(name).empty()) << name;
    }
    // contains() asks whether the name is known and has() whether it holds a value, so a null
    // setting is known yet absent.
    EXPECT_TRUE(s.contains("unset"));
    EXPECT_FALSE(s.contains("nowhere"));
}

TEST(BuildSettings, malformedFilesAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Each case pairs a bad text with a fragment of the expected message. An element such as "x,y"
    // is refused because lists are joined by commas in their text form, where it would look like
    // two elements.
    for (const Case& c :
         {Case{"{\"a\": ", "not valid JSON"}, Case{"[1, 2]", "one JSON object"},
          Case{R"({"a": {"secret": true}})", "has no \"value\""},
          Case{R"({"a": {"value": "x", "secret": "yes"}})", "true or false"}, Case{R"({"a": [1, 2]})", "texts only"},
          Case{R"({"a": ["x,y"]})", "holds a comma"}, Case{R"({"a": {"value": {"deep": 1}}})", "must be a text"}}) {
        try {
            BuildSettings::parse(c.text, "test.json");
            // Reached only when parse did not throw. ADD_FAILURE records the failure and lets the
            // loop go on to the remaining cases.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            // The second argument of parse is the name that messages give for the source, so it
            // must show up in each refusal.
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
        }
    }
}

TEST(BuildSettings, anOverrideMustNameAKnownSettingAndSuitItsKind) {
    BuildSettings s = BuildSettings::parse(kSample);
    s.override("offlineMode", "true");
    s.override("appleID", "42");
    s.override("packageName", "org.example.other");
    // An override of a list is one text split at the commas and trimmed: "dd, ee" becomes "dd" and
    // "ee".
    s.override("debugDevices", "dd, ee");
    EXPECT_TRUE(s.flag("offlineMode"));
    EXPECT_EQ(s.text("appleID"), "42");
    EXPECT_EQ(s.text("packageName"), "org.example.other");
    EXPECT_EQ(s.list("debugDevices"), (std::vector<std::string>{"dd", "ee"}));

    struct Refused {
        const char* name;
        const char* value;
        const char* reason;
    };
    // The misspellings are intended. "packageNmae" must not create a new setting, and "12ab" must
    // be refused as a whole although it starts with digits.
    for (const Refused& r : {Refused{"packageNmae", "x", "unknown build setting 'packageNmae'"},
                             Refused{"offlineMode", "ture", "a switch"}, Refused{"appleID", "12ab", "a number"}}) {
        try {
            s.override(r.name, r.value);
            ADD_FAILURE() << "accepted " << r.name << " " << r.value;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(r.reason), std::string::npos) << e.what();
        }
    }
    // A refused override changes nothing: the flag is still true from the first override, and
    // appleID is still 42 rather than 12.
    EXPECT_TRUE(s.flag("offlineMode"));
    EXPECT_EQ(s.text("appleID"), "42");
}

TEST(BuildSettings, twoQuotesOverrideAValueWithNothing) {
    BuildSettings s = BuildSettings::parse(kSample);
    // The value is two quote characters, not an empty string. It clears the setting and is
    // accepted for a number too, although it is not a number itself.
    s.override("appleID", "\"\"");
    s.override("packageName", "\"\"");
    EXPECT_FALSE(s.has("appleID"));
    EXPECT_FALSE(s.has("packageName"));
}

TEST(BuildSettings, aSetOfOverridesIsAllOrNothing) {
    BuildSettings s = BuildSettings::parse(kSample);
    // "7" would be fine alone, but "maybe" is no switch value, so the whole set is refused and
    // appleID must keep 123456789 whichever entry is handled first.
    EXPECT_THROW(s.override({{"appleID", "7"}, {"offlineMode", "maybe"}}), std::runtime_error);
    EXPECT_EQ(s.text("appleID"), "123456789");
}

TEST(BuildSettings, withoutAFileAnyOverrideIsATextSetting) {
    BuildSettings s;
    // With no file there are no known names or kinds to check against, so both names are accepted.
    // The text "true" can still be read as a flag.
    s.override({{"promoUrlBase", "http://127.0.0.1:8080/xp/"}, {"offlineMode", "true"}});
    EXPECT_FALSE(s.fromFile());
    EXPECT_EQ(s.text("promoUrlBase"), "http://127.0.0.1:8080/xp/");
    EXPECT_TRUE(s.flag("offlineMode"));
}

TEST(BuildSettings, secretsAreHiddenInLinesAndDescriptions) {
    // The values are picked to collide. "abc" lies inside "xabcx", so hiding the shorter one first
    // would leave "x<secret>x", and "secret" is part of the marker, so a second pass over replaced
    // text would give "<<secret>>".
    BuildSettings s = BuildSettings::parse(R"({
        "short": {"value": "abc", "secret": true},
        "long": {"value": "xabcx", "secret": true},
        "mark": {"value": "secret", "secret": true},
        "open": "abc-visible"
    })");
    EXPECT_EQ(s.redact("k=xabcx&j=abc&m=secret"), "k=<secret>&j=<secret>&m=<secret>");
    EXPECT_EQ(s.redact("nothing here"), "nothing here");
    const nlohmann::json d = s.describe();
    EXPECT_EQ(d["short"], "<secret>");
    EXPECT_EQ(d["mark"], "<secret>");
    // "open" is not marked secret, but its text contains the value of "short", so that part is
    // hidden in the description as well.
    EXPECT_EQ(d["open"], "<secret>-visible") << "a secret inside another value is hidden there too";
    // An override of a secret keeps it secret.
    s.override("long", "brand-new-key");
    EXPECT_EQ(s.redact("key brand-new-key"), "key <secret>");
}

TEST(BuildSettings, theRepositoryCopyHoldsTheSettingsToolsRelyOn) {
    const BuildSettings s = BuildSettings::load(std::string(JIGSAW_SOURCE_DIR) + "/settings/build.json");
    // Uses has() rather than contains(), so a name left null or empty in the file fails just like
    // a missing one.
    for (const char* name :
         {"packageName", "googleAnalyticsID", "googleAnalyticsTestID", "analyticsEndpoint", "errorReportHost",
          "promoUrlBase", "appleID", "debugDevices", "offlineMode", "enableDLC", "urlAppAmazon", "appStoreWebHost",
          "storeAffiliateToken", "googlePlayWebUrl", "kidozPublisherID", "kidozSecurityToken", "appLovinSdkKey",
          "licensorPackID", "socialPageUrl"})
        EXPECT_TRUE(s.has(name)) << name;
    // Demands a scheme, a lower-case host and an explicit port with nothing after it: a trailing
    // slash, a path or a missing port fails.
    const std::regex endpoint("^https?://[a-z0-9.-]+:[0-9]+$");
    EXPECT_TRUE(std::regex_match(s.text("analyticsEndpoint"), endpoint)) << s.text("analyticsEndpoint");
    EXPECT_TRUE(std::regex_match(s.text("errorReportHost"), endpoint)) << s.text("errorReportHost");
    // An exact count, so adding or removing a debug device in the file means changing this number
    // too.
    EXPECT_EQ(s.list("debugDevices").size(), 10u);
    EXPECT_EQ(s.kind("offlineMode"), Kind::flag);
    EXPECT_FALSE(s.flag("offlineMode", true));
    EXPECT_TRUE(s.flag("enableDLC"));
    EXPECT_TRUE(s.isSecret("kidozSecurityToken"));
    EXPECT_TRUE(s.isSecret("appLovinSdkKey"));
    // Comparing sizes means that a failed check prints two lengths and not the value.
    EXPECT_EQ(s.text("appLovinSdkKey").size(), 86u);
    EXPECT_EQ(s.text("kidozSecurityToken").size(), 32u);
}

// Every host and page of the maker's and the stores' that the repository copy names is marked
// https and is an https:// address; a marked setting takes plain http only for this machine,
// from the file and from an override alike.
TEST(BuildSettings, theMakersHostsMustBeHttpsAndPlainHttpOnlyReachesThisMachine) {
    const BuildSettings shipped = BuildSettings::load(std::string(JIGSAW_SOURCE_DIR) + "/settings/build.json");
    for (const char* name : {"analyticsEndpoint", "errorReportHost", "promoUrlBase", "dlcUrlBase", "socialPageUrl",
                             "amazonAppstoreUrl", "appStoreAppUrl", "appStoreWebHost", "googlePlayWebUrl"}) {
        EXPECT_TRUE(shipped.mustBeHttps(name)) << name;
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        EXPECT_EQ(shipped.text(name).rfind("https://", 0), 0u) << name << ": " << shipped.text(name);
    }
    // Goes through all names in the file, so an address added later under a new name must carry
    // the mark as well.
    for (const std::string& name : shipped.names())
        if (shipped.text(name).rfind("http", 0) == 0) EXPECT_TRUE(shipped.mustBeHttps(name)) << name;

    // The scheme may be in upper case. Plain http passes for localhost, for [::1] and for
    // 127.x.x.x, not just 127.0.0.1.
    for (const char* good :
         {"https://promo.example.com/xp/", "HTTPS://h.test", "https://h.test:8443/a?b#c", "http://127.0.0.1:8703/xp/",
          "http://127.1.2.3/", "http://localhost:9/", "http://[::1]:9/"})
        EXPECT_TRUE(BuildSettings::isHttpsAddress(good)) << good;
    // The loopback name must be the whole host. A longer host that begins with it, or one that has
    // it before an "@", is a different machine. An https address also needs a host and may not
    // contain a space.
    for (const char* bad : {"http://promo.example.com/xp/", "http://127.0.0.1.evil.test/",
                            "http://localhost.evil.test/", "http://127.0.0.1@evil.test/", "ftp://h.test/", "https://",
                            "https:///x", "h.test", "https://h.test/a b", "javascript:alert(1)"})
        EXPECT_FALSE(BuildSettings::isHttpsAddress(bad)) << bad;

    EXPECT_THROW(BuildSettings::parse(R"({"promoUrlBase": {"value": "http://promo.example.com/xp/", "https": true}})"),
                 std::runtime_error);
    // A marked setting must hold a text, so the number 5 is refused; in the next check the mark
    // itself must be true or false.
    EXPECT_THROW(BuildSettings::parse(R"({"promoUrlBase": {"value": 5, "https": true}})"), std::runtime_error);
    EXPECT_THROW(BuildSettings::parse(R"({"promoUrlBase": {"value": "https://h.test/", "https": "yes"}})"),
                 std::runtime_error);
    BuildSettings s = BuildSettings::parse(R"({"promoUrlBase": {"value": "https://h.test/", "https": true},
                                               "open": "http://anything.test/"})");
    EXPECT_THROW(s.override("promoUrlBase", "http://promo.example.com/xp/"), std::runtime_error);
    // The refused override leaves the old address in place.
    EXPECT_EQ(s.text("promoUrlBase"), "https://h.test/");
    s.override("promoUrlBase", "http://127.0.0.1:8703/xp/");
    EXPECT_EQ(s.text("promoUrlBase"), "http://127.0.0.1:8703/xp/");
    // Clearing works on a marked setting too, although nothing is not an https address.
    s.override("promoUrlBase", "\"\"");
    EXPECT_FALSE(s.has("promoUrlBase"));
    // The mark comes from the file and is not worked out from the value, so "open" may hold a
    // plain http address.
    EXPECT_FALSE(s.mustBeHttps("open"));
}

TEST(BuildSettings, aMissingFileIsAnErrorNamingIt) {
    try {
        BuildSettings::load("/nonexistent/build.json");
        // Reached only when load returned without throwing.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/build.json"), std::string::npos);
    }
}

}  // namespace
