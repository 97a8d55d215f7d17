// Fuzz entries for picture packs: the pack catalogue as the menu's pack grid reads it, and a
// downloaded pack archive through the engine's unpacking and the installation.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Dynamic_Content/Classes/ContentHandler.hpp"
#include "Dynamic_Content/Classes/ContentInstall.hpp"
#include "Dynamic_Content/Classes/DlcView.hpp"
#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/archive/Archive.hpp"
#include "engine/core/Directories.hpp"
#include "engine/display/Group.hpp"
#include "engine/net/HttpClient.hpp"
#include "support/ScratchDir.hpp"
#include "support/game/FuzzEntries.hpp"
#include "support/game/FuzzSupport.hpp"
#include "support/game/HeadlessGame.hpp"
#include "support/game/KeptPictures.hpp"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

constexpr const char* kCatalogue = "Dynamic_Content/Resource/Config/content.json";
constexpr const char* kPack = "org.example.fuzzpack";

// A resource tree that is the build's own except for one file: every other entry along the
// file's path is a link into the real tree, so the screens find their fonts and pictures.
void shadowResources(const fs::path& real, const fs::path& shadow, const fs::path& replaced) {
    fs::path realDir = real, shadowDir = shadow;
    for (auto part = replaced.begin(); part != replaced.end(); ++part) {
        fs::create_directories(shadowDir);
        for (const auto& entry : fs::directory_iterator(realDir))
            if (entry.path().filename() != *part) fs::create_symlink(entry.path(), shadowDir / entry.path().filename());
        realDir /= *part;
        shadowDir /= *part;
    }
}

// The resource tree the catalogues are read from, made once for the process: an input only
// writes its catalogue into it.
const fs::path& catalogueResources() {
    static const test::ScratchDir shadow("resources");
    static const bool made = (shadowResources(JIGSAW_RESOURCE_DIR, shadow.path(), kCatalogue), true);
    (void)made;
    return shadow.path();
}

// The packages of the pack tiles under `object` ("pack:<package>"), in the grid's order.
void packsShown(const engine::DisplayObject& object, std::vector<std::string>& packages) {
    constexpr std::string_view kTilePrefix = "pack:";
    if (object.name.starts_with(kTilePrefix)) {
        packages.push_back(object.name.substr(kTilePrefix.size()));
        return;
    }
    if (const auto* group = dynamic_cast<const engine::Group*>(&object))
        for (const auto& child : group->children()) packsShown(*child, packages);
}

}  // namespace

std::string packCatalogue(std::string_view bytes) {
    std::unique_ptr<test::HeadlessGame> own;
    test::HeadlessGame& game = gameForInput(own);
    // No real network: a fuzzed catalogue names any host, and a request in flight would pace
    // the clock in real time. Every request fails at once, as offline.
    game.engine().setHttp(engine::net::makeOfflineHttpClient(game.engine().loop()));
    const UnhandledErrors errors(game.engine().loop());
    const fs::path& shadow = catalogueResources();
    writeBytes(shadow / kCatalogue, bytes);
    engine::directories().resource = shadow;
    auto& layer = game.engine().sceneLayer();
    auto* menu = layer.add<engine::Group>();
    engine::Group* grid = DlcView::create(*menu);
    game.advance(100);
    // The grid is the catalogue's one reader: what it shows is what the loader kept.
    std::string problem;
    std::vector<std::string> packs;
    if (grid) packsShown(*grid, packs);
    for (const std::string& package : packs) {
        if (!ContentHandler::isValidPackageId(package))
            problem = "the pack grid shows a pack whose package names no plain folder: " + package;
        (void)DlcView::packProgressPercent(package);
    }
    if (grid && grid->numChildren() != 0 && !nlohmann::json::accept(bytes))
        problem = "the pack grid shows tiles of a catalogue that is no JSON";
    keepPicturesOf(*menu);
    menu->removeSelf();
    game.advance(20);
    engine::directories().resource = JIGSAW_RESOURCE_DIR;
    return problem.empty() ? errors.problem() : problem;
}

namespace {

// Files under `root` outside the places an installation may write to. (The walk's paths are
// `root` joined with plain names, so a place holds an entry when its path begins the entry's.)
std::string strayFiles(const fs::path& root, const std::vector<fs::path>& allowed) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory() && !entry.is_symlink()) continue;
        const std::string& path = entry.path().native();
        const auto inside = [&](const fs::path& place) {
            const std::string& prefix = place.native();
            return path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/');
        };
        if (std::none_of(allowed.begin(), allowed.end(), inside))
            return "a file was written outside: " + entry.path().string();
        if (entry.is_symlink()) return "a link was made: " + entry.path().string();
    }
    return {};
}

}  // namespace

std::string packArchive(std::string_view bytes) {
    std::unique_ptr<test::HeadlessGame> own;
    test::HeadlessGame& game = gameForInput(own);
    // The temporary directory lies deep inside the scratch tree, so an entry that climbs out
    // of it still lands where the check below sees it.
    engine::Directories& dirs = engine::directories();
    dirs.temporary = game.dataDir() / "outer" / "inner" / "tmp";
    fs::create_directories(dirs.temporary);
    writeBytes(dirs.temporary / (std::string(kPack) + ".zip"), bytes);

    const engine::archive::UnpackResult unpacked =
        game.engine().archives().extract(dirs.temporary / (std::string(kPack) + ".zip"), dirs.temporary);
    const fs::path installed = dirs.documents / "Resource" / kPack;
    std::optional<int> levels;
    if (unpacked.ok) levels = ContentHandler::install(kPack);
    if (std::string stray = strayFiles(game.dataDir(), {dirs.temporary, installed}); !stray.empty()) return stray;
    if (!unpacked.ok)
        for (const auto& entry : fs::directory_iterator(dirs.temporary))
            if (entry.path().filename() != std::string(kPack) + ".zip") return "a failed unpack left files behind";
    if (!levels && fs::exists(installed)) return "a refused pack left a folder behind";
    if (levels) {
        const auto counted = ContentHandler::countLevels(installed / "Levels");
        if (*levels < 1 || counted != levels)
            return "the installed pack holds another number of pictures than reported";
    }
    return {};
}

}  // namespace fuzz
