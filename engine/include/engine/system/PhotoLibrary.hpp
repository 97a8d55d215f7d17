#pragma once
// The device's photo library. On the desktop it is a folder of PNG files: the run's pictures
// folder (engine::directories().pictures; the launcher sets it, see desktopPicturesFolder).
// A save makes the folder when it is missing and never overwrites a picture already there.

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "engine/display/PixelImage.hpp"

namespace engine {
class DisplayObject;
class Graphics;
}  // namespace engine

namespace engine::system {

class PhotoLibrary {
public:
    // `graphics` gives the drawing service (null while none is installed); `localTime` the
    // wall-clock time in seconds since the epoch, for the file names.
    PhotoLibrary(std::function<Graphics*()> graphics, std::function<double()> localTime);

    // Saves what `object` shows on screen, at its on-screen resolution, as a new PNG file named
    // "picture-YYYYMMDD-HHMMSS.png" (local time; "-2", "-3", ... added when that name is taken).
    // Returns the file, or nullopt when nothing could be captured or written.
    std::optional<std::filesystem::path> save(const DisplayObject& object);
    // Saves a picture already in memory the same way.
    std::optional<std::filesystem::path> save(const PixelImage& image);

    // The pictures saved in this run, oldest first.
    const std::vector<std::filesystem::path>& saved() const { return m_saved; }

private:
    std::filesystem::path freeName(const std::filesystem::path& folder) const;

    std::function<Graphics*()> m_graphics;
    std::function<double()> m_localTime;
    std::vector<std::filesystem::path> m_saved;
};

// The desktop's pictures folder: XDG_PICTURES_DIR of the user's user-dirs.dirs
// ($XDG_CONFIG_HOME, default ~/.config), else ~/Pictures.
std::filesystem::path desktopPicturesFolder();

}  // namespace engine::system
