#include "support/SoakPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>

#include "support/SoakPlay.hpp"

namespace test {

namespace soak {

namespace {

// A session starts at a fixed date plus the virtual time played before it, so that a replay of
// the seed sees the same clock, and a later session a later day or hour as a real one would.
std::string sessionStartTime(double playedMs) {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 2;
    tm.tm_hour = 8;
    tm.tm_sec = static_cast<int>(playedMs / 1000);
    tm.tm_isdst = -1;
    std::mktime(&tm);  // carries the seconds over into minutes, hours and days
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    return text;
}

}  // namespace

// --- The game process ---

void Soak::startSession() {
    const auto record = m_options.dir / "data/documents/data.json";
    if (std::filesystem::exists(record)) {
        std::ifstream in(record);
        if (!json::parse(in, nullptr, false).is_object()) problem("data.json does not read back after a restart");
    }
    std::vector<std::string> setup = m_server.settings();
    // Seed, clock and network in lockstep: the session is the same on every run of the soak's seed.
    setup.push_back("set seed " + std::to_string(uniform(1, 1 << 30)));
    setup.push_back("set time " + sessionStartTime(m_totalMs));
    setup.push_back("set network lockstep");
    setup.insert(setup.end(), m_options.setup.begin(), m_options.setup.end());
    if (m_options.trace)
        for (const auto& line : setup) m_options.trace(line);
    m_game = std::make_unique<DriverSession>(m_options.dir, setup, [this](const std::string& line) { observe(line); });
    ++m_report.sessions;
    m_sessionMs = m_nextSampleMs = 0;
    m_sessionAnswered = false;
    advance(3000);  // the intro
}

void Soak::endSession(bool quit) {
    if (quit) send("system exit");
    const ProcessResult result = m_game->finish();
    std::istringstream out(result.out);
    for (std::string line; std::getline(out, line);)
        if (line.rfind("@@", 0) != 0) observe(line);
    checkErrorOutput(result.err);
    if (result.exitStatus != 0)
        problem("the game ended with status " + std::to_string(result.exitStatus) + ": " +
                result.err.substr(result.err.size() > 2000 ? result.err.size() - 2000 : 0));
    m_game.reset();
}

void Soak::observe(const std::string& line) {
    const bool unhandled = line.rfind("unhandled error", 0) == 0;
    const bool error = line.rfind("/ERR:", 0) == 0 && line.find('[') != std::string::npos;
    if (!unhandled && !error) return;
    const std::string text = line.substr(0, line.find("  ("));  // without the source position
    if (m_errorLines[text]++ > 0) return;
    const bool allowed =
        !unhandled && std::any_of(m_options.allowedErrors.begin(), m_options.allowedErrors.end(),
                                  [&](const std::string& a) { return line.find(a) != std::string::npos; });
    if (!allowed) problem("log: " + line);
}

void Soak::problem(const std::string& what) {
    if (m_report.problems.size() < 50) m_report.problems.push_back(what);
    if (m_options.progress) m_options.progress("PROBLEM " + what);
}

void Soak::checkErrorOutput(const std::string& err) {
    for (const char* mark : {"Sanitizer", "runtime error:"})
        if (const auto p = err.find(mark); p != std::string::npos)
            problem("sanitizer: " + err.substr(p > 200 ? p - 200 : 0, 3000));
}

void Soak::advance(double ms) {
    const double frames = std::max(1.0, std::ceil(ms / kFrameMs));
    send("advance " + std::to_string(static_cast<int>(std::ceil(ms))));
    m_totalMs += frames * kFrameMs;
    m_sessionMs += frames * kFrameMs;
}

// About every 10 s of virtual time, so a fast run and a slow (sanitized) one sample alike.
void Soak::sampleMemory() {
    if (m_sessionMs < m_nextSampleMs) return;
    m_nextSampleMs = m_sessionMs + 10000;
    if (const double mb = m_game->residentMb(); mb > 0)
        m_report.memory.push_back({m_report.sessions, m_sessionMs / 60000, mb, m_game->residentMb("VmHWM:")});
}

std::string Soak::at(Point p) const {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", p.x, p.y);
    return text;
}

SoakReport Soak::run() {
    const auto started = Clock::now();
    m_server.writeCachedPromotion(m_options.dir / "data/caches");
    startSession();
    double nextProgress = 0;
    while (m_totalMs < m_options.virtualMinutes * 60000) {
        step();
        const json scene = m_game->dump("scene");
        checkErrorOutput(m_game->takeErrorOutput());
        if (m_game->ended()) {
            ++m_report.counts["gameLeftOrEnded"];
            const bool died = !m_sessionAnswered;  // not one action of the session ran
            endSession(false);
            if (died && ++m_failedStarts >= 3) {
                problem("the game does not start");
                break;
            }
            if (!died) m_failedStarts = 0;
            startSession();
            continue;
        }
        m_sessionAnswered = true;
        const bool named = scene.is_object() && scene.value("current", json()).is_string();
        m_scene = named ? scene["current"].get<std::string>() : "none";
        ++m_report.screens[m_scene];
        sampleMemory();
        if (m_sessionMs > m_options.sessionMinutes * 60000) {
            ++m_report.counts["restarts"];
            endSession(true);
            startSession();
        }
        m_report.virtualMinutes = m_totalMs / 60000;
        if (m_options.progress && m_totalMs >= nextProgress) {
            nextProgress += 5 * 60000;
            m_options.progress(m_report.summary());
        }
    }
    if (m_game) endSession(true);
    m_report.virtualMinutes = m_totalMs / 60000;
    m_report.realSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    m_report.counts["packRequests"] = m_server.packRequests();
    for (const auto& [line, times] : m_errorLines) m_report.counts["errorLine " + line] = times;
    return m_report;
}

// --- Checks ---

json Soak::pieces() {
    const json all = m_game->dump("pieces");
    return all.is_array() ? all : json::array();
}

bool Soak::edgesHidden() {
    const json board = m_game->dump("board");
    return board.is_object() && board.value("edgesHidden", false);
}

// Every piece placed or safe (board::unsafePieces). A piece that is still falling in may be off
// the screen for a moment, so a miss is looked at again once the drop-in is surely over.
bool Soak::checkPieces(const json& all, const std::string& after) {
    if (all.empty()) return false;
    ++m_report.counts["pieceChecks"];
    if (board::unsafePieces(all, edgesHidden()).empty()) return true;
    advance(2000);
    const json later = pieces();
    for (const auto& why : board::unsafePieces(later, edgesHidden())) problem("lost " + why + " after " + after);
    return true;
}

// The board left and the board rebuilt from its saved puzzle agree piece by piece: position to
// 1/1000 of a unit, scale, alpha, placed state and group.
void Soak::compareRestored(const json& before, const json& after) {
    if (after.size() != before.size())
        return problem("a restore changed the piece count: " + std::to_string(before.size()) + " -> " +
                       std::to_string(after.size()));
    auto group = [](const json& p) {
        std::set<std::string> names;
        for (const auto& m : p["snapPieces"]) names.insert(board::pieceName(m));
        return names;
    };
    for (const auto& was : before)
        for (const auto& now : after) {
            if (now["myCol"] != was["myCol"] || now["myRow"] != was["myRow"]) continue;
            const bool same = std::fabs(now["x"].get<float>() - was["x"].get<float>()) <= 1e-3f &&
                              std::fabs(now["y"].get<float>() - was["y"].get<float>()) <= 1e-3f &&
                              now["xScale"] == was["xScale"] && now["alpha"] == was["alpha"] &&
                              now["rightPlace"]["state"] == was["rightPlace"]["state"] && group(now) == group(was);
            if (!same) problem("restored differently: " + was.dump() + " -> " + now.dump());
        }
}

}  // namespace soak

// --- The report ---

SoakReport::MemoryTrend SoakReport::memoryAfterWarmUp(double warmUpMinutes) const {
    std::map<int, std::vector<const MemorySample*>> bySession;
    for (const auto& s : memory)
        if (s.sessionMinutes >= warmUpMinutes) bySession[s.session].push_back(&s);
    const std::vector<const MemorySample*>* longest = nullptr;
    for (const auto& [session, samples] : bySession)
        if (!longest || samples.back()->sessionMinutes > longest->back()->sessionMinutes) longest = &samples;
    if (!longest || longest->size() < 10) return {};
    auto medianOf = [](auto from, auto to) {
        std::vector<double> v;
        for (auto it = from; it != to; ++it) v.push_back((*it)->residentMb);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const auto fifth = static_cast<std::ptrdiff_t>(longest->size() / 5);
    return {medianOf(longest->begin(), longest->begin() + fifth), medianOf(longest->end() - fifth, longest->end()),
            longest->front()->peakMb, longest->back()->peakMb, longest->back()->sessionMinutes};
}

std::string SoakReport::summary() const {
    std::ostringstream out;
    out << "virtual " << virtualMinutes << " min, sessions " << sessions;
    for (const auto& [name, n] : counts)
        if (name.rfind("errorLine ", 0) != 0) out << ", " << name << " " << n;
    out << "; screens:";
    for (const auto& [name, n] : screens) out << " " << name << " " << n;
    out << "; completions by count:";
    for (const auto& [n, times] : completionsByCount) out << " " << n << "x" << times;
    if (!memory.empty()) out << "; resident " << memory.back().residentMb << " MiB";
    return out.str();
}

SoakReport runSoak(const SoakOptions& options) { return soak::Soak(options).run(); }

std::string replayCommand(const SoakOptions& options) {
    std::ostringstream out;
    out << "JIGSAW_SOAK_SEED=" << options.seed << " JIGSAW_SOAK_MINUTES=" << options.virtualMinutes
        << " JIGSAW_SOAK_SESSION_MINUTES=" << options.sessionMinutes << " " << JIGSAW_BINARY_DIR
        << "/tests/scenario_tests --gtest_filter=Soak.randomPlayOverEveryScreenLosesNoPieceAndLogsNoUnexpectedError";
    return out.str();
}

}  // namespace test
