// A documents folder that cannot be written, read-only or full: the game starts and plays on,
// keeps in memory what it had, leaves the files it had as they were, and writes everything it
// kept the next time it saves after the folder can be written again.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Classes/GDPRManager.hpp"
#include "Classes/SavePuzzle.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Promo/Classes/PromoData.hpp"
#include "engine/storage/Files.hpp"
#include "engine/system/SystemEvents.hpp"
#include "faults/Unwritable.hpp"
#include "main.hpp"
#include "support/ScratchDir.hpp"
#include "support/game/HeadlessGame.hpp"
#include "support/game/PuzzleBoard.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One way the folder cannot be written, held while it lives.
struct Fault {
    const char* name;
    int expectedErrno;
    std::function<std::shared_ptr<void>(const fs::path& folder)> begin;
};

const Fault kFaults[] = {
    {"read-only", EACCES, [](const fs::path& folder) { return std::make_shared<test::ReadOnlyFolder>(folder); }},
    {"full", EFBIG, [](const fs::path&) { return std::make_shared<test::FullDisk>(); }},
};

std::vector<std::string> namesIn(const fs::path& folder) {
    return engine::storage::listFolder(folder).value_or(std::vector<std::string>{});
}

// Files a write left half-done beside its target.
std::vector<std::string> temporariesIn(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& name : namesIn(folder))
        if (name.find(".tmp-") != std::string::npos) found.push_back(name);
    return found;
}

// The faults are the operating system's own: a plain write fails with its errno, also on a
// thread that was running before; the engine's atomic write fails, on the loop and queued on
// its worker, leaving the old file whole and no temporary file behind.
TEST(DocumentsUnwritable, theFaultsAreRealWriteFailuresAndTheOldFileStays) {
    const auto plainWrite = [](const fs::path& file) {
        errno = 0;
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool wrote = fd >= 0 && ::write(fd, "x", 1) == 1;
        const int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(file.c_str());
        return wrote ? 0 : error;
    };
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        test::ScratchDir dir{"unwritable"};
        const fs::path file = dir / "data.json";
        engine::storage::writeFileQueued(file, R"({"old":true})");  // the worker is running before the fault
        engine::storage::finishQueuedWrites();
        (void)engine::storage::takeFailedQueuedWrites();  // what earlier tests left
        std::promise<void> faultBegun;
        std::thread earlier([&, begun = faultBegun.get_future()]() mutable {
            begun.wait();
            EXPECT_EQ(plainWrite(dir / "from-another-thread"), fault.expectedErrno);
        });
        {
            const auto held = fault.begin(dir.path());
            EXPECT_EQ(plainWrite(dir / "plain"), fault.expectedErrno);
            faultBegun.set_value();
            earlier.join();

            EXPECT_FALSE(engine::storage::writeFile(file, std::string(5000, 'n')));
            EXPECT_FALSE(engine::storage::writeJson(dir / "gdpr.json", json{{"consentLevel", 1}}));
            engine::storage::writeFileQueued(file, "queued");
            engine::storage::finishQueuedWrites();
            EXPECT_EQ(engine::storage::takeFailedQueuedWrites(), std::vector<fs::path>{file});
            EXPECT_EQ(engine::storage::readFile(file), R"({"old":true})");
            EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"data.json"});
        }
        EXPECT_TRUE(engine::storage::writeFile(file, R"({"new":true})"));
        EXPECT_EQ(engine::storage::readFile(file), R"({"new":true})");
    }
}

void startGame(engine::Engine& e) { main_module::start(e); }

// A player who has played before: the files of an earlier launch are in the documents folder.
void writeEarlierLaunch(const fs::path& documents) {
    ASSERT_TRUE(engine::storage::writeJson(documents / "data.json",
                                           json{{"numberOfLaunches", 4}, {"sessions", 9}, {"musicSetting", false}}));
    ASSERT_TRUE(engine::storage::writeJson(documents / "gdpr.json", json{{"consentLevel", 2}}));
    ASSERT_TRUE(
        engine::storage::writeJson(documents / PromoData::kFileName,
                                   json{{"promoLastGame", 1}, {"promoLastLaunch", "03"}, {"promoFrequency", 1}}));
}

std::map<std::string, std::optional<std::string>> filesIn(const fs::path& documents) {
    std::map<std::string, std::optional<std::string>> files;
    for (const char* name : {"data.json", "gdpr.json", PromoData::kFileName})
        files[name] = engine::storage::readFile(documents / name);
    return files;
}

TEST(DocumentsUnwritable, theGamePlaysOnKeepsItsRecordAndWritesItOnceItCan) {
    for (const bool firstLaunch : {true, false}) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(fault.name) + (firstLaunch ? ", first launch" : ", earlier launch"));
            test::HeadlessGame game({}, startGame);
            int errors = 0;
            const auto counting =
                game.engine().systemEvents().addErrorListener([&](const engine::UnhandledError&) { ++errors; });
            const fs::path documents = game.documents();
            if (!firstLaunch) writeEarlierLaunch(documents);
            const int launches = firstLaunch ? 1 : 5;  // an earlier launch's 4, read despite the fault, and this one
            const auto before = filesIn(documents);
            {
                const auto held = fault.begin(documents);
                game.backend().start();
                game.settle(8000);
                EXPECT_EQ(game.engine().scenes().currentName(), std::optional<std::string>("Scenes.MenuScene"));
                EXPECT_EQ(G().record.numberOfLaunches, launches);
                EXPECT_EQ(G().record.musicSetting, firstLaunch);
                GameServices::current().gdpr->set_consent(GDPRManager::kAgreed);
                EXPECT_EQ(G().consent.consentLevel, GDPRManager::kAgreed);
                game.backend().system(engine::SystemEventType::applicationSuspend);
                game.backend().system(engine::SystemEventType::applicationResume);
                game.advance(1000);
                engine::storage::finishQueuedWrites();
                // What was there is untouched, nothing new appeared, nothing half-written lies beside it.
                EXPECT_EQ(filesIn(documents), before);
                EXPECT_EQ(temporariesIn(documents), std::vector<std::string>{});
            }
            EXPECT_EQ(errors, 0);
            const int sessions = G().record.sessions;
            game.backend().system(engine::SystemEventType::applicationSuspend);
            const auto record = engine::storage::readJson(documents / "data.json");
            ASSERT_TRUE(record);
            EXPECT_EQ((*record)["numberOfLaunches"], launches);
            EXPECT_EQ((*record)["sessions"], sessions);
            EXPECT_EQ((*record)["musicSetting"], firstLaunch);

            GameServices::current().gdpr->save();
            PromoData::save();
            EXPECT_EQ((*engine::storage::readJson(documents / "gdpr.json"))["consentLevel"], GDPRManager::kAgreed);
            EXPECT_EQ((*engine::storage::readJson(documents / PromoData::kFileName))["promoLastGame"],
                      G().promo.promoLastGame);
        }
    }
}

// The board goes on when its save cannot be written; the next save holds every move since.
TEST(DocumentsUnwritable, aPuzzleMovedWhileUnwritableIsSavedWholeByTheNextMove) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        test::PuzzleBoard puzzle(6);
        puzzle.finishDropIn();
        const fs::path file = puzzle.game().documents() / SavePuzzle::fileName(1, std::nullopt);
        {
            const auto held = fault.begin(puzzle.game().documents());
            puzzle.dragTo(puzzle.piece(1, 1), puzzle.piece(1, 1).rightPlace());
            puzzle.game().advance(500);
            EXPECT_TRUE(puzzle.piece(1, 1).rightPlace().state);
            engine::storage::finishQueuedWrites();  // the save has been tried
            EXPECT_FALSE(fs::exists(file));
            puzzle.dragTo(puzzle.piece(3, 2), puzzle.piece(3, 2).rightPlace());
            puzzle.game().advance(500);
            EXPECT_TRUE(puzzle.piece(3, 2).rightPlace().state);
        }
        puzzle.dragTo(puzzle.piece(2, 1), puzzle.piece(2, 1).rightPlace());
        puzzle.game().advance(500);
        const auto saved = engine::storage::readJson(file);
        ASSERT_TRUE(saved);
        int placed = 0;
        for (const auto& entry : (*saved)["pieceTable"]) placed += entry["rightPlace"]["state"].get<bool>();
        EXPECT_EQ(placed, 3);
        EXPECT_EQ((*saved)["pieceTable"].size(), 6u);
    }
}

}  // namespace
