/*
 * Checks that PhotoLibrary saves a display object as a PNG file and that desktopPicturesFolder
 * finds the user's folder. The fixture starts a headless engine at a fixed local time, which makes
 * file names predictable, and points the shared engine::directories() at a scratch folder until
 * its destructor restores them. Its tests add a Rectangle to the scene, save it and look at the
 * returned path, the file or the saved list. The folder test works through environment variables
 * instead.
 */
#include "engine/system/PhotoLibrary.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/display/Rectangle.hpp"
#include "headless/HeadlessBackend.hpp"
#include "support/ScratchDir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Engine;

struct PngSize {
    std::uint32_t width = 0, height = 0;
};

// Reads the size from the file header without decoding the image. The 24 bytes needed are the
// signature (8), the chunk length (4), "IHDR" (4), the width (4) and the height (4). A missing
// file reads as empty and so gives nullopt.
std::optional<PngSize> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    const std::string bytes = content.str();
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    // PNG numbers are big-endian: 00 00 00 50 gives 80. The cast to unsigned char matters because
    // a negative char would fill the higher bits with ones.
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return PngSize{be32(16), be32(20)};
}

// A headless engine at two pixels per content unit whose pictures folder is a scratch folder.
class PhotoLibraryTest : public testing::Test {
protected:
    // saved is copied before the body changes the folder, so the destructor can put the old
    // directories back for other tests.
    PhotoLibraryTest() : saved(engine::directories()) { engine::directories().pictures = data.path() / "pictures"; }
    ~PhotoLibraryTest() override { engine::directories() = saved; }

    static engine::GameHooks hooks() {
        engine::GameHooks h;
        // Half the window's pixels in each direction become content units, so a 40 by 30 rectangle
        // covers 80 by 60 pixels.
        h.contentSize = [](int w, int h2) { return engine::ContentSize{w / 2.0f, h2 / 2.0f}; };
        return h;
    }
    static engine::DeviceProfile startingAt(const char* time) {
        engine::DeviceProfile p;
        EXPECT_EQ(p.assign("time", time), "");
        return p;
    }

    // The order of these members matters: the directories are copied before the backend is built,
    // and the two references at the end point into that backend.
    test::ScratchDir data{"photos"};
    engine::Directories saved;
    engine::headless::HeadlessBackend backend{hooks(), startingAt("2024-05-01T09:30:00")};
    Engine& engine = backend.engine();
    engine::system::PhotoLibrary& photos = engine.system().photos();
};

TEST_F(PhotoLibraryTest, aSaveWritesWhatTheObjectShowsAsAPngNamedAfterTheLocalTime) {
    auto* picture = engine.sceneLayer().add<engine::Rectangle>(40, 30);
    picture->setFillColor({0.8f, 0.2f, 0.2f, 1});
    picture->x = 100;
    picture->y = 80;
    const auto file = photos.save(*picture);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->parent_path(), data.path() / "pictures") << "the folder is made by the save";
    EXPECT_EQ(file->filename(), "picture-20240501-093000.png");
    const auto size = pngSize(*file);
    ASSERT_TRUE(size) << "not a PNG: " << *file;
    EXPECT_EQ(size->width, 80u) << "at its on-screen resolution";
    EXPECT_EQ(size->height, 60u);
    // The braces build a JSON array with one element, so the dump is expected to list exactly this
    // path.
    EXPECT_EQ(engine.dumps().collect("system")["savedPictures"], (nlohmann::json{file->string()}));
}

TEST_F(PhotoLibraryTest, aSecondSaveInTheSameSecondKeepsTheFirst) {
    auto* picture = engine.sceneLayer().add<engine::Rectangle>(10, 10);
    const auto first = photos.save(*picture);
    // No engine time passes between the two saves, so both want the name for 09:30:00 and the
    // second gets "-2" instead of overwriting the first.
    const auto second = photos.save(*picture);
    // 1000 ms later the name for 09:30:01 is free, so the third save has no suffix.
    backend.advance(1000);
    const auto third = photos.save(*picture);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(second->filename(), "picture-20240501-093000-2.png");
    EXPECT_EQ(third->filename(), "picture-20240501-093001.png");
    EXPECT_TRUE(fs::exists(*first));
    EXPECT_EQ(photos.saved().size(), 3u);
}

TEST_F(PhotoLibraryTest, nothingToCaptureOrNowhereToWriteSavesNothing) {
    // A rectangle of zero size has no pixels to capture.
    auto* empty = engine.sceneLayer().add<engine::Rectangle>(0, 0);
    EXPECT_EQ(photos.save(*empty), std::nullopt);
    auto* picture = engine.sceneLayer().add<engine::Rectangle>(10, 10);
    // A regular file sits where a parent folder is needed, so the pictures folder cannot be
    // created below it.
    std::ofstream(data.path() / "blocked") << "a file where the folder should be";
    engine::directories().pictures = data.path() / "blocked" / "pictures";
    EXPECT_EQ(photos.save(*picture), std::nullopt);
    EXPECT_TRUE(photos.saved().empty());
}

// Sets an environment variable for the test's scope.
class EnvVar {
public:
    // Only the pointer to the name is kept, so the name must outlive this object; a string literal
    // does.
    EnvVar(const char* name, const std::string& value) : m_name(name) {
        // The old value is copied before setenv runs, since the pointer from getenv may no longer
        // be valid after it.
        if (const char* old = std::getenv(name)) m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        // A variable that was not set before is removed again, which differs from leaving it
        // empty.
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DesktopPicturesFolder, followsTheUsersDirsFileElseTheHomesPictures) {
    const test::ScratchDir home("home");
    const EnvVar homeVar("HOME", home.path().string());
    const EnvVar config("XDG_CONFIG_HOME", (home.path() / "conf").string());
    // The conf folder does not exist yet, so the answer falls back to Pictures under HOME.
    EXPECT_EQ(engine::system::desktopPicturesFolder(), home.path() / "Pictures");

    fs::create_directories(home.path() / "conf");
    struct Case {
        const char* line;
        fs::path expected;
    };
    // $HOME is expanded, an absolute path is taken as it is, and a relative one is ignored in
    // favour of the fallback.
    for (const Case& c : {Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"", home.path() / "Bilder"},
                          Case{"XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
                          Case{"XDG_PICTURES_DIR=\"relative/nonsense\"", home.path() / "Pictures"}}) {
        // Opening the stream truncates the file, so each case sees only its own line, and the
        // temporary stream closes at the end of the statement, before the file is read.
        std::ofstream(home.path() / "conf" / "user-dirs.dirs") << "# written by a test\nXDG_MUSIC_DIR=\"$HOME/Music\"\n"
                                                               << c.line << "\n";
        EXPECT_EQ(engine::system::desktopPicturesFolder(), c.expected) << c.line;
    }
}

}  // namespace
