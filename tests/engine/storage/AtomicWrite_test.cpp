// writeFile replaces a file whole or not at all, and never leaves its temporary file behind.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/Files.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::storage::listFolder;
using engine::storage::readFile;
using engine::storage::writeFile;

// Failure cases put this text in place beforehand and compare against it afterwards, so any
// partial or empty result shows up as a difference.
const std::string kOld = "{\"levels\":[1,2,3]}";

// Gives only the permission bits, set-id and sticky bits included, in the form the tests compare
// with octal literals.
mode_t modeOf(const fs::path& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    // st_mode also carries the file type: a regular file with mode 0644 reads as 0100644, and the
    // mask leaves 0644.
    return st.st_mode & 07777;
}

TEST(AtomicWrite, replacesTheFileAndLeavesOnlyIt) {
    test::ScratchDir dir("atomic");
    const auto file = dir / "data.json";
    ASSERT_TRUE(writeFile(file, kOld));
    ASSERT_TRUE(writeFile(file, "new"));
    EXPECT_EQ(readFile(file), "new");
    // Comparing the whole listing, not just looking for the target, is what proves that no
    // temporary sibling stayed behind after two writes.
    EXPECT_EQ(listFolder(dir.path()), (std::vector<std::string>{"data.json"}));
    // Empty contents are a valid write: the file is replaced by one of zero length, and reading it
    // gives an empty string rather than no value.
    ASSERT_TRUE(writeFile(file, ""));
    EXPECT_EQ(readFile(file), "");
}

// A target that did not exist gets 0644, while a replaced one hands its mode on to the new file.
// The second half uses 0600 because it differs from the mode of a new file, so a writer that
// ignored the old mode would be caught.
TEST(AtomicWrite, keepsThePermissionsOfTheFileItReplaces) {
    test::ScratchDir dir("atomic");
    const auto fresh = dir / "fresh.json";
    ASSERT_TRUE(writeFile(fresh, "x"));
    EXPECT_EQ(modeOf(fresh), 0644u);
    const auto kept = dir / "kept.json";
    ASSERT_TRUE(writeFile(kept, "x"));
    ::chmod(kept.c_str(), 0600);
    ASSERT_TRUE(writeFile(kept, "y"));
    EXPECT_EQ(modeOf(kept), 0600u);
}

// The name has 250 + 5 = 255 bytes, the longest a single name may be on common Linux file systems.
// A temporary name made by simply adding a suffix to it would be refused, so the writer has to
// shorten it.
TEST(AtomicWrite, aLongFileNameStillFitsItsTemporaryName) {
    test::ScratchDir dir("atomic");
    const auto file = dir / (std::string(250, 'a') + ".json");
    ASSERT_TRUE(writeFile(file, kOld));
    EXPECT_EQ(readFile(file), kOld);
    EXPECT_EQ(listFolder(dir.path())->size(), 1u);
}

// Limits the size of any file this process writes, so that a write fails part way, as on a
// full disk. The limit is lifted again when the guard goes.
class FileSizeLimit {
public:
    // Saves the old limit before changing anything, so the destructor can put it back. Only the
    // soft limit is lowered: an ordinary process may raise that again up to the hard limit, but
    // could not undo a lowered hard limit.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Has to come before the limit is lowered, because the default action of SIGXFSZ ends the
        // process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the constructor in reverse: the limit goes up first, so the old signal handler is
    // never in force while the small limit still applies.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // A copy would restore the limit and the handler a second time, possibly in the middle of
    // another guard's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

// One way for a write to fail. Preparing and attempting are separate steps so that the setup
// itself can succeed before the failing condition starts.
struct FailureCase {
    const char* name;
    // Prepares the failure in `dir` and returns the path to write; `attempt` writes under the
    // failing condition.
    std::function<fs::path(const test::ScratchDir& dir)> prepare;
    // Passes on the result of the write, which the test expects to be false.
    std::function<bool(const fs::path& target)> attempt;
    std::vector<std::string> expectedEntries;  // the folder of the target afterwards
};

class AFailedWrite : public testing::TestWithParam<FailureCase> {};

// Runs prepare, then attempt, then looks at what is left. The contents are checked only where
// data.json is a regular file, since some cases have a folder there or nothing at all.
TEST_P(AFailedWrite, leavesTheOldFileWholeAndNoTemporaryFile) {
    const auto& c = GetParam();
    test::ScratchDir dir("atomic");
    const fs::path target = c.prepare(dir);
    EXPECT_FALSE(c.attempt(target));
    if (fs::is_regular_file(dir / "data.json")) {
        EXPECT_EQ(readFile(dir / "data.json"), kOld);
    }
    // With folderMissing the parent of the target does not exist, so the scratch folder is listed
    // instead. Its expected empty listing also shows that the failed write did not create
    // "missing".
    const auto folder = fs::is_directory(target.parent_path()) ? target.parent_path() : dir.path();
    EXPECT_EQ(listFolder(folder), c.expectedEntries);
}

// Uses EXPECT_TRUE because the ASSERT macros return without a value and so do not compile in a
// function that returns a path.
fs::path withOldFile(const test::ScratchDir& dir) {
    EXPECT_TRUE(writeFile(dir / "data.json", kOld));
    return dir / "data.json";
}

// Writes 65536 bytes, sixteen times the 4096 allowed by the limit in the disk-full case, so the
// write starts well and then fails.
bool writeBig(const fs::path& target) { return writeFile(target, std::string(64 * 1024, 'x')); }

INSTANTIATE_TEST_SUITE_P(Cases, AFailedWrite,
                         testing::Values(FailureCase{"diskFullMidWrite",
                                                     withOldFile,
                                                     [](const fs::path& target) {
                                                         // The guard lives until the lambda returns, so the
                                                         // limit covers the write alone and not the checks
                                                         // that follow it.
                                                         const FileSizeLimit limit(4096);
                                                         return writeBig(target);
                                                     },
                                                     {"data.json"}},
                                         FailureCase{"targetIsAFolder",
                                                     [](const test::ScratchDir& dir) {
                                                         // The folder is given something inside, so it cannot
                                                         // be taken for an empty one and replaced. It must
                                                         // still be the sole entry of the scratch folder
                                                         // afterwards.
                                                         fs::create_directories(dir / "data.json" / "inside");
                                                         return dir / "data.json";
                                                     },
                                                     [](const fs::path& target) { return writeFile(target, kOld); },
                                                     {"data.json"}},
                                         FailureCase{
                                             "folderMissing",
                                             [](const test::ScratchDir& dir) { return dir / "missing" / "data.json"; },
                                             [](const fs::path& target) { return writeFile(target, kOld); },
                                             {}},
                                         FailureCase{"noFileName",
                                                     [](const test::ScratchDir& dir) { return dir.path() / ""; },
                                                     [](const fs::path& target) { return writeFile(target, kOld); },
                                                     {}},
                                         FailureCase{"jsonDiskFull",
                                                     withOldFile,
                                                     [](const fs::path& target) {
                                                         // Same failure through writeJson: the document is
                                                         // one string of 65536 characters, so its text passes
                                                         // the limit too.
                                                         const FileSizeLimit limit(4096);
                                                         return engine::storage::writeJson(
                                                             target, nlohmann::json(std::string(64 * 1024, 'x')));
                                                     },
                                                     {"data.json"}}),
                         [](const auto& p) { return std::string(p.param.name); });

// A read-only folder refuses the temporary file. Root ignores folder permissions, so the case
// only runs for an ordinary user.
TEST(AtomicWrite, aReadOnlyFolderLeavesTheOldFileWhole) {
    test::ScratchDir dir("atomic");
    ASSERT_TRUE(writeFile(dir / "data.json", kOld));
    ::chmod(dir.path().c_str(), 0555);
    // Asked after the chmod, since only then does the answer tell whether the read-only mode binds
    // this user.
    const bool writable = ::access(dir.path().c_str(), W_OK) == 0;
    if (!writable) {
        EXPECT_FALSE(writeFile(dir / "data.json", "new"));
    }
    ::chmod(dir.path().c_str(), 0755);
    // GTEST_SKIP leaves the test at once, so the folder's mode is put back before it.
    if (writable) GTEST_SKIP() << "running as root: folder permissions do not apply";
    EXPECT_EQ(readFile(dir / "data.json"), kOld);
    EXPECT_EQ(listFolder(dir.path()), (std::vector<std::string>{"data.json"}));
}

}  // namespace

namespace {

TEST(InterruptedWrites, theLeftoversOfAKilledRunGoAndNothingElse) {
    test::ScratchDir dir;
    fs::create_directories(dir.path() / "Resource" / "pack");
    // The recognised forms: a name ending in ".tmp-" and six letters or digits, and a name with a
    // leading dot ending in ".part" and a number or in ".part-" and six letters or digits. The
    // last entry shows that subfolders are searched too.
    const std::vector<std::string> leftovers = {"data.json.tmp-aB3dE9", "puzzle_data_1.json.tmp-000000",
                                                ".pack.zip.part12", ".pack.zip.part-a1B2c3",
                                                "Resource/pack/1.png.tmp-Zz9Yy8"};
    // Near misses, each off by one detail: too few or too many characters after the dash, a "$"
    // among them, no leading dot, no number after ".part", or the mark in the middle of the name
    // instead of at its end.
    const std::vector<std::string> kept = {"data.json",          "notes.tmp-abc",          "data.json.tmp-ab$de9",
                                           "pack.zip.part1",     ".pack.zip.part",         ".pack.zip.partial",
                                           ".pack.zip.part-abc", ".pack.zip.part-a1B2c3d", "Resource/pack/1.png",
                                           "x.tmp-aB3dE9.json"};
    for (const auto& name : leftovers) ASSERT_TRUE(writeFile(dir.path() / name, "half"));
    for (const auto& name : kept) ASSERT_TRUE(writeFile(dir.path() / name, "whole"));

    EXPECT_EQ(engine::storage::removeInterruptedWrites(dir.path()), static_cast<int>(leftovers.size()));
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(readFile(dir.path() / name), "whole") << name;
    // A folder that does not exist counts as nothing to remove, not as an error.
    EXPECT_EQ(engine::storage::removeInterruptedWrites(dir.path() / "missing"), 0);
}

// Links planted under the names of temporaries are removed as links; what they point at (a
// file or a folder outside) stays untouched, and a link to a folder is not entered.
TEST(InterruptedWrites, plantedLinksGoWithoutBeingFollowed) {
    test::ScratchDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(data);
    fs::create_directories(outside / "folder");
    ASSERT_TRUE(writeFile(outside / "victim.txt", "precious"));
    // This name matches the pattern of a temporary, so it would be deleted if the sweep went
    // through either of the folder links below.
    ASSERT_TRUE(writeFile(outside / "folder" / "data.json.tmp-aB3dE9", "outside"));
    fs::create_symlink(outside / "victim.txt", data / ".promoConfig.json.part1");
    fs::create_symlink(outside / "victim.txt", data / ".promoConfig.json.part-Qw3Er5");
    // A dangling link: a check that follows links would report it as absent, yet the link itself
    // has to go.
    fs::create_symlink(outside / "gone.txt", data / "data.json.tmp-Zz9Yy8");
    fs::create_directory_symlink(outside / "folder", data / ".x.part-aaaaaa");
    // An ordinary name, so the link stays, but the sweep must not descend through it.
    fs::create_directory_symlink(outside / "folder", data / "Resource");

    // Four links go: two to victim.txt, the dangling one and .x.part-aaaaaa.
    EXPECT_EQ(engine::storage::removeInterruptedWrites(data), 4);
    EXPECT_EQ(*engine::storage::listFolder(data), std::vector<std::string>{"Resource"});
    EXPECT_EQ(readFile(outside / "victim.txt"), "precious");
    EXPECT_EQ(readFile(outside / "folder" / "data.json.tmp-aB3dE9"), "outside");
}

}  // namespace
