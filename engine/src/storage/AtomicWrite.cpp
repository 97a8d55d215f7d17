// writeFile: the temporary-file-and-rename write, in POSIX calls, because std::filesystem and
// the standard streams cannot flush a file to the disk (fsync) before it is renamed.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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

// Makes the rename itself survive a crash. A folder that cannot be opened or flushed (some
// file systems refuse) does not make the write fail: the file is already whole in place.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes, flushes and closes the temporary file; false on the first failure.
bool fillTemporary(int fd, std::string_view contents, mode_t mode) {
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
    // close() can report a write error that the file system deferred, so its result counts.
    if (::close(fd) != 0) ok = false;
    return ok;
}

}  // namespace

bool writeFile(const fs::path& file, std::string_view contents) {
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
    syncFolder(folder);
    return true;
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
