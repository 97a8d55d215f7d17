#pragma once
// Files for the game: whole-file reads and writes, JSON documents, listing, folders, removal.
//
// Paths are full paths; a game builds them with engine::directories().resolve(name, base).
// No function throws: a failure is an empty optional or false.
//
// Writes are atomic. The contents go to a temporary file beside the target (same folder, name
// "<target name>.tmp-XXXXXX"), whose data is flushed to the disk and which is then renamed over
// the target. So a reader sees the old file or the new one, whole, never a mixture, and a crash,
// a full disk or any other failure mid-write leaves the old file as it was and no temporary file
// behind (after a kill, removeInterruptedWrites clears it at the next start). The rename itself
// is not flushed: after a power cut the old file may be back (whole). A file written anew gets
// the old file's permissions, or rw-r--r-- when there was none.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/BoundedJson.hpp"

namespace engine::storage {

inline constexpr std::size_t kWholeFile = static_cast<std::size_t>(-1);
// The whole file; nullopt when it is missing, a folder, or unreadable. With a `maxBytes`, at
// most maxBytes + 1 bytes are read: a caller that bounds the size sees a longer file as too
// long without holding all of it.
std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes = kWholeFile);
// Replaces the file with `contents`, atomically. The folder must exist (it is not made).
// false when anything failed; the old file is then untouched.
[[nodiscard]] bool writeFile(const std::filesystem::path& file, std::string_view contents);

// The file's JSON document; nullopt when it is missing or is not valid JSON within the default
// JsonLimits (BoundedJson.hpp): an undecodable file reads as absent.
std::optional<nlohmann::json> readJson(const std::filesystem::path& file, const JsonLimits& limits = {});
// Writes `document` as JSON text (indent < 0: compact on one line), atomically as writeFile.
[[nodiscard]] bool writeJson(const std::filesystem::path& file, const nlohmann::json& document, int indent = -1);

// Queued writes, for saves made on the frame path, which should not wait for the disk: the
// write is handed to the storage's worker thread and this returns at once. It is writeFile's
// write (atomic, data flushed), made in the order queued; a write queued while an older one of
// the same file still waits replaces that one. The functions here that take a path (readFile,
// readJson, pathExists, writeFile, writeJson, removeFile) first wait for the queued writes of
// that path, listFolder and removeFolder for all, so a caller always sees its own writes. A
// kill before the write lands leaves the old file; at a normal exit every queued write lands.
void writeFileQueued(const std::filesystem::path& file, std::string contents);
// Waits until every queued write has landed.
void finishQueuedWrites();
// The files whose queued writes failed since the last call, oldest first.
std::vector<std::filesystem::path> takeFailedQueuedWrites();

// A process killed in the middle of a write leaves its temporary file behind, and one killed
// during a download the download's partial body (".<name>.part-XXXXXX"). Run at start-up,
// before anything writes, this removes every such file in `folder` and the folders below it,
// and every symbolic link found under such a name (the link itself, never its target), and
// returns how many went. Links to folders are not entered. Nothing else is touched.
int removeInterruptedWrites(const std::filesystem::path& folder);

// Whether anything (file or folder) is at `path`.
bool pathExists(const std::filesystem::path& path);
bool isFolder(const std::filesystem::path& path);
// Whether `path` itself is a symbolic link (whatever it points at, or if it dangles).
bool isLink(const std::filesystem::path& path);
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
