#include "engine/system/PhotoLibrary.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Directories.hpp"
#include "engine/display/Graphics.hpp"

namespace engine::system {

namespace fs = std::filesystem;

PhotoLibrary::PhotoLibrary(std::function<Graphics*()> graphics, std::function<double()> localTime)
    : m_graphics(std::move(graphics)), m_localTime(std::move(localTime)) {}

std::optional<fs::path> PhotoLibrary::save(const DisplayObject& object) {
    Graphics* graphics = m_graphics ? m_graphics() : nullptr;
    if (!graphics) return std::nullopt;
    const std::optional<PixelImage> image = graphics->capture(object);
    if (!image) return std::nullopt;
    return save(*image);
}

std::optional<fs::path> PhotoLibrary::save(const PixelImage& image) {
    Graphics* graphics = m_graphics ? m_graphics() : nullptr;
    const fs::path folder = directories().pictures;
    if (!graphics || folder.empty()) return std::nullopt;
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path file = freeName(folder);
    if (!graphics->savePng(image, file)) return std::nullopt;
    m_saved.push_back(file);
    return file;
}

fs::path PhotoLibrary::freeName(const fs::path& folder) const {
    const std::time_t now = static_cast<std::time_t>(m_localTime ? m_localTime() : 0);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string("picture-") + stamp;
    std::error_code ec;
    fs::path file = folder / (base + ".png");
    for (int n = 2; fs::exists(file, ec); ++n) file = folder / (base + "-" + std::to_string(n) + ".png");
    return file;
}

namespace {

fs::path homeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) : fs::temp_directory_path();
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: "$HOME/Pictures" or an absolute path.
std::optional<fs::path> picturesEntry(const fs::path& file, const fs::path& home) {
    std::ifstream in(file);
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0) return home / fs::path(value.substr(5)).relative_path();
        if (fs::path(value).is_absolute()) return fs::path(value);
    }
    return std::nullopt;
}

}  // namespace

fs::path desktopPicturesFolder() {
    const fs::path home = homeFolder();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path configDir =
        config && *config && fs::path(config).is_absolute() ? fs::path(config) : home / ".config";
    return picturesEntry(configDir / "user-dirs.dirs", home).value_or(home / "Pictures");
}

}  // namespace engine::system
