#include "app/RunDirectories.hpp"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace engine::app {

namespace fs = std::filesystem;

namespace {

fs::path homeDir() {
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::temp_directory_path();
}

// An XDG base directory: the variable when it holds an absolute path, else the default.
fs::path xdgDir(const char* variable, const fs::path& fallback) {
    const char* value = std::getenv(variable);
    if (value && *value && fs::path(value).is_absolute()) return value;
    return fallback;
}

fs::path makeThrowawayDir(const std::string& gameName) {
    std::string pattern = (fs::temp_directory_path() / (gameName + "-run-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data directory");
    return pattern;
}

void makeFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) throw std::runtime_error("cannot make the folder " + dir.string());
}

}  // namespace

RunDirectories::RunDirectories(const std::optional<fs::path>& dataDir, bool headless, const std::string& gameName,
                               const fs::path& resources) {
    m_dirs.resource = resources;
    std::optional<fs::path> base = dataDir;
    if (!base && headless) base = m_throwaway = makeThrowawayDir(gameName);
    if (base) {
        const fs::path root = fs::absolute(*base);
        m_dirs.documents = root / "documents";
        m_dirs.caches = root / "caches";
        m_dirs.temporary = root / "tmp";
    } else {
        m_dirs.documents = xdgDir("XDG_DATA_HOME", homeDir() / ".local/share") / gameName;
        m_dirs.caches = xdgDir("XDG_CACHE_HOME", homeDir() / ".cache") / gameName;
        m_dirs.temporary = fs::temp_directory_path() / (gameName + "-" + std::to_string(getuid()));
    }
    for (const auto* dir : {&m_dirs.documents, &m_dirs.caches, &m_dirs.temporary}) makeFolder(*dir);
}

RunDirectories::~RunDirectories() {
    if (!m_throwaway) return;
    std::error_code ec;
    fs::remove_all(*m_throwaway, ec);
}

}  // namespace engine::app
