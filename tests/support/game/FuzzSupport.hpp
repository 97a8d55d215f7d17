#pragma once
// Helpers of the fuzz entries (FuzzEntries.hpp): an input becomes a file byte for byte, and
// what the loop's callbacks throw is caught as a finding.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Loop.hpp"
#include "engine/system/DeviceProfile.hpp"
#include "support/game/HeadlessGame.hpp"

namespace fuzz {

// Fuzz targets call this once: from then on gameForInput (and the entries' own kinds of game)
// keep one game for the whole process.
void keepGameBetweenInputs();
bool gameKeptBetweenInputs();
// What makes the kept game fresh again, run after each input rather than before the next: the
// input then frees what it made, so libFuzzer sees as many frees as allocations and does not
// run it again to look for a leak (which scans the whole kept engine's memory).
void whenInputEnds(std::function<void()> makeFresh);

// Removes `folder` when the process exits: a game kept for the process is never destroyed, and
// its scratch folder would stay behind in the temporary directory after every fuzzing run.
void removeWhenProcessEnds(const std::filesystem::path& folder);

// The game one input runs on. Building an engine (renderer, fonts, settings) costs far more
// than most inputs, so a fuzz target keeps one for the process and makes it fresh after each
// input (HeadlessGame::reset: globals, log, data folders), with `configure` applied when it is
// first made; everywhere else (the regression test) each input gets a new game, held by `own`.
test::HeadlessGame& gameForInput(std::unique_ptr<test::HeadlessGame>& own,
                                 const std::function<void(engine::DeviceProfile&)>& configure = {});

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The whole file; "" when it cannot be read. (Read in one go: a large input is read several
// times per run.)
inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// The text as a JSON object, decoded within the bounds every loader of a JSON file keeps;
// nullopt when it is no object. An entry decodes its input once and asks this document.
std::optional<nlohmann::json> jsonObject(std::string_view bytes);
// Whether the text decodes as a JSON object, as every loader of a JSON file first asks.
bool isJsonObject(std::string_view bytes);

// Saves what the game has just loaded from a file, reads that back through `load`, saves again
// and returns "" when the second save wrote what the first did: a record the game wrote itself
// must read back unchanged. (The caller has loaded the file once; loading it again first would
// only repeat that.)
template <class Load, class Save>
std::string savedTwiceAlike(const std::filesystem::path& file, Load load, Save save) {
    save();
    const std::string first = readBytes(file);
    load();
    save();
    const std::string second = readBytes(file);
    if (first == second) return {};
    return "the record changed when read back:\n  " + first + "\n  " + second;
}

// Watches the loop for what its callbacks throw (each would bring up the error screen in a
// real run). Install it right after the engine is made.
class UnhandledErrors {
public:
    explicit UnhandledErrors(engine::Loop& loop) {
        loop.setUnhandledErrorHandler([first = m_first](const engine::UnhandledError& error) {
            if (first->empty()) *first = error.message.empty() ? "(no message)" : error.message;
        });
    }
    // "" while nothing was thrown.
    std::string problem() const { return m_first->empty() ? std::string() : "an unhandled error: " + *m_first; }

private:
    std::shared_ptr<std::string> m_first = std::make_shared<std::string>();
};

}  // namespace fuzz
