// A player record or a saved puzzle that exists but cannot be read (mode 000) may hold a
// child's progress that becomes readable again: the game plays on its defaults, says so in the
// log, and never writes over the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Classes/SavePuzzle.hpp"
#include "Globals.hpp"
#include "engine/storage/Files.hpp"
#include "engine/system/SystemEvents.hpp"
#include "faults/Unwritable.hpp"
#include "main.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void startGame(engine::Engine& e) { main_module::start(e); }

TEST(UnreadableRecords, anUnreadablePlayerRecordIsKeptAndTheRunPlaysOnDefaults) {
    test::HeadlessGame game({}, startGame);
    const fs::path file = game.documents() / "data.json";
    const std::string progress =
        json{{"numberOfLaunches", 41}, {"completionPercentages", {{"1", {{"6", 100}}}}}}.dump();
    ASSERT_TRUE(engine::storage::writeFile(file, progress));
    {
        const test::UnreadableFile held(file);
        game.backend().start();
        game.settle(8000);
        EXPECT_EQ(game.engine().scenes().currentName(), std::optional<std::string>("Scenes.MenuScene"));
        EXPECT_EQ(G().record.numberOfLaunches, 1);  // the defaults, and this launch
        EXPECT_TRUE(game.logged("data.json cannot be read: it is kept as it is and this run plays on the defaults"));
        // Every occasion that saves the record: a suspend, and leaving the settings.
        game.backend().system(engine::SystemEventType::applicationSuspend);
        game.backend().system(engine::SystemEventType::applicationResume);
        game.advance(1000);
        engine::storage::finishQueuedWrites();
    }
    EXPECT_EQ(engine::storage::readFile(file), progress);  // readable again (the guard is gone), and whole
}

TEST(UnreadableRecords, anUnreadableSavedPuzzleIsNeverWrittenOver) {
    test::HeadlessGame game;
    const fs::path file = game.documents() / SavePuzzle::fileName(3, std::string("org.example.puzzles.pets"));
    const std::string saved = R"({"pieceTable": [], "gameMode": 12, "edgesHidden": false, "difficulty": 2})";
    ASSERT_TRUE(engine::storage::writeFile(file, saved));
    {
        const test::UnreadableFile held(file);
        SavePuzzle puzzle;
        puzzle.loadSavedData(3, std::string("org.example.puzzles.pets"));
        EXPECT_EQ(puzzle.saveData(), json::object());  // no save: the puzzle starts fresh
        EXPECT_TRUE(game.logged("cannot be read: it is kept as it is and this puzzle starts fresh"));
        puzzle.saveState({}, false, 1, 3, std::string("org.example.puzzles.pets"));
        puzzle.clearSaveData(3, std::string("org.example.puzzles.pets"));
        engine::storage::finishQueuedWrites();
        // Another level's file is saved as usual.
        puzzle.saveState({}, false, 1, 4, std::string("org.example.puzzles.pets"));
        engine::storage::finishQueuedWrites();
    }
    EXPECT_EQ(engine::storage::readFile(file), saved);
    EXPECT_TRUE(fs::exists(game.documents() / SavePuzzle::fileName(4, std::string("org.example.puzzles.pets"))));
}

}  // namespace
