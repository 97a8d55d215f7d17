/*
 * Finds the promotion's pictures, tells whether an app is installed, and puts a background into a
 * group. locateImage() looks in the caches directory before the resources, and the directory it
 * returns decides how the name is read later: imagePath() adds the shared imageDir prefix only for
 * resources. Pass that same directory on to imagePath() or loadBackground(), or the picture is
 * sought in the wrong place. Both locateImage() and loadBackground() put names through
 * isSafeFileName() before building a path from them.
 */
#include "Promo/Classes/Utils.hpp"

#include <algorithm>
#include <fstream>
#include <memory>

#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Promo/GoogleAnalytics/ga.hpp"
#include "Services/PromoAnalytics.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Loop.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/net/HttpRequest.hpp"
#include "engine/storage/Files.hpp"

namespace Utils {

namespace {

// An empty name is treated as a caller's mistake and throws, unlike a missing file, which the
// probes report as false.
void requireName(const std::string& fileName) {
    if (fileName.empty()) throw engine::ScriptError("fileName is missing");
}

// A rectangle over the whole content area, which is all a screen shows (letterbox bars stay empty).
std::unique_ptr<engine::DisplayObject> solidBackground() {
    const auto& area = engine::current().contentArea();
    auto rect = std::make_unique<engine::Rectangle>(area.width, area.height);
    rect->setFillColor({kBackgroundRed, kBackgroundGreen, kBackgroundBlue, 1});
    rect->name = "promoBackground";
    return rect;
}

}  // namespace

// Two dots are refused anywhere in the name, so "a..png" fails as well as "..".
bool isSafeFileName(const std::string& name) {
    return engine::net::isPlainFileName(name) && name.find("..") == std::string::npos;
}

// True means that the file opens for reading, so an empty file counts too. Without a base the
// resources are searched.
bool fileExists(const std::string& fileName, std::optional<engine::BaseDir> base) {
    requireName(fileName);
    const auto path = engine::directories().resolve(fileName, base.value_or(engine::BaseDir::resource));
    // Folders are ruled out first because on some platforms opening one as a stream succeeds.
    if (engine::storage::isFolder(path)) return false;
    std::ifstream in(path, std::ios::binary);
    return in.good();
}

// The directory argument is ignored: the probe looks in the resources whatever is passed.
bool androidImageFileExists(const std::string& fileName, std::optional<engine::BaseDir>) {
    requireName(fileName);
    // Told from the file's header: start-up probes every promotion picture, and decoding each
    // only to drop it again was most of the time to the first frame.
    return engine::current().graphics().canLoadImage(fileName, engine::BaseDir::resource);
}

// Looks for an exact match in the device profile's list; an empty package or the simulator gives
// false.
bool isAppInstalled(const std::string& package) {
    auto& e = engine::current();
    if (package.empty() || e.system().isSimulator()) return false;
    const auto& installed = e.deviceProfile().installedApps;
    return std::find(installed.begin(), installed.end(), package) != installed.end();
}

std::optional<engine::BaseDir> locateImage(const std::string& fileName) {
    if (!isSafeFileName(fileName)) return std::nullopt;
    // A cached picture wins over the resource of the same name. Cached files lie under their bare
    // name, resources under imageDir.
    if (fileExists(fileName, engine::BaseDir::caches)) return engine::BaseDir::caches;
    if (androidImageFileExists(G().promo.imageDir + fileName)) return engine::BaseDir::resource;
    return std::nullopt;
}

std::string imagePath(const std::string& fileName, engine::BaseDir dir) {
    return dir == engine::BaseDir::resource ? G().promo.imageDir + fileName : fileName;
}

// The group gets one background in every case: a missing name, a refused name or a picture that
// does not load all end in the solid colour. Both kinds carry the same object name, so code
// searching for it need not know which was used.
void loadBackground(engine::Group& group, const std::optional<std::string>& filename,
                    std::optional<engine::BaseDir> path) {
    auto& e = engine::current();
    const auto& area = e.contentArea();
    std::unique_ptr<engine::DisplayObject> background;
    if (filename && isSafeFileName(*filename)) {
        const engine::BaseDir dir = path.value_or(engine::BaseDir::resource);
        auto image = std::make_unique<engine::Image>(e.graphics(), imagePath(*filename, dir),
                                                     engine::Vec2{area.width, area.height}, dir);
        // A picture that failed to load is dropped at the end of this block, leaving background
        // null for the fallback below.
        if (image->isLoaded()) {
            image->name = "promoBackground";
            background = std::move(image);
        }
    }
    if (!background) {
        if (services::PromoAnalytics())
            services::PromoAnalytics()->error(
                "Could not find background image " + filename.value_or("") + ", defaulting to solid color", false);
        background = solidBackground();
    }
    background->x = area.width / 2;
    background->y = area.height / 2;
    // Ownership moves on here, so position and name must be set before this line.
    group.insert(std::move(background));
}

}  // namespace Utils
