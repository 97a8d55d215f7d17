// Unpacking real zip files, made here with libzip's writing API.
#include "sdl/ZipArchive.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "engine/core/Loop.hpp"
#include "support/ScratchDir.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Selects how makeZip writes an entry. A symlink is added like a file and then marked as a link
// through its Unix mode.
enum class Kind { file, folder, symlink };

// For a symlink, `data` holds the path the link points to; for a folder it is not used.
struct Entry {
    std::string name;
    std::string data;
    Kind kind = Kind::file;
};

// Writes the entries in the order given. An ASSERT that fails in here only leaves this function:
// the failure is recorded, but the calling test carries on. With `store` the data is kept
// uncompressed, so a test can find it again in the zip's bytes.
void makeZip(const fs::path& path, const std::vector<Entry>& entries, bool store = false) {
    int error = 0;
    // ZIP_TRUNCATE drops what an earlier call left at the same path; tests that build several zips
    // in a row depend on it.
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const Entry& e : entries) {
        if (e.kind == Kind::folder) {
            ASSERT_GE(zip_dir_add(zip, e.name.c_str(), ZIP_FL_ENC_UTF_8), 0) << zip_strerror(zip);
            continue;
        }
        // libzip does not copy this buffer and reads it only in zip_close, so `entries` must stay
        // alive and unchanged until then. The last argument, 0, leaves the memory's ownership with
        // the caller.
        zip_source_t* source = zip_source_buffer(zip, e.data.data(), e.data.size(), 0);
        const zip_int64_t index = zip_file_add(zip, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0) << e.name << ": " << zip_strerror(zip);
        const auto at = static_cast<zip_uint64_t>(index);
        if (store) zip_set_file_compression(zip, at, ZIP_CM_STORE, 0);
        // The upper 16 bits of the external attributes hold the Unix mode. S_IFLNK | 0777 is
        // 0xA1FF, which becomes 0xA1FF0000; the cast comes before the shift because the result
        // does not fit a signed 32-bit int.
        if (e.kind == Kind::symlink)
            zip_file_set_external_attributes(zip, at, 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // The zip reaches the disk here, so errors in reading the sources or writing the file show up
    // in this check.
    ASSERT_EQ(zip_close(zip), 0);
}

// Binary mode keeps the bytes exact, which the tests that patch a zip and write it back need. A
// file that cannot be opened gives "", the same as an empty one.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every path under `dir`, relative and "/"-separated, sorted.
std::vector<std::string> treeOf(const fs::path& dir) {
    std::vector<std::string> paths;
    // A missing directory counts as empty, so treeOf(target).empty() holds whether a failed unpack
    // left the folder behind or not. Tests that care about the folder itself use fs::exists.
    if (!fs::exists(dir)) return paths;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        paths.push_back(fs::relative(entry.path(), dir).generic_string());
    // Directory iteration has no fixed order, and the callers compare with literal lists.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The target lies two levels below the sandbox and `outside` lies beside that branch, so
// "../../../outside" seen from a folder inside the target leads to `outside`. Members are built in
// the order declared: the loop has to come before `zips`, and the sandbox before the paths taken
// from it.
class ZipArchiveTest : public testing::Test {
protected:
    // Builds the zip anew and unpacks it within the call, without the loop. The target is not
    // cleared, so a second call in one test meets whatever the first one left there.
    archive::UnpackResult extract(const std::vector<Entry>& entries, archive::UnpackOptions options = {}) {
        makeZip(zipFile, entries);
        return zips.extract(zipFile, target, options);
    }

    Loop loop;
    sdl::ZipArchive zips{loop};
    test::ScratchDir sandbox{"zip"};
    fs::path zipFile = sandbox / "pack.zip";
    fs::path target = sandbox / "temp" / "unpacked";  // not there yet: the unpack makes it
    fs::path outside = sandbox / "outside";
};

TEST_F(ZipArchiveTest, aGoodArchiveUnpacksEveryFolderAndFile) {
    const std::string picture(200000, 'p');
    const auto result = extract({{"Levels/", "", Kind::folder},
                                 {"Levels/1.png", picture},
                                 {"Levels/1.jpg", "jpeg"},
                                 {"Sounds/music1.mp3", "mp3"},
                                 {"Empty/", "", Kind::folder},
                                 {"readme.txt", ""}});
    ASSERT_TRUE(result.ok) << result.error;
    // The list follows the order of the archive and leaves out folder entries, while treeOf below
    // is sorted and includes them. "Sounds" has no entry of its own and is made for the file
    // inside it.
    EXPECT_EQ(result.files,
              (std::vector<std::string>{"Levels/1.png", "Levels/1.jpg", "Sounds/music1.mp3", "readme.txt"}));
    // 200000 + 4 + 3 = 200007 bytes; the empty readme.txt and the folders add nothing.
    EXPECT_EQ(result.bytesWritten, picture.size() + 4 + 3);
    EXPECT_EQ(treeOf(target), (std::vector<std::string>{"Empty", "Levels", "Levels/1.jpg", "Levels/1.png", "Sounds",
                                                        "Sounds/music1.mp3", "readme.txt"}));
    // EXPECT_EQ would print both 200,000-character strings on a failure.
    EXPECT_TRUE(readFile(target / "Levels/1.png") == picture);
    EXPECT_EQ(readFile(target / "Sounds/music1.mp3"), "mp3");
}

TEST_F(ZipArchiveTest, unpackReportsOnTheLoopNeverInsideTheCall) {
    makeZip(zipFile, {{"Levels/1.png", "png"}});
    std::vector<archive::UnpackResult> results;
    zips.unpack(zipFile, target, [&](const archive::UnpackResult& r) { results.push_back(r); });
    // The call has only queued the work: no report has come and not even the target folder exists
    // until the loop runs its posted tasks.
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(fs::exists(target));
    loop.drainPosted();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_EQ(readFile(target / "Levels/1.png"), "png");

    // An archive that cannot be opened is reported the same way, through the callback with an
    // error text.
    zips.unpack(sandbox / "missing.zip", target, [&](const archive::UnpackResult& r) { results.push_back(r); });
    loop.drainPosted();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FALSE(results[1].ok);
    EXPECT_FALSE(results[1].error.empty());
}

TEST_F(ZipArchiveTest, unpackOfADeadOwnerDoesNothing) {
    makeZip(zipFile, {{"Levels/1.png", "png"}});
    auto owner = std::make_unique<Lifetime>();
    bool called = false;
    zips.unpack(
        zipFile, target, [&](const archive::UnpackResult&) { called = true; }, {}, owner->watch());
    // The owner dies after the unpack was queued and before it ran. The unpack itself is dropped
    // along with its callback, so the target is never made.
    owner.reset();
    loop.drainPosted();
    EXPECT_FALSE(called);
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(ZipArchiveTest, aCorruptOrTruncatedArchiveFailsWithNothingWritten) {
    makeZip(zipFile, {{"Levels/1.png", std::string(5000, 'x')}, {"Levels/2.png", "two"}});
    const std::string whole = readFile(zipFile);
    // The three cases are text with no zip structure, the first half of a good zip, which lacks
    // the end record that closes a zip, and an empty file.
    const std::string damaged[] = {"this is an HTML error page, not a zip", whole.substr(0, whole.size() / 2), ""};
    for (const std::string& bytes : damaged) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before extract opens the file.
        std::ofstream(zipFile, std::ios::binary | std::ios::trunc) << bytes;
        const auto result = zips.extract(zipFile, target);
        EXPECT_FALSE(result.ok) << bytes.size();
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(treeOf(target).empty());
    }
}

TEST_F(ZipArchiveTest, entriesThatWouldLeaveTheTargetFailTheWholeUnpack) {
    fs::create_directories(outside);
    const std::string absolute = (outside / "absolute.txt").string();
    const std::string names[] = {"../outside/evil.txt", "Levels/../../../outside/evil.txt", "..\\outside\\evil.txt",
                                 absolute, "C:/evil.txt"};
    // The bad name stands between two good entries, so a check made entry by entry while writing
    // would leave Levels/1.png behind.
    for (const std::string& name : names) {
        const auto result = extract({{"Levels/1.png", "good"}, {name, "evil"}, {"Levels/2.png", "good"}});
        EXPECT_FALSE(result.ok) << name;
        // The error has to quote the name as the archive spells it, backslashes included, not a
        // cleaned form.
        EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
        EXPECT_TRUE(treeOf(target).empty()) << name;  // checked before anything is written
        EXPECT_TRUE(treeOf(outside).empty()) << name;
        EXPECT_FALSE(fs::exists(sandbox / "temp" / "evil.txt"));
    }
}

TEST_F(ZipArchiveTest, aSymbolicLinkEntryFailsTheWholeUnpack) {
    fs::create_directories(outside);
    // From Levels, the link leads up three folders and into `outside`. The third entry would then
    // be written through it, though its own name looks like a plain path inside the target.
    const auto result = extract({{"Levels/1.png", "good"},
                                 {"Levels/link", "../../../outside", Kind::symlink},
                                 {"Levels/link/evil.txt", "evil"}});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("symbolic link"), std::string::npos) << result.error;
    EXPECT_TRUE(treeOf(target).empty());
    EXPECT_TRUE(treeOf(outside).empty());
}

TEST_F(ZipArchiveTest, aSymbolicLinkAlreadyUnderTheTargetIsNeverWrittenThrough) {
    fs::create_directories(outside);
    fs::create_directories(target);
    // Here the names in the archive are fine and the links on disk are the danger: one stands for
    // a folder on the way, the other for the file itself.
    fs::create_directory_symlink(outside, target / "Levels");
    // The link's target does not exist; opening the link for writing would create
    // outside/config.json, which the treeOf check would then find.
    fs::create_symlink(outside / "config.json", target / "config.json");
    for (const std::string name : {"Levels/1.png", "config.json"}) {
        const auto result = extract({{name, "evil"}});
        EXPECT_FALSE(result.ok) << name;
        EXPECT_TRUE(treeOf(outside).empty()) << name;
    }
}

TEST_F(ZipArchiveTest, theDeclaredTotalSizeIsLimited) {
    const std::vector<Entry> entries = {{"Levels/1.jpg", std::string(600, 'a')},
                                        {"Levels/2.jpg", std::string(500, 'b')}};
    // The entries declare 600 + 500 = 1100 bytes. A limit of 1099 is one short and is quoted in
    // the error; the limit of 1100 below passes, so the limit itself is still allowed.
    const auto over = extract(entries, {.maxTotalBytes = 1099});
    EXPECT_FALSE(over.ok);
    EXPECT_NE(over.error.find("1099"), std::string::npos) << over.error;
    EXPECT_TRUE(treeOf(target).empty());

    const auto exact = extract(entries, {.maxTotalBytes = 1100});
    EXPECT_TRUE(exact.ok) << exact.error;
    EXPECT_EQ(exact.bytesWritten, 1100u);
    // Pins the default limit at 512 MiB, so changing it takes a change here as well.
    EXPECT_EQ(archive::UnpackOptions{}.maxTotalBytes, 512ull * 1024 * 1024);
}

// Overwrites four bytes in place, lowest byte first, as zip headers store numbers: 10 becomes 0A
// 00 00 00. There is no range check, so `at` + 3 must lie within the string.
void setLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST_F(ZipArchiveTest, anEntryHoldingMoreThanItDeclaresNeverGetsPastTheLimit) {
    // A deflated entry whose headers claim 10 bytes but which inflates to 1 MiB.
    const std::string name = "Levels/bomb.png";
    makeZip(zipFile, {{"Levels/1.png", "ok"}, {name, std::string(1024 * 1024, 'z')}});
    std::string bytes = readFile(zipFile);
    // Local headers come before the central directory, so the first match is the local one. The
    // second search starts at the first central record; if there is none, it starts at npos and
    // finds nothing, which the ASSERT catches.
    const std::size_t localName = bytes.find(name);
    const std::size_t centralName = bytes.find(name, bytes.find("PK\x01\x02"));
    ASSERT_NE(centralName, std::string::npos);
    // rfind steps back from the name to the signature of the same entry's header. The uncompressed
    // size lies 22 bytes after it in a local header and 24 bytes after it in a central record.
    // Both are changed so that they still agree with each other.
    setLittleEndian32(bytes, bytes.rfind("PK\x03\x04", localName) + 22, 10);    // local header
    setLittleEndian32(bytes, bytes.rfind("PK\x01\x02", centralName) + 24, 10);  // central directory
    std::ofstream(zipFile, std::ios::binary | std::ios::trunc) << bytes;

    // The declared sizes add up to 2 + 10 = 12 bytes, far below 65,536, so a check of the declared
    // total lets this archive through. Only counting the bytes while inflating can stop it.
    const auto result = zips.extract(zipFile, target, {.maxTotalBytes = 64 * 1024});
    EXPECT_FALSE(result.ok);
    // The entry is caught as soon as it passes its declared size, long before the limit.
    EXPECT_NE(result.error.find("more than its declared size: " + name), std::string::npos) << result.error;
    EXPECT_TRUE(treeOf(target).empty());  // what it wrote before the refusal is removed again
}

TEST_F(ZipArchiveTest, aDamagedEntryFailsAndRemovesWhatTheUnpackMade) {
    fs::create_directories(target);
    std::ofstream(target / "keep.txt") << "was here";
    // Stored, not deflated, so that the text can be found in the zip's bytes and changed.
    makeZip(zipFile, {{"Levels/1.png", "first"}, {"Levels/2.png", "second entry data"}}, /*store=*/true);
    std::string bytes = readFile(zipFile);
    const std::size_t data = bytes.find("second entry data");
    ASSERT_NE(data, std::string::npos);
    // The length stays the same, so the sizes still agree and the damage shows only when the
    // entry's data is read and its checksum compared.
    bytes[data] = 'S';  // the stored checksum no longer matches
    std::ofstream(zipFile, std::ios::binary | std::ios::trunc) << bytes;

    const auto result = zips.extract(zipFile, target);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Levels/2.png"), std::string::npos) << result.error;
    EXPECT_TRUE(result.files.empty());
    // Both the files and the Levels folder made by this unpack are gone, while the file that was
    // there before it stays.
    EXPECT_EQ(treeOf(target), std::vector<std::string>{"keep.txt"});
}

TEST(UnavailableArchive, failsEveryUnpackWithAReason) {
    Loop loop;
    auto zips = archive::makeUnavailableArchive(loop);
    std::optional<archive::UnpackResult> result;
    zips->unpack("pack.zip", "out", [&](const archive::UnpackResult& r) { result = r; });
    loop.drainPosted();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(result->error.empty());
}

}  // namespace

namespace {

// The archive's bytes with the declared uncompressed size of `name` set to `declared`, in its
// local header and in the central directory.
void declareSize(const fs::path& zipFile, const std::string& name, std::uint32_t declared) {
    std::string bytes = readFile(zipFile);
    const std::size_t localName = bytes.find(name);
    const std::size_t centralName = bytes.find(name, bytes.find("PK\x01\x02"));
    ASSERT_NE(centralName, std::string::npos);
    // The compressed size and the checksum are left as they were, so the declared length is the
    // only thing wrong with the entry.
    setLittleEndian32(bytes, bytes.rfind("PK\x03\x04", localName) + 22, declared);
    setLittleEndian32(bytes, bytes.rfind("PK\x01\x02", centralName) + 24, declared);
    std::ofstream(zipFile, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// A 4 MiB entry that declares 0 or 100 bytes, well under the total limit, or one that holds
// fewer bytes than it declares: the archive lies about its sizes and is refused whole.
TEST_F(ZipArchiveTest, anEntryWhoseSizeIsNotWhatItDeclaresIsRefused) {
    const std::string name = "Levels/2.png";
    for (const bool store : {false, true}) {
        // The entry holds 4 MiB: 0 and 100 declare too little and 5 MiB too much. 0 also makes it
        // look like an empty entry. All three stay far below the default total limit, so that
        // limit cannot be what refuses them.
        for (const std::uint32_t declared : {0u, 100u, 5u * 1024 * 1024}) {
            SCOPED_TRACE((store ? "stored, declared " : "deflated, declared ") + std::to_string(declared));
            // Clears the target between rounds, so leftovers of one case cannot affect the next.
            fs::remove_all(target);
            makeZip(zipFile, {{"Levels/1.png", "ok"}, {name, std::string(4 * 1024 * 1024, 'z')}}, store);
            declareSize(zipFile, name, declared);
            const auto result = zips.extract(zipFile, target);
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
            EXPECT_TRUE(treeOf(target).empty());
        }
    }
}

// Counts that would stall the loop are refused before anything is written: more entries than
// allowed, and folders nested deeper than allowed (2,000 deep, as a hostile pack held).
TEST_F(ZipArchiveTest, tooManyEntriesOrTooDeepFoldersAreRefusedBeforeWriting) {
    std::vector<Entry> many;
    for (int i = 0; i < 300; ++i) many.push_back({"Levels/" + std::to_string(i) + ".png", "p"});
    // 300 entries against 299 fail and against 300 pass, so the limit itself is allowed here too.
    // The refusal comes before the target folder is made.
    auto result = extract(many, {.maxEntries = 299});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("300 entries, more than 299"), std::string::npos) << result.error;
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(extract(many, {.maxEntries = 300}).ok);
    EXPECT_EQ(archive::UnpackOptions{}.maxEntries, 10000u);

    // The unpack that just succeeded made the target; without this the fs::exists check below
    // would fail.
    fs::remove_all(target);
    std::string deep;
    // Gives a path of 2,000 nested folders, far over the default depth of 16 named in the error.
    for (int i = 0; i < 2000; ++i) deep += "d/";
    result = extract({{deep + "x.png", "p"}});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("more than 16 folders deep"), std::string::npos) << result.error;
    EXPECT_FALSE(fs::exists(target));
    // A folder entry counts itself, so "a/b/c/" is three deep and over the limit of 2. In
    // "a/b/c.png" the file name does not count, so two folders remain and it passes.
    result = extract({{"a/b/c/", "", Kind::folder}}, {.maxDepth = 2});
    EXPECT_FALSE(result.ok);
    result = extract({{"a/b/c.png", "p"}}, {.maxDepth = 2});
    EXPECT_TRUE(result.ok) << result.error;
}
