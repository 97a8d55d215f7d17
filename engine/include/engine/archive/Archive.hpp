#pragma once
// Unpacking zip archives into a directory, refusing anything that would leave it.
//
// An unpack fails as a whole, before anything is written, when any entry
//   - has an absolute path ("/x", "\\x", "C:x"), or a ".." path component;
//   - is a symbolic link, a device or any other special file, or is encrypted;
//   - would be written through a symbolic link that already exists under the target;
//   - makes the total of the declared sizes exceed `maxTotalBytes`;
//   - is one more than `maxEntries`, or lies more than `maxDepth` folders deep.
// While writing, the bytes actually written are counted as well: an entry that holds more or
// fewer bytes than it declares fails the unpack as soon as that shows, and so does a total
// that passes the limit. Whenever an unpack
// fails after it began writing, it removes the files and folders it made, so a failed unpack
// leaves the target as it found it (a file it overwrote stays overwritten).
// Entry names use "/" (a "\\" counts as one too); folders are made as needed; files get
// mode 0644 whatever the archive says. The target directory is made when missing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Lifetime.hpp"

namespace engine {
class Loop;
}

namespace engine::archive {

// 512 MiB: the build setting's default limit on what one archive may unpack to.
inline constexpr std::uint64_t kDefaultMaxUnpackedBytes = 512ull * 1024 * 1024;

struct UnpackOptions {
    std::uint64_t maxTotalBytes = kDefaultMaxUnpackedBytes;  // bytes, sum over all files
    std::uint64_t maxEntries = 10000;                        // files and folders listed in the archive
    int maxDepth = 16;                                       // folders above an entry ("a/b/c.png" lies 2 deep)
};

struct UnpackResult {
    bool ok = false;
    std::string error;               // readable reason when !ok
    std::vector<std::string> files;  // files written, relative to the target, "/"-separated, in archive order
    std::uint64_t bytesWritten = 0;
};

class Archive {
public:
    explicit Archive(Loop& loop) : m_loop(loop) {}
    virtual ~Archive() = default;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Unpacks `zipFile` into `targetDir` now, blocking the caller, and returns the result.
    virtual UnpackResult extract(const std::filesystem::path& zipFile, const std::filesystem::path& targetDir,
                                 const UnpackOptions& options = {}) = 0;

    // Unpacks at the next loop step (the work blocks the loop while it runs) and then calls
    // `done` with the result, on the loop; never inside this call. Nothing is unpacked and
    // `done` is not called when `owner` has died by then.
    void unpack(std::filesystem::path zipFile, std::filesystem::path targetDir,
                std::function<void(const UnpackResult&)> done, UnpackOptions options = {}, Lifetime::Watch owner = {});

private:
    Loop& m_loop;
    Lifetime m_lifetime;  // a posted unpack does nothing once this service is gone
};

// An archive service for a build without zip support: every unpack fails with a reason.
std::unique_ptr<Archive> makeUnavailableArchive(Loop& loop);

}  // namespace engine::archive
