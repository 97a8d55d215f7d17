#pragma once
// Files for the game: whole-file reads and writes, JSON documents, listing, folders, removal.
//
// Paths are full paths; a game builds them with engine::directories().resolve(name, base).
// No function throws: a failure is an empty optional or false.
//
// Writes are atomic. The contents go to a temporary file beside the target (same folder, name
// "<target name>.tmp-XXXXXX"), which is flushed to the disk and then renamed over the target.
// So a reader sees the old file or the new one, whole, never a mixture, and a crash, a full
// disk or any other failure mid-write leaves the old file as it was and no temporary file
// behind. A file written anew gets the old file's permissions, or rw-r--r-- when there was none.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::storage {

// The whole file; nullopt when it is missing, a folder, or unreadable.
std::optional<std::string> readFile(const std::filesystem::path& file);
// Replaces the file with `contents`, atomically. The folder must exist (it is not made).
// false when anything failed; the old file is then untouched.
[[nodiscard]] bool writeFile(const std::filesystem::path& file, std::string_view contents);

// The file's JSON document; nullopt when it is missing or is not valid JSON (an undecodable
// file reads as absent).
std::optional<nlohmann::json> readJson(const std::filesystem::path& file);
// Writes `document` as JSON text (indent < 0: compact on one line), atomically as writeFile.
[[nodiscard]] bool writeJson(const std::filesystem::path& file, const nlohmann::json& document, int indent = -1);

// Whether anything (file or folder) is at `path`.
bool pathExists(const std::filesystem::path& path);
bool isFolder(const std::filesystem::path& path);
// Names of the entries of `folder` (files and folders, without "." and ".."), sorted; nullopt
// when it is not a readable folder.
std::optional<std::vector<std::string>> listFolder(const std::filesystem::path& folder);
// Makes the folder and any missing parents. true when it exists as a folder afterwards.
bool makeFolder(const std::filesystem::path& folder);
// Removes one file (not a folder). true when a file was removed.
bool removeFile(const std::filesystem::path& file);
// Removes a folder with everything in it. true when something was removed.
bool removeFolder(const std::filesystem::path& folder);

}  // namespace engine::storage
