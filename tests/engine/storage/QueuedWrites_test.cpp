// Queued writes land later on the storage's worker, but whoever uses the storage sees them as
// if they had been made at once, in order.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/storage/Files.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
namespace storage = engine::storage;

// The file's text read past the storage, so a write that has not landed is not waited for.
std::string onDisk(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(QueuedWrites, readsAndChecksSeeTheNewestQueuedContents) {
    test::ScratchDir dir{"queued"};
    const fs::path file = dir.path() / "puzzle.json";
    for (int i = 0; i < 200; ++i) storage::writeFileQueued(file, "save " + std::to_string(i));
    EXPECT_EQ(storage::readFile(file), "save 199");
    storage::writeFileQueued(dir.path() / "other.json", "other");
    EXPECT_TRUE(storage::pathExists(dir.path() / "other.json"));
    // Only the targets: no temporary file is left by the worker.
    EXPECT_EQ(storage::listFolder(dir.path()), (std::vector<std::string>{"other.json", "puzzle.json"}));
}

TEST(QueuedWrites, laterDirectWritesAndRemovalsStayLater) {
    test::ScratchDir dir{"queued"};
    const fs::path file = dir.path() / "puzzle.json";
    storage::writeFileQueued(file, "queued");
    ASSERT_TRUE(storage::writeFile(file, "direct"));
    storage::finishQueuedWrites();
    EXPECT_EQ(onDisk(file), "direct");

    storage::writeFileQueued(file, "queued again");
    EXPECT_TRUE(storage::removeFile(file));
    storage::finishQueuedWrites();
    EXPECT_FALSE(fs::exists(file));  // the queued write did not bring it back
}

TEST(QueuedWrites, finishLandsEverythingAndFailuresAreReportedOnce) {
    test::ScratchDir dir{"queued"};
    (void)storage::takeFailedQueuedWrites();
    const fs::path lost = dir.path() / "no such folder" / "puzzle.json";
    storage::writeFileQueued(lost, "nowhere");
    storage::writeFileQueued(dir.path() / "a.json", "a");
    storage::finishQueuedWrites();
    EXPECT_EQ(onDisk(dir.path() / "a.json"), "a");
    EXPECT_EQ(storage::takeFailedQueuedWrites(), (std::vector<fs::path>{lost.lexically_normal()}));
    EXPECT_TRUE(storage::takeFailedQueuedWrites().empty());
}

}  // namespace
