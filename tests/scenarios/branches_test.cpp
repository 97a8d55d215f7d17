// The dormant branches switched on by their build settings, played through the scripted driver
// at both screen shapes (1136x640 and 1024x768): the level grid's flag row, hidden pictures,
// frames, level numbers, static strip and one icon for all; the settings screen's sliders and
// random background; the launch image. Each run is set against a run with the settings off:
// the dumps say what is there and the screenshots show it where the branch draws.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/display/Graphics.hpp"
#include "support/DriverRun.hpp"
#include "support/ScratchDir.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct Screen {
    const char* size;     // pixels, as `set screen` takes it
    float width, height;  // the content area it gives
    float scale;          // pixels per content unit
};
const Screen kScreens[] = {{"1136x640", 568, 320, 2}, {"1024x768", 480, 360, 1024.0f / 480}};

// Everything but the screen and the settings: a fixed day and seed, no ad network and no host
// of the maker that answers (port 9 of this machine refuses).
std::string script(const Screen& screen, const std::vector<std::string>& settings, const std::string& body) {
    std::string s = std::string("set screen ") + screen.size + "\nset time 2024-05-01T09:30:00\nset seed 5\n" +
                    "setting adsStartAnswer none\nsetting promoUrlBase http://127.0.0.1:9/xp/\n" +
                    "setting analyticsEndpoint http://127.0.0.1:9\nsetting errorReportHost http://127.0.0.1:9\n";
    for (const std::string& setting : settings) s += "setting " + setting + "\n";
    return s + "start\nsettle\nadvance 3000\n" + body;
}

// The level grid (a drag along its strip, then its dumps), and the settings screen.
const char* kGridAndSettings = R"(goto Scenes.LevelScene {"fromMenu": false}
settle
advance 500
screenshot grid.png
dump levelScene
dump tree
drag 400 160 100 160
settle
dump levelScene
goto Scenes.settingScene {}
settle
advance 500
screenshot settings.png
dump settingScene
)";

struct ScriptRun {
    ScriptRun(const Screen& screen, const std::vector<std::string>& settings, const std::string& body, const char* tag)
        : dir(tag) {
        result = test::runScript(dir.path(), script(screen, settings, body));
        EXPECT_EQ(result.exitStatus, 0) << result.err;
    }
    engine::PixelImage frame(const char* file) {
        auto image = reader.engine().graphics().readImageFile(dir.path() / file);
        EXPECT_TRUE(image) << file;
        return image.value_or(engine::PixelImage{});
    }
    json firstDump(const std::string& name) const {
        const auto dumps = test::dumpsIn(result.out);
        const auto it = dumps.find(name);
        return it == dumps.end() ? json() : it->second;
    }
    test::ScratchDir dir;
    test::ProcessResult result;
    test::HeadlessGame reader;  // decodes the screenshots
};

// A region in content units.
struct Area {
    float x, y, w, h;
};

// The mean colour of a region of a screenshot.
struct Mean {
    double r = 0, g = 0, b = 0;
};
Mean meanColour(const engine::PixelImage& image, const Screen& screen, Area a) {
    Mean m;
    int n = 0;
    for (int py = int(a.y * screen.scale); py < int((a.y + a.h) * screen.scale); ++py)
        for (int px = int(a.x * screen.scale); px < int((a.x + a.w) * screen.scale); ++px, ++n) {
            const engine::Rgba8 p = image.pixel(px, py);
            m.r += p.r, m.g += p.g, m.b += p.b;
        }
    if (n) m.r /= n, m.g /= n, m.b /= n;
    return m;
}

// The mean difference per channel of the same region in two screenshots, or of two regions of
// the same size in one.
double difference(const engine::PixelImage& one, Area a, const engine::PixelImage& other, Area b,
                  const Screen& screen) {
    double sum = 0;
    int n = 0;
    const int w = int(a.w * screen.scale), h = int(a.h * screen.scale);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, ++n) {
            const engine::Rgba8 p = one.pixel(int(a.x * screen.scale) + x, int(a.y * screen.scale) + y);
            const engine::Rgba8 q = other.pixel(int(b.x * screen.scale) + x, int(b.y * screen.scale) + y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return n ? sum / (3.0 * n) : 0;
}

bool treeHas(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return true;
    if (const auto children = node.find("children"); children != node.end())
        for (const auto& child : *children)
            if (treeHas(child, name)) return true;
    return false;
}

class Branches : public testing::TestWithParam<Screen> {};

TEST_P(Branches, theLevelGridsAndTheSettingsOptionsShowWhenSwitchedOn) {
    const Screen& s = GetParam();
    ScriptRun off(s, {}, kGridAndSettings, "branches-off");
    ScriptRun on(s,
                 {"showLanguageSelection levelScene", "supportedAudioLocales en,de,fr,es", "hiddenLevels true",
                  "levelFrameConfig 176x122 white", "useCustomMenuItem levelNumber", "staticScrollView true",
                  "showSlidersOnSettingsMenu true", "cardFlipTimes 0,1000,1500,3000", "dynamicMenuBG true"},
                 kGridAndSettings, "branches-on");
    const engine::PixelImage plainGrid = off.frame("grid.png"), grid = on.frame("grid.png");
    ASSERT_EQ(grid.width, plainGrid.width);
    ASSERT_EQ(grid.height, plainGrid.height);

    // The flag row at the top centre, reported as in the main menu's dump.
    EXPECT_EQ(off.firstDump("levelScene")["languageRow"], false);
    EXPECT_EQ(on.firstDump("levelScene")["languageRow"], true);
    const json tree = on.firstDump("tree");
    for (const char* name : {"flag_en", "flag_es", "tile frame 1", "tile backing 1", "level number 48"})
        EXPECT_TRUE(treeHas(tree, name)) << name;
    EXPECT_FALSE(treeHas(off.firstDump("tree"), "flag_en"));
    const Area flags{s.width / 2 - 60, 6, 120, 25};
    EXPECT_GT(difference(grid, flags, plainGrid, flags, s), 20) << "no flags drawn";

    // Tile 1 (row 1 from x = 50, standing on the line 10 above the middle): the hidden card,
    // framed, numbered.
    const float top = s.height / 2 - 10 - 108;
    const Mean card = meanColour(grid, s, {50 + 40, top + 40, 80, 40});
    EXPECT_GT(card.b, card.g + 50) << "the hidden card is blue-violet";
    EXPECT_GT(card.b, card.r + 30);
    const Area rim{50 - 6, top + 20, 4, 60};  // left of the picture, on the frame
    EXPECT_GT(difference(grid, rim, plainGrid, rim, s), 20) << "no frame drawn";
    const Mean number = meanColour(grid, s, {50 + 8, top + 8, 6, 6});  // inside the disc
    EXPECT_GT(number.r, 200);
    EXPECT_LT(number.b, 100);
    // Below the rows nothing changed.
    const Area ground{0, s.height - 20, s.width, 20};
    EXPECT_LT(difference(grid, ground, plainGrid, ground, s), 1);

    // The static strip stays where it is under a drag that moves the ordinary one.
    const auto positions = [](const ScriptRun& run) {
        std::vector<float> xs;
        for (const auto& [name, dump] : test::dumpsIn(run.result.out))
            if (name == "levelScene") xs.push_back(dump["contentPosition"][0].get<float>());
        return xs;
    };
    EXPECT_EQ(positions(on), (std::vector<float>{0, 0}));
    ASSERT_EQ(positions(off).size(), 2u);
    EXPECT_LT(positions(off)[1], -50);

    // Settings: the dormant rows and a level picture behind the window.
    const json controls = test::lastDump(on.result.out, "settingScene")["controls"];
    for (const char* name : {"speedSlider", "sizeSlider", "cardFlipSlider", "okButton"})
        EXPECT_NE(std::find(controls.begin(), controls.end(), name), controls.end()) << name;
    EXPECT_EQ(test::lastDump(off.result.out, "settingScene")["controls"].size(), 6u);
    const engine::PixelImage plainSettings = off.frame("settings.png"), settings = on.frame("settings.png");
    const Area beside{0, 0, 20, s.height};  // left of the window
    EXPECT_GT(difference(settings, beside, plainSettings, beside, s), 10) << "the splash is still the background";
}

TEST_P(Branches, oneLevelIconShowsOnEveryTile) {
    const Screen& s = GetParam();
    const char* body = "goto Scenes.LevelScene {\"fromMenu\": false}\nsettle\nadvance 500\nscreenshot grid.png\n";
    ScriptRun off(s, {}, body, "icon-off");
    ScriptRun on(s, {"levelIcon Resource/Levels/7.png"}, body, "icon-on");
    const float top = s.height / 2 - 10 - 108;
    const Area first{50, top, 162, 108}, second{50 + 182, top, 162, 108};
    const engine::PixelImage grid = on.frame("grid.png"), plain = off.frame("grid.png");
    // Tiles at fractional pixels are sampled a little differently; different pictures differ by far more.
    EXPECT_LT(difference(grid, first, grid, second, s), 6) << "tiles 1 and 2 show the same picture";
    EXPECT_GT(difference(plain, first, plain, second, s), 20) << "without it they differ";
    EXPECT_GT(difference(grid, first, plain, first, s), 20);
}

TEST_P(Branches, theLaunchImageTakesTheIntrosPlaceOnTheThirdLaunchAndATouchOpensTheMenu) {
    const Screen& s = GetParam();
    // The third launch; by the screenshot, 3000 ms on, the intro would be long over.
    test::ScratchDir seeded("launch");
    fs::create_directories(seeded.path() / "data" / "documents");
    std::ofstream(seeded.path() / "data" / "documents" / "data.json") << R"({"numberOfLaunches": 2})";
    const auto result =
        test::runScript(seeded.path(), script(s, {"launchImage Resource/Images/Backgrounds/splash.jpg"},
                                              "screenshot launch.png\ndump scene\ntap 100 100\nsettle\ndump scene\n"));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(test::dumpsIn(result.out).find("scene")->second["current"], nullptr) << "the picture waits for a touch";
    EXPECT_EQ(test::lastDump(result.out, "scene")["current"], "Scenes.MenuScene");
    test::HeadlessGame reader;
    auto& graphics = reader.engine().graphics();
    const auto frame = graphics.readImageFile(seeded.path() / "launch.png");
    const auto picture =
        graphics.readImageFile(fs::path(JIGSAW_RESOURCE_DIR) / "Resource/Images/Backgrounds/splash@2x.jpg");
    ASSERT_TRUE(frame && picture);
    // The frame is the picture stretched over the content area from its top-left corner.
    double sum = 0;
    int n = 0;
    for (int y = 0; y < frame->height; y += 7)
        for (int x = 0; x < frame->width; x += 7, ++n) {
            const engine::Rgba8 p = frame->pixel(x, y);
            const engine::Rgba8 q =
                picture->pixel(x * picture->width / frame->width, y * picture->height / frame->height);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    EXPECT_LT(sum / (3.0 * n), 12) << "the launch image does not fill the screen";
}

INSTANTIATE_TEST_SUITE_P(BothScreens, Branches, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& p) {
                             return std::string(p.param.size).substr(0, 4) == "1136" ? "Phone1136x640"
                                                                                     : "Tablet1024x768";
                         });

}  // namespace
