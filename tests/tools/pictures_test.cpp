// Checks the level pictures as the game loads them (through SDL2_image): the 48 pictures have
// 768x512 pixels and their tiles 162x108 and 324x216 with transparent rounded corners; every
// cell of the finest 72-piece cut shows detail rather than one flat colour; no two pictures look
// alike; each tile shows its own picture. Then the picture maker is run as the pack builder runs
// it: ids made in separate batches come out byte for byte the same, pack pictures differ from the
// game's, and bad arguments fail instead of writing nothing quietly.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kLevels = fs::path(JIGSAW_RESOURCE_DIR) / "Resource/Levels";
const fs::path kMaker = fs::path(JIGSAW_SOURCE_DIR) / "tools/pictures/make_pictures.py";
constexpr int kPictures = 48;
constexpr int kWidth = 768, kHeight = 512;
constexpr int kCutColumns = 9, kCutRows = 8;  // the 72-piece cut
// Mean over R, G and B of the standard deviation within a cell, on 0..255. A flat area, or a
// plain gradient across a cell, stays near 1 to 3 after JPEG; outlines, patterns and
// scattered details lift a cell well above this.
constexpr double kMinCellDeviation = 4.5;

// A decoded image as RGBA8888 rows.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

Pixels load(const fs::path& path) {
    Pixels out;
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return out;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!converted) return out;
    out.width = converted->w;
    out.height = converted->h;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const uint8_t*>(converted->pixels) + size_t(y) * converted->pitch;
        std::copy(row, row + size_t(out.width) * 4, out.rgba.begin() + size_t(y) * out.width * 4);
    }
    SDL_FreeSurface(converted);
    return out;
}

double cellDeviation(const Pixels& p, int x0, int y0, int x1, int y1) {
    double total = 0;
    for (int channel = 0; channel < 3; ++channel) {
        double sum = 0, squares = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                double v = p.at(x, y)[channel];
                sum += v;
                squares += v * v;
            }
        double n = double(x1 - x0) * (y1 - y0);
        total += std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
    }
    return total / 3;
}

// The picture averaged over blocks: a cols x rows grid of RGB means over the area
// (x0, y0)-(x1, y1) of the image.
std::vector<double> blockMeans(const Pixels& p, int cols, int rows, int x0, int y0, int x1, int y1) {
    std::vector<double> means;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            int bx0 = x0 + (x1 - x0) * c / cols, bx1 = x0 + (x1 - x0) * (c + 1) / cols;
            int by0 = y0 + (y1 - y0) * r / rows, by1 = y0 + (y1 - y0) * (r + 1) / rows;
            for (int channel = 0; channel < 3; ++channel) {
                double sum = 0;
                for (int y = by0; y < by1; ++y)
                    for (int x = bx0; x < bx1; ++x) sum += p.at(x, y)[channel];
                means.push_back(sum / (double(bx1 - bx0) * (by1 - by0)));
            }
        }
    return means;
}

double meanAbsDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return sum / double(a.size());
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path picturePath(int id) { return kLevels / (std::to_string(id) + ".jpg"); }

class Pictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); }
};

TEST_F(Pictures, everyPictureAndTileHasItsSize) {
    struct Expected {
        std::string suffix;
        int width, height;
    };
    const std::array<Expected, 3> files = {{{".jpg", kWidth, kHeight}, {".png", 162, 108}, {"@2x.png", 324, 216}}};
    for (int id = 1; id <= kPictures; ++id)
        for (const auto& file : files) {
            fs::path path = kLevels / (std::to_string(id) + file.suffix);
            Pixels p = load(path);
            ASSERT_GT(p.width, 0) << path << " does not load: " << IMG_GetError();
            EXPECT_EQ(p.width, file.width) << path;
            EXPECT_EQ(p.height, file.height) << path;
        }
}

TEST_F(Pictures, tilesHaveTransparentRoundedCornersAndAnOpaqueFace) {
    for (int id = 1; id <= kPictures; ++id)
        for (const char* suffix : {".png", "@2x.png"}) {
            Pixels tile = load(kLevels / (std::to_string(id) + suffix));
            ASSERT_GT(tile.width, 0);
            int w = tile.width, h = tile.height;
            for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}})
                EXPECT_EQ(tile.at(x, y)[3], 0) << "tile " << id << suffix << " corner " << x << "," << y;
            for (auto [x, y] :
                 std::array<std::pair<int, int>, 4>{{{w / 2, 0}, {0, h / 2}, {w / 2, h / 2}, {w - 1, h / 2}}})
                EXPECT_EQ(tile.at(x, y)[3], 255) << "tile " << id << suffix << " at " << x << "," << y;
        }
}

TEST_F(Pictures, everyCellOfTheFinestCutShowsDetail) {
    for (int id = 1; id <= kPictures; ++id) {
        Pixels p = load(picturePath(id));
        ASSERT_EQ(p.width, kWidth);
        for (int r = 0; r < kCutRows; ++r)
            for (int c = 0; c < kCutColumns; ++c) {
                int x0 = kWidth * c / kCutColumns, x1 = kWidth * (c + 1) / kCutColumns;
                int y0 = kHeight * r / kCutRows, y1 = kHeight * (r + 1) / kCutRows;
                EXPECT_GE(cellDeviation(p, x0, y0, x1, y1), kMinCellDeviation)
                    << "picture " << id << " is nearly flat in cell column " << c + 1 << ", row " << r + 1;
            }
    }
}

TEST_F(Pictures, noTwoPicturesLookAlike) {
    std::vector<std::vector<double>> looks;
    for (int id = 1; id <= kPictures; ++id) {
        Pixels p = load(picturePath(id));
        ASSERT_EQ(p.width, kWidth);
        looks.push_back(blockMeans(p, 12, 8, 0, 0, kWidth, kHeight));
    }
    // Two renderings of one scene with other scattered details differ by about 5 to 10 on
    // this measure; different subjects and backgrounds by 25 and more.
    for (int a = 0; a < kPictures; ++a)
        for (int b = a + 1; b < kPictures; ++b)
            EXPECT_GT(meanAbsDifference(looks[a], looks[b]), 15.0) << "pictures " << a + 1 << " and " << b + 1;
}

TEST_F(Pictures, eachTileShowsItsOwnPicture) {
    std::vector<std::vector<double>> pictures, tiles;
    for (int id = 1; id <= kPictures; ++id) {
        Pixels p = load(picturePath(id));
        Pixels t = load(kLevels / (std::to_string(id) + "@2x.png"));
        ASSERT_EQ(p.width, kWidth);
        ASSERT_EQ(t.width, 324);
        // Compare the middle, away from the tile's rim and corners.
        pictures.push_back(blockMeans(p, 6, 4, 96, 64, kWidth - 96, kHeight - 64));
        tiles.push_back(blockMeans(t, 6, 4, 324 / 8, 216 / 8, 324 - 324 / 8, 216 - 216 / 8));
    }
    for (int id = 0; id < kPictures; ++id) {
        double own = meanAbsDifference(pictures[id], tiles[id]);
        EXPECT_LT(own, 6.0) << "tile " << id + 1;
        for (int other = 0; other < kPictures; ++other)
            if (other != id) {
                EXPECT_LT(own, meanAbsDifference(pictures[other], tiles[id])) << "tile " << id + 1;
            }
    }
}

// Runs make_pictures.py with the given arguments; returns its exit status.
int runMaker(const std::string& arguments) {
    std::string command = std::string(JIGSAW_PYTHON) + " " + kMaker.string() + " " + arguments + " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class PictureMaker : public Pictures {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("pictures_test_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

TEST_F(PictureMaker, idsMadeInSeparateBatchesMatchOneBatch) {
    ASSERT_EQ(runMaker("--out " + (m_dir / "whole").string() + " --first 1 --count 6 --theme-set sea --seed 3"), 0);
    ASSERT_EQ(runMaker("--out " + (m_dir / "part").string() + " --first 5 --count 2 --theme-set sea --seed 3"), 0);
    for (const char* name : {"5.jpg", "5.png", "5@2x.png", "6.jpg"}) {
        std::string whole = readBytes(m_dir / "whole" / name);
        EXPECT_FALSE(whole.empty()) << name;
        EXPECT_EQ(whole, readBytes(m_dir / "part" / name)) << name;
    }
    EXPECT_FALSE(fs::exists(m_dir / "part" / "4.jpg"));
    EXPECT_FALSE(fs::exists(m_dir / "part" / "7.jpg"));
}

TEST_F(PictureMaker, packPicturesDifferFromTheGamesAndFromEachOther) {
    const std::vector<std::string> themes = {"farm", "fairytale", "sea", "vehicles", "space", "dinosaurs"};
    std::vector<std::vector<double>> looks;
    for (int id = 1; id <= kPictures; ++id)
        looks.push_back(blockMeans(load(picturePath(id)), 12, 8, 0, 0, kWidth, kHeight));
    size_t gameLooks = looks.size();
    for (const auto& theme : themes) {
        fs::path dir = m_dir / theme;
        ASSERT_EQ(runMaker("--out " + dir.string() + " --count 4 --theme-set " + theme + " --seed 2"), 0) << theme;
        for (int id = 1; id <= 4; ++id) {
            Pixels p = load(dir / (std::to_string(id) + ".jpg"));
            ASSERT_EQ(p.width, kWidth) << theme << " " << id;
            ASSERT_EQ(p.height, kHeight) << theme << " " << id;
            ASSERT_EQ(load(dir / (std::to_string(id) + "@2x.png")).width, 324) << theme << " " << id;
            looks.push_back(blockMeans(p, 12, 8, 0, 0, kWidth, kHeight));
        }
    }
    for (size_t a = gameLooks; a < looks.size(); ++a)
        for (size_t b = 0; b < a; ++b)
            EXPECT_GT(meanAbsDifference(looks[a], looks[b]), 10.0) << "pack picture " << a - gameLooks << " vs " << b;
}

TEST_F(PictureMaker, badArgumentsFail) {
    const std::vector<std::string> cases = {
        "--count 3 --theme-set no-such-theme",    // unknown theme set
        "--count 0 --theme-set farm",             // nothing to make
        "--first 0 --count 2 --theme-set farm",   // ids start at 1
        "--first 47 --count 3 --theme-set game",  // the game set has 48 pictures
        "--count 400 --theme-set space",          // more than the theme has different scenes
    };
    for (const auto& arguments : cases) {
        EXPECT_NE(runMaker("--out " + m_dir.string() + " " + arguments), 0) << arguments;
        EXPECT_FALSE(fs::exists(m_dir / "1.jpg")) << arguments;
    }
}

}  // namespace
