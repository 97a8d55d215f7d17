// Reading, listing and removing files; every std::filesystem error becomes an empty result.
// Each first waits for the queued writes it could see (see writeFileQueued).

#include "engine/storage/Files.hpp"
#include "QueuedWrites.hpp"
#include "engine/storage/BoundedJson.hpp"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace engine::storage {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& file, std::size_t maxBytes) {
    detail::waitForQueuedWrite(file);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte past the limit is kept so that a caller can tell a file that is too long: with a
    // limit of 10, a file of 50 bytes returns 11, which parseJson then refuses.
    const std::size_t keep = maxBytes == kWholeFile ? kWholeFile : maxBytes + 1;
    std::string contents;
    char buffer[1 << 16];
    // The last block usually comes up short and sets the stream's fail state, yet its bytes count,
    // hence the look at gcount.
    while (contents.size() < keep && (in.read(buffer, sizeof buffer) || in.gcount() > 0))
        contents.append(buffer, std::min(static_cast<std::size_t>(in.gcount()), keep - contents.size()));
    if (in.bad()) return std::nullopt;
    return contents;
}

std::optional<nlohmann::json> readJson(const fs::path& file, const JsonLimits& limits) {
    const auto text = readFile(file, limits.maxBytes);
    if (!text) return std::nullopt;
    return parseJson(*text, limits);
}

bool pathExists(const fs::path& path) {
    detail::waitForQueuedWrite(path);
    std::error_code ec;
    return fs::exists(path, ec);
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool isLink(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts.
    return fs::is_symlink(fs::symlink_status(path, ec));
}

std::optional<std::vector<std::string>> listFolder(const fs::path& folder) {
    detail::waitForAllQueuedWrites();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) names.push_back(it->path().filename().string());
    if (ec) return std::nullopt;  // the listing broke off
    // Directory iteration has no set order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

bool makeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // Asks about the folder itself, because create_directories also returns false when it already
    // existed.
    return fs::is_directory(folder, ec);
}

bool removeFile(const fs::path& file) {
    detail::waitForQueuedWrite(file);
    std::error_code ec;
    // A link to a folder is not followed: the link is removed and its target stays.
    if (fs::is_directory(fs::symlink_status(file, ec))) return false;
    return fs::remove(file, ec);
}

bool removeFolder(const fs::path& folder) {
    detail::waitForAllQueuedWrites();
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return false;
    const auto removed = fs::remove_all(folder, ec);
    // remove_all returns the largest possible count on failure, so the count alone would look like
    // success.
    return !ec && removed > 0;
}

}  // namespace engine::storage
