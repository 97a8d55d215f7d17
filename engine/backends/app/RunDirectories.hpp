#pragma once
// Where a run keeps its files. With a data directory DIR: DIR/documents, DIR/caches and
// DIR/tmp. Without one, on the desktop: the XDG data and cache homes of the game
// ($XDG_DATA_HOME/<name>, default ~/.local/share/<name>; $XDG_CACHE_HOME/<name>, default
// ~/.cache/<name>) and <system temp>/<name>-<user id>; headless: a fresh temporary data
// directory that is removed when the run ends, so a script without --data-dir starts from
// nothing and leaves nothing behind. Missing folders are made.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Directories.hpp"

namespace engine::app {

class RunDirectories {
public:
    // Throws std::runtime_error when a folder cannot be made.
    RunDirectories(const std::optional<std::filesystem::path>& dataDir, bool headless, const std::string& gameName,
                   const std::filesystem::path& resources);
    ~RunDirectories();
    RunDirectories(const RunDirectories&) = delete;
    RunDirectories& operator=(const RunDirectories&) = delete;

    const Directories& directories() const { return m_dirs; }

private:
    Directories m_dirs;
    std::optional<std::filesystem::path> m_throwaway;  // removed at the end
};

}  // namespace engine::app
