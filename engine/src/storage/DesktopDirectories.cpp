/*
 * Works out a game's folders and only composes their paths, creating none of them. xdgDirectories
 * follows the user's environment, while dataDirDirectories puts all but the resources under one
 * given root.
 */
#include "engine/storage/DesktopDirectories.hpp"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace engine::storage {

namespace fs = std::filesystem;

namespace {

fs::path systemTemporary() {
    std::error_code ec;
    const fs::path tmp = fs::temp_directory_path(ec);
    return ec ? fs::path("/tmp") : tmp;
}

fs::path homeDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : systemTemporary();
}

fs::path xdgBase(const char* variable, const fs::path& fallback) {
    const char* value = std::getenv(variable);
    // A relative value counts as unset, as the XDG base directory rules ask.
    if (value && *value && fs::path(value).is_absolute()) return value;
    return fallback;
}

}  // namespace

Directories xdgDirectories(const std::string& gameName, const fs::path& resources) {
    Directories dirs;
    dirs.resource = resources;
    dirs.documents = xdgBase("XDG_DATA_HOME", homeDir() / ".local/share") / gameName;
    dirs.caches = xdgBase("XDG_CACHE_HOME", homeDir() / ".cache") / gameName;
    // The system's temporary folder may be shared between users, so the user id keeps their files
    // apart: "demo" for user 1000 becomes "demo-1000".
    dirs.temporary = systemTemporary() / (gameName + "-" + std::to_string(::getuid()));
    return dirs;
}

Directories dataDirDirectories(const fs::path& dataDir, const fs::path& resources) {
    std::error_code ec;
    fs::path root = fs::absolute(dataDir, ec);
    // If no absolute path can be made, the folder is used as given.
    if (ec) root = dataDir;
    Directories dirs;
    dirs.resource = resources;
    dirs.documents = root / "documents";
    dirs.caches = root / "caches";
    dirs.temporary = root / "tmp";
    return dirs;
}

}  // namespace engine::storage
