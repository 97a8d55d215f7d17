#pragma once
// Where a game keeps its files on a Linux desktop, for the launcher to set engine::directories().
//
// Without a data directory, the XDG base directory rules:
//   documents  $XDG_DATA_HOME/<game>   (default ~/.local/share/<game>)
//   caches     $XDG_CACHE_HOME/<game>  (default ~/.cache/<game>)
//   temporary  <system temporary directory>/<game>-<user id>
// A variable that is unset, empty or not an absolute path counts as unset, as the rules say;
// without $HOME the system temporary directory stands in for the home.
// With a data directory DIR (the --data-dir option): DIR/documents, DIR/caches and DIR/tmp.
//
// These only compute paths; makeFolder() makes them.

#include <filesystem>
#include <string>

#include "engine/core/Directories.hpp"

namespace engine::storage {

Directories xdgDirectories(const std::string& gameName, const std::filesystem::path& resources);
Directories dataDirDirectories(const std::filesystem::path& dataDir, const std::filesystem::path& resources);

}  // namespace engine::storage
