#pragma once
// Running the game binary under the scripted driver from a scenario test, and reading what it
// printed: the "@@NAME {json}" dump lines and the PNG frames it wrote.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.hpp"

namespace test {

// Writes `script` to dir/test.script and runs the game on it with dir/data as its data
// directory (plus `extra` arguments), in `dir`.
ProcessResult runScript(const std::filesystem::path& dir, const std::string& script,
                        std::vector<std::string> extra = {});

// The dump lines of a run's output, by name, in order; a line that does not parse fails the
// current test.
std::multimap<std::string, nlohmann::json> dumpsIn(const std::string& out);
// The last dump of that name; null when there is none.
nlohmann::json lastDump(const std::string& out, const std::string& name);

struct PngSize {
    bool valid = false;
    std::uint32_t width = 0, height = 0;
};
// Checks the PNG signature, that the first chunk is the header and the last the end marker.
PngSize readPngSize(const std::filesystem::path& file);

}  // namespace test
