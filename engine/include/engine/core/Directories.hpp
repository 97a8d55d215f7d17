#pragma once
// The four directories a game reads and writes, chosen by the backend at start:
// resources (read-only assets), documents (the player's files), caches and temporary.
// A path a game names is relative to one of them.

#include <filesystem>
#include <string>

namespace engine {

enum class BaseDir { resource, documents, caches, temporary };

struct Directories {
    std::filesystem::path resource;
    std::filesystem::path documents;
    std::filesystem::path caches;
    std::filesystem::path temporary;
    // Where the photo library keeps saved pictures (not a BaseDir: the game never reads it).
    std::filesystem::path pictures;

    const std::filesystem::path& get(BaseDir base) const;
    // The full path of `relative` under `base`.
    std::filesystem::path resolve(const std::string& relative, BaseDir base = BaseDir::resource) const;
};

// The directories of this run (set by the backend before the game starts).
Directories& directories();

}  // namespace engine
