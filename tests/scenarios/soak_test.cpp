// A long random play of the whole game through the driver (see support/SoakPlayer.hpp): every
// screen, every piece count, completions, restarts, the gate, prompts, ads, pack downloads,
// suspends and resumes. CI plays 20 virtual minutes (seconds of real time); JIGSAW_SOAK_MINUTES=120 plays two
// hours, JIGSAW_SOAK_SEED picks another game, JIGSAW_SOAK_SESSION_MINUTES the virtual minutes
// before a restart, JIGSAW_SOAK_REPORT=FILE writes the memory samples (session, virtual minute,
// resident and peak MiB) as CSV, JIGSAW_SOAK_TRACE=FILE every command sent. One seed plays the
// same game on every run; a failing soak prints the command that plays it again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/BoardGeometry.hpp"
#include "support/ScratchDir.hpp"
#include "support/SoakPlayer.hpp"

namespace {

double envNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atof(text) : fallback;
}

// Error lines the game logs on purpose during such a play: AdMob has a rewarded-video unit on
// Android only, so elsewhere each load of one is refused with this line.
const std::vector<std::string> kExpectedErrors = {"[Ads] Admob: No ID found for loading ad type rewardedVideo"};

TEST(Soak, randomPlayOverEveryScreenLosesNoPieceAndLogsNoUnexpectedError) {
    test::ScratchDir dir("soak");
    test::SoakOptions options;
    options.dir = dir.path();
    options.seed = static_cast<unsigned>(envNumber("JIGSAW_SOAK_SEED", 20270101));
    options.virtualMinutes = envNumber("JIGSAW_SOAK_MINUTES", 20);
    options.sessionMinutes = envNumber("JIGSAW_SOAK_SESSION_MINUTES", std::min(60.0, options.virtualMinutes / 2));
    options.allowedErrors = kExpectedErrors;
    options.progress = [](const std::string& line) { std::cout << "soak: " << line << std::endl; };
    std::ofstream trace;
    if (const char* file = std::getenv("JIGSAW_SOAK_TRACE")) {
        trace.open(file);
        options.trace = [&trace](const std::string& line) { trace << line << "\n"; };
    }

    const test::SoakReport report = test::runSoak(options);
    std::cout << "soak: done in " << report.realSeconds << " s: " << report.summary() << std::endl;
    for (const auto& [what, n] : report.counts)
        if (what.rfind("errorLine ", 0) == 0) std::cout << "soak: " << n << "x " << what.substr(10) << std::endl;
    if (const char* file = std::getenv("JIGSAW_SOAK_REPORT")) {
        std::ofstream csv(file);
        csv << "session,virtual_minute,resident_mb,peak_mb\n";
        for (const auto& s : report.memory)
            csv << s.session << "," << s.sessionMinutes << "," << s.residentMb << "," << s.peakMb << "\n";
    }
    const auto trend = report.memoryAfterWarmUp(10);
    std::cout << "soak: resident memory after 10 min of warm-up over " << trend.minutes << " min: median "
              << trend.firstMedian << " MiB (first fifth) -> " << trend.lastMedian << " MiB (last fifth), peak "
              << trend.peakAfterWarmUp << " -> " << trend.peakAtEnd << " MiB" << std::endl;

    EXPECT_TRUE(report.problems.empty()) << [&] {
        std::string all;
        for (const auto& p : report.problems) all += p + "\n";
        return all + "replay it with:\n  " + test::replayCommand(options);
    }();
    EXPECT_GE(report.sessions, 2);  // quit and started again on the same documents
    EXPECT_GT(report.counts.at("drops"), 20);
    EXPECT_GT(report.counts.count("completions") ? report.counts.at("completions") : 0, 0);
}

// Two soaks of one seed play the same game: every command sent (the local server's address
// aside), what was done and seen, and the player record left behind. Replies of the local
// server reach the game at the same frames on both runs, so even a loaded machine replays it.
TEST(Soak, oneSeedPlaysTheSameGameTwice) {
    struct Played {
        std::vector<std::string> trace;
        test::SoakReport report;
        std::string record;
    };
    auto play = [](unsigned seed) {
        test::ScratchDir dir("soak-replay");
        Played run;
        test::SoakOptions options;
        options.dir = dir.path();
        options.seed = seed;
        options.virtualMinutes = 4;
        options.sessionMinutes = 2;
        options.allowedErrors = kExpectedErrors;
        options.trace = [&run](const std::string& line) {
            // The server's port differs between runs; nothing else may.
            static const std::regex address("http://127\\.0\\.0\\.1:[0-9]+");
            run.trace.push_back(std::regex_replace(line, address, "SERVER"));
        };
        run.report = test::runSoak(options);
        std::ifstream in(dir.path() / "data/documents/data.json");
        run.record.assign(std::istreambuf_iterator<char>(in), {});
        return run;
    };
    const Played first = play(77), second = play(77);
    EXPECT_TRUE(first.report.problems.empty()) << first.report.problems.front();
    ASSERT_GT(first.trace.size(), 100u);
    EXPECT_GT(first.report.counts.count("drops") ? first.report.counts.at("drops") : 0, 0);
    for (std::size_t i = 0; i < std::min(first.trace.size(), second.trace.size()); ++i)
        ASSERT_EQ(first.trace[i], second.trace[i]) << "command " << i << " differs";
    EXPECT_EQ(first.trace.size(), second.trace.size());
    EXPECT_EQ(first.report.counts, second.report.counts);
    EXPECT_EQ(first.report.screens, second.report.screens);
    EXPECT_FALSE(first.record.empty());
    EXPECT_EQ(first.record, second.record);
}

// The soak's lost-piece check on small boards: six pieces of a 3 x 2 cut (every piece an edge
// piece) and nine of a 3 x 3 cut (piece 2,2 the inner one), each 64 x 64 units at board scale,
// so its middle lies 64 units right of and below its corner.
TEST(SoakPieceCheck, aPieceIsSafeOnlyWhenSeenHalfOnTheScreenUncoveredAndInItsGroupsShape) {
    auto piece = [](int col, int row, float x, float y, nlohmann::json change = nlohmann::json::object()) {
        nlohmann::json p = {{"myCol", col},
                            {"myRow", row},
                            {"x", x},
                            {"y", y},
                            {"xScale", 0.5},
                            {"yScale", 0.5},
                            {"alpha", 1},
                            {"isTouched", true},
                            {"rightPlace", {{"x", 0}, {"y", 0}, {"width", 64}, {"height", 64}, {"state", false}}},
                            {"snapPieces", nlohmann::json::array()}};
        p.update(change);
        return p;
    };
    const nlohmann::json placed = {{"rightPlace", {{"x", 0}, {"y", 0}, {"width", 64}, {"height", 64}, {"state", true}}},
                                   {"isTouched", false}};
    const nlohmann::json joinedTo11 = {{"snapPieces", {{{"myCol", 1}, {"myRow", 1}}}}};
    const nlohmann::json joinedTo12 = {{"snapPieces", {{{"myCol", 1}, {"myRow", 2}}}}};
    auto nine = [&](nlohmann::json inner) {
        nlohmann::json all = nlohmann::json::array();
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col)
                if (col != 2 || row != 2) all.push_back(piece(col, row, 40.0f * col, 40.0f * row + 100));
        all.push_back(inner);
        return all;
    };
    struct Case {
        const char* what;
        nlohmann::json pieces;
        bool edgesHidden;
        std::vector<std::string> unsafe;
    };
    const std::vector<Case> cases = {
        {"on the screen, middle on the right edge", {piece(1, 1, 568 - 32, 100)}, false, {}},
        {"placed pieces never count", {piece(1, 1, 900, 900, placed)}, false, {}},
        {"middle below the screen",
         {piece(1, 1, 100, 320 - 31)},
         false,
         {"piece 1,1 (middle 132.0,321.0): off the screen"}},
        {"middle left of the screen", {piece(2, 1, -33, 10)}, false, {"piece 2,1 (middle -1.0,42.0): off the screen"}},
        {"off the screen although joined to one on it",
         {piece(1, 1, 100, 100), piece(1, 2, 100, 400, joinedTo11)},
         false,
         {"piece 1,2 (middle 132.0,432.0): off the screen"}},
        {"a hidden piece once the mode is off",
         {piece(1, 1, 100, 100, {{"alpha", 0}})},
         false,
         {"piece 1,1 (middle 132.0,132.0): hidden"}},
        {"fading back in once the mode is off", {piece(1, 1, 100, 100, {{"alpha", 0.4}})}, false, {}},
        {"an edge piece hidden in edges-only mode",
         {piece(1, 1, 100, 100, {{"alpha", 0}})},
         true,
         {"piece 1,1 (middle 132.0,132.0): hidden"}},
        {"the inner piece hidden in edges-only mode", nine(piece(2, 2, 300, 100, {{"alpha", 0}})), true, {}},
        {"the inner piece hidden, joined to an edge piece",
         nine(piece(2, 2, 300, 100, {{"alpha", 0}, {"snapPieces", {{{"myCol", 2}, {"myRow", 1}}}}})),
         true,
         {"piece 2,2 (middle 332.0,132.0): hidden"}},
        {"exactly on another loose piece",
         {piece(1, 1, 100, 100), piece(2, 1, 100, 100)},
         false,
         {"piece 1,1 (middle 132.0,132.0): under piece 2,1", "piece 2,1 (middle 132.0,132.0): under piece 1,1"}},
        {"joined pieces in the picture's shape",
         {piece(1, 1, 100, 100, {{"snapPieces", {{{"myCol", 1}, {"myRow", 2}}}}}), piece(1, 2, 100, 100, joinedTo11)},
         false,
         {}},
        {"a group torn apart",
         {piece(1, 1, 100, 100, joinedTo12), piece(1, 2, 106.4f, 100, joinedTo11)},
         false,
         {"piece 1,1 (middle 132.0,132.0): torn from piece 1,2",
          "piece 1,2 (middle 138.4,132.0): torn from piece 1,1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(test::board::unsafePieces(c.pieces, c.edgesHidden), c.unsafe);
    }
}

}  // namespace
