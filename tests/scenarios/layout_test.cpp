// Every screen of the game at the four screen shapes it is made for, in its languages: nothing
// that takes touches is covered by another thing that takes touches, and nothing leaves the
// content area (DriverLayout.hpp). One driver run per screen size and language visits the main
// menu with its pack grid and promotion corner, the settings, the level grid, the play screen
// (the piece-count overlay of the first visit, playing, the reward over) and More-games, on a
// device with a notch held sideways on the wide screens (safe-area insets left and right).
//
// CI runs every language at the narrow portrait screen, where the texts have least room, and the
// languages with the longest texts at the other sizes; JIGSAW_LAYOUT_ALL=1 runs all 20
// languages at all four sizes. JIGSAW_LAYOUT_SHOTS=DIR also saves a frame of every screen there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/DriverLayout.hpp"
#include "support/DriverSession.hpp"
#include "support/DriverSolve.hpp"
#include "support/ScratchDir.hpp"

namespace {

using nlohmann::json;

struct Size {
    int width, height;
};

const Size kSizes[] = {{1136, 640}, {1024, 768}, {2048, 1536}, {640, 1136}};

const std::vector<std::string> kAllLocales = {"en_US", "ja_JP", "es_ES", "ko_KR", "de_DE", "ru_RU", "zh_TW",
                                              "fr_FR", "pt_PT", "pt_BR", "ar_SA", "it_IT", "nl_NL", "tr_TR",
                                              "da_DK", "cs_CZ", "zh_CN", "pl_PL", "sv_SE", "id_ID"};
// The languages whose captions run longest on the screens.
const std::vector<std::string> kLongTextLocales = {"en_US", "ja_JP", "es_ES", "ru_RU", "ar_SA", "cs_CZ", "de_DE"};

struct LayoutRun {
    Size size;
    std::string locale;
};

std::string sizeName(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

// Visits every screen in one run; returns the faults found, each prefixed with where.
std::vector<std::string> visitEveryScreen(const LayoutRun& run, const char* shots) {
    test::ScratchDir dir;
    std::vector<std::string> device = {"set screen " + sizeName(run.size), "set locale " + run.locale,
                                       "set time 2024-05-01T09:30:00", "set seed 7"};
    if (run.size.width == 1136) device.push_back("set safeArea 0,88,0,88");
    test::DriverSession game(dir.path(), device);
    const test::ContentSize started = test::contentSizeFor(run.size.width, run.size.height);
    std::vector<std::string> faults;
    const auto check = [&](const std::string& screen) {
        if (shots) {
            const std::filesystem::path file =
                std::filesystem::path(shots) / (sizeName(run.size) + "-" + run.locale + "-" + screen + ".png");
            game.send("screenshot " + file.string());
        }
        const json tree = game.dump("tree");
        if (tree.is_null()) {
            faults.push_back(screen + ": the game ended");
            return;
        }
        // The play screen is laid out in landscape only: held upright, its area is the landscape
        // one across the screen's width, and the game says so.
        const json content = game.dump("content");
        const bool landscapeOnly = screen == "pieceCount" || screen == "play" || screen == "rewardOver";
        const bool upright = run.size.width < run.size.height;
        if (content.value("landscapeOnUpright", false) != (upright && landscapeOnly))
            faults.push_back(screen + ": the content area is " + content.dump());
        const test::ContentSize area{content.value("width", started.width), content.value("height", started.height)};
        for (const std::string& fault : test::layoutFaults(tree, area)) {
            faults.push_back(screen + ": " + fault);
        }
    };
    game.send("settle");
    game.send("advance 3000");
    check("menu");
    // More-games is reached from the menu's promotion corner.
    game.send("goto Scenes.MoreGamesScene");
    game.send("settle");
    game.send("advance 1000");
    check("moreGames");
    game.send("goto Scenes.MenuScene");
    game.send("settle");
    game.send("goto Scenes.settingScene");
    game.send("settle");
    check("settings");
    game.send(R"(goto Scenes.LevelScene {"fromMenu": false})");
    game.send("settle");
    game.send("advance 2000");
    check("levels");
    game.send("goto Scenes.GameScene {}");
    game.send("advance 1000");
    check("pieceCount");
    game.send("key back down");
    game.send("key back up");
    game.send("advance 1000");
    check("play");
    test::solveBoard(game);
    game.send("advance 20000");
    check("rewardOver");
    game.send("key back down");
    game.send("key back up");
    game.send("settle");
    check("levelsAfterPlay");
    game.finish();
    for (auto& fault : faults) fault = sizeName(run.size) + " " + run.locale + " " + fault;
    return faults;
}

std::vector<LayoutRun> runsToCheck(bool all) {
    std::vector<LayoutRun> runs;
    for (const Size& size : kSizes) {
        const bool narrow = size.width < size.height;
        for (const std::string& locale : (all || narrow) ? kAllLocales : kLongTextLocales)
            runs.push_back({size, locale});
    }
    return runs;
}

TEST(Layout, noScreenCoversATouchableElementOrLetsOneLeaveTheContentArea) {
    const char* shots = std::getenv("JIGSAW_LAYOUT_SHOTS");
    const bool all = std::getenv("JIGSAW_LAYOUT_ALL") != nullptr;
    const std::vector<LayoutRun> plan = runsToCheck(all);
    std::vector<std::string> faults;
    // Four games at a time: each run is a process of its own, and the machine is shared.
    constexpr std::size_t kAtOnce = 4;
    for (std::size_t start = 0; start < plan.size(); start += kAtOnce) {
        const std::size_t end = std::min(plan.size(), start + kAtOnce);
        std::vector<std::future<std::vector<std::string>>> running;
        for (std::size_t i = start; i < end; ++i)
            running.push_back(std::async(std::launch::async, visitEveryScreen, plan[i], shots));
        for (auto& r : running)
            for (auto& fault : r.get()) faults.push_back(std::move(fault));
    }
    std::string report;
    for (const auto& fault : faults) report += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << report;
}

}  // namespace
