#pragma once
// Zip unpacking over libzip, with the safety rules of engine/archive/Archive.hpp.
//
// Install it with engine.setArchives(std::make_unique<engine::sdl::ZipArchive>(engine.loop())).
// An unpack runs in two passes: the first reads the whole central directory and checks every
// entry (names, types, declared sizes, symbolic links already under the target) without
// writing; the second writes, counting the bytes it actually writes.

#include "engine/archive/Archive.hpp"

namespace engine::sdl {

class ZipArchive final : public archive::Archive {
public:
    using Archive::Archive;
    archive::UnpackResult extract(const std::filesystem::path& zipFile, const std::filesystem::path& targetDir,
                                  const archive::UnpackOptions& options = {}) override;
};

}  // namespace engine::sdl
