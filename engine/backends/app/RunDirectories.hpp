#pragma once
// The folders of one run, made when missing: DIR/documents, DIR/caches and DIR/tmp for a data
// directory DIR; without one, on the desktop, the game's XDG folders (see
// engine/storage/DesktopDirectories.hpp); headless, a fresh temporary data directory that is
// removed when the run ends, so a script without --data-dir starts from nothing and leaves
// nothing behind. Saved pictures (the photo library) go to DIR/pictures, or without a data
// directory on the desktop to the user's pictures folder; that folder is made when first used.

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
