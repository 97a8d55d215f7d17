/*
 * Runs a script line by line against a headless game. run() parses each line and execute() passes
 * the command to the handle overload for its type. Commands before start fill the profile and the
 * network mode, start builds m_backend from them, and the later handlers reach it through
 * started(), which refuses when there is none. A handler ends the run by throwing Stop with an
 * exit status, while note() reports a problem and lets the script go on. Once m_ended is set no
 * further line is read.
 */
#include "headless/ScriptDriver.hpp"

#include <array>
#include <istream>
#include <ostream>
#include <stdexcept>

#include "engine/ads/AdNetworks.hpp"

namespace engine::headless {

namespace {
constexpr std::array kStandardDumps = {"globals", "scene", "tree", "pieces", "board", "alerts", "urls", "channels"};
}

ScriptDriver::ScriptDriver(GameHooks hooks, DeviceProfile profile, std::ostream& out, std::ostream& err)
    : m_hooks(std::move(hooks)), m_profile(std::move(profile)), m_out(out), m_err(err) {}

ScriptDriver::~ScriptDriver() = default;

bool ScriptDriver::isStandardDump(const std::string& name) {
    for (const char* n : kStandardDumps)
        if (name == n) return true;
    return false;
}

int ScriptDriver::run(std::istream& script) {
    int status = 0;
    // m_ended is tested before getline, so after the game has left no further input is taken from
    // the stream, which matters when the script is typed in live.
    for (std::string line; !m_ended && std::getline(script, line);) {
        ++m_line;
        const ParsedLine parsed = parseScriptLine(line);
        try {
            // Parse errors take the same path as errors from the handlers, so both are printed
            // with the line number. Blank lines reach neither branch but have been counted in
            // m_line.
            if (!parsed.error.empty()) throw Stop{2, parsed.error};
            if (parsed.command) execute(*parsed.command);
        } catch (const Stop& stop) {
            m_err << "line " << m_line << ": " << stop.message << std::endl;
            status = stop.status;
            break;
        } catch (const std::exception& e) {
            // Game code runs guarded; this is the driver or the engine failing outside it.
            m_err << "line " << m_line << ": the run failed: " << e.what() << std::endl;
            status = 1;
            break;
        }
    }
    // However the script ends, the game ends as on a phone: suspended, then the exit event.
    if (m_backend && !m_backend->ended()) {
        try {
            m_backend->end();
        } catch (const std::exception& e) {
            m_err << "the run failed at its end: " << e.what() << std::endl;
            // An earlier failure keeps its status: a script that stopped with 2 still returns 2
            // when the ending fails as well.
            if (status == 0) status = 1;
        }
    }
    m_out.flush();
    m_backend.reset();  // a clean teardown of the Engine before the process ends
    return status;
}

void ScriptDriver::execute(const ScriptCommand& command) {
    // The generic lambda lets overload resolution choose the handler, so a variant alternative
    // without a matching handle overload does not compile.
    std::visit([this](const auto& c) { handle(c); }, command);
    // Checked after each command, because any of them may run game code that asks to exit. A
    // script's own "system exit" has set m_ended by now and does not come through here.
    if (m_backend && !m_ended && m_backend->exitRequested()) {
        note("the game left; the rest of the script is skipped");
        m_backend->end();
        m_ended = true;
    }
}

HeadlessBackend& ScriptDriver::started(const char* verb) {
    // Status 2, since a missing start is a mistake in the script and not a failure of the run.
    if (!m_backend) throw Stop{2, std::string("'") + verb + "' needs a started game: put 'start' before it"};
    return *m_backend;
}

void ScriptDriver::note(const std::string& message) { m_err << "line " << m_line << ": " << message << std::endl; }

void ScriptDriver::printDump(const std::string& name, const nlohmann::json& value) {
    // The indent of -1 keeps the JSON on one line, so one dump is one output line. The replace
    // handler substitutes invalid UTF-8 in game strings, where the default handler would throw and
    // end the run.
    m_out << "@@" << name << ' ' << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
}

void ScriptDriver::handle(const SetCommand& c) {
    if (m_backend) throw Stop{2, "'set' comes before 'start'"};
    // How requests meet the virtual clock is the driver's, not the device's.
    if (c.key == "network") {
        if (c.value != "paced" && c.value != "lockstep")
            throw Stop{2, "network must be paced or lockstep, got '" + c.value + "'"};
        // Held here until start, because there is no backend yet to receive it.
        m_networkLockstep = c.value == "lockstep";
        return;
    }
    const std::string error = m_profile.assign(c.key, c.value);
    if (!error.empty()) throw Stop{2, error};
}

void ScriptDriver::handle(const SettingCommand& c) {
    if (m_backend) throw Stop{2, "'setting' comes before 'start'"};
    // A repeated name overwrites the earlier value, so the last line before start wins.
    m_profile.settings[c.name] = c.value;
}

void ScriptDriver::handle(const StartCommand&) {
    if (m_backend) throw Stop{2, "the game has already started"};
    try {
        m_backend = std::make_unique<HeadlessBackend>(m_hooks, m_profile);
        m_backend->setNetworkLockstep(m_networkLockstep);
    } catch (const std::runtime_error& e) {
        // A runtime_error while the backend is being built or configured becomes Stop with status
        // 1. Exceptions from start() below are outside this try and reach the general handler in
        // run(), which also gives 1.
        throw Stop{1, e.what()};
    }
    // Unhandled errors go to the output with the game's log, and the run goes on.
    m_backend->engine().systemEvents().setErrorEcho([this](const UnhandledError& e) {
        m_out << "unhandled error: " << e.message << "\n" << e.stackTrace << std::flush;
    });
    m_backend->start();
}

void ScriptDriver::handle(const AdvanceCommand& c) { started("advance").advance(c.ms); }

void ScriptDriver::handle(const SettleCommand& c) {
    // Running out of time is a note, not a failure: the exit status is unchanged and the next line
    // runs.
    if (!started("settle").settle(c.maxMs))
        note("settle: still busy after " + std::to_string(static_cast<long long>(c.maxMs)) + " ms");
}

void ScriptDriver::handle(const TouchCommand& c) { started("touch").touch(c.phase, c.id, c.at); }

void ScriptDriver::handle(const TapCommand& c) { started("tap").tap(c.at); }

void ScriptDriver::handle(const DragCommand& c) { started("drag").drag(c.from, c.to, c.ms); }

void ScriptDriver::handle(const KeyCommand& c) { started("key").key(c.name, c.phase); }

void ScriptDriver::handle(const SystemCommand& c) {
    started("system").system(c.type);
    // Set after the event has been delivered, which makes run() stop reading. Suspend and resume
    // leave the script running.
    if (c.type == SystemEventType::applicationExit) m_ended = true;
}

void ScriptDriver::handle(const AlertCommand& c) {
    const auto result = started("alert").engine().alertHost().pressTopmost(c.index);
    // Pressing a button that can't be pressed does not stop the script. m_backend is used directly
    // afterwards because started() has already proved it is there.
    if (!result.pressed) note("alert " + std::to_string(c.index) + ": " + result.error);
    m_backend->engine().afterEvent();
}

void ScriptDriver::handle(const GotoCommand& c) {
    HeadlessBackend& backend = started("goto");
    // The name is checked first, so a misspelt scene ends the run with status 2 before any scene
    // change is begun.
    if (!backend.engine().scenes().registry().has(c.scene)) throw Stop{2, "goto: no scene is named '" + c.scene + "'"};
    backend.gotoScene(c.scene, c.params);
}

void ScriptDriver::handle(const ScreenshotCommand& c) {
    const std::string error = started("screenshot").screenshot(c.file);
    // Status 1: the command was well formed, but its picture could not be produced.
    if (!error.empty()) throw Stop{1, error};
}

void ScriptDriver::handle(const DumpCommand& c) {
    Engine& engine = started("dump").engine();
    // A standard name is accepted even if the engine has no such dump registered. Any other name
    // must be registered by the time this line runs, so a misspelling stops the script instead of
    // printing an empty result.
    if (!isStandardDump(c.name) && !engine.dumps().has(c.name)) throw Stop{2, "unknown dump '" + c.name + "'"};
    printDump(c.name, engine.dumps().collect(c.name));
}

// A command that finds nothing to answer (no start pending, no such ad showing) is a note.
void ScriptDriver::handle(const AdCommand& c) {
    Engine& engine = started("ad").engine();
    ads::AdPlugin* plugin = engine.ads().plugin(c.network);
    if (!plugin) throw Stop{2, "ad: no ad network is named '" + c.network + "'"};
    // Stays true unless a branch reports otherwise. The chain needs no final else, because parseAd
    // has refused every other action.
    bool done = true;
    if (c.action == "start")
        done = plugin->answerStart(c.flag);
    else if (c.action == "fill" || c.action == "fail")
        done = plugin->answerLoad(c.kind, c.action == "fill");
    else if (c.action == "show") {
        plugin->show(c.kind, c.flag ? nlohmann::json{{"open", true}} : nlohmann::json(nullptr));
        // The outcome is taken from the plugin's state after show(), so an ad that did not appear
        // leads to the note below.
        done = plugin->isShowing(c.kind);
    } else if (c.action == "close")
        done = plugin->close(c.kind, c.flag);
    else if (c.action == "handle")
        done = plugin->togglePanel();
    if (!done) note("ad " + c.network + " " + c.action + ": nothing to answer");
    engine.afterEvent();
}

}  // namespace engine::headless
