#pragma once
// File tests, image probes and the background loader of the promotion screens.

#include <optional>
#include <string>

#include "engine/core/Directories.hpp"

namespace engine {
class Group;
}

namespace Utils {

// Built-in placeholders, in imageDir.
inline constexpr const char* kDefaultIcon = "defaulticon.png";
inline constexpr const char* kDefaultPromoIcon = "defaultpromoicon.jpg";
// The solid colour of a missing background: RGB 136, 190, 228.
inline constexpr float kBackgroundRed = 136 / 255.0f, kBackgroundGreen = 190 / 255.0f, kBackgroundBlue = 228 / 255.0f;

// True for a document file name the promotion may use: not empty, not "." or "..", no "/",
// "\\" or NUL, and no ".." anywhere in it.
bool isSafeFileName(const std::string& name);

// True when the file opens for reading in `base` (resources when absent). An empty name throws
// engine::ScriptError "fileName is missing" (a programming error).
bool fileExists(const std::string& fileName, std::optional<engine::BaseDir> base = std::nullopt);
// True when an image can be made from `fileName` among the resources (the @2x/@4x variants
// count); `base` is ignored. Empty name: engine::ScriptError "fileName is missing".
bool androidImageFileExists(const std::string& fileName, std::optional<engine::BaseDir> base = std::nullopt);
// The installed-app probe: true when the device reports the package as installed (the
// device profile's installedApps). Never true in the simulator.
bool isAppInstalled(const std::string& package);

// Where a screen finds a document image without downloading: the caches directory, else the
// built-in images; nothing for a refused name or a file in neither place.
std::optional<engine::BaseDir> locateImage(const std::string& fileName);
// The path of the file relative to `dir`: imageDir + name in the resources, the name itself in
// the caches directory.
std::string imagePath(const std::string& fileName, engine::BaseDir dir);

// Puts a full-screen background into `group`: the picture (imagePath in `path`, resources when
// absent) centred on the content area and stretched to it; when there is no name or no picture
// can be made, the exception hit "Could not find background image <name>, defaulting to solid
// color" and a rectangle over the whole visible screen in the solid colour.
void loadBackground(engine::Group& group, const std::optional<std::string>& filename,
                    std::optional<engine::BaseDir> path);

}  // namespace Utils
