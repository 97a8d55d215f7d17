#pragma once
// The file work of a pack installation (part of ContentHandler): clearing the temporary
// directory before a download, and moving an unpacked archive into the documents directory.

#include <filesystem>
#include <optional>
#include <string>

namespace ContentHandler {

// Removes every entry of the temporary directory, so files left by an earlier failed
// download can never become part of another pack. A link is removed as a link.
void clearTemporaryDirectory();

// The number of pictures in a pack's `Levels` folder: the files whose names contain "png"
// after their first character ("1.png", "2.png", ...); a folder never counts. nullopt when
// there is no such folder.
std::optional<int> countLevels(const std::filesystem::path& levelsFolder);

// Why a pack's `Levels` folder does not have the shape the game reads, or nothing when it
// does. Every name that looks like a picture (it ends in ".jpg" or holds "png" after its first
// character, as the count reads them) must be a file "<n>.jpg" (picture n) or "<n>.png" (its
// tile), both for every n from 1 to the count and for no other n, with at most
// input_limits::kMaxPackPictures pictures. Other files and folders are let be.
std::optional<std::string> packShapeError(const std::filesystem::path& levelsFolder);

// Installs what was unpacked into the temporary directory as the pack `appID`: deletes
// "<appID>.zip", counts the levels, then moves every file of each top-level folder to
// "Resource/<appID>/<folder>/<file>" in the documents directory and deletes top-level files.
// Nested folders and links are not installed. Nothing is written through a link: when
// "Resource", "Resource/<appID>", one of its folders or one of its files is a symbolic link,
// the pack is not installed. Returns the level count; nullopt when the archive has no picture,
// its Levels folder has not the shape the game reads (packShapeError), a link was in the way
// or a file could not be copied, in which case "Resource/<appID>" is removed again (a link
// there is left as it is).
std::optional<int> install(const std::string& appID);

}  // namespace ContentHandler
