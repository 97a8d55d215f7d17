#pragma once
// One line of a driver script, parsed. The command set is documented in docs/driver.md; this is
// its grammar: one command a line, words separated by blanks, `#` outside a JSON string starts
// a comment, blank lines are skipped. Coordinates are content units, times milliseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Events.hpp"
#include "engine/core/Types.hpp"
#include "engine/system/SystemEvents.hpp"

namespace engine::headless {

struct SetCommand {
    std::string key;
    std::string value;
};  // set KEY VALUE
struct SettingCommand {
    std::string name;
    std::string value;
};                       // setting NAME VALUE
struct StartCommand {};  // start
struct AdvanceCommand {
    double ms = 0;
};  // advance MS
struct SettleCommand {
    double maxMs = 10000;
};  // settle [MS]
struct TouchCommand {
    TouchPhase phase;
    std::int64_t id;
    Vec2 at;
};  // touch PHASE ID X Y
struct TapCommand {
    Vec2 at;
};  // tap X Y
struct DragCommand {
    Vec2 from;
    Vec2 to;
    double ms = 300;
};  // drag X1 Y1 X2 Y2 [MS]
struct KeyCommand {
    std::string name;
    KeyPhase phase;
};  // key NAME down|up
struct SystemCommand {
    SystemEventType type;
};  // system suspend|resume|exit
struct AlertCommand {
    int index = 1;
};  // alert INDEX (1 = first button)
struct GotoCommand {
    std::string scene;
    nlohmann::json params;
};  // goto SCENE [JSON object]
struct ScreenshotCommand {
    std::string file;
};  // screenshot FILE.png
struct DumpCommand {
    std::string name;
};  // dump NAME
// ad NETWORK start ok|error | fill KIND | fail KIND | show KIND [open] | close KIND [reward] | handle
struct AdCommand {
    std::string network;
    std::string action;
    std::string kind;
    bool flag = false;
};

using ScriptCommand = std::variant<SetCommand, SettingCommand, StartCommand, AdvanceCommand, SettleCommand,
                                   TouchCommand, TapCommand, DragCommand, KeyCommand, SystemCommand, AlertCommand,
                                   GotoCommand, ScreenshotCommand, DumpCommand, AdCommand>;

struct ParsedLine {
    std::optional<ScriptCommand> command;  // empty for a blank or comment line, or on error
    std::string error;                     // why the line is malformed; empty when it is good
};

ParsedLine parseScriptLine(const std::string& line);

// The line without its comment: everything from the first `#` that is not inside a
// double-quoted string.
std::string stripComment(const std::string& line);

}  // namespace engine::headless
