// Walks every asset path the game opens by name and checks that the build's resource tree has
// it as a usable file: pictures decode, documents parse, sounds are MP3 streams, the user-agent
// page is a page. The table below lists the paths as the game's modules name them, with their
// patterns (a level id, a piece count and a piece of that count, a language code, ...) expanded
// here, so a generator that stops making a file, or makes it under another name, fails this test
// even when its own family's checks still pass.
//
// Sections: reading files; the named paths; expanding patterns; the walk.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kResources = JIGSAW_RESOURCE_DIR;
const fs::path kSource = JIGSAW_SOURCE_DIR;

// --- reading files ------------------------------------------------------------------------------

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json readJson(const fs::path& path) {
    return json::parse(readText(path), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What is wrong with the file the game would open at path; empty when nothing is.
std::string fault(const std::string& path) {
    const fs::path file = kResources / path;
    if (!fs::is_regular_file(file)) return "missing";
    if (fs::file_size(file) == 0) return "empty";
    if (endsWith(path, ".png") || endsWith(path, ".jpg")) {
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(IMG_Load(file.c_str()), SDL_FreeSurface);
        return image ? "" : std::string("does not decode: ") + IMG_GetError();
    }
    if (endsWith(path, ".json")) return readJson(file).is_discarded() ? "is no JSON document" : "";
    if (endsWith(path, ".mp3")) {
        // An MP3 stream starts with an ID3 tag or with a frame's 11-bit sync word.
        const std::string head = readText(file).substr(0, 3);
        const bool sync = head.size() >= 2 && static_cast<unsigned char>(head[0]) == 0xFF &&
                          (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0;
        return sync || head == "ID3" ? "" : "is no MP3 stream";
    }
    if (endsWith(path, ".html")) return readText(file).find("<html") != std::string::npos ? "" : "is no HTML page";
    return "";
}

std::string setting(const std::string& name) {
    const json settings = readJson(kSource / "settings/build.json");
    const json& value = settings.at(name);
    return value.is_object() ? value.at("value").get<std::string>() : value.get<std::string>();
}

// --- the named paths -----------------------------------------------------------------------------

// A path as the game names it; <...> stands for each value of a placeholder (see values()).
struct NamedPath {
    const char* pattern;
    const char* readBy;
};

const NamedPath kNamedPaths[] = {
    // Start-up and intro.
    {"Resource/Images/Backgrounds/Logo_color_medium.png", "intro logo"},
    {"Resource/Sounds/splash<splash>.mp3", "intro splash sound"},
    {"Configs/TranslationConfig.json", "translation texts"},
    {"Resource/Fonts/ComicNeue-Bold.otf", "display font"},
    {"Resource/Fonts/fonts.conf", "text renderer's fallback fonts"},
    // The game's own pictures and their tiles in the level grid.
    {"Resource/Levels/<id>.jpg", "board, level picture"},
    {"Resource/Levels/<id>.png", "level grid tile"},
    {"Resource/Levels/<id>@2x.png", "level grid tile, high density"},
    {"Resource/Levels/hidden.png", "level grid, hidden tile"},
    {"Resource/Levels/frame<frame>.png", "level grid, tile frames"},
    // The cuts.
    {"Resource/Images/Pieces/<n>/<n>_sheet.json", "piece-sheet descriptor"},
    {"Resource/Images/Masks/<n>/<i>.png", "piece masks"},
    {"Resource/Images/PieceOutlines/<n>/<i>.png", "piece outlines"},
    {"Resource/Images/Outlines/<n>.png", "grid outline"},
    // Board, play screen and level grid.
    {"Resource/Sounds/levelCompleted.mp3", "completion sound"},
    {"Resource/Sounds/piecePlaced.mp3", "piece placed sound"},
    {"Resource/Sounds/navigation.mp3", "navigation sound"},
    {"Resource/Sounds/navigationBlocked.mp3", "gate and blocked sound"},
    {"Resource/Sounds/music1.mp3", "menu and play-screen music"},
    {"Resource/Images/Backgrounds/floor.jpg", "play-screen background"},
    {"Resource/Images/Backgrounds/floor_levelscene.jpg", "level grid background"},
    {"Resource/Images/Backgrounds/overlay_dlc.png", "overlay"},
    {"Resource/Images/Backgrounds/splash.jpg", "main menu and settings background"},
    {"Resource/Images/Buttons/<playButton>.png", "play-screen buttons"},
    {"Resource/Images/Buttons/<n>.png", "piece-count choice"},
    {"Resource/Images/Buttons/close.png", "close buttons"},
    {"Resource/Images/Buttons/cogwheel.png", "settings cog"},
    {"Resource/Images/Buttons/puzzlebadge.png", "best-count and progress badge"},
    // Main menu, rating prompt, language flags.
    {"Resource/Images/Buttons/playbutton.png", "main menu play button"},
    {"Resource/Images/Buttons/playbuttonon.png", "main menu play button, pressed"},
    {"Resource/Images/Buttons/facebook.png", "social-page button"},
    {"Resource/Images/Buttons/bubble.png", "rating speech bubble"},
    {"Resource/Images/Buttons/<character>_256.png", "rating characters"},
    {"Resource/Sounds/<characterSound>.mp3", "rating characters' sounds"},
    {"Resource/Images/Flags/<code>.png", "language flags"},
    // Reward effects: the default set's pictures, burst pictures and touch sounds.
    {"Resource/Images/Particles/<particle>.png", "default reward effects"},
    {"Resource/Images/Particles/<burst>.png", "default reward effects' bursts"},
    {"Resource/Images/Particles/<touchSound>.mp3", "default reward effects' touch sounds"},
    // Analytics and promotion.
    {"Libs/GoogleAnalytics/ua.html", "analytics user-agent page"},
    {"Promo/Bundle/promoConfig.json", "built-in promotion document"},
    {"Promo/Bundle/Images/defaulticon.png", "promotion icon placeholder"},
    {"Promo/Bundle/Images/defaultpromoicon.jpg", "promotion picture placeholder"},
    {"Promo/Images/header.png", "More-games group header"},
    {"Resource/Images/Buttons/badge_<store>.png", "inline promotion store badges"},
    // Packs: the catalogue, its menu icons and the pack inside the application.
    {"Dynamic_Content/Resource/Config/content.json", "pack catalogue"},
    {"Dynamic_Content/Resource/Icons_Menu/<catalogued>.jpg", "pack grid icons"},
    {"Dynamic_Content/Resource/Icons_Menu/defaulticon.jpg", "pack grid icon placeholder"},
    {"Resource/Images/Buttons/downloadbutton.png", "pack grid download arrow"},
    {"Resource/<package>/Levels/<bundledId>.jpg", "bundled pack pictures"},
    {"Resource/<package>/Levels/<bundledId>.png", "bundled pack tiles"},
    {"Resource/<package>/Backgrounds/<packBackground>", "bundled pack backgrounds"},
    {"Resource/<package>/Sounds/<packSound>.mp3", "bundled pack music and fanfare"},
};

// --- expanding patterns --------------------------------------------------------------------------

using Bindings = std::map<std::string, std::string>;

std::vector<std::string> numbers(int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back(std::to_string(n));
    return out;
}

// The packages of the pack catalogue (the promotion slot has no icon of its own).
std::vector<std::string> cataloguedPackages() {
    std::vector<std::string> out;
    const json catalogue = readJson(kResources / "Dynamic_Content/Resource/Config/content.json");
    if (catalogue.is_discarded() || !catalogue.contains("apps")) return out;
    for (const auto& entry : catalogue.at("apps"))
        if (entry.value("source", "") != "advertisement") out.push_back(entry.value("package", ""));
    return out;
}

// Every value a placeholder stands for; bound holds the placeholders already replaced.
std::vector<std::string> values(const std::string& name, const Bindings& bound) {
    static const std::map<std::string, std::function<std::vector<std::string>()>> fixed = {
        {"splash", [] { return numbers(1, 2); }},
        {"id", [] { return numbers(1, 48); }},
        {"frame", [] { return numbers(1, 6); }},
        {"n", [] { return std::vector<std::string>{"6", "9", "12", "16", "30", "56", "72"}; }},
        {"playButton",
         [] {
             return std::vector<std::string>{"game_left",    "game_right",      "game_home",   "game_reset",     "edge",
                                             "edge_enabled", "game_difficulty", "game_pieces", "saveimagebutton"};
         }},
        {"character",
         [] {
             return std::vector<std::string>{"winter_santa", "halloween_cat", "fairytale_unicorn"};
         }},
        {"characterSound",
         [] {
             return std::vector<std::string>{"santa", "lion1", "rate"};
         }},
        {"code",
         [] {
             return std::vector<std::string>{"en", "ja", "es", "ko", "de", "ru", "zh_tw", "fr", "pt", "br",
                                             "ar", "it", "nl", "tr", "da", "cs", "zh_cn", "pl", "sv", "id"};
         }},
        {"particle",
         [] {
             return std::vector<std::string>{"heart",      "blue",     "red",    "yellow",  "bubble",
                                             "strawberry", "banana",   "apple",  "bigstar", "snowflake",
                                             "leaf",       "firework", "flower", "gift1"};
         }},
        {"burst",
         [] {
             return std::vector<std::string>{"heartp", "ballp", "bubblep", "starp"};
         }},
        {"touchSound",
         [] { return std::vector<std::string>{"pop", "bubble_pop", "fruit_pop", "star_pop", "pling_pop", "pop2"}; }},
        {"store",
         [] {
             return std::vector<std::string>{"apple", "google", "amazon"};
         }},
        {"catalogued", cataloguedPackages},
        // The pack inside the application is the game's own package, with its 24 pictures.
        {"package", [] { return std::vector<std::string>{setting("packageName")}; }},
        {"bundledId", [] { return numbers(1, 24); }},
        {"packBackground",
         [] {
             return std::vector<std::string>{"floor.jpg", "floor_levelscene.jpg", "overlay.png"};
         }},
        {"packSound",
         [] {
             return std::vector<std::string>{"music1", "levelCompleted"};
         }},
    };
    // A piece of the cut already chosen: 1 to its piece count.
    if (name == "i") return numbers(1, std::stoi(bound.at("n")));
    return fixed.at(name)();
}

void expandInto(const std::string& pattern, Bindings bound, std::vector<std::string>& out) {
    const auto open = pattern.find('<');
    if (open == std::string::npos) {
        out.push_back(pattern);
        return;
    }
    const auto close = pattern.find('>', open);
    const std::string name = pattern.substr(open + 1, close - open - 1);
    const std::string token = "<" + name + ">";
    for (const auto& value : values(name, bound)) {
        std::string path = pattern;
        for (auto at = path.find(token); at != std::string::npos; at = path.find(token, at + value.size()))
            path.replace(at, token.size(), value);
        bound[name] = value;
        expandInto(path, bound, out);
    }
}

std::vector<std::string> expand(const std::string& pattern) {
    std::vector<std::string> out;
    expandInto(pattern, {}, out);
    return out;
}

// --- the walk -------------------------------------------------------------------------------------

TEST(ResourcePaths, theCatalogueListsPacksToFindIconsFor) {
    // Without it the icon rows of the table would expand to nothing and check nothing.
    EXPECT_GE(cataloguedPackages().size(), 6u);
}

TEST(ResourcePaths, everyNamedPathIsAUsableFileOfTheResourceTree) {
    for (const NamedPath& named : kNamedPaths) {
        SCOPED_TRACE(std::string(named.pattern) + " (" + named.readBy + ")");
        const auto paths = expand(named.pattern);
        EXPECT_FALSE(paths.empty());
        std::vector<std::string> faults;
        for (const auto& path : paths)
            if (const auto what = fault(path); !what.empty()) faults.push_back(path + ": " + what);
        // One line per broken file, but a whole missing family stays readable.
        std::string report;
        for (std::size_t k = 0; k < faults.size() && k < 12; ++k) report += "\n  " + faults[k];
        if (faults.size() > 12) report += "\n  ... and " + std::to_string(faults.size() - 12) + " more";
        EXPECT_TRUE(faults.empty()) << faults.size() << " of " << paths.size() << " paths:" << report;
    }
}

}  // namespace
