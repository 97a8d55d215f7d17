// What the launcher adds for the system services: the --settings option and the pictures
// folder of a run.
#include "app/CommandLine.hpp"
#include "app/RunDirectories.hpp"
#include "engine/Engine.hpp"
#include "engine/runtime/Startup.hpp"

#include <gtest/gtest.h>

#include "support/ScratchDir.hpp"

namespace {

TEST(LaunchSettings, settingsTakesAFileInBothForms) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--settings", "my/build.json"}, {"--settings=my/build.json"}}) {
        const auto p = engine::app::parseCommandLine(args);
        ASSERT_EQ(p.error, "") << args.front();
        EXPECT_EQ(p.options.settings, std::filesystem::path("my/build.json"));
    }
    EXPECT_NE(engine::app::parseCommandLine({"--settings"}).error, "");
    EXPECT_FALSE(engine::app::parseCommandLine({}).options.settings);
    EXPECT_NE(engine::app::usage("jigsaw").find("--settings FILE"), std::string::npos);
}

TEST(LaunchSettings, aDataDirKeepsSavedPicturesInItsPicturesFolder) {
    test::ScratchDir scratch("pictures");
    const engine::app::RunDirectories dirs(scratch / "data", true, "game", "/res");
    EXPECT_EQ(dirs.directories().pictures, scratch / "data" / "pictures");
    EXPECT_FALSE(std::filesystem::exists(scratch / "data" / "pictures")) << "made by the first save only";

    const engine::app::RunDirectories throwaway(std::nullopt, true, "game", "/res");
    EXPECT_EQ(throwaway.directories().pictures.parent_path(), throwaway.directories().documents.parent_path())
        << "a headless run without a data directory keeps its pictures in its throwaway folder";
}

}  // namespace

namespace {

// The window changes shape under a running game: the content keeps its size in units, drawn as
// large as fits and centred; a window of the same shape is filled.
TEST(LetterboxedContentArea, keepsTheStartingContentAndCentresItInAWindowOfAnotherShape) {
    const engine::ContentArea started{568, 320, 1136, 640};
    struct Case {
        int windowWidth, windowHeight;
        int pixelWidth, pixelHeight, offsetX, offsetY;
    };
    const Case cases[] = {
        {1136, 640, 1136, 640, 0, 0},    // as it started
        {2272, 1280, 2272, 1280, 0, 0},  // larger, same shape: stretched
        {1137, 640, 1137, 640, 0, 0},    // a pixel off the shape still fills
        {1024, 768, 1024, 577, 0, 95},   // 4:3: bars above and below
        {640, 1136, 640, 361, 0, 387},   // turned upright: the landscape content, centred
        {2000, 640, 1136, 640, 432, 0},  // wider: bars beside it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << "x" << c.windowHeight);
        const engine::ContentArea area = engine::letterboxedContentArea(started, c.windowWidth, c.windowHeight);
        EXPECT_EQ(area.width, 568);
        EXPECT_EQ(area.height, 320);
        EXPECT_EQ(area.pixelWidth, c.pixelWidth);
        EXPECT_EQ(area.pixelHeight, c.pixelHeight);
        EXPECT_EQ(area.offsetX, c.offsetX);
        EXPECT_EQ(area.offsetY, c.offsetY);
    }
}

// The window of an upright game changes while a landscape-only screen shows: the landscape area
// is fitted to the new window, and leaving it gives back the started area fitted to it too.
TEST(LetterboxedContentArea, theLandscapeAreaOfAnUprightGameFollowsTheWindow) {
    engine::Engine e(engine::ContentArea{320, 569, 640, 1136});
    EXPECT_FALSE(e.useLandscapeContent(false));
    ASSERT_TRUE(e.useLandscapeContent(true));
    EXPECT_FALSE(e.useLandscapeContent(true));  // asked twice: nothing more changes
    e.fitToWindow(1136, 640);                   // the window turned: the landscape area fills it
    EXPECT_EQ(e.contentArea().width, 569);
    EXPECT_EQ(e.contentArea().height, 320);
    EXPECT_EQ(e.contentArea().pixelWidth, 1136);
    EXPECT_EQ(e.contentArea().offsetY, 0);
    ASSERT_TRUE(e.useLandscapeContent(false));
    EXPECT_EQ(e.contentArea().width, 320);  // the started area, letterboxed in that window
    EXPECT_EQ(e.contentArea().pixelHeight, 640);
    EXPECT_EQ(e.contentArea().offsetX, 388);
    // A notch's inset that lies in the bars reaches nothing of the content.
    e.deviceProfile().safeArea.left = 400;
    EXPECT_NEAR(e.safeAreaInsets().left, 12 / 1.125f, 1e-4);  // 360 pixels over 320 units
}

}  // namespace
