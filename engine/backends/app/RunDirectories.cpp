#include "app/RunDirectories.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "engine/storage/DesktopDirectories.hpp"
#include "engine/storage/Files.hpp"
#include "engine/system/PhotoLibrary.hpp"

namespace engine::app {

namespace fs = std::filesystem;

namespace {

fs::path makeThrowawayDir(const std::string& gameName) {
    std::error_code ec;
    const fs::path tmp = fs::temp_directory_path(ec);
    std::string pattern = ((ec ? fs::path("/tmp") : tmp) / (gameName + "-run-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary data directory");
    return pattern;
}

}  // namespace

RunDirectories::RunDirectories(const std::optional<fs::path>& dataDir, bool headless, const std::string& gameName,
                               const fs::path& resources) {
    std::optional<fs::path> base = dataDir;
    if (!base && headless) base = m_throwaway = makeThrowawayDir(gameName);
    m_dirs = base ? storage::dataDirDirectories(*base, resources) : storage::xdgDirectories(gameName, resources);
    // The photo library's folder is made by its first save.
    m_dirs.pictures = base ? m_dirs.documents.parent_path() / "pictures" : system::desktopPicturesFolder();
    for (const auto* dir : {&m_dirs.documents, &m_dirs.caches, &m_dirs.temporary})
        if (!storage::makeFolder(*dir)) throw std::runtime_error("cannot make the folder " + dir->string());
    // A run that was killed mid-save or mid-download left its temporary files behind.
    for (const auto* dir : {&m_dirs.documents, &m_dirs.caches}) storage::removeInterruptedWrites(*dir);
}

RunDirectories::~RunDirectories() {
    // Saves queued during the run land in the folders before they may go.
    storage::finishQueuedWrites();
    if (!m_throwaway) return;
    std::error_code ec;
    fs::remove_all(*m_throwaway, ec);
}

}  // namespace engine::app
