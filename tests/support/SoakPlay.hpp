#pragma once
// The soak's player (SoakPlayer.hpp has what it does): one object for a whole run, its game
// process and the actions it picks from. Private to SoakPlayer.cpp and SoakActions.cpp.

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/BoardGeometry.hpp"
#include "support/DriverSession.hpp"
#include "support/SoakPlayer.hpp"
#include "support/SoakServer.hpp"

namespace test::soak {

using board::Point;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr float kW = board::kContentWidth, kH = board::kContentHeight;
constexpr double kFrameMs = 1000.0 / 60;
constexpr int kLevels = 48;  // the built-in pictures

class Soak {
public:
    explicit Soak(const SoakOptions& options) : m_options(options), m_random(options.seed) {}
    SoakReport run();

private:
    // --- The game process ---
    void startSession();
    void endSession(bool quit);
    void observe(const std::string& line);
    void problem(const std::string& what);
    void send(const std::string& line) {
        if (m_options.trace) m_options.trace(line);
        m_game->send(line);
    }
    void advance(double ms);
    void sampleMemory();
    void checkErrorOutput(const std::string& err);

    // --- Actions ---
    void step();
    void tapSomethingShown();
    void tapAnywhere();
    void dragAnywhere();
    void twoFingers();
    void visitScreen();
    void openBoard();
    void playFromMenu();
    void playBoard();
    bool solveOne(const std::string& why);
    void completePuzzle();
    void dropAnywhere();
    void reopenBoard();
    void suspendAndResume();
    void showAndCloseAd();
    void answerAlerts();
    void pressBack();
    bool takesBack() const;
    void idle();

    // --- Checks ---
    json pieces();
    bool checkPieces(const json& pieces, const std::string& after);
    bool edgesHidden();
    void compareRestored(const json& before, const json& after);
    const json* pickPiece(const json& pieces, int cols, int rows, bool onTopOnly);
    void noteUntaken(const json& before, const json& after);
    bool answeredAlert();

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }
    float uniformF(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    Point anyPoint() { return {uniformF(0, kW), uniformF(0, kH)}; }
    std::string at(Point p) const;

    const SoakOptions& m_options;
    std::mt19937 m_random;
    SoakServer m_server;
    std::unique_ptr<DriverSession> m_game;
    SoakReport m_report;
    double m_totalMs = 0, m_sessionMs = 0;
    double m_nextSampleMs = 0;  // of the session's virtual time
    std::string m_scene;        // the current scene after the last action
    int m_failedStarts = 0;     // sessions in a row that ended before their first action
    bool m_sessionAnswered = false;
    std::map<std::string, int> m_errorLines;
    std::set<std::string> m_untaken;  // pieces of this board that a drag at their body missed
};

}  // namespace test::soak
