/*
 * Runs a pack download as a chain of callbacks: downloadRemoteContent starts the request, onEvent
 * follows it and starts the unpacking, unpacked passes the result to install, and succeed or fail
 * ends it. The steps share the one Download record behind current(). Each step carries the
 * generation it was started with and returns at once when the record holds another number. init
 * stands apart from this chain: it prepares the folders and reads the catalogue.
 */
#include "Dynamic_Content/Classes/ContentHandler.hpp"

#include <cstdint>
#include <filesystem>
#include <utility>

#include "Classes/InputLimits.hpp"
#include "Classes/Logger.hpp"
#include "Classes/UserData.hpp"
#include "Dynamic_Content/Classes/ContentInstall.hpp"
#include "Dynamic_Content/Classes/downloader.hpp"
#include "Globals.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/storage/Files.hpp"

namespace fs = std::filesystem;
namespace storage = engine::storage;

namespace ContentHandler {

namespace {

constexpr const char* kTag = "DLC";
constexpr const char* kCatalogue = "Dynamic_Content/Resource/Config/content.json";
// "Resource" stands before "Resource/Icons", so the parent exists when its child is made.
constexpr const char* kDocumentFolders[] = {"Resource", "Resource/Icons", "Config"};

// The one download of the run. `generation` tells a late event of an earlier download, or of
// one that was cancelled, from the current one.
struct Download {
    engine::net::RequestHandle request;
    Callback callback;
    std::string appID;
    // Goes up by one at each start, cancel and end. The first download gets 1, cancelling it
    // leaves 2 and the next one gets 3, so a late event that carries 1 matches nothing.
    std::uint64_t generation = 0;
};

Download& current() {
    static Download state;
    return state;
}

bool setUpDocumentFolders() {
    const fs::path& documents = engine::directories().documents;
    // The documents directory itself is not made here; when it is missing, init fails.
    if (!storage::isFolder(documents)) return false;
    for (const char* folder : kDocumentFolders)
        if (!storage::makeFolder(documents / folder)) return false;
    return true;
}

// Keeps the entries the pack grid can use; a pack entry names a folder, so its id is checked.
nlohmann::json saneApps(const nlohmann::json& apps) {
    nlohmann::json kept = nlohmann::json::array();
    // The entry is a copy, so erasing its source leaves the caller's list as it was.
    for (nlohmann::json entry : apps) {
        if (!entry.is_object()) continue;
        // A source that is no text counts as absent, so the grid's readers never meet one.
        if (const auto source = entry.find("source"); source != entry.end() && !source->is_string())
            entry.erase(source);
        // value() throws when the key holds another type than the default, so this read relies on
        // the erase above.
        const bool advertisement = entry.value("source", std::string()) == "advertisement";
        const auto package = entry.find("package");
        if (!advertisement &&
            (package == entry.end() || !package->is_string() || !isValidPackageId(package->get<std::string>()))) {
            services::LOGGER().warning(kTag, "Catalogue entry refused:", entry);
            continue;
        }
        kept.push_back(std::move(entry));
    }
    return kept;
}

// Ends the current download with the failure callback (the overlay is hidden first).
void fail(std::uint64_t generation) {
    Download& d = current();
    if (d.generation != generation) return;
    // The callback is moved out before the record is replaced, which would destroy it. It then
    // runs with the record already reset and may start a new download: after fail(5) the record
    // holds 6, and that download gets 7.
    Callback callback = std::move(d.callback);
    d = Download{.generation = generation + 1};
    downloader::hide();
    if (callback) callback(false, std::nullopt);
}

void succeed(std::uint64_t generation, const std::string& appID, int levelCount) {
    Download& d = current();
    if (d.generation != generation) return;
    G().record.downloadedAppIDs.push_back(DownloadedPack{.id = appID, .levelCount = levelCount});
    // Taken after the append, which makes it 1-based: with two packs on record, the new one gets
    // 3.
    const int index = static_cast<int>(G().record.downloadedAppIDs.size());
    // Saved before the callback runs, so whatever the callback opens finds the pack already on
    // record.
    UserData::save();
    Callback callback = std::move(d.callback);
    d = Download{.generation = generation + 1};
    if (callback) callback(true, index);
    // The callback usually opens the level grid; the overlay goes after that, unless the
    // callback already started another download with an overlay of its own.
    if (current().generation == generation + 1) downloader::hide();
}

void unpacked(std::uint64_t generation, const std::string& appID, const engine::archive::UnpackResult& result) {
    // Tested before install, because a result with an old number must touch neither the files nor
    // the player record.
    if (current().generation != generation) return;
    if (!result.ok) {
        services::LOGGER().error(kTag, "Failed to unzip pack", result.error);
        fail(generation);
        return;
    }
    const std::optional<int> levelCount = install(appID);
    // install gives nullopt rather than 0 for a pack without pictures, so a count that passes here
    // is at least 1.
    if (!levelCount) {
        fail(generation);
        return;
    }
    succeed(generation, appID, *levelCount);
}

nlohmann::json describe(const engine::net::HttpEvent& event) {
    return {{"url", event.url},
            {"status", event.status},
            {"isError", event.isError()},
            {"error", engine::net::toString(event.error)},
            {"errorMessage", event.errorMessage}};
}

void onEvent(std::uint64_t generation, const engine::net::HttpEvent& event) {
    Download& d = current();
    if (d.generation != generation) return;
    if (event.phase == engine::net::Phase::progress) {
        // The test also keeps the division from a zero size; 250 of 1000 bytes gives 0.25.
        if (event.bytesEstimated > 0) {
            const double fraction =
                static_cast<double>(event.bytesTransferred) / static_cast<double>(event.bytesEstimated);
            services::LOGGER().dump(kTag, "DOWNLOAD PROGRESS: ", fraction);
            downloader::updateProgress(fraction);
        }
        return;
    }
    // A 404 reply counts as a failure in its own right, so its body is not unpacked as an archive.
    if (event.isError() || event.status == 404) {
        services::LOGGER().error(kTag, "Network error - download failed: ", describe(event));
        d.request.cancel();
        fail(generation);
        return;
    }
    // With the request dropped, isDownloading() turns false and cancelDownload() has nothing to
    // cancel, while the generation stays the same for the unpacking to match.
    d.request = {};
    const fs::path& temporary = engine::directories().temporary;
    // Copied out of the record, which may be reset before the unpacking reports back.
    const std::string appID = d.appID;
    engine::archive::UnpackOptions limits;
    limits.maxEntries = input_limits::kMaxPackEntries;
    limits.maxDepth = input_limits::kMaxPackDepth;
    engine::current().archives().unpack(
        temporary / (appID + ".zip"), temporary,
        [generation, appID](const engine::archive::UnpackResult& result) { unpacked(generation, appID, result); },
        limits);
}

}  // namespace

bool isValidPackageId(const std::string& id) {
    if (id.empty() || id.size() > kMaxPackageIdLength || id.front() == '.' || id.back() == '.') return false;
    char previous = '\0';
    for (char c : id) {
        const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        // A dot passes only after a character that is not a dot: "a..b" stops at the second dot,
        // and "a/b" stops at the slash.
        if (!word && !(c == '.' && previous != '.')) return false;
        previous = c;
    }
    return true;
}

std::optional<nlohmann::json> init() {
    if (!setUpDocumentFolders()) {
        services::LOGGER().error(kTag, "Setting up System Docs Failed.");
        return std::nullopt;
    }
    std::optional<nlohmann::json> catalogue =
        storage::readJson(engine::directories().resolve(kCatalogue, engine::BaseDir::resource));
    if (!catalogue || !catalogue->is_object()) return std::nullopt;
    // `apps` points into the catalogue. saneApps builds its new list completely before the
    // assignment replaces the old one.
    const auto apps = catalogue->find("apps");
    if (apps == catalogue->end() || !apps->is_array()) return std::nullopt;
    (*catalogue)["apps"] = saneApps(*apps);
    return catalogue;
}

void downloadRemoteContent(const std::string& url, const std::string& appID, Callback callback) {
    if (isDownloading()) cancelDownload();
    Download& d = current();
    // Read after a possible cancelDownload(), which raises the number itself.
    const std::uint64_t generation = d.generation + 1;
    d = Download{.callback = std::move(callback), .appID = appID, .generation = generation};
    engine::Engine& e = engine::current();
    if (!isValidPackageId(appID)) {
        services::LOGGER().error(kTag, "Invalid pack identifier:", appID);
        // Posted instead of called, so the callback cannot run before this function has returned.
        // The new generation is already stored, so fail finds its own record.
        e.loop().post([generation] { fail(generation); });
        return;
    }
    // Has to come before the request, which writes its zip into this same directory.
    clearTemporaryDirectory();
    engine::net::RequestOptions options;
    options.progress = true;
    options.download = engine::net::DownloadTarget{engine::directories().temporary, appID + ".zip"};
    options.maxBodyBytes = input_limits::kPackReplyBytes;
    d.request = e.http().request(url, std::move(options),
                                 [generation](const engine::net::HttpEvent& event) { onEvent(generation, event); });
    downloader::show([] { cancelDownload(); });
}

void cancelDownload() {
    Download& d = current();
    if (!d.request.active()) return;
    d.request.cancel();
    // Drops the callback uncalled and raises the number, so an event of the cancelled request that
    // still arrives is ignored.
    d = Download{.generation = d.generation + 1};
    downloader::hide();
}

bool isDownloading() { return current().request.active(); }

}  // namespace ContentHandler
