#pragma once
// The game binary's command line:
//   --headless             no window: the scripted driver on a virtual clock
//   --script FILE          the script to run headless ("-": standard input, the default)
//   --data-dir DIR         documents, caches and temporary files in DIR/documents,
//                          DIR/caches and DIR/tmp (made when missing)
//   --resources DIR        the resource tree (default: the build's)
//   --settings FILE        the build-settings file (default: the game's, see GameHooks)
//   --help                 prints the usage
// A --script implies --headless. Each option also takes the --name=VALUE form.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::app {

struct LaunchOptions {
    bool headless = false;
    std::string script = "-";  // "-" is standard input
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> resources;
    std::optional<std::filesystem::path> settings;
    bool help = false;
};

struct ParsedCommandLine {
    LaunchOptions options;
    std::string error;  // empty when the command line is good
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);
// The usage text, naming the binary `program`.
std::string usage(const std::string& program);

}  // namespace engine::app
