#pragma once
// Picture packs on the device (module `ContentHandler`): the pack catalogue, the download of a
// pack's zip archive behind the progress overlay (downloader.hpp), its unpacking and its
// installation into "Resource/<package>/" in the documents directory, and the record of the
// installed pack in the player record (`downloadedAppIDs`).
//
// A download goes: clear the temporary directory of leftovers; GET url into "<appID>.zip" in
// the temporary directory (a body capped at input_limits::kPackReplyBytes), showing the overlay;
// unpack it there through the engine's safe unpacking (no entry may leave the folder, no links,
// a size limit, entries that hold what they declare, input_limits' bounds on the number of
// entries and the folder depth); move every file of each
// top-level folder to "Resource/<appID>/<folder>/<file>" (one level deep: nested folders and
// top-level files are dropped); append {id = appID, levelCount} to `downloadedAppIDs`, save the
// player record, and only then report success. Everything runs on the engine's loop. All log
// lines use the tag "DLC".
// Progress reports move the overlay only when they carry a usable size (an estimated byte
// count above 0); otherwise the overlay keeps what it showed.
//
// Refused on purpose, each ending in the failure callback and no record: an appID that is not
// a plain package identifier (it names a folder); an archive whose `Levels` folder is missing,
// holds no picture or has not the shape the game reads (packShapeError); a pack with a file that could not be copied (its half-made folder is
// removed again, so nothing half-installed stays behind).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ContentHandler {

// Called once per download that was not cancelled: (true, the new record's 1-based position in
// `downloadedAppIDs`) after installation, or (false, nullopt) after a failure. It runs on the
// loop, never inside downloadRemoteContent.
using Callback = std::function<void(bool ok, std::optional<int> index)>;

// Makes the documents folders "Resource", "Resource/Icons" and "Config", then reads the
// catalogue "Dynamic_Content/Resource/Config/content.json" from the resources. nullopt when a
// folder cannot be made, or the catalogue is missing, not valid JSON or has no `apps` list.
// Entries that are not objects, and pack entries whose `package` is not a plain package
// identifier, are dropped with a warning (an "advertisement" entry's package is not read); a
// `source` that is not a text is removed from its entry (it counts as absent).
std::optional<nlohmann::json> init();

// Starts downloading `url` as the pack `appID` and shows the overlay; see the header note.
// After cancelDownload() the callback is never called. A download already running is
// cancelled first (one at a time).
void downloadRemoteContent(const std::string& url, const std::string& appID, Callback callback);

// While the request runs: cancels it and hides the overlay. Once the download has ended
// (unpacking and installation) it does nothing, so the installation completes.
void cancelDownload();

// True from downloadRemoteContent until the request has ended or was cancelled.
bool isDownloading();

// The longest pack id: "<id>.zip" in the temporary directory is then still one directory
// entry of at most 255 bytes, as is the pack folder "Resource/<id>".
inline constexpr std::size_t kMaxPackageIdLength = 251;

// Letters, digits and "_" in parts joined by single "." ("org.example.pets"), at most
// kMaxPackageIdLength of them; no "/", "..", empty part or leading or trailing ".".
bool isValidPackageId(const std::string& id);

}  // namespace ContentHandler
