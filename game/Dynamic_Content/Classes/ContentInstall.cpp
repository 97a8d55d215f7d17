/*
 * Turns what was unpacked into the temporary directory into an installed pack. install deletes the
 * zip, lets countLevels and packShapeError judge the `Levels` folder, looks for links at the
 * destination and then gives each top-level folder to installFolder, which copies file by file
 * through copyFile. The checks come before the first write, so a refused archive leaves the
 * documents directory as it was; a file that fails later costs the whole pack folder. No state is
 * kept between calls, and install takes in every folder it finds, so clearTemporaryDirectory has
 * to run before the unpacking.
 */
#include "Dynamic_Content/Classes/ContentInstall.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Classes/InputLimits.hpp"
#include "Classes/Logger.hpp"
#include "Services/Log.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"

namespace fs = std::filesystem;
namespace storage = engine::storage;

namespace ContentHandler {

namespace {

constexpr const char* kTag = "DLC";

// Lets a unique_ptr close the stream on the early returns. It drops the result of fclose, which is
// why copyFile closes by hand when the write went well.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Copies the file whole, as bytes. false (after logging why) when it could not.
bool copyFile(const fs::path& from, const fs::path& to) {
    const std::optional<std::string> bytes = storage::readFile(from);
    if (!bytes) {
        services::LOGGER().error(kTag, "Read error!");
        return false;
    }
    // Never through a link planted in the pack: it would write the bytes wherever it points.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    // On success the stream owns the descriptor and closes it too. When fdopen fails the
    // descriptor is still open and has to be closed separately.
    std::unique_ptr<std::FILE, FileCloser> out(fd < 0 ? nullptr : ::fdopen(fd, "wb"));
    if (!out) {
        if (fd >= 0) ::close(fd);
        services::LOGGER().error(kTag, std::string("File error: ") + std::strerror(errno));
        return false;
    }
    // An empty file passes: fwrite returns 0, which equals the size.
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), out.get()) == bytes->size();
    // Buffered bytes may reach the disk only in fclose, so a full disk can show up here first.
    // release() gives up ownership before the call, so the stream is not closed twice.
    if (!written || std::fclose(out.release()) != 0) {
        services::LOGGER().error(kTag, "Write error!");
        return false;
    }
    return true;
}

// Moves the files of one top-level folder into the pack; false when any file failed.
bool installFolder(const fs::path& folder, const fs::path& target) {
    services::LOGGER().dump(kTag, "Folder: " + folder.filename().string());
    // O_NOFOLLOW in copyFile guards the last part of a path only, so a linked folder has to be
    // caught here.
    if (storage::isLink(target)) {
        services::LOGGER().error(kTag, "File error: " + target.string() + " is a link");
        return false;
    }
    if (!storage::makeFolder(target)) {
        services::LOGGER().error(kTag, "File error: cannot make " + target.string());
        return false;
    }
    // A failed file does not end the loop: the rest are still tried, each failure is logged, and
    // install undoes the pack afterwards.
    bool ok = true;
    for (const std::string& name : storage::listFolder(folder).value_or(std::vector<std::string>{})) {
        const fs::path file = folder / name;
        // One level deep: nested folders stay out, and so does anything that is a link.
        if (storage::isLink(file) || storage::isFolder(file)) continue;
        services::LOGGER().dump(kTag, "File: " + name);
        if (copyFile(file, target / name))
            storage::removeFile(file);
        else
            ok = false;
    }
    // Whatever the loop skipped or could not copy goes with the folder.
    storage::removeFolder(folder);
    return ok;
}

}  // namespace

void clearTemporaryDirectory() {
    const fs::path& temporary = engine::directories().temporary;
    for (const std::string& name : storage::listFolder(temporary).value_or(std::vector<std::string>{})) {
        const fs::path entry = temporary / name;
        // A link goes as a link, even one to a folder: what it points at is left alone.
        if (storage::isFolder(entry) && !storage::isLink(entry))
            storage::removeFolder(entry);
        else
            storage::removeFile(entry);
    }
}

namespace {

// The folders the pack goes into must be real folders: a link among them would put the whole
// pack wherever it points, outside the documents directory.
bool linkOnTheWay(const fs::path& pack) {
    // For "org.example.pets" these are "Resource" and "Resource/org.example.pets". The folders
    // inside the pack are tested one by one in installFolder.
    for (const fs::path& folder : {pack.parent_path(), pack}) {
        if (!storage::isLink(folder)) continue;
        services::LOGGER().error(kTag, "File error: " + folder.string() + " is a link");
        return true;
    }
    return false;
}

}  // namespace

std::optional<int> countLevels(const fs::path& levelsFolder) {
    const auto names = storage::listFolder(levelsFolder);
    if (!names) return std::nullopt;
    int count = 0;
    // The search starts at index 1, so "1.png" counts and a file named just "png" does not.
    // "1.png.bak" counts as well; packShapeError then refuses it.
    for (const std::string& name : *names)
        if (name.find("png", 1) != std::string::npos && !storage::isFolder(levelsFolder / name)) ++count;
    return count;
}

namespace {

// The picture number a name "<n>.jpg" or "<n>.png" gives (n from 1, no leading zero), else 0.
int pictureNumber(const std::string& name, const char* extension) {
    // "12.jpg" has 6 characters less 4 for the extension, so 2 digits. A name shorter than the
    // extension gives 0 instead of wrapping around.
    const std::size_t digits = name.size() - std::min(name.size(), std::strlen(extension));
    // The length is tested before name[0] is read. Three digits at most keep the number within
    // 999, so it cannot overflow.
    if (digits == 0 || digits > 3 || name.compare(digits, std::string::npos, extension) != 0 || name[0] == '0')
        return 0;
    int number = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

}  // namespace

// Marks each number found in one list for pictures and one for tiles; a list is as long as the
// highest number seen, so a gap shows as a false entry.
std::optional<std::string> packShapeError(const fs::path& levelsFolder) {
    const auto names = storage::listFolder(levelsFolder);
    if (!names) return "no Levels folder";
    std::vector<bool> pictures, tiles;
    for (const std::string& name : *names) {
        // The same test as in countLevels. In a folder that passes, every counted name is
        // therefore a numbered tile, and the level count equals the number of tiles.
        const bool countsAsTile = name.find("png", 1) != std::string::npos;
        const bool looksLikePicture = countsAsTile || name.ends_with(".jpg");
        const bool folder = storage::isFolder(levelsFolder / name);
        if (folder && looksLikePicture) return "a folder named like a picture: " + name;
        if (folder || !looksLikePicture) continue;  // not installed, or no picture of the pack
        const int picture = pictureNumber(name, ".jpg");
        const int tile = pictureNumber(name, ".png");
        // A name ends in one extension at most, so at least one of the two is 0 and the larger is
        // the number meant.
        const int number = std::max(picture, tile);
        if (number == 0) return "a picture not named by its number: " + name;
        // Tested before the lists grow, so a high number in a file name cannot make them larger
        // than the limit.
        if (number > input_limits::kMaxPackPictures)
            return "more than " + std::to_string(input_limits::kMaxPackPictures) + " pictures";
        std::vector<bool>& seen = picture ? pictures : tiles;
        if (seen.size() < static_cast<std::size_t>(number)) seen.resize(static_cast<std::size_t>(number), false);
        seen[static_cast<std::size_t>(number - 1)] = true;
    }
    const auto complete = [](const std::vector<bool>& seen) {
        return std::find(seen.begin(), seen.end(), false) == seen.end();
    };
    if (tiles.empty()) return "no pictures";
    // Tiles 1 and 3 make a list of 3 with a false in the middle, which is refused. Pictures 1 to 3
    // with tiles 1 and 2 fail on the lengths.
    if (pictures.size() != tiles.size() || !complete(pictures) || !complete(tiles))
        return "the pictures are not numbered 1 to " + std::to_string(tiles.size()) + ", each with its tile";
    return std::nullopt;
}

std::optional<int> install(const std::string& appID) {
    const fs::path& temporary = engine::directories().temporary;
    // Deleted first, so the archive is gone even when the pack is refused below.
    storage::removeFile(temporary / (appID + ".zip"));
    const std::optional<int> levels = countLevels(temporary / "Levels");
    services::LOGGER().debug(kTag, "Found " + std::to_string(levels.value_or(0)) + " levels");
    if (levels.value_or(0) <= 0) {
        services::LOGGER().error(kTag, "Pack without pictures:", appID);
        return std::nullopt;
    }
    if (const auto wrong = packShapeError(temporary / "Levels")) {
        services::LOGGER().error(kTag, "Pack refused, " + *wrong + ":", appID);
        return std::nullopt;
    }
    // The identifier is used as a single folder name, which holds because downloadRemoteContent
    // has turned away any id with a slash in it.
    const fs::path pack = engine::directories().documents / "Resource" / appID;
    if (linkOnTheWay(pack)) {
        services::LOGGER().error(kTag, "Pack not installed:", appID);
        return std::nullopt;
    }
    storage::makeFolder(pack);
    bool ok = true;
    // The names are collected before the loop starts, so deleting entries does not disturb the
    // walk.
    for (const std::string& name : storage::listFolder(temporary).value_or(std::vector<std::string>{})) {
        const fs::path entry = temporary / name;
        // A link to a folder takes the other branch and is removed as an entry, without being
        // followed.
        if (storage::isFolder(entry) && !storage::isLink(entry)) {
            // The call stands left of `&&`, so later folders are still processed after one has
            // failed.
            ok = installFolder(entry, pack / name) && ok;
        } else {
            storage::removeFile(entry);
            services::LOGGER().dump(kTag, "File: " + name + " removed");
        }
    }
    if (!ok) {
        services::LOGGER().error(kTag, "Pack not installed:", appID);
        storage::removeFolder(pack);
        return std::nullopt;
    }
    return levels;
}

}  // namespace ContentHandler
