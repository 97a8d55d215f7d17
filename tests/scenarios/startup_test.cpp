// The whole game headless: start-up on a first launch, suspend and resume, the player record
// on disk and the globals the driver dumps.
#include <gtest/gtest.h>

#include "engine/storage/Files.hpp"
#include "support/DriverRun.hpp"
#include "support/ScratchDir.hpp"

namespace {

// The first dump is taken before the settle and the second after a suspend and a resume, so the
// pair shows what the resume changes. Sessions stand at 2 after a first start and the resume makes
// them 3. The suspend that ends the script adds none: the record on disk holds 3 too.
TEST(StartUpScenario, aFirstLaunchSuspendAndResumeLeaveTheRecordOnDisk) {
    test::ScratchDir dir{"startup"};
    const auto run = test::runScript(dir.path(), R"(set screen 1136x640
set locale de_DE
start
dump globals
settle
system suspend
system resume
dump globals
system suspend
)");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const auto dumps = test::dumpsIn(run.out);
    ASSERT_EQ(dumps.count("globals"), 2u);
    const auto first = dumps.find("globals")->second;
    EXPECT_EQ(first["numberOfLaunches"], 1);
    EXPECT_EQ(first["sessions"], 2);
    EXPECT_EQ(first["showNag"], true);
    EXPECT_EQ(first["currentLocaleShort"], "de");
    EXPECT_EQ(first["Market"], "google");
    for (const char* name :
         {"LOG_LEVEL", "UUID", "levels", "pieces", "packageName", "offlineMode", "sessionTimeStamp", "ratingTimeStamp",
          "DlcPacksLoaded", "panelTimeStamp", "shouldPromptForIosReview", "showSettingsButton", "engine", "colorImage"})
        EXPECT_TRUE(first.contains(name)) << name;
    EXPECT_EQ(test::lastDump(run.out, "globals")["sessions"], 3);
    EXPECT_EQ(test::lastDump(run.out, "globals")["DlcPacksLoaded"], 1);

    // Read once the game has exited, so these values come from the file alone. The stored uuid has
    // to be the one dumped right after the start.
    const auto record = engine::storage::readJson(dir / "data/documents/data.json");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ((*record)["numberOfLaunches"], 1);
    EXPECT_EQ((*record)["sessions"], 3);
    EXPECT_EQ((*record)["uuid"], first["UUID"]);
    EXPECT_EQ((*record)["levels"].size(), 48u);
}

TEST(StartUpScenario, aSecondLaunchReadsTheRecordAndCountsOn) {
    test::ScratchDir dir{"startup2"};
    // Both runs share one directory, which makes the second a second launch. The first leaves
    // sessions at 2 and the next start adds one, giving 3, while the launches go from 1 to 2.
    const char* script = "start\nsettle\nsystem suspend\ndump globals\n";
    ASSERT_EQ(test::runScript(dir.path(), script).exitStatus, 0);
    const auto second = test::runScript(dir.path(), script);
    ASSERT_EQ(second.exitStatus, 0) << second.err;
    const auto globals = test::lastDump(second.out, "globals");
    EXPECT_EQ(globals["numberOfLaunches"], 2);
    EXPECT_EQ(globals["sessions"], 3);
    EXPECT_EQ(globals["showNag"], true);  // a stored true stays true
}

}  // namespace
