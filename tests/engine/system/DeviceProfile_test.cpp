/*
 * Checks how DeviceProfile::assign turns a property name and a text into a typed field, and how
 * parseLocalTime reads a local date and time. assign reports through its result: an empty string
 * means accepted, any other text is the reason for the refusal. The first test fills one profile
 * and reads the fields back, while the second takes a fresh profile for each bad value and
 * compares it with the defaults.
 */
#include "engine/system/DeviceProfile.hpp"

#include <gtest/gtest.h>

#include <ctime>

namespace {

using engine::DeviceProfile;

TEST(DeviceProfile, assignsEachPropertyFromItsTextForm) {
    DeviceProfile p;
    const std::pair<const char*, const char*> lines[] = {
        {"locale", "pt_BR"},
        {"store", "amazon"},
        {"platform", "ios"},
        {"platformVersion", "10.3.1"},
        {"model", "Phone X"},
        {"deviceId", "abc-123"},
        {"environment", "simulator"},
        {"screen", "640x1136"},
        {"apiLevel", "23"},
        {"permissions", "Storage,Camera"},
        {"appVersion", "2.4"},
        {"seed", "42"},
        {"time", "2024-05-01T09:30:15"},
        {"installedApps", "org.a.one,org.b.two"},
    };
    for (const auto& [key, value] : lines) EXPECT_EQ(p.assign(key, value), "") << key;
    EXPECT_EQ(p.locale, "pt_BR");
    EXPECT_EQ(p.store, "amazon");
    EXPECT_EQ(p.platform, "ios");
    EXPECT_EQ(p.platformVersion, "10.3.1");
    EXPECT_EQ(p.model, "Phone X");
    EXPECT_EQ(p.deviceId, "abc-123");
    EXPECT_TRUE(p.isSimulator());
    EXPECT_EQ(p.screenWidth, 640);
    EXPECT_EQ(p.screenHeight, 1136);
    EXPECT_EQ(p.apiLevel, 23);
    EXPECT_TRUE(p.hasPermission("Storage"));
    EXPECT_TRUE(p.hasPermission("Camera"));
    EXPECT_FALSE(p.hasPermission("Contacts"));
    EXPECT_EQ(p.appVersion, "2.4");
    EXPECT_EQ(p.installedApps, (std::vector<std::string>{"org.a.one", "org.b.two"}));
    EXPECT_EQ(p.seed, 42u);
    ASSERT_TRUE(p.startTime);
    // startTime counts seconds since the epoch, but the text was local time. Converting back with
    // localtime_r keeps the checks independent of the machine's time zone.
    const std::time_t t = static_cast<std::time_t>(*p.startTime);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 is 2024 and 4 is May.
    EXPECT_EQ(local.tm_year, 124);
    EXPECT_EQ(local.tm_mon, 4);
    EXPECT_EQ(local.tm_mday, 1);
    EXPECT_EQ(local.tm_hour, 9);
    EXPECT_EQ(local.tm_min, 30);
    EXPECT_EQ(local.tm_sec, 15);
}

TEST(DeviceProfile, aRefusedValueLeavesTheProfileAsItWas) {
    // Includes near misses: "0x640" has the right shape but no width, and "1136x640x2" has a part
    // too many.
    const std::pair<const char*, const char*> bad[] = {
        {"store", "steam"},  {"platform", "windows"},  {"environment", "emulator"}, {"screen", "1136"},
        {"screen", "0x640"}, {"screen", "1136x640x2"}, {"apiLevel", "-1"},          {"apiLevel", "twenty"},
        {"seed", "-3"},      {"time", "yesterday"},    {"colour", "red"},
    };
    for (const auto& [key, value] : bad) {
        DeviceProfile p;
        const std::string error = p.assign(key, value);
        EXPECT_NE(error, "") << key << " " << value;
        // These are the defaults of a new profile, so changing a default means changing it here.
        // For "0x640" the width must stay 1136 and not become 0.
        EXPECT_EQ(p.store, "none");
        EXPECT_EQ(p.screenWidth, 1136);
        EXPECT_EQ(p.screenHeight, 640);
        EXPECT_EQ(p.apiLevel, 0);
        EXPECT_FALSE(p.seed);
        EXPECT_FALSE(p.startTime);
    }
}

TEST(DeviceProfile, localTimeTakesOptionalSecondsAndRefusesImpossibleDates) {
    // 2024 is a leap year, so February 29 exists. A space and a "T" both separate date and time,
    // and leaving out the seconds means :00.
    const auto withSeconds = engine::parseLocalTime("2024-02-29 23:59:00");
    const auto withoutSeconds = engine::parseLocalTime("2024-02-29T23:59");
    ASSERT_TRUE(withSeconds);
    ASSERT_TRUE(withoutSeconds);
    EXPECT_DOUBLE_EQ(*withSeconds, *withoutSeconds);
    // February 29 in a common year, month 13 and hour 24 are refused rather than rolled over to
    // the next valid time; a dangling colon or a zone letter is refused too.
    for (const char* bad : {"2023-02-29T10:00", "2024-13-01T10:00", "2024-01-01T24:00", "2024-01-01",
                            "2024-01-01T10:00:", "2024-01-01T10:00Z", "2024-01-01X10:00", ""}) {
        EXPECT_FALSE(engine::parseLocalTime(bad)) << bad;
    }
}

}  // namespace
