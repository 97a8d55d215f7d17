// Checks the generated content as the game and the content server will read it: the built-in
// promotion document holds every core value and names only images that exist and decode (with
// "@2x" variants at twice the size); the user-agent page reports the user agent; the pack
// catalogue lists the bundled pack, the promotion slot and the packs to download, each with a
// menu icon; the bundled pack lies inside the resources; and each pack archive holds exactly
// the pack tree the installer expects, with no entry that could leave the folder it is
// unpacked into.
//
// Sections: helpers; the promotion document; the user-agent page; the catalogue and the
// bundled pack; the pack archives.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kResources = JIGSAW_RESOURCE_DIR;
const fs::path kPacks = fs::path(JIGSAW_BINARY_DIR) / "packs";
const fs::path kSource = JIGSAW_SOURCE_DIR;
const std::string kImages = "Promo/Bundle/Images/";

// --- helpers ---------------------------------------------------------------------------------

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json readJson(const fs::path& path) {
    return json::parse(readText(path), nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
}

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// The pixel size of a picture decoded from memory; nullopt when it does not decode.
std::optional<Size> decodedSize(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(IMG_Load_RW(rw, 1), SDL_FreeSurface);
    if (!image) return std::nullopt;
    return Size{image->w, image->h};
}

std::optional<Size> pictureSize(const fs::path& path) {
    if (!fs::is_regular_file(path)) return std::nullopt;
    return decodedSize(readText(path));
}

fs::path variant2x(const fs::path& path) {
    return path.parent_path() / (path.stem().string() + "@2x" + path.extension().string());
}

// The picture decodes, and its @2x variant decodes at exactly twice its size.
void expectPictureWith2x(const fs::path& path) {
    SCOPED_TRACE(path.string());
    const auto base = pictureSize(path);
    ASSERT_TRUE(base) << "missing or not a picture";
    const auto twice = pictureSize(variant2x(path));
    ASSERT_TRUE(twice) << "missing @2x variant";
    EXPECT_EQ(*twice, (Size{base->width * 2, base->height * 2}));
}

json settings() { return readJson(kSource / "settings/build.json"); }

std::string settingText(const json& all, const std::string& name) {
    const json& value = all.at(name);
    return value.is_object() ? value.at("value").get<std::string>() : value.get<std::string>();
}

// The packs of packs.json with their ids as the game sees them: an id written "$<setting>"
// stands for that build setting.
json packList() {
    json packs = readJson(kSource / "tools/content/packs.json").at("packs");
    const json all = settings();
    for (auto& pack : packs) {
        const std::string id = pack.at("id");
        if (!id.empty() && id.front() == '$') pack["id"] = settingText(all, id.substr(1));
    }
    return packs;
}

// --- the promotion document --------------------------------------------------------------------

class PromoDocument : public testing::Test {
protected:
    json doc = readJson(kResources / "Promo/Bundle/promoConfig.json");

    std::set<int> appIds() const {
        std::set<int> ids;
        for (const auto& app : doc.at("apps")) ids.insert(app.at("id").get<int>());
        return ids;
    }
};

TEST_F(PromoDocument, HoldsEveryCoreValue) {
    ASSERT_TRUE(doc.is_object());
    const json& global = doc.at("globalconfig");
    for (const char* key : {"urlBase", "dlcUrlBase", "configname", "icons", "backgrounds"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(global.contains(key));
        ASSERT_TRUE(global.at(key).is_string());
        EXPECT_FALSE(global.at(key).get<std::string>().empty());
    }
    ASSERT_TRUE(global.contains("frequency"));
    EXPECT_TRUE(global.at("frequency").is_number());
    // Addresses are made by appending to these, so they must end in "/".
    EXPECT_EQ(global.at("urlBase").get<std::string>().back(), '/');
    EXPECT_EQ(global.at("dlcUrlBase").get<std::string>().back(), '/');
    // The hosts are the build settings' own: the settings are the one place naming them.
    const std::string settings = readText(std::filesystem::path(JIGSAW_SOURCE_DIR) / "settings" / "build.json");
    for (const char* key : {"urlBase", "dlcUrlBase"}) {
        const std::string host = global.at(key).get<std::string>();
        EXPECT_EQ(host.rfind("https://", 0), 0u) << key << ": " << host;
        EXPECT_NE(settings.find("\"" + host + "\""), std::string::npos) << key << ": " << host;
    }
    EXPECT_TRUE(doc.at("appconfig").is_object());
    ASSERT_TRUE(doc.at("mainmenu").at("apps").is_array());
    EXPECT_FALSE(doc.at("mainmenu").at("apps").empty());
}

TEST_F(PromoDocument, FlagsAreNumbers) {
    // Only the number 1 turns a flag on; a flag written as true or "1" would read as off.
    const std::vector<std::pair<std::string, std::string>> flags = {
        {"appconfig", "thankyou"},  {"appconfig", "moregamesscene"}, {"appconfig", "gridinterstitial"},
        {"mainmenu", "parentgate"}, {"moregames", "parentgate"},     {"moregames", "appleparentgate"}};
    for (const auto& [section, key] : flags) {
        SCOPED_TRACE(section + "." + key);
        if (!doc.at(section).contains(key)) continue;
        const json& flag = doc.at(section).at(key);
        ASSERT_TRUE(flag.is_number_integer());
        EXPECT_TRUE(flag == 0 || flag == 1);
    }
}

TEST_F(PromoDocument, AppRecordsAreCompleteAndUnique) {
    const json& apps = doc.at("apps");
    ASSERT_TRUE(apps.is_array());
    std::set<int> ids;
    std::set<std::string> packages;
    for (const auto& app : apps) {
        SCOPED_TRACE(app.dump());
        ASSERT_TRUE(app.at("id").is_number_integer());
        EXPECT_TRUE(ids.insert(app.at("id").get<int>()).second) << "id repeats";
        EXPECT_TRUE(packages.insert(app.at("package").get<std::string>()).second) << "package repeats";
        EXPECT_FALSE(app.at("name").get<std::string>().empty());
        EXPECT_FALSE(app.at("icon").get<std::string>().empty());
        EXPECT_TRUE(app.at("promoicon").is_string());
        for (const char* market : {"google", "amazon", "apple", "appleid"}) EXPECT_TRUE(app.at(market).is_number());
        EXPECT_TRUE(app.at("override").is_string());
    }
    // The ad records' tiles and the tiles' fallback.
    EXPECT_TRUE(ids.count(5));
    EXPECT_TRUE(ids.count(8));
    // The game itself is listed under its own package, so the availability rule can hide it.
    EXPECT_TRUE(packages.count(settingText(settings(), "packageName")));
}

TEST_F(PromoDocument, ListsAndAdRecordsNameKnownApps) {
    const auto ids = appIds();
    for (const char* section : {"mainmenu", "moregames", "gridinterstitial"}) {
        SCOPED_TRACE(section);
        for (const auto& id : doc.at(section).at("apps")) EXPECT_TRUE(ids.count(id.get<int>())) << id;
    }
    const json& ads = doc.at("adConfig");
    EXPECT_EQ(ads.at("levelScene").at("appId"), 5);
    EXPECT_EQ(ads.at("menuScene").at("appId"), 8);
    for (const char* kind : {"interstitial", "rewarded", "panelView"}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(ads.at(kind).at("enabled").is_boolean());
        EXPECT_TRUE(ads.at(kind).contains("network"));
    }
}

TEST_F(PromoDocument, EveryNamedImageIsBuiltIn) {
    std::vector<std::string> names = {"defaulticon.png", "defaultpromoicon.jpg",
                                      doc.at("moregames").at("background").get<std::string>()};
    for (const auto& app : doc.at("apps")) {
        names.push_back(app.at("icon"));
        if (!app.at("promoicon").get<std::string>().empty()) names.push_back(app.at("promoicon"));
        if (app.contains("experiment")) {
            const json& experiment = app.at("experiment");
            EXPECT_FALSE(experiment.at("name").get<std::string>().empty());
            for (int n = 1; experiment.contains("icon" + std::to_string(n)); ++n)
                names.push_back(experiment.at("icon" + std::to_string(n)));
        }
    }
    for (const auto& name : names) expectPictureWith2x(kResources / (kImages + name));
    EXPECT_EQ(pictureSize(kResources / "Promo/Images/header.png"), (Size{1200, 90}));
}

TEST_F(PromoDocument, MarksOneAdvertisementAndOneAppWithoutWidePicture) {
    int advertisements = 0, withoutWide = 0;
    for (const auto& app : doc.at("apps")) {
        if (app.value("pubid", 0) == 9) ++advertisements;
        if (app.at("promoicon") == "") ++withoutWide;
    }
    EXPECT_EQ(advertisements, 1);
    EXPECT_GE(withoutWide, 1);
    // The pack grid's tile shows the wide picture of app 8, so it must have one.
    for (const auto& app : doc.at("apps")) {
        if (app.at("id") == 8) {
            EXPECT_NE(app.at("promoicon"), "");
        }
    }
}

// --- the user-agent page -----------------------------------------------------------------------

TEST(UserAgentPage, AsksForAUrlEndingInTheUserAgent) {
    const std::string page = readText(kResources / "Libs/GoogleAnalytics/ua.html");
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("<script>"), std::string::npos);
    // The URL ends in "userAgent=" followed by the text the page's own script sees.
    EXPECT_NE(page.find("userAgent=\" + navigator.userAgent;"), std::string::npos);
    EXPECT_NE(page.find("window.location.href"), std::string::npos);
}

// --- the catalogue and the bundled pack ----------------------------------------------------------

class Catalogue : public testing::Test {
protected:
    json entries = readJson(kResources / "Dynamic_Content/Resource/Config/content.json").at("apps");

    std::vector<std::string> packagesWithSource(const std::string& source) const {
        std::vector<std::string> out;
        for (const auto& entry : entries)
            if (entry.value("source", "") == source) out.push_back(entry.at("package"));
        return out;
    }
};

TEST_F(Catalogue, HasOneBundledPackOnePromotionSlotAndFivePacksToDownload) {
    ASSERT_TRUE(entries.is_array());
    EXPECT_EQ(packagesWithSource("bundled").size(), 1u);
    EXPECT_EQ(packagesWithSource("advertisement").size(), 1u);
    EXPECT_GE(packagesWithSource("remote").size(), 5u);
    EXPECT_EQ(packagesWithSource("bundled").size() + packagesWithSource("advertisement").size() +
                  packagesWithSource("remote").size(),
              entries.size());
}

TEST_F(Catalogue, ListsThePacksInOrderWithTheLicensorsPack) {
    std::vector<std::string> listed;
    for (const auto& entry : entries)
        if (entry.at("source") != "advertisement") listed.push_back(entry.at("package"));
    std::vector<std::string> packs;
    std::string licensor;
    for (const auto& pack : packList()) {
        packs.push_back(pack.at("id"));
        if (pack.value("licensor", false)) {
            licensor = pack.at("id");
            EXPECT_EQ(pack.at("pictures"), 18);
        }
    }
    EXPECT_EQ(listed, packs);
    EXPECT_EQ(licensor, settingText(settings(), "licensorPackID"));
    const auto remote = packagesWithSource("remote");
    EXPECT_NE(std::find(remote.begin(), remote.end(), licensor), remote.end());
}

TEST_F(Catalogue, EveryPackHasAMenuIcon) {
    const fs::path icons = kResources / "Dynamic_Content/Resource/Icons_Menu";
    expectPictureWith2x(icons / "defaulticon.jpg");
    for (const auto& entry : entries) {
        if (entry.at("source") != "advertisement") {
            expectPictureWith2x(icons / (entry.at("package").get<std::string>() + ".jpg"));
        }
    }
}

TEST_F(Catalogue, BundledPackIsTheGamesOwnPackageAndLiesInsideTheResources) {
    const std::string package = packagesWithSource("bundled").at(0);
    // Opening it applies the pack row of the game's own package.
    EXPECT_EQ(package, settingText(settings(), "packageName"));
    const fs::path root = kResources / "Resource" / package;
    int pictures = 0;
    for (const auto& pack : packList())
        if (pack.at("id") == package) pictures = pack.at("pictures");
    ASSERT_EQ(pictures, 24);
    for (int n = 1; n <= pictures; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(pictureSize(root / "Levels" / (std::to_string(n) + ".jpg")), (Size{768, 512}));
        expectPictureWith2x(root / "Levels" / (std::to_string(n) + ".png"));
    }
    EXPECT_FALSE(fs::exists(root / "Levels" / (std::to_string(pictures + 1) + ".jpg")));
    for (const char* name : {"floor.jpg", "floor_levelscene.jpg", "overlay.png"})
        expectPictureWith2x(root / "Backgrounds" / name);
    for (const char* name : {"music1.mp3", "levelCompleted.mp3"})
        EXPECT_GT(fs::file_size(root / "Sounds" / name), 1000u) << name;
}

// --- the pack archives ---------------------------------------------------------------------------

// The entries of a zip archive, read with libzip.
class Archive {
public:
    explicit Archive(const fs::path& path) {
        int error = 0;
        m_zip = zip_open(path.c_str(), ZIP_RDONLY, &error);
    }
    ~Archive() {
        if (m_zip) zip_discard(m_zip);
    }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool isOpen() const { return m_zip != nullptr; }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        const zip_int64_t count = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) out.emplace_back(zip_get_name(m_zip, static_cast<zip_uint64_t>(i), 0));
        return out;
    }

    std::string read(const std::string& name) const {
        zip_stat_t stat;
        if (zip_stat(m_zip, name.c_str(), 0, &stat) != 0) return {};
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen(m_zip, name.c_str(), 0);
        if (!file) return {};
        const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        return got == static_cast<zip_int64_t>(stat.size) ? bytes : std::string{};
    }

private:
    zip_t* m_zip = nullptr;
};

// A name that, unpacked below a folder, stays below it.
bool staysInside(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos)
        return false;
    std::istringstream parts(name);
    for (std::string part; std::getline(parts, part, '/');)
        if (part == ".." || part == ".") return false;
    return true;
}

class PackArchive : public testing::TestWithParam<json> {};

TEST_P(PackArchive, HoldsExactlyThePackTree) {
    const json pack = GetParam();
    const std::string id = pack.at("id");
    const int pictures = pack.at("pictures");
    const Archive archive(kPacks / (id + ".zip"));
    ASSERT_TRUE(archive.isOpen()) << id;

    std::set<std::string> expected = {"Levels/",
                                      "Backgrounds/",
                                      "Sounds/",
                                      "Backgrounds/floor.jpg",
                                      "Backgrounds/floor_levelscene.jpg",
                                      "Backgrounds/overlay.png",
                                      "Sounds/music1.mp3",
                                      "Sounds/levelCompleted.mp3"};
    for (int n = 1; n <= pictures; ++n) {
        expected.insert("Levels/" + std::to_string(n) + ".jpg");
        expected.insert("Levels/" + std::to_string(n) + ".png");
    }
    std::set<std::string> found;
    int levelCount = 0;
    for (const auto& name : archive.names()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(staysInside(name));
        // Top level: folders only; below them: files only, one level deep.
        const auto slash = name.find('/');
        ASSERT_NE(slash, std::string::npos) << "a file at the top level";
        EXPECT_TRUE(slash == name.size() - 1 || name.find('/', slash + 1) == std::string::npos);
        // The installer's picture count: names in Levels with "png" after their first character.
        if (name.rfind("Levels/", 0) == 0 && name.size() > 7 && name.find("png", 8) != std::string::npos) ++levelCount;
        found.insert(name);
    }
    // @2x backgrounds may come along; every other entry is one the game reads.
    for (const auto& name : found) {
        if (name.find("@2x") == std::string::npos || name.rfind("Levels/", 0) == 0) {
            EXPECT_TRUE(expected.count(name)) << "unexpected entry " << name;
        }
    }
    for (const auto& name : expected) EXPECT_TRUE(found.count(name)) << "missing " << name;
    EXPECT_EQ(levelCount, pictures);

    EXPECT_EQ(decodedSize(archive.read("Levels/1.jpg")), (Size{768, 512}));
    EXPECT_EQ(decodedSize(archive.read("Levels/" + std::to_string(pictures) + ".png")), (Size{162, 108}));
    EXPECT_TRUE(decodedSize(archive.read("Backgrounds/overlay.png")));
    EXPECT_GT(archive.read("Sounds/music1.mp3").size(), 1000u);
}

std::vector<json> downloadablePacks() {
    std::vector<json> out;
    for (const auto& pack : packList())
        if (!pack.value("bundled", false)) out.push_back(pack);
    return out;
}

// "org.example.puzzles.sea" -> "org_example_puzzles_sea", a name gtest accepts.
std::string packTestName(const testing::TestParamInfo<json>& param) {
    std::string name = param.param.at("id");
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Downloadable, PackArchive, testing::ValuesIn(downloadablePacks()), packTestName);

TEST(PackArchives, TheBundledPackHasNoArchive) {
    for (const auto& pack : packList()) {
        if (pack.value("bundled", false)) {
            EXPECT_FALSE(fs::exists(kPacks / (pack.at("id").get<std::string>() + ".zip")));
        }
    }
}

}  // namespace
