// writeFile: the temporary-file-and-rename write, in POSIX calls, because std::filesystem and
// the standard streams cannot flush a file to the disk before it is renamed.
//
// What the flush is for: the rename alone already makes a killed process leave the old file or
// the new one. On a power loss, though, the file system may commit the rename before the new
// file's data, which leaves an empty or partly written file under the target's name; flushing
// the data first (fdatasync: the contents and the size, not the times) rules that out. The
// folder is not flushed after the rename: losing the rename on a power cut brings back the old
// file, which is whole, and that flush would cost a second journal commit on every save.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>

#include "QueuedWrites.hpp"
#include "engine/storage/Files.hpp"

namespace engine::storage {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxBaseLength = 200;

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        contents.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The new file keeps the permissions of the one it replaces.
mode_t modeFor(const fs::path& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return 0644;
}

// Writes, flushes and closes the temporary file; false on the first failure.
bool fillTemporary(int fd, std::string_view contents, mode_t mode) {
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, contents) && ::fdatasync(fd) == 0;
    // close() can report a write error that the file system deferred, so its result counts.
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace

bool detail::writeFileNow(const fs::path& file, std::string_view contents) {
    if (file.filename().empty()) return false;
    const fs::path folder = file.parent_path();
    // Shortened so that a long target name still leaves room for the suffix within NAME_MAX.
    std::string base = file.filename().string();
    if (base.size() > kMaxBaseLength) base.resize(kMaxBaseLength);
    std::string temporary = (folder / (base + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    if (!fillTemporary(fd, contents, modeFor(file)) || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// A queued write of the same file lands first, so this one stays the newest.
bool writeFile(const fs::path& file, std::string_view contents) {
    detail::waitForQueuedWrite(file);
    return detail::writeFileNow(file, contents);
}

bool writeJson(const fs::path& file, const nlohmann::json& document, int indent) {
    std::string text;
    try {
        // Invalid UTF-8 in a string is replaced rather than making the whole write fail.
        text = document.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception&) {
        return false;
    }
    return writeFile(file, text);
}

}  // namespace engine::storage

namespace engine::storage {

namespace {

// "<name>.tmp-XXXXXX" as made above, the X being mkstemp's letters and digits.
bool isWriteTemporary(const std::string& name) {
    constexpr std::string_view kMark = ".tmp-";
    if (name.size() < kMark.size() + 7) return false;
    const std::size_t at = name.size() - 6 - kMark.size();
    if (name.compare(at, kMark.size(), kMark) != 0) return false;
    for (std::size_t i = at + kMark.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// ".<name>.part-XXXXXX": a download's body while it arrives (X: mkstemp's letters and
// digits); ".<name>.part<N>" is the numbered form of earlier versions.
bool isDownloadPart(const std::string& name) {
    if (name.size() < 7 || name[0] != '.') return false;
    const std::size_t at = name.rfind(".part");
    if (at == std::string::npos || at == 0 || at + 5 == name.size()) return false;
    if (name[at + 5] == '-') {
        if (name.size() != at + 12) return false;
        for (std::size_t i = at + 6; i < name.size(); ++i)
            if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
        return true;
    }
    for (std::size_t i = at + 5; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

int removeInterruptedWrites(const fs::path& folder) {
    std::error_code ec;
    int removed = 0;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        // A link under such a name was planted there: it goes too, as a link. Nothing here ever
        // follows one, so neither a link nor its target is written or read.
        const fs::file_status status = it->symlink_status(ec);
        if (!fs::is_regular_file(status) && !fs::is_symlink(status)) continue;
        const std::string name = it->path().filename().string();
        if (!isWriteTemporary(name) && !isDownloadPart(name)) continue;
        std::error_code removeError;
        removed += fs::remove(it->path(), removeError) ? 1 : 0;
    }
    return removed;
}

}  // namespace engine::storage
