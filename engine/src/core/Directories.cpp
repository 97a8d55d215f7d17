/*
 * Maps each base directory kind to its stored path, joins relative names onto it, and shares one
 * process-wide instance made on first use.
 */
#include "engine/core/Directories.hpp"

namespace engine {

const std::filesystem::path& Directories::get(BaseDir base) const {
    switch (base) {
        case BaseDir::documents: return documents;
        case BaseDir::caches: return caches;
        case BaseDir::temporary: return temporary;
        case BaseDir::resource: break;
    }
    return resource;
}

std::filesystem::path Directories::resolve(const std::string& relative, BaseDir base) const {
    return get(base) / relative;
}

Directories& directories() {
    static Directories dirs;
    return dirs;
}

}  // namespace engine
