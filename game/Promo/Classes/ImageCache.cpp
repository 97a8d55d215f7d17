/*
 * Finds out which directory holds an image file and records it in G().promo, so that later
 * look-ups are plain map reads. Control enters at check(), or at fetchImages(), which feeds it the
 * names the promotion document lists and therefore needs that document loaded first. A name found
 * neither in the caches directory nor among the built-in images goes to download(), and the
 * request's end comes back to downloadEnded(), which judges the file on disk before recording it.
 * Until then getImagePath() gives whatever was recorded earlier, or nothing.
 */
#include "Promo/Classes/ImageCache.hpp"

#include "Classes/InputLimits.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Promo/Classes/PromoText.hpp"
#include "Promo/Classes/Utils.hpp"
#include "Promo/GoogleAnalytics/ga.hpp"
#include "Services/Log.hpp"
#include "Services/PromoAnalytics.hpp"
#include "engine/Engine.hpp"
#include "engine/net/UrlEscape.hpp"
#include "engine/storage/Files.hpp"

namespace ImageCache {

namespace {

bool refused(const std::string& filename) {
    if (Utils::isSafeFileName(filename)) return false;
    services::LOGGER().warning("Promo", "Refused image file name '" + filename + "'");
    return true;
}

std::filesystem::path cachedFile(const std::string& filename) {
    return engine::directories().resolve(filename, engine::BaseDir::caches);
}

// The network layer keeps whatever body the server sent, an error page too. A file that is no
// picture would be found again at every start and never fetched anew, so it is removed here;
// so is a picture larger than the game shows. Only the header is read: nothing is decoded.
void dropUnlessPicture(const std::string& filename) {
    // A request that failed may have left no file. That is not reported here, because
    // downloadEnded() tests for the file again and logs its absence.
    const auto file = cachedFile(filename);
    if (!engine::storage::pathExists(file)) return;
    const auto size = engine::current().graphics().readImageSize(file);
    if (!size) {
        services::LOGGER().warning("Promo", "Downloaded file '" + filename + "' is no image, removed");
        (void)engine::storage::removeFile(file);
    } else if (!size->showable()) {
        services::LOGGER().warning("Promo", "Downloaded image '" + filename + "' is too large (" +
                                                std::to_string(size->width) + "x" + std::to_string(size->height) +
                                                "), removed");
        (void)engine::storage::removeFile(file);
    }
}

// Sorts the end of a request into three cases, tested in this order: never sent, answered with
// 404, and everything else. A network error or a status such as 500 falls into the last case,
// where the file left on disk decides, not the status.
void downloadEnded(const std::string& filename, const engine::net::HttpEvent& event) {
    if (event.error == engine::net::NetError::invalidRequest) {
        // Refused before anything was sent (a document's base that is no web address): no
        // download happened, so none is counted.
        services::LOGGER().warning("Promo", "Image '" + filename + "' not requested: " + event.errorMessage);
        return;
    }
    if (!event.isError() && event.status == 404) {
        // The accessor can give null, so it is tested before each use; the log line and the
        // removal below do not depend on it.
        if (services::PromoAnalytics())
            services::PromoAnalytics()->error("Network error - download failed for image " + filename, false);
        services::LOGGER().error("Promo", "Network error - download failed for '" + filename + "'");
        (void)engine::storage::removeFile(cachedFile(filename));  // the 404 page, so the next prefetch tries again
        return;
    }
    if (services::PromoAnalytics()) services::PromoAnalytics()->event("Images", "Download", filename);
    // Has to run before the existence test below, or an error page saved under the image's name
    // would be recorded as a picture.
    dropUnlessPicture(filename);
    if (Utils::fileExists(filename, engine::BaseDir::caches)) {
        setImagePath(filename, engine::BaseDir::caches);
        services::LOGGER().debug("Promo", filename + "' downloaded");
    } else {
        services::LOGGER().debug("Promo", "downloaded image '" + filename + "' not found");
    }
}

void download(const std::string& filename, bool isExperiment) {
    const std::string base = PromoInfo::getIconsURL(isExperiment);
    services::LOGGER().debug("Promo", "Cache MISS, Bundle MISS for '" + filename + "', downloading");
    services::LOGGER().debug("Promo", "Downloading " + filename + " from URL base " + base);
    engine::net::RequestOptions options;
    // The target directory has to be the one cachedFile() resolves against, since downloadEnded()
    // looks for the finished file there.
    options.download = engine::net::DownloadTarget{PromoInfo::getCacheDirectory(), filename};
    options.maxBodyBytes = input_limits::kImageReplyBytes;
    // The name is one path segment of the address, whatever it holds ("#", "?", blanks, "%").
    engine::current().http().request(base + engine::net::urlEscape(filename), std::move(options),
                                     [filename](const engine::net::HttpEvent& event) {
                                         // The name is captured by copy because the event can
                                         // arrive after check() has returned and its caller's
                                         // string is gone. Events of other phases are ignored.
                                         if (event.phase == engine::net::Phase::ended) downloadEnded(filename, event);
                                     });
}

// check() of a document value that should be a file name; other values are passed over.
void checkValue(const nlohmann::json& value, bool isExperiment) {
    // Passing over an empty text here avoids the warning that check() would log for it. A missing
    // path arrives as JSON null and fails the text test.
    if (value.is_string() && !value.get<std::string>().empty()) check(value.get<std::string>(), isExperiment);
}

void prefetchApp(const nlohmann::json& id) {
    const auto app = PromoInfo::getAppInfo(id);
    if (!app) {
        services::LOGGER().warning("Promo", "No app info for id '" + promo_text::idText(id) + "'");
        return;
    }
    if (app->icon) check(*app->icon);
    if (app->promoicon) check(*app->promoicon);
    // The flag only selects the server folder to download from. Variants share the caches
    // directory and the path map with ordinary icons, so a name used in both folders counts as one
    // image.
    for (const auto& variant : app->experimentVariants()) check(variant, true);
}

}  // namespace

void check(const std::string& filename, bool isExperiment) {
    if (refused(filename)) return;
    // The caches directory comes first, so a downloaded copy wins over a built-in image of the
    // same name. A hit ends the search without asking the server whether the file has changed.
    if (Utils::fileExists(filename, engine::BaseDir::caches)) {
        setImagePath(filename, engine::BaseDir::caches);
        services::LOGGER().dump("Promo", "Cache HIT '" + filename);
        return;
    }
    // imageDir is added for this test only; the map is keyed by the bare file name in both
    // branches.
    if (Utils::androidImageFileExists(G().promo.imageDir + filename)) {
        setImagePath(filename, engine::BaseDir::resource);
        services::LOGGER().dump("ImageCache", "Bundle HIT '" + filename);
        return;
    }
    download(filename, isExperiment);
}

void fetchImages() {
    // An empty list is not a missing one: the loop then does nothing and the backgrounds are still
    // checked.
    const auto apps = PromoInfo::getList("moregames.apps");
    if (!apps) {
        services::LOGGER().error("Promo", "'moregames' section not found in promo config file");
        return;
    }
    for (const auto& id : *apps) prefetchApp(id);
    for (const char* path : {"mainmenu.background", "moregames.background", "thankyou.background"})
        checkValue(PromoInfo::getValue(path), false);
}

std::optional<engine::BaseDir> getImagePath(const std::string& filename) {
    const auto& paths = G().promo.promoImagePaths;
    const auto it = paths.find(filename);
    if (it == paths.end()) return std::nullopt;
    return it->second;
}

// Overwrites an earlier entry, so a file's recorded directory can change during the run.
void setImagePath(const std::string& filename, engine::BaseDir path) { G().promo.promoImagePaths[filename] = path; }

void setPlaceHolder(const std::string& filename, const std::string& image) {
    G().promo.promoPlaceholders[filename] = image;
}

std::optional<std::string> getPlaceHolder(const std::string& filename) {
    const auto& placeholders = G().promo.promoPlaceholders;
    const auto it = placeholders.find(filename);
    if (it == placeholders.end()) return std::nullopt;
    return it->second;
}

// A later check() of a file still on disk records it again without a download.
void clearCache() {
    G().promo.promoImagePaths.clear();
    G().promo.promoPlaceholders.clear();
}

}  // namespace ImageCache
