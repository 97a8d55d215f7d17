// The game killed (SIGKILL) at random moments while it saves a lot: a 72-piece board whose
// pieces are moved and placed (every drop saves the puzzle), suspends and completions (each
// saves the player record). Every kill is followed by a check of the documents folder and by
// the next start in the same folder, so the game meets what the kill left:
//   - data.json and the saved puzzle are whole: valid JSON of their form, never a torn mix;
//   - the next start reads them: its launch count follows the record's, and its board shows
//     the saved puzzle's placed pieces.
// Runs are short (start, board, one batch of moves) and each is killed after a random real
// delay within its batch, so the kills fall all over the saving.

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Files.hpp"
#include "support/BoardGeometry.hpp"
#include "support/DriverSession.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr int kPieces = 72, kCols = 9, kRows = 8;
constexpr int kKills = 240;
constexpr int kChains = 3;  // documents folders killed side by side, a third of the kills each

const char* const kPuzzleFile = "puzzle_data_1.json";

// What the documents folder held after a kill, for the next start to be compared with.
struct Stored {
    int launches = 0;
    std::optional<int> placed;  // placed pieces of the saved puzzle; nullopt: no save or cleared
};

int placedIn(const json& pieces) {
    int placed = 0;
    for (const auto& p : pieces) placed += p["rightPlace"]["state"].get<bool>();
    return placed;
}

// A saved piece as the board writes it: every field there with its type.
bool isPieceEntry(const json& e) {
    const auto number = [&](const json& o, const char* key) { return o.contains(key) && o[key].is_number(); };
    if (!e.is_object() || !e.contains("rightPlace") || !e["rightPlace"].is_object()) return false;
    for (const char* key : {"myCol", "myRow", "x", "y", "xScale", "yScale", "alpha"})
        if (!number(e, key)) return false;
    for (const char* key : {"x", "y", "width", "height"})
        if (!number(e["rightPlace"], key)) return false;
    return e["isDropped"].is_boolean() && e["isTouched"].is_boolean() && e["rightPlace"]["state"].is_boolean() &&
           e["snapPieces"].is_array();
}

// Reads what a kill left, failing the test when a file is damaged.
Stored checkDocuments(const fs::path& documents) {
    Stored stored;
    const auto record = engine::storage::readFile(documents / "data.json");
    EXPECT_TRUE(record) << "data.json is gone";
    const json recordJson = json::parse(record.value_or(""), nullptr, false);
    EXPECT_TRUE(recordJson.is_object()) << "data.json is damaged: " << record.value_or("").substr(0, 200);
    if (recordJson.is_object() && recordJson["numberOfLaunches"].is_number_integer())
        stored.launches = recordJson["numberOfLaunches"].get<int>();
    else
        ADD_FAILURE() << "data.json lacks its launch count";

    const auto puzzle = engine::storage::readFile(documents / kPuzzleFile);
    if (!puzzle) return stored;
    const json doc = json::parse(*puzzle, nullptr, false);
    EXPECT_TRUE(doc.is_object()) << kPuzzleFile << " is damaged: " << puzzle->substr(0, 200);
    if (!doc.is_object() || doc.empty()) return stored;  // the cleared form after a completion
    const json& table = doc["pieceTable"];
    EXPECT_TRUE(table.is_array() && table.size() == kPieces) << kPuzzleFile << " lost pieces";
    EXPECT_EQ(doc["gameMode"], kPieces);
    if (!table.is_array()) return stored;
    for (const auto& entry : table) EXPECT_TRUE(isPieceEntry(entry)) << entry.dump();
    stored.placed = placedIn(table);
    return stored;
}

// One batch of saving work from the board as `pieces` shows it: some pieces placed, others
// dropped elsewhere on the board, a suspend and resume every few moves.
std::vector<std::string> saveHeavyBatch(const json& pieces, std::mt19937& random) {
    std::vector<const json*> loose;
    for (const auto& p : pieces)
        if (!p["rightPlace"]["state"].get<bool>()) loose.push_back(&p);
    std::shuffle(loose.begin(), loose.end(), random);
    std::uniform_real_distribution<float> across(90, 478), down(60, 290), coin(0, 1);
    std::vector<std::string> batch;
    for (std::size_t i = 0; i < loose.size() && i < 16; ++i) {
        const json& p = *loose[i];
        const json& t = p["rightPlace"];
        const test::board::Point target{t["x"].get<float>() + t["width"].get<float>() / 2,
                                        t["y"].get<float>() + t["height"].get<float>() / 2};
        const test::board::Point to = coin(random) < 0.6f ? target : test::board::Point{across(random), down(random)};
        batch.push_back(test::board::dragLine(test::board::bodyPoint(p, kCols, kRows), to, 50));
        batch.push_back("advance 100");
        if (i % 4 == 3) {
            batch.push_back("system suspend");
            batch.push_back("system resume");
        }
    }
    batch.push_back("advance 3000");  // a completion's reward effect and its save
    return batch;
}

// One start of the game in `dir`: opens the board, checks it against what the last kill left,
// sends a batch of moves and kills the game `killAfter` into it (never, when nullopt). Returns
// the real time the batch took when it ran to its end.
std::optional<Clock::duration> playAndKill(const fs::path& dir, std::mt19937& random,
                                           const std::optional<Stored>& before,
                                           std::optional<Clock::duration> killAfter) {
    bool unhandled = false;
    test::DriverSession game(dir, {"set seed 5", "set time 2024-05-01T09:30:00"}, [&](const std::string& line) {
        if (line.rfind("unhandled error", 0) == 0) unhandled = true;
    });
    game.send("settle 3000");
    game.send("alert 1");  // whatever start-up shows over the screen
    game.send(R"(goto Scenes.PuzzleTestScene {"levelId": 1, "gameMode": 72})");
    game.send("advance 1400");
    const json pieces = game.dump("pieces");
    const json globals = game.dump("globals");
    EXPECT_TRUE(pieces.is_array() && pieces.size() == kPieces) << "the board did not open";
    if (!pieces.is_array() || pieces.size() != kPieces) return std::nullopt;
    if (before) {
        EXPECT_EQ(globals["numberOfLaunches"], before->launches + 1) << "the record was not read back";
        if (before->placed) {
            EXPECT_EQ(placedIn(pieces), *before->placed) << "the saved puzzle was not restored";
        }
    }
    const auto batch = saveHeavyBatch(pieces, random);
    const auto sent = Clock::now();
    for (const auto& line : batch) game.send(line);
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        ::kill(game.pid(), SIGKILL);
        game.finish();
        EXPECT_FALSE(unhandled);
        return std::nullopt;
    }
    game.dump("scene");  // waits for the batch
    const auto took = Clock::now() - sent;
    EXPECT_EQ(game.finish().exitStatus, 0);
    EXPECT_FALSE(unhandled);
    return took;
}

int temporariesIn(const fs::path& folder) {
    int count = 0;
    for (const auto& name : engine::storage::listFolder(folder).value_or(std::vector<std::string>{}))
        count += name.find(".tmp-") != std::string::npos;
    return count;
}

struct ChainResult {
    int kills = 0;
    int leftovers = 0;  // temporary files the kills left in the documents folder
};

// One documents folder: a first run to its end (it gives the batch's length), then the kills,
// each checked, and a last run that starts from what the last kill left.
void killChain(int chain, int kills, ChainResult* result) {
    test::ScratchDir dir{"killed"};
    const fs::path documents = dir / "data/documents";
    std::mt19937 random(1000u + static_cast<unsigned>(chain));
    const auto window = playAndKill(dir.path(), random, std::nullopt, std::nullopt);
    ASSERT_TRUE(window);
    std::uniform_int_distribution<long long> delay(
        0, std::chrono::duration_cast<std::chrono::microseconds>(*window).count());
    long long lastKill = -1;  // microseconds into its batch; -1: the first run, which was not killed
    for (int k = 0; k < kills; ++k) {
        // A failure names the kill whose files it met, so that its timing can be looked into.
        SCOPED_TRACE(testing::Message() << "chain " << chain << ", the files of kill " << k << " ("
                                        << lastKill << " us into its batch)");
        const Stored stored = checkDocuments(documents);
        if (testing::Test::HasFailure()) return;
        lastKill = delay(random);
        playAndKill(dir.path(), random, stored, std::chrono::microseconds(lastKill));
        ++result->kills;
    }
    SCOPED_TRACE(testing::Message() << "chain " << chain << ", the files of the last kill (" << lastKill
                                    << " us into its batch)");
    const Stored last = checkDocuments(documents);
    playAndKill(dir.path(), random, last, std::nullopt);  // the last kill's files start a game too
    result->leftovers = temporariesIn(documents);
}

TEST(CrashDuringSave, everyKillLeavesTheRecordAndThePuzzleWholeAndReadable) {
    std::vector<std::thread> chains;
    std::vector<ChainResult> results(kChains);
    for (int c = 0; c < kChains; ++c)
        chains.emplace_back(killChain, c, kKills / kChains, &results[static_cast<std::size_t>(c)]);
    for (auto& t : chains) t.join();
    int kills = 0, insideAWrite = 0;
    for (const auto& r : results) {
        kills += r.kills;
        insideAWrite += r.leftovers;
    }
    // A kill between a temporary file's creation and its rename leaves that file behind; the
    // count shows how many kills fell inside a write.
    std::printf("kills: %d, temporary files left by kills inside a write: %d\n", kills, insideAWrite);
    RecordProperty("killsInsideAWrite", insideAWrite);
}

}  // namespace
