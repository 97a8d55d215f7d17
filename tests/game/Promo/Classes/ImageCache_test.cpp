// The promotion image cache: look-up order (caches, built-in, server), downloads and their
// ends (404, a body that is not a picture), refused file names, the prefetch list, and the
// background loader of Utils. Images come from a server on loopback.

#include "Promo/Classes/ImageCache.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "Globals.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Promo/Classes/Utils.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "game/Promo/PromoTestSupport.hpp"
#include "support/LoopbackHttpServer.hpp"

namespace {

using engine::BaseDir;
using nlohmann::json;
using promotest::PromoGame;

// A game whose promotion server is the loopback server: pictures under /xp/images/..., 404 for
// names starting with "gone", an HTML page for names starting with "page".
struct ImageServer {
    // Declared before the game so that it is built first and destroyed last: the game is gone
    // before the server its downloads talk to.
    test::LoopbackHttpServer server;
    PromoGame promo;

    ImageServer() {
        server.setHandler([](const test::ReceivedRequest& request) {
            // The last path segment decides the reply, so names in the experiments subfolder are
            // judged like the others. The path is still escaped here, as the tests on escaping
            // rely on.
            const std::string name = request.path().substr(request.path().rfind('/') + 1);
            // rfind with start 0 can match only at the beginning, which makes it a starts-with
            // test.
            if (name.rfind("gone", 0) == 0)
                return test::Reply{404, {{"Content-Type", "text/html"}}, "<html>404</html>"};
            // Status 200 with a body that is no picture: the status alone cannot reject this
            // download, only a look at the body can.
            if (name.rfind("page", 0) == 0) return test::Reply{200, {{"Content-Type", "text/html"}}, "<html>hi</html>"};
            return test::Reply{200, {{"Content-Type", "image/png"}}, promotest::pictureBytes()};
        });
        // Set in the constructor body, when the game already exists. The base ends in a slash and
        // the folder does not, so "fresh.png" is asked for as /xp/images/1/icons/fresh.png.
        G().promo.urlBase = server.url("/xp/");
        G().promo.iconsFolder = "images/1/icons";
    }
    // Paths come in the order in which the server recorded them. Downloads started together may
    // arrive in either order, so tests that compare several paths sort them first.
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& request : server.requests()) out.push_back(request.path());
        return out;
    }
    // A download's outcome is recorded only once this has run, so tests assert it before they look
    // at paths, files or the request count. It also gives an unwanted request time to show up.
    bool settle() { return promo.game().settle(20000); }
};

TEST(PromoImageCache, LookUpOrderCachesThenBuiltInThenServer) {
    ImageServer s;
    // The name exists in both places, so only the look-up order can decide which folder is
    // recorded.
    s.promo.writeCaches("defaulticon.png", promotest::pictureBytes());  // also built in
    ImageCache::check("defaulticon.png");
    EXPECT_EQ(ImageCache::getImagePath("defaulticon.png"), BaseDir::caches);
    EXPECT_TRUE(s.promo.game().logged("Cache HIT 'defaulticon.png"));

    ImageCache::check("defaultpromoicon.jpg");
    EXPECT_EQ(ImageCache::getImagePath("defaultpromoicon.jpg"), BaseDir::resource);
    EXPECT_TRUE(s.promo.game().logged("[ImageCache] Bundle HIT 'defaultpromoicon.jpg"));

    ImageCache::check("fresh.png");
    // The second argument puts "experiments/" into the requested address only. The image is still
    // recorded and looked up as plain "variant.png".
    ImageCache::check("variant.png", true);
    EXPECT_FALSE(ImageCache::getImagePath("fresh.png").has_value());  // recorded when the download ends
    EXPECT_TRUE(s.promo.game().logged("Cache MISS, Bundle MISS for 'fresh.png', downloading"));
    ASSERT_TRUE(s.settle());
    EXPECT_EQ(ImageCache::getImagePath("fresh.png"), BaseDir::caches);
    EXPECT_EQ(ImageCache::getImagePath("variant.png"), BaseDir::caches);
    EXPECT_TRUE(s.promo.game().logged("fresh.png' downloaded"));
    auto paths = s.paths();
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths,
              (std::vector<std::string>{"/xp/images/1/icons/experiments/variant.png", "/xp/images/1/icons/fresh.png"}));
    EXPECT_EQ(PromoGame::read(s.promo.caches() / "fresh.png"), promotest::pictureBytes());
}

TEST(PromoImageCache, CachedImageIsNeverFetchedAgain) {
    ImageServer s;
    ImageCache::check("once.png");
    ASSERT_TRUE(s.settle());
    // The downloaded file outlives this call. The check that follows finds it in the caches folder
    // and records it again, which is why the server still counts one request.
    ImageCache::clearCache();
    ImageCache::check("once.png");
    ASSERT_TRUE(s.settle());
    EXPECT_EQ(s.server.requests().size(), 1u);
    EXPECT_EQ(ImageCache::getImagePath("once.png"), BaseDir::caches);
}

TEST(PromoImageCache, NotFoundAndNonPictureBodiesAreNotRecordedNorKept) {
    ImageServer s;
    // The two names fail at different points: "gone.png" by its 404 status, "page.png" only after
    // a completed download. Each leaves its own log message.
    ImageCache::check("gone.png");
    ImageCache::check("page.png");
    ASSERT_TRUE(s.settle());
    EXPECT_FALSE(ImageCache::getImagePath("gone.png").has_value());
    EXPECT_FALSE(ImageCache::getImagePath("page.png").has_value());
    EXPECT_TRUE(s.promo.game().logged("Network error - download failed for 'gone.png'"));
    EXPECT_TRUE(s.promo.game().logged("downloaded image 'page.png' not found"));
    // A file left behind would count as a cache hit at the next check, and the real picture would
    // never be asked for.
    EXPECT_FALSE(std::filesystem::exists(s.promo.caches() / "gone.png"));
    EXPECT_FALSE(std::filesystem::exists(s.promo.caches() / "page.png"));
    // So the next prefetch asks again.
    ImageCache::check("gone.png");
    ASSERT_TRUE(s.settle());
    // One request for each name in the first round plus the second try for "gone.png" makes three.
    EXPECT_EQ(s.server.requests().size(), 3u);
}

TEST(PromoImageCache, FileNamesWithPathsAreRefusedAsMissing) {
    ImageServer s;
    // With this file in the caches folder, "../plain.png" and "sub/plain.png" resemble a name that
    // does exist, so their refusal rests on the form of the name.
    s.promo.writeCaches("plain.png", promotest::pictureBytes());
    // "x..png" has no separator, yet two dots in a row are enough to refuse it. The backslash
    // counts as a separator like the slash.
    for (const char* name : {"../plain.png", "sub/plain.png", "..", ".", "", "a\\b.png", "x..png", "/etc/passwd"}) {
        ImageCache::check(name);
        EXPECT_FALSE(ImageCache::getImagePath(name).has_value()) << name;
        EXPECT_FALSE(Utils::locateImage(name).has_value()) << name;
    }
    ASSERT_TRUE(s.settle());
    // Refusal comes before the network: not even a request that would end in 404 is made.
    EXPECT_TRUE(s.server.requests().empty());
    EXPECT_TRUE(s.promo.game().logged("Refused image file name '../plain.png'"));
}

// A file name is one path segment of the address: "#", "?", "%", blanks and other bytes are
// escaped, so each name asks for itself and the file lands under the name as given. A base
// that is no web address makes no request.
TEST(PromoImageCache, FileNamesAreEscapedAsOnePathSegment) {
    ImageServer s;
    // Each pair holds the name as given and the segment the server must see. Unescaped,
    // "q?a=1.png" would end the path at "q", and "pct%41.png" could be read as "pctA.png", so the
    // percent sign itself becomes %25. The two UTF-8 bytes of the accented letter are escaped one
    // by one.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"frag#x.png", "frag%23x.png"}, {"sp ace.png", "sp%20ace.png"},   {"q?a=1.png", "q%3Fa%3D1.png"},
        {"pct%41.png", "pct%2541.png"}, {"plus+&.png", "plus%2B%26.png"}, {"caf\xc3\xa9.png", "caf%C3%A9.png"}};
    for (const auto& [name, escaped] : names) ImageCache::check(name);
    ASSERT_TRUE(s.settle());
    auto paths = s.paths();
    std::vector<std::string> expected;
    for (const auto& [name, escaped] : names) expected.push_back("/xp/images/1/icons/" + escaped);
    std::sort(paths.begin(), paths.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(paths, expected);
    for (const auto& [name, escaped] : names) {
        EXPECT_EQ(ImageCache::getImagePath(name), BaseDir::caches) << name;
        // Escaping belongs to the address only; the file on disk keeps the unescaped name, so a
        // later look-up by that name finds it.
        EXPECT_EQ(PromoGame::read(s.promo.caches() / name), promotest::pictureBytes()) << name;
    }

    G().promo.urlBase = "javascript:alert(1)//";
    ImageCache::check("never.png");
    ASSERT_TRUE(s.settle());
    // The count still equals the six names from above, so the changed base added no request.
    EXPECT_EQ(s.server.requests().size(), names.size());
    EXPECT_FALSE(ImageCache::getImagePath("never.png").has_value());
    EXPECT_TRUE(s.promo.game().logged("Image 'never.png' not requested: "));
}

TEST(PromoImageCache, PrefetchTakesTheMoreGamesAppsAndBackgrounds) {
    ImageServer s;
    // Apps are taken from the "moregames" list only: app 4 stands in "mainmenu" alone, so
    // "four.png" is not fetched. App 99 has no record and is logged and passed over. Empty
    // strings, such as the first "promoicon" and the "moregames" background, ask for nothing.
    // "two_c.png" is left out because there is no "icon2" and numbering stops at the gap.
    PromoInfo::setConfig({
        {"apps", json::array({
                     {{"id", 1}, {"icon", "one.png"}, {"promoicon", ""}},
                     {{"id", 2},
                      {"icon", "two.png"},
                      {"promoicon", "two_wide.jpg"},
                      {"experiment", {{"name", "e"}, {"icon1", "two_a.png"}, {"icon3", "two_c.png"}}}},
                     {{"id", 3}, {"promoicon", "three_wide.jpg"}},
                     {{"id", 4}, {"icon", "four.png"}},
                 })},
        {"mainmenu", {{"apps", {4}}, {"background", "menu_bg.jpg"}}},
        {"moregames", {{"apps", {1, 2, 3, 99}}, {"background", ""}}},
        {"thankyou", {{"background", "thanks_bg.jpg"}}},
    });
    ImageCache::fetchImages();
    ASSERT_TRUE(s.settle());
    std::vector<std::string> paths = s.paths();
    std::sort(paths.begin(), paths.end());
    // Seven requests: two icons, two wide pictures, one experiment variant and the backgrounds of
    // "mainmenu" and "thankyou".
    EXPECT_EQ(paths, (std::vector<std::string>{"/xp/images/1/icons/experiments/two_a.png",
                                               "/xp/images/1/icons/menu_bg.jpg", "/xp/images/1/icons/one.png",
                                               "/xp/images/1/icons/thanks_bg.jpg", "/xp/images/1/icons/three_wide.jpg",
                                               "/xp/images/1/icons/two.png", "/xp/images/1/icons/two_wide.jpg"}));
    EXPECT_TRUE(s.promo.game().logged("No app info for id '99'"));
}

TEST(PromoImageCache, PrefetchWithoutTheMoreGamesListDownloadsNothing) {
    ImageServer s;
    // "moregames" is present but has no "apps" list. That ends the prefetch before any background
    // is asked for, even those that are named.
    PromoInfo::setConfig({{"apps", json::array({{{"id", 1}, {"icon", "one.png"}}})},
                          {"mainmenu", {{"apps", {1}}, {"background", "menu_bg.jpg"}}},
                          {"moregames", {{"background", "more_bg.jpg"}}}});
    ImageCache::fetchImages();
    ASSERT_TRUE(s.settle());
    EXPECT_TRUE(s.server.requests().empty());
    EXPECT_TRUE(s.promo.game().logged("'moregames' section not found in promo config file"));
}

TEST(PromoImageCache, PathsAndPlaceholdersAreRecorded) {
    PromoGame promo;
    ImageCache::setImagePath("a.png", BaseDir::resource);
    ImageCache::setPlaceHolder("a.png", "Promo/Bundle/Images/defaulticon.png");
    EXPECT_EQ(ImageCache::getImagePath("a.png"), BaseDir::resource);
    EXPECT_EQ(ImageCache::getPlaceHolder("a.png"), "Promo/Bundle/Images/defaulticon.png");
    EXPECT_FALSE(ImageCache::getImagePath("b.png").has_value());
    // The resource folder adds the bundle's image path, while a caches image is addressed by its
    // bare name.
    EXPECT_EQ(Utils::imagePath("a.png", BaseDir::resource), "Promo/Bundle/Images/a.png");
    EXPECT_EQ(Utils::imagePath("a.png", BaseDir::caches), "a.png");
}

// ---- Utils ---------------------------------------------------------------------------------

TEST(PromoUtils, FileTestsAndTheirMissingName) {
    PromoGame promo;
    EXPECT_TRUE(Utils::fileExists("Promo/Bundle/promoConfig.json"));
    EXPECT_FALSE(Utils::fileExists("Promo/Bundle"));  // a folder does not open as a file
    EXPECT_FALSE(Utils::fileExists("promoConfig.json", BaseDir::caches));
    EXPECT_TRUE(Utils::androidImageFileExists("Promo/Bundle/Images/defaulticon.png"));
    // The same file passes fileExists above; being there is not enough, it has to be an image.
    EXPECT_FALSE(Utils::androidImageFileExists("Promo/Bundle/promoConfig.json"));
    // An empty name is an error of the caller and throws, unlike a missing file, which gives
    // false.
    EXPECT_THROW(Utils::fileExists(""), engine::ScriptError);
    EXPECT_THROW(Utils::androidImageFileExists(""), engine::ScriptError);
}

TEST(PromoUtils, BackgroundPictureOrTheSolidColour) {
    PromoGame promo;
    const auto& area = promo.engine().contentArea();
    struct Case {
        std::optional<std::string> name;
        std::optional<BaseDir> dir;
        bool picture;
    };
    // A missing folder argument still finds the built-in picture. An absent, empty, unknown or
    // refused name ends in the solid colour, never in an empty group.
    for (const Case& c :
         {Case{"moregames_bg.jpg", BaseDir::resource, true}, Case{"moregames_bg.jpg", std::nullopt, true},
          Case{"nowhere.jpg", BaseDir::caches, false}, Case{"", BaseDir::resource, false},
          Case{std::nullopt, std::nullopt, false}, Case{"../moregames_bg.jpg", BaseDir::resource, false}}) {
        // A new group for each case, so the single child counted below comes from this call.
        engine::Group group;
        Utils::loadBackground(group, c.name, c.dir);
        ASSERT_EQ(group.numChildren(), 1);
        const engine::DisplayObject& background = *group.children().front();
        EXPECT_EQ(dynamic_cast<const engine::Image*>(&background) != nullptr, c.picture) << c.name.value_or("(none)");
        EXPECT_FLOAT_EQ(background.width(), area.width);
        EXPECT_FLOAT_EQ(background.height(), area.height);
        // Picture and colour alike span the content area and are placed at its middle.
        EXPECT_FLOAT_EQ(background.x, area.width / 2);
        EXPECT_FLOAT_EQ(background.y, area.height / 2);
        if (const auto* rect = dynamic_cast<const engine::Rectangle*>(&background)) {
            // Colour channels run from 0 to 1, so 136 becomes about 0.533. The expected value uses
            // the same float division because the comparison is by equality.
            EXPECT_EQ(rect->fillColor(), (engine::Color{136 / 255.0f, 190 / 255.0f, 228 / 255.0f, 1}));
        }
    }
}

}  // namespace
