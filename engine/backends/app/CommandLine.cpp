/*
 * Turns the argument list into LaunchOptions in one pass from left to right: the plain flags are
 * matched directly, and options that take a value go through a table of setters. The first bad
 * argument ends the pass with an error text, while the options set before it stay filled in.
 */
#include "app/CommandLine.hpp"

#include <functional>
#include <map>

namespace engine::app {

namespace {

using ValueSetter = std::function<void(LaunchOptions&, const std::string&)>;

// Built on the first call and shared by later ones. A new option with a value needs an entry here
// and its mention in usage().
const std::map<std::string, ValueSetter>& valueOptions() {
    static const std::map<std::string, ValueSetter> table = {
        {"--script",
         [](LaunchOptions& o, const std::string& v) {
             o.script = v;
             o.headless = true;
         }},
        {"--data-dir", [](LaunchOptions& o, const std::string& v) { o.dataDir = v; }},
        {"--resources", [](LaunchOptions& o, const std::string& v) { o.resources = v; }},
        {"--settings", [](LaunchOptions& o, const std::string& v) { o.settings = v; }},
    };
    return table;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            out.options.headless = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            out.options.help = true;
            continue;
        }
        // Without a '=' the search gives npos and the name is the whole argument. Only the first
        // '=' splits, so "--script=a=b" sets the script to "a=b".
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const auto setter = valueOptions().find(name);
        if (setter == valueOptions().end()) {
            out.error = "unknown option '" + arg + "'";
            return out;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Taken as it stands, even with a leading dash, which lets "--script -" through; the
            // increment keeps the loop from parsing the value again as an option.
            value = args[++i];
        } else {
            out.error = "option " + name + " needs a value";
            return out;
        }
        if (value.empty()) {
            out.error = "option " + name + " needs a value";
            return out;
        }
        // A repeated option overwrites its earlier value, so the last one counts.
        setter->second(out.options, value);
    }
    return out;
}

std::string usage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--script FILE|-] [--data-dir DIR] [--resources DIR]\n"
           "       [--settings FILE]\n"
           "  without options the game opens a window; --headless runs a driver script\n"
           "  (from FILE, or standard input for '-') on a virtual clock. See docs/driver.md.\n";
}

}  // namespace engine::app
