// Pack download and installation against a loopback server that serves the real pack archives
// of the build: the installed tree, the level count, the record saved before the callback; and
// the failures (404, a cut reply, a body that is no zip, a truncated zip, an escaping entry, no
// Levels folder, a file that cannot be copied, a bad identifier), cancels and leftovers.

#include "Dynamic_Content/Classes/ContentHandler.hpp"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Logger.hpp"
#include "Dynamic_Content/Classes/downloader.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "engine/storage/Files.hpp"
#include "sdl/ZipArchive.hpp"
#include "support/LoopbackHttpServer.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The same identifier names the archive in the build's packs folder, the route on the server and
// the folder under Resource; the catalogue test also expects an entry with it.
const std::string kPets = "org.example.puzzles.pets";

// Binary mode keeps the archive bytes unchanged. If the file cannot be opened the result is an
// empty string and nothing fails here, so a pack that was not built shows up later as a failed
// download test.
std::string packBytes(const std::string& id) {
    std::ifstream in(fs::path(JIGSAW_BINARY_DIR) / "packs" / (id + ".zip"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A zip of (name, contents) entries; a name ending in "/" is a folder.
std::string makeZip(const fs::path& scratch, const std::vector<std::pair<std::string, std::string>>& entries) {
    // Every call writes the same file name, and ZIP_TRUNCATE drops what an earlier call left, so
    // the returned bytes hold just the given entries.
    const fs::path file = scratch / "made.zip";
    int error = 0;
    zip_t* zip = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // EXPECT rather than ASSERT, because the fatal form can only be used in a function that
    // returns void.
    EXPECT_NE(zip, nullptr);
    for (const auto& [name, data] : entries) {
        // Names must not be empty, since back() on an empty string is undefined. The folder branch
        // ignores the contents half of the pair.
        if (name.back() == '/') {
            zip_dir_add(zip, name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // The last argument 0 tells libzip not to free the buffer. It also makes no copy, so the
        // strings in entries must stay alive and unchanged until zip_close has read them.
        zip_source_t* source = zip_source_buffer(zip, data.data(), data.size(), 0);
        EXPECT_GE(zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
    }
    // libzip writes the archive to disk only in zip_close, so the file must not be read before
    // this line.
    EXPECT_EQ(zip_close(zip), 0);
    return *engine::storage::readFile(file);
}

// The archive with the declared size of entry `name` set to `declared` (it lies about it).
std::string withDeclaredSize(std::string bytes, const std::string& name, std::uint32_t declared) {
    // Writes four bytes, lowest first, as zip headers store numbers: 100 becomes 64 00 00 00 in
    // hexadecimal. The string keeps its length, so the offsets in the rest of the archive stay
    // right.
    const auto put = [&bytes](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    // The first occurrence of the name is taken to be the one in the entry's local header, and the
    // search then goes back to the signature that starts that header. The name must therefore not
    // appear earlier in the archive, for example as part of another name.
    const std::size_t local = bytes.rfind("PK\x03\x04", bytes.find(name));
    // The central directory repeats each name after the file data. The search for the name starts
    // at the first central signature, which skips the local header, and then goes back to the
    // signature of the entry's own record.
    const std::size_t central = bytes.rfind("PK\x01\x02", bytes.find(name, bytes.find("PK\x01\x02")));
    // The uncompressed size is at offset 22 of a local header and at offset 24 of a central
    // record. Both are changed so that they agree with each other; the compressed size and the
    // data stay as they were, so the entry still unpacks to its full length.
    put(local + 22, declared);
    put(central + 24, declared);
    return bytes;
}

// A Levels folder of `count` pictures, each with its tile.
std::vector<std::pair<std::string, std::string>> pictures(int count) {
    // For a count of 2 this gives 1.png, 1.jpg, 2.png and 2.jpg under Levels. The .jpg is the
    // picture and the .png its tile. There is no entry for the folder itself.
    std::vector<std::pair<std::string, std::string>> entries;
    for (int n = 1; n <= count; ++n) {
        entries.emplace_back("Levels/" + std::to_string(n) + ".png", "p");
        entries.emplace_back("Levels/" + std::to_string(n) + ".jpg", "j");
    }
    return entries;
}

// The first list is taken by value, so the additions go to a copy, and they come after the entries
// already there.
std::vector<std::pair<std::string, std::string>> plus(std::vector<std::pair<std::string, std::string>> entries,
                                                      const std::vector<std::pair<std::string, std::string>>& more) {
    entries.insert(entries.end(), more.begin(), more.end());
    return entries;
}

// What the callback reported. The count tells a callback that never came from one that came with
// false, and shows one that came twice.
struct Result {
    int calls = 0;
    bool ok = false;
    std::optional<int> index;
    std::optional<json> savedRecord;  // data.json as it stood when the callback ran
};

// A headless game whose documents hold a player record, and a pack server on loopback.
struct PackServer {
    // Declared first, so the game exists before the constructor body uses the services, and it is
    // destroyed after the server and the result.
    test::HeadlessGame game;
    test::LoopbackHttpServer server;
    Result result;

    PackServer() {
        // Set before any download starts, because the tests recognise many outcomes by their log
        // lines, down to single files and progress.
        GameServices::current().LOGGER->setLogLevel(Logger::DUMP);
        ContentHandler::init();
    }
    fs::path pack(const std::string& id) const { return game.documents() / "Resource" / id; }
    // Packs are unpacked here before they are installed. The folder already exists once the
    // constructor has run; the link test relies on that when it plants a link in it.
    fs::path temporary() const { return game.dataDir() / "tmp"; }

    // An empty path stands for the usual address, /dlc/ plus the identifier plus .zip. The
    // callback keeps a pointer to this object, so the object must stay in place while a download
    // is under way.
    void start(const std::string& id, const std::string& path = "") {
        ContentHandler::downloadRemoteContent(
            server.url(path.empty() ? "/dlc/" + id + ".zip" : path), id, [this](bool ok, std::optional<int> index) {
                ++result.calls;
                result.ok = ok;
                result.index = index;
                // The file is read inside the callback on purpose: read after finish() it could
                // not show whether the record was saved before the callback or after it.
                result.savedRecord = engine::storage::readJson(game.documents() / "data.json");
            });
    }
    // Lets real time pass for the network until `done` holds (at most about 20 s).
    bool runUntil(const std::function<bool()>& done, int rounds = 2000) {
        // The condition is tested before the first wait, so one that already holds costs no time.
        // With 10 ms of waiting per round, 2,000 rounds make about 20 s and 60 rounds about 0.6 s.
        for (int i = 0; i < rounds && !done(); ++i) {
            // The network delivers its events here; work they post runs in the next advance.
            game.engine().http().waitForActivity(10);
            // Tested again between the network events and the next advance, so a test can stop at
            // a state before the work posted by those events has run and changed it.
            if (done()) break;
            game.advance(16);
        }
        // Asked once more because the last advance may have made the condition true. False means
        // that the rounds ran out.
        return done();
    }
    // Returns at the first callback, so a second one would go unseen unless the test lets the game
    // run on. Tests assert the result, since nothing after it means much without a callback.
    bool finish() {
        return runUntil([&] { return result.calls > 0; });
    }
};

TEST(ContentHandler, InitMakesDocumentFoldersAndReadsCatalogue) {
    test::HeadlessGame game;
    const std::optional<json> catalogue = ContentHandler::init();
    for (const char* folder : {"Resource", "Resource/Icons", "Config"})
        EXPECT_TRUE(fs::is_directory(game.documents() / folder)) << folder;
    ASSERT_TRUE(catalogue);
    const json& apps = catalogue->at("apps");
    // Fatal, because the next line reads the first entry.
    ASSERT_GE(apps.size(), 3u);
    EXPECT_EQ(apps[0]["source"], "bundled");
    bool advertisement = false, remote = false;
    for (const auto& entry : apps) {
        // The flags add up over all entries, so only the bundled entry has a fixed place; the
        // others may come in any order and more may be added.
        advertisement |= entry["source"] == "advertisement";
        remote |= entry["package"] == kPets;
    }
    EXPECT_TRUE(advertisement);
    EXPECT_TRUE(remote);
}

TEST(ContentHandler, InitGivesNothingWithoutDocumentsDirectory) {
    test::HeadlessGame game;
    // The directories are state shared by the whole process, so the old value is put back at the
    // end. The checks in between are all non-fatal, which means that the restoring line is reached
    // even when one of them fails.
    const fs::path documents = engine::directories().documents;
    engine::directories().documents = game.dataDir() / "missing";
    EXPECT_FALSE(ContentHandler::init());
    EXPECT_TRUE(game.logged("Setting up System Docs Failed."));
    EXPECT_FALSE(fs::exists(game.dataDir() / "missing"));
    engine::directories().documents = documents;
}

TEST(ContentHandler, PackageIdentifiers) {
    for (const char* good : {"org.example.puzzles.pets", "a", "A_b.c9"})
        EXPECT_TRUE(ContentHandler::isValidPackageId(good)) << good;
    // An identifier becomes a folder name under Resource, so separators and parent steps must be
    // refused. Dots may only stand between other characters, which rules out a leading, trailing
    // or double dot; a space and a hyphen are refused too.
    for (const char* bad : {"", "..", "../x", "a/b", "a..b", ".a", "a.", "a b", "a\\b", "a-b"})
        EXPECT_FALSE(ContentHandler::isValidPackageId(bad)) << bad;
}

TEST(ContentHandler, InstallsRealPackRecordsItAndSavesBeforeCallback) {
    PackServer s;
    s.server.route("/dlc/" + kPets + ".zip", test::Reply{200, {{"Content-Type", "application/zip"}}, packBytes(kPets)});
    // A pack installed earlier, so the test shows that the new one is added behind it and does not
    // replace it.
    G().record.downloadedAppIDs.push_back(DownloadedPack{.id = "org.example.puzzles.sea", .levelCount = 24});
    // A leftover of an earlier failed download must not become part of this pack.
    fs::create_directories(s.temporary() / "Stale");
    std::ofstream(s.temporary() / "Stale" / "old.png") << "x";
    std::ofstream(s.temporary() / "loose.txt") << "x";

    s.start(kPets);
    // The overlay is there as soon as the download has been asked for, before the network has had
    // a round.
    EXPECT_NE(downloader::group(), nullptr);
    ASSERT_TRUE(s.finish());
    EXPECT_EQ(s.result.calls, 1);
    EXPECT_TRUE(s.result.ok);
    // The new pack is at position 1 of the record, behind the one added above, yet the callback
    // gets 2: the index is one more than the position in the vector.
    EXPECT_EQ(s.result.index, 2);
    ASSERT_EQ(G().record.downloadedAppIDs.size(), 2u);
    EXPECT_EQ(G().record.downloadedAppIDs.back().id, kPets);
    EXPECT_EQ(G().record.downloadedAppIDs.back().levelCount, 24);
    ASSERT_TRUE(s.result.savedRecord);
    const json& saved = s.result.savedRecord->at("downloadedAppIDs");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1]["id"], kPets);
    EXPECT_EQ(saved[1]["levelCount"], 24);
    EXPECT_EQ(downloader::group(), nullptr);

    for (const char* file :
         {"Levels/1.jpg", "Levels/24.png", "Backgrounds/floor.jpg", "Backgrounds/floor_levelscene.jpg",
          "Backgrounds/overlay.png", "Sounds/music1.mp3", "Sounds/levelCompleted.mp3"})
        EXPECT_TRUE(fs::is_regular_file(s.pack(kPets) / file)) << file;
    EXPECT_EQ(engine::storage::readFile(s.pack(kPets) / "Levels" / "3.png")->size(),
              fs::file_size(s.pack(kPets) / "Levels" / "3.png"));
    EXPECT_FALSE(fs::exists(s.pack(kPets) / "Stale"));
    // Covers both the planted leftovers and the files of this pack, which must not stay behind
    // once they are installed.
    EXPECT_TRUE(fs::is_empty(s.temporary()));
    EXPECT_TRUE(s.game.logged("Found 24 levels"));
    EXPECT_TRUE(s.game.logged("Folder: Levels"));
    EXPECT_TRUE(s.game.logged("File: 1.png"));
    EXPECT_TRUE(s.game.logged("DOWNLOAD PROGRESS: "));
}

TEST(ContentHandler, TopLevelFilesAreDroppedAndNestedFoldersNotInstalled) {
    PackServer s;
    const std::string id = "org.example.odd";
    s.server.route("/dlc/" + id + ".zip", test::Reply{200,
                                                      {},
                                                      makeZip(s.game.dataDir(), {{"readme.txt", "hello"},
                                                                                 {"Levels/", ""},
                                                                                 {"Levels/1.png", "p1"},
                                                                                 {"Levels/1.jpg", "j1"},
                                                                                 {"Levels/2.png", "p2"},
                                                                                 {"Levels/2.jpg", "j2"},
                                                                                 {"Levels/deep/3.png", "p3"},
                                                                                 {"Sounds/music1.mp3", "m"}})});
    s.start(id);
    ASSERT_TRUE(s.finish());
    EXPECT_TRUE(s.result.ok);
    // Three tiles are in the archive, but the one in Levels/deep does not count, so the result is
    // 2 and not 3.
    EXPECT_EQ(G().record.downloadedAppIDs.back().levelCount, 2);
    EXPECT_EQ(engine::storage::readFile(s.pack(id) / "Levels" / "2.png"), "p2");
    EXPECT_TRUE(fs::is_regular_file(s.pack(id) / "Sounds" / "music1.mp3"));
    EXPECT_FALSE(fs::exists(s.pack(id) / "readme.txt"));
    EXPECT_FALSE(fs::exists(s.pack(id) / "Levels" / "deep"));
    EXPECT_TRUE(s.game.logged("File: readme.txt removed"));
    EXPECT_TRUE(fs::is_empty(s.temporary()));
}

// Every failure ends in callback(false), hides the overlay, writes no record and leaves no
// pack folder behind.
TEST(ContentHandler, FailuresEndWithoutRecordOrPackFolder) {
    // The reply is a function and not a ready value because several archives are first written to
    // a scratch folder, which exists only once the game of that case has been made.
    struct Case {
        const char* name;
        std::function<test::Reply(const fs::path& scratch)> reply;
        const char* logLine;
    };
    const std::vector<Case> cases = {
        {"not found",
         [](const fs::path&) {
             return test::Reply{404, {}, "<html>gone</html>"};
         },
         "Network error - download failed: "},
        {"cut reply",
         [](const fs::path&) {
             // The header promises 500,000 bytes and the body has 1,000, so the transfer ends
             // early and must be reported as a network error, before any unpacking.
             return test::Reply{200, {{"Content-Length", "500000"}}, std::string(1000, 'z'), 0, 0, 0, false};
         },
         "Network error - download failed: "},
        {"no zip",
         [](const fs::path&) {
             return test::Reply{200, {}, "<html>not a zip</html>"};
         },
         "Failed to unzip pack"},
        {"server error page",
         [](const fs::path&) {
             // Unlike the 404 above, a 500 reply is expected to get as far as the unpacking and
             // fail there, because its body is no archive.
             return test::Reply{500, {}, "oops"};
         },
         "Failed to unzip pack"},
        {"truncated zip",
         [](const fs::path&) {
             const std::string bytes = packBytes(kPets);
             // The transfer itself is complete here, so the network reports no error. A zip has
             // its directory at the end, and half the file has lost it.
             return test::Reply{200, {}, bytes.substr(0, bytes.size() / 2)};
         },
         "Failed to unzip pack"},
        {"escaping entry",
         [](const fs::path& scratch) {
             // One step up from the temporary folder is the data directory, which is why the loop
             // below looks for escape.png there.
             return test::Reply{200, {}, makeZip(scratch, {{"Levels/1.png", "p"}, {"../escape.png", "x"}})};
         },
         "Failed to unzip pack"},
        {"no Levels folder",
         [](const fs::path& scratch) {
             // This archive unpacks without error; it is the count of levels afterwards that fails
             // it.
             return test::Reply{200, {}, makeZip(scratch, {{"Sounds/music1.mp3", "m"}})};
         },
         "Found 0 levels"},
        // Archives that do not have the shape the game reads.
        {"a 4 MiB entry declared as 0 bytes",
         [](const fs::path& scratch) {
             // The entry really holds 4 << 20, that is 4,194,304 bytes. The two proper pictures
             // beside it leave the false size as the only fault.
             return test::Reply{
                 200,
                 {},
                 withDeclaredSize(makeZip(scratch, plus(pictures(2), {{"Levels/bomb.png", std::string(4 << 20, 'z')}})),
                                  "Levels/bomb.png", 0)};
         },
         "Failed to unzip pack"},
        {"a 4 MiB entry declared as 100 bytes",
         [](const fs::path& scratch) {
             return test::Reply{
                 200,
                 {},
                 withDeclaredSize(makeZip(scratch, plus(pictures(2), {{"Levels/bomb.png", std::string(4 << 20, 'z')}})),
                                  "Levels/bomb.png", 100)};
         },
         "Failed to unzip pack"},
        {"folders 2,000 deep",
         [](const fs::path& scratch) {
             // The name grows to 7 + 2,000 * 2 + 5 = 4,012 characters, with one folder level for
             // each "d/".
             std::string deep = "Levels/";
             for (int i = 0; i < 2000; ++i) deep += "d/";
             return test::Reply{200, {}, makeZip(scratch, plus(pictures(1), {{deep + "x.png", "p"}}))};
         },
         "Failed to unzip pack"},
        {"more entries than a pack has",
         [](const fs::path& scratch) {
             std::vector<std::pair<std::string, std::string>> extra;
             // With the two entries of the one picture this makes 302 entries. Each is tiny and
             // properly named, so only their number can be the reason for the refusal.
             for (int i = 0; i < 300; ++i) extra.emplace_back("Sounds/s" + std::to_string(i) + ".mp3", "m");
             return test::Reply{200, {}, makeZip(scratch, plus(pictures(1), extra))};
         },
         "Failed to unzip pack"},
        {"more pictures than a pack may hold",
         [](const fs::path& scratch) {
             // One picture over the limit. Its 202 entries must still pass the unpacking, as the
             // expected message comes from the later check of the pictures; a lower limit on
             // entries would change which message appears.
             return test::Reply{200, {}, makeZip(scratch, pictures(101))};
         },
         "Pack refused, more than 100 pictures"},
        {"pictures not numbered 1 to N",
         [](const fs::path& scratch) {
             // The highest number sets the expected range: with 1 and 3 present it is 1 to 3, and
             // 2 is missing.
             return test::Reply{
                 200,
                 {},
                 makeZip(scratch,
                         {{"Levels/1.png", "p"}, {"Levels/1.jpg", "j"}, {"Levels/3.png", "p"}, {"Levels/3.jpg", "j"}})};
         },
         "Pack refused, the pictures are not numbered 1 to 3"},
        {"a tile without its picture",
         [](const fs::path& scratch) {
             // Here the numbers 1 to 3 all occur, but 3 has only its .png, so the same message is
             // expected.
             return test::Reply{200, {}, makeZip(scratch, plus(pictures(2), {{"Levels/3.png", "p"}}))};
         },
         "Pack refused, the pictures are not numbered 1 to 3"},
        {"a picture named other than by its number",
         [](const fs::path& scratch) {
             // Read as a number, 01 would be 1 and clash with the real first picture, so the name
             // must be exactly the number as it is normally written.
             return test::Reply{200, {}, makeZip(scratch, plus(pictures(2), {{"Levels/01.png", "p"}}))};
         },
         "Pack refused, a picture not named by its number: 01.png"},
        {"a folder named like a picture",
         [](const fs::path& scratch) {
             // The file inside makes 3.png a folder with contents, so a check by name alone would
             // take it for a tile.
             return test::Reply{
                 200, {}, makeZip(scratch, plus(pictures(2), {{"Levels/3.png/", ""}, {"Levels/3.png/x", "x"}}))};
         },
         "Pack refused, a folder named like a picture: 3.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game and server for each case, so a record, folder or log line of one case cannot
        // decide the next.
        PackServer s;
        const std::string id = "org.example.bad";
        s.server.route("/dlc/" + id + ".zip", c.reply(s.game.dataDir()));
        s.start(id);
        ASSERT_TRUE(s.finish());
        EXPECT_EQ(s.result.calls, 1);
        EXPECT_FALSE(s.result.ok);
        EXPECT_FALSE(s.result.index);
        EXPECT_TRUE(G().record.downloadedAppIDs.empty());
        EXPECT_FALSE(fs::exists(s.pack(id)));
        EXPECT_FALSE(fs::exists(s.game.dataDir() / "escape.png"));
        EXPECT_EQ(downloader::group(), nullptr);
        EXPECT_TRUE(s.game.logged(c.logLine));
        // Lets the game run on after the failure, so that a late second callback would be counted
        // by the check that follows.
        s.game.settle(1000);
        EXPECT_EQ(s.result.calls, 1);
    }
}

TEST(ContentHandler, FileThatCannotBeCopiedFailsAndRemovesHalfInstalledPack) {
    PackServer s;
    s.server.route("/dlc/" + kPets + ".zip", test::Reply{200, {}, packBytes(kPets)});
    // A folder where a picture must go: the copy cannot open its target.
    fs::create_directories(s.pack(kPets) / "Levels" / "5.png");
    s.start(kPets);
    ASSERT_TRUE(s.finish());
    EXPECT_FALSE(s.result.ok);
    EXPECT_TRUE(s.game.logged("File error: "));
    EXPECT_TRUE(G().record.downloadedAppIDs.empty());
    EXPECT_FALSE(fs::exists(s.pack(kPets)));
    EXPECT_EQ(downloader::group(), nullptr);
}

// Links planted in the documents directory never carry a pack outside it: a link as the pack
// folder, as one of its folders or as one of its files fails the installation, and nothing
// outside is written. A link planted in the temporary directory is removed as a link.
TEST(ContentHandler, HostileLinksInThePackTreeAreNeverFollowed) {
    struct Case {
        const char* name;
        // Gets the place where the pack will be installed and a folder that must stay untouched.
        // It runs after init has made Resource, so a link can take the place of the pack folder
        // itself.
        std::function<void(const fs::path& pack, const fs::path& outside)> plant;
    };
    const std::vector<Case> cases = {
        {"pack folder",
         [](const fs::path& pack, const fs::path& outside) { fs::create_directory_symlink(outside, pack); }},
        {"picture folder",
         [](const fs::path& pack, const fs::path& outside) {
             fs::create_directories(pack);
             fs::create_directory_symlink(outside, pack / "Levels");
         }},
        {"picture file",
         [](const fs::path& pack, const fs::path& outside) {
             fs::create_directories(pack / "Levels");
             // The link has the name of a file in the real pack, so a copy that followed it would
             // overwrite victim.txt.
             fs::create_symlink(outside / "victim.txt", pack / "Levels" / "1.png");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackServer s;
        const fs::path outside = s.game.dataDir() / "outside";
        fs::create_directories(outside);
        std::ofstream(outside / "victim.txt") << "precious";
        c.plant(s.pack(kPets), outside);
        // A link in the temporary directory to a folder outside: cleared as a link.
        fs::create_directory_symlink(outside, s.temporary() / "Levels");
        s.server.route("/dlc/" + kPets + ".zip", test::Reply{200, {}, packBytes(kPets)});
        s.start(kPets);
        ASSERT_TRUE(s.finish());
        EXPECT_FALSE(s.result.ok);
        EXPECT_TRUE(G().record.downloadedAppIDs.empty());
        EXPECT_TRUE(s.game.logged("Pack not installed:"));
        // The contents show that the file was neither overwritten nor deleted; the listing on the
        // next line shows that nothing was added beside it.
        EXPECT_EQ(engine::storage::readFile(outside / "victim.txt"), "precious");
        EXPECT_EQ(*engine::storage::listFolder(outside), std::vector<std::string>{"victim.txt"});
    }
}

TEST(ContentHandler, RefusesIdentifierThatIsNoPackageName) {
    PackServer s;
    // Joined to Resource, this identifier would lead to a folder next to it. The address is given
    // separately so that it is an ordinary one and only the identifier is at fault.
    s.start("../outside", "/dlc/x.zip");
    ASSERT_TRUE(s.finish());
    EXPECT_FALSE(s.result.ok);
    // The refusal must come before the network is used, yet the callback still arrives with false,
    // so a caller is not left waiting.
    EXPECT_TRUE(s.server.requests().empty());
    EXPECT_TRUE(G().record.downloadedAppIDs.empty());
}

TEST(ContentHandler, CancelWhileDownloadingHidesOverlayAndNeverCallsBack) {
    for (const bool byCloseButton : {false, true}) {
        SCOPED_TRACE(byCloseButton ? "close button" : "cancelDownload");
        PackServer s;
        s.server.route("/dlc/" + kPets + ".zip", test::Reply{200, {}, packBytes(kPets), 0, 64 * 1024, 40});
        s.start(kPets);
        // Waits until the bar has begun to fill, so the cancel falls in the middle of the transfer
        // and not before its first data. The bar may not exist yet, hence the test for null.
        ASSERT_TRUE(s.runUntil([&] { return downloader::fillBar() && downloader::fillBar()->width() > 1; }));
        ASSERT_TRUE(ContentHandler::isDownloading());
        if (byCloseButton) {
            const float width = s.game.engine().contentArea().width;
            // The close button is reached by its place, 20 units in from the top right corner. The
            // width is asked for because it depends on the content area.
            s.game.tap(width - 20, 20);
        } else {
            ContentHandler::cancelDownload();
        }
        EXPECT_FALSE(ContentHandler::isDownloading());
        EXPECT_EQ(downloader::group(), nullptr);
        // The condition never holds, so all 60 rounds run, and the false that comes back is of no
        // interest.
        s.runUntil([] { return false; }, 60);  // the rest of the reply would have come by now
        EXPECT_EQ(s.result.calls, 0);
        EXPECT_TRUE(G().record.downloadedAppIDs.empty());
        EXPECT_FALSE(fs::exists(s.pack(kPets)));
    }
}

// The real unpacking, with a look at the world just before it starts.
class WatchedArchive final : public engine::archive::Archive {
public:
    // Both the base class and the real archive get the same loop. The hook is moved into the
    // object and kept for every later extract.
    WatchedArchive(engine::Loop& loop, std::function<void()> beforeUnpack)
        : Archive(loop), m_real(loop), m_beforeUnpack(std::move(beforeUnpack)) {}
    engine::archive::UnpackResult extract(const fs::path& zipFile, const fs::path& targetDir,
                                          const engine::archive::UnpackOptions& options) override {
        // The hook must come first, since the test wants to see the state before any file is
        // unpacked. The call is then passed on unchanged, so the installation gets a real result.
        m_beforeUnpack();
        return m_real.extract(zipFile, targetDir, options);
    }

private:
    engine::sdl::ZipArchive m_real;
    std::function<void()> m_beforeUnpack;
};

TEST(ContentHandler, CancelWhileUnpackingDoesNothingAndInstallationCompletes) {
    PackServer s;
    s.server.route("/dlc/" + kPets + ".zip", test::Reply{200, {}, packBytes(kPets)});
    bool overlayKept = false;
    // Put in place before the download starts, so that this pack is unpacked through it. The hook
    // refers to locals of the test, which are still there because finish() waits for the callback.
    s.game.engine().setArchives(std::make_unique<WatchedArchive>(s.game.engine().loop(), [&] {
        // Once unpacking begins, the pack no longer counts as downloading although the overlay is
        // still shown. That is the state in which a cancel must have no effect.
        EXPECT_FALSE(ContentHandler::isDownloading());
        ContentHandler::cancelDownload();  // what the close button does
        overlayKept = downloader::group() != nullptr;
    }));
    s.start(kPets);
    ASSERT_TRUE(s.finish());
    // The flag starts as false, so this also fails if the hook never ran.
    EXPECT_TRUE(overlayKept);
    EXPECT_TRUE(s.result.ok);
    EXPECT_EQ(G().record.downloadedAppIDs.size(), 1u);
    EXPECT_EQ(downloader::group(), nullptr);
}

}  // namespace
