// The game binary under a file-size limit (ulimit -f): a write past the limit fails like one on a
// full disk, and the game plays on with what it holds in memory, instead of being killed by the
// file-size signal at its first save.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/ChildProcess.hpp"
#include "support/DriverRun.hpp"
#include "support/ScratchDir.hpp"

namespace {

TEST(FileSizeLimit, aWritePastTheLimitFailsAndTheGamePlaysOn) {
    test::ScratchDir dir("fsize");
    std::ofstream(dir / "test.script")
        << "setting offlineMode true\nstart\nsettle 3000\nsystem suspend\nsystem resume\ndump globals\n";
    // No byte may be written into any file: the first save of data.json goes past the limit.
    const test::ProcessResult r =
        test::ChildProcess::run("/bin/sh",
                                {"-c", "ulimit -f 0 && exec \"$0\" \"$@\"", JIGSAW_GAME_BINARY, "--headless",
                                 "--script", "test.script", "--data-dir", "data"},
                                dir.path());
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    const nlohmann::json globals = test::lastDump(r.out, "globals");
    ASSERT_TRUE(globals.is_object()) << r.out;
    EXPECT_EQ(globals["numberOfLaunches"], 1);
}

}  // namespace
