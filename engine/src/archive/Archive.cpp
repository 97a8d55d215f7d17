/*
 * Puts an unpack off to a later turn of the loop, runs the virtual extract there in one go and
 * hands its result to the callback. The variant for builds without zip support answers each
 * request with an error in the result, so callers need no special case.
 */
#include "engine/archive/Archive.hpp"

#include "engine/core/Loop.hpp"

namespace engine::archive {

void Archive::unpack(std::filesystem::path zipFile, std::filesystem::path targetDir,
                     std::function<void(const UnpackResult&)> done, UnpackOptions options, Lifetime::Watch owner) {
    m_loop.post([this, zipFile = std::move(zipFile), targetDir = std::move(targetDir), done = std::move(done), options,
                 owner, self = m_lifetime.watch()] {
        // The lambda holds a raw this, so the archive's own watch is tested before extract is
        // called.
        if (!self.alive() || !owner.alive()) return;
        const UnpackResult result = extract(zipFile, targetDir, options);
        // Tested again, as the owner may have ended while extract ran.
        if (done && owner.alive()) done(result);
    });
}

namespace {

class UnavailableArchive final : public Archive {
public:
    using Archive::Archive;
    UnpackResult extract(const std::filesystem::path& zipFile, const std::filesystem::path&,
                         const UnpackOptions&) override {
        UnpackResult result;
        result.error = "zip archives are not supported in this build: " + zipFile.string();
        return result;
    }
};

}  // namespace

std::unique_ptr<Archive> makeUnavailableArchive(Loop& loop) { return std::make_unique<UnavailableArchive>(loop); }

}  // namespace engine::archive
