#include "Dynamic_Content/Classes/ContentInstall.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Classes/Logger.hpp"
#include "Globals.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"

namespace fs = std::filesystem;
namespace storage = engine::storage;

namespace ContentHandler {

namespace {

constexpr const char* kTag = "DLC";

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Copies the file whole, as bytes. false (after logging why) when it could not.
bool copyFile(const fs::path& from, const fs::path& to) {
    const std::optional<std::string> bytes = storage::readFile(from);
    if (!bytes) {
        G().LOGGER->error(kTag, "Read error!");
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(to.c_str(), "wb"));
    if (!out) {
        G().LOGGER->error(kTag, std::string("File error: ") + std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), out.get()) == bytes->size();
    if (!written || std::fclose(out.release()) != 0) {
        G().LOGGER->error(kTag, "Write error!");
        return false;
    }
    return true;
}

// Moves the files of one top-level folder into the pack; false when any file failed.
bool installFolder(const fs::path& folder, const fs::path& target) {
    G().LOGGER->dump(kTag, "Folder: " + folder.filename().string());
    if (!storage::makeFolder(target)) {
        G().LOGGER->error(kTag, "File error: cannot make " + target.string());
        return false;
    }
    bool ok = true;
    for (const std::string& name : storage::listFolder(folder).value_or(std::vector<std::string>{})) {
        const fs::path file = folder / name;
        if (storage::isFolder(file)) continue;   // one level deep: nested folders stay out
        G().LOGGER->dump(kTag, "File: " + name);
        if (copyFile(file, target / name)) storage::removeFile(file);
        else ok = false;
    }
    storage::removeFolder(folder);
    return ok;
}

}  // namespace

void clearTemporaryDirectory() {
    const fs::path& temporary = engine::directories().temporary;
    for (const std::string& name : storage::listFolder(temporary).value_or(std::vector<std::string>{})) {
        const fs::path entry = temporary / name;
        if (storage::isFolder(entry)) storage::removeFolder(entry);
        else storage::removeFile(entry);
    }
}

std::optional<int> countLevels(const fs::path& levelsFolder) {
    const auto names = storage::listFolder(levelsFolder);
    if (!names) return std::nullopt;
    int count = 0;
    for (const std::string& name : *names)
        if (name.find("png", 1) != std::string::npos) ++count;
    return count;
}

std::optional<int> install(const std::string& appID) {
    const fs::path& temporary = engine::directories().temporary;
    storage::removeFile(temporary / (appID + ".zip"));
    const std::optional<int> levels = countLevels(temporary / "Levels");
    G().LOGGER->debug(kTag, "Found " + std::to_string(levels.value_or(0)) + " levels");
    if (levels.value_or(0) <= 0) {
        G().LOGGER->error(kTag, "Pack without pictures:", appID);
        return std::nullopt;
    }
    const fs::path pack = engine::directories().documents / "Resource" / appID;
    storage::makeFolder(pack);
    bool ok = true;
    for (const std::string& name : storage::listFolder(temporary).value_or(std::vector<std::string>{})) {
        const fs::path entry = temporary / name;
        if (storage::isFolder(entry)) {
            ok = installFolder(entry, pack / name) && ok;
        } else {
            storage::removeFile(entry);
            G().LOGGER->dump(kTag, "File: " + name + " removed");
        }
    }
    if (!ok) {
        G().LOGGER->error(kTag, "Pack not installed:", appID);
        storage::removeFolder(pack);
        return std::nullopt;
    }
    return levels;
}

}  // namespace ContentHandler
