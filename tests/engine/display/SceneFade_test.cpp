// Screen changes drawn by the software renderer: the screen being left shows as a still picture
// and is let go before the next one is built; a screen fading in shows as one picture.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RenderFixture.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/Texture.hpp"

using engine::Group;
using engine::Image;
using engine::PixelImage;
using engine::Rectangle;
using engine::scene::Effect;
using engine::scene::Phase;
using engine::scene::Scene;
using engine::scene::SceneEvent;
using test::colourNear;

namespace {

// A scene whose events are written to a shared log and whose view is built by `build`.
class BuiltScene : public Scene {
public:
    using Build = std::function<void(Group&)>;
    BuiltScene(std::vector<std::string>& log, Build build, std::function<void(BuiltScene&)> onCreate)
        : m_log(log), m_build(std::move(build)), m_onCreate(std::move(onCreate)) {}

    void create(const SceneEvent& e) override {
        m_log.push_back(e.name + " create");
        if (m_onCreate) m_onCreate(*this);
        m_build(view());
    }
    void show(const SceneEvent& e) override { m_log.push_back(e.name + " show " + toString(e.phase)); }
    void hide(const SceneEvent& e) override {
        m_log.push_back(e.name + " hide " + toString(e.phase));
        // As the game's screens do when they are left: their display objects go.
        if (e.phase == Phase::did) view().removeAll();
    }

private:
    std::vector<std::string>& m_log;
    Build m_build;
    std::function<void(BuiltScene&)> m_onCreate;
};

Rectangle* addRect(Group& view, float x, float y, float w, float h, engine::Color colour) {
    auto* rect = view.add<Rectangle>(w, h);
    rect->anchorX = rect->anchorY = 0;
    rect->x = x;
    rect->y = y;
    rect->setFillColor(colour);
    return rect;
}

class SceneFade : public test::RenderTest {
protected:
    SceneFade() {
        // A: blue all over, with a picture from a file and one made in memory (as a board's
        // pieces are), which only its removal frees.
        add("A", [this](Group& view) {
            addRect(view, 0, 0, 100, 80, {0, 0, 1, 1});
            fileImage = engine::Handle<Image>(view.add<Image>(*graphics, (dir.path() / "blue.png").string()));
            auto pixels = graphics->createTexture(PixelImage(40, 40, test::kBlue));
            madePixels = pixels;
            view.add<Image>(std::move(pixels));
        });
        // B: white, with a red label that a green strip covers (a row's title under the grass).
        add("B", [](Group& view) {
            addRect(view, 0, 0, 100, 80, {1, 1, 1, 1});
            addRect(view, 10, 10, 20, 10, {1, 0, 0, 1});
            addRect(view, 5, 5, 30, 20, {0, 1, 0, 1});
        });
        EXPECT_TRUE(graphics->savePng(PixelImage(8, 8, test::kBlue), dir.path() / "blue.png"));
        scenes().gotoScene("A");
        step();
        log.clear();
    }

    void add(const std::string& name, BuiltScene::Build build) {
        scenes().registry().add(name, [this, name, build] {
            return std::make_unique<BuiltScene>(log, build, [this, name](BuiltScene&) { onCreate[name](); });
        });
        onCreate[name] = [] {};
    }
    engine::scene::SceneManager& scenes() { return engine.scenes(); }
    void step() {
        engine.loop().advance(0);
        engine.afterEvent();
    }
    void advanceTo(double ms) {
        engine.loop().advanceTo(ms);
        engine.afterEvent();
    }
    // The scene layer's children by name.
    std::vector<std::string> layerNames() {
        std::vector<std::string> names;
        for (const auto& child : engine.sceneLayer().children()) names.push_back(child->name);
        return names;
    }

    test::TempDir dir;
    std::vector<std::string> log;
    std::map<std::string, std::function<void()>> onCreate;
    engine::Handle<Image> fileImage;
    std::weak_ptr<engine::Texture> madePixels;
};

TEST_F(SceneFade, aScreenFadingInShowsAsOnePictureSoNoCoveredLayerShowsThrough) {
    scenes().gotoScene("B", {.effect = Effect::crossFade, .time = 300});
    step();
    advanceTo(150);
    const PixelImage mid = frame();
    // Half of A's still over black, then B at half as one picture: its green strip hides the red
    // label beneath it (drawn layer by layer, the label's red would show through the strip).
    EXPECT_TRUE(colourNear(at(mid, 20, 15), {0, 128, 64, 255}));
    EXPECT_TRUE(colourNear(at(mid, 60, 60), {128, 128, 191, 255}));
    advanceTo(300);
    EXPECT_TRUE(colourNear(at(frame(), 20, 15), test::kGreen));
}

TEST_F(SceneFade, theScreenLeftIsLetGoBeforeTheNextIsBuiltAndAStillShowsInItsPlace) {
    bool freedBeforeB = false, asleepBeforeB = false;
    onCreate["B"] = [&] {
        freedBeforeB = madePixels.expired();
        asleepBeforeB = !fileImage.get() || fileImage.get()->isAsleep();
    };
    ASSERT_FALSE(madePixels.expired());
    scenes().gotoScene("B", {.effect = Effect::fade, .time = 200});
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"A hide will", "A hide did", "B create", "B show will"}));
    EXPECT_TRUE(freedBeforeB);
    EXPECT_TRUE(asleepBeforeB);
    EXPECT_EQ(layerNames(), (std::vector<std::string>{"A", "still of A", "B"}));
    EXPECT_FALSE(scenes().find("A")->view().isVisible);

    // The first half fades the still of A out to black; the second brings B in.
    advanceTo(50);
    EXPECT_TRUE(colourNear(at(frame(), 60, 60), {0, 0, 128, 255}));
    advanceTo(100);
    EXPECT_TRUE(colourNear(at(frame(), 60, 60), test::kBlack));
    advanceTo(200);
    EXPECT_EQ(log.back(), "B show did");
    EXPECT_EQ(layerNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(colourNear(at(frame(), 60, 60), test::kWhite));
}

TEST_F(SceneFade, aFadeToAScreenThatCannotBeMadeLeavesTheScreenAsItWas) {
    std::vector<std::string> errors;
    engine.loop().setUnhandledErrorHandler([&](const engine::UnhandledError& e) { errors.push_back(e.message); });
    scenes().registry().add("Broken", []() -> std::unique_ptr<Scene> { throw std::runtime_error("no pictures"); });
    scenes().gotoScene("Broken", {.effect = Effect::crossFade, .time = 300});
    step();
    EXPECT_EQ(errors, (std::vector<std::string>{"no pictures"}));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(scenes().currentName(), "A");
    EXPECT_FALSE(scenes().isChanging());
    EXPECT_EQ(layerNames(), (std::vector<std::string>{"A"}));
    ASSERT_NE(fileImage.get(), nullptr);
    EXPECT_FALSE(fileImage.get()->isAsleep());
    EXPECT_FALSE(madePixels.expired());
    EXPECT_TRUE(colourNear(at(frame(), 60, 60), test::kBlue));
}

TEST_F(SceneFade, aGroupDrawnAsOnePictureFadesAsAWholeAndOtherwiseLayerByLayer) {
    for (const bool onePicture : {true, false}) {
        SCOPED_TRACE(onePicture);
        engine.sceneLayer().removeAll();
        engine.afterEvent();
        auto* group = engine.sceneLayer().add<Group>();
        addRect(*group, 0, 0, 100, 80, {1, 0, 0, 1});
        addRect(*group, 0, 0, 50, 80, {0, 1, 0, 1});
        group->alpha = 0.5f;
        group->drawsAsOnePicture = onePicture;
        const PixelImage f = frame();
        EXPECT_TRUE(
            colourNear(at(f, 25, 40), onePicture ? engine::Rgba8{0, 128, 0, 255} : engine::Rgba8{64, 128, 0, 255}));
        EXPECT_TRUE(colourNear(at(f, 75, 40), {128, 0, 0, 255}));
    }
}

}  // namespace

// The screen a fade brings in shows only after the screen before has faded out: where every
// frame of the change is drawn (a window), its pictures are decoded in the meantime, from the
// change on. The file is rewritten once that decode has ended, so the screen shows the first
// pixels only if they were decoded then; a change with no effect shows its screen at once and decodes at
// that frame, and so does a fade where frames are drawn only when asked for (headless).
TEST_F(SceneFade, aScreenAFadeBringsInDecodesItsPicturesFromTheChangeOn) {
    struct Case {
        Effect effect;
        double time;
        bool decodesAhead;
        engine::Rgba8 shown;
    };
    for (const Case& c : {Case{Effect::fade, 200, true, test::kRed}, Case{Effect::none, 0, true, test::kGreen},
                          Case{Effect::fade, 200, false, test::kGreen}}) {
        SCOPED_TRACE(std::string(toString(c.effect)) + (c.decodesAhead ? " decoding ahead" : ""));
        graphics->setDecodesAhead(c.decodesAhead);
        ASSERT_TRUE(graphics->savePng(PixelImage(220, 170, test::kRed), dir.path() / "floor.png"));
        add("C", [this](Group& view) {
            auto* floor = view.add<Image>(*graphics, (dir.path() / "floor.png").string(), engine::BaseDir::resource,
                                          Image::WhenShown{}, engine::Vec2{100, 80});
            floor->anchorX = floor->anchorY = 0;
        });
        scenes().gotoScene("C", {.effect = c.effect, .time = c.time});
        step();
        graphics->finishDecodingAhead();
        ASSERT_TRUE(graphics->savePng(PixelImage(220, 170, test::kGreen), dir.path() / "floor.png"));
        const double end = engine.loop().now() + c.time;
        for (double t = engine.loop().now(); t < end; t += engine::Loop::kFramePeriod) {
            advanceTo(t);
            frame();
        }
        advanceTo(end);
        EXPECT_TRUE(colourNear(at(frame(), 60, 60), c.shown));
        scenes().gotoScene("A");
        step();
        scenes().removeScene("C");
        step();
    }
}

// Decoded ahead, the incoming screen's pictures are woken by a frame of the fade-out, with the
// screen still unseen there, so its first frame only draws them: those its first frame shows,
// not one off the screen nor one under a hidden group. Without decoding ahead they wake at the
// first frame that shows them.
TEST_F(SceneFade, theScreenAFadeBringsInWakesWhatItShowsWhileTheScreenBeforeFadesOut) {
    ASSERT_TRUE(graphics->savePng(PixelImage(8, 8, test::kRed), dir.path() / "red.png"));
    Image* onScreen = nullptr;
    Image* offScreen = nullptr;
    Image* hidden = nullptr;
    add("C", [&](Group& view) {
        addRect(view, 0, 0, 100, 80, {1, 1, 1, 1});
        auto picture = [&](Group& in, float x) {
            auto* image = in.add<Image>(*graphics, (dir.path() / "red.png").string(), engine::BaseDir::resource,
                                        Image::WhenShown{}, engine::Vec2{20, 20});
            image->anchorX = image->anchorY = 0;
            image->x = x;
            image->y = 40;
            return image;
        };
        onScreen = picture(view, 40);
        offScreen = picture(view, 300);
        auto* cover = view.add<Group>();
        cover->isVisible = false;
        hidden = picture(*cover, 10);
    });
    for (const bool decodesAhead : {true, false}) {
        SCOPED_TRACE(decodesAhead ? "decoding ahead" : "decoding at the frame");
        graphics->setDecodesAhead(decodesAhead);
        scenes().gotoScene("C", {.effect = Effect::fade, .time = 200});
        step();
        graphics->finishDecodingAhead();
        Group& incoming = scenes().find("C")->view();
        bool awakeUnseen = false;
        const double end = engine.loop().now() + 200;
        for (double t = engine.loop().now() + engine::Loop::kFramePeriod; t < end && incoming.alpha == 0;
             t += engine::Loop::kFramePeriod) {
            advanceTo(t);
            if (incoming.alpha > 0) break;
            awakeUnseen = awakeUnseen || !onScreen->isAsleep();
            // Waking it leaves the screen where the fade has it: the frame shows none of it.
            EXPECT_FLOAT_EQ(incoming.alpha, 0);
            EXPECT_FALSE(colourNear(at(frame(), 50, 50), test::kRed));
        }
        EXPECT_EQ(awakeUnseen, decodesAhead);
        EXPECT_TRUE(offScreen->isAsleep());
        EXPECT_TRUE(hidden->isAsleep());
        advanceTo(end);
        EXPECT_TRUE(colourNear(at(frame(), 50, 50), test::kRed));
        EXPECT_TRUE(offScreen->isAsleep());
        scenes().gotoScene("A");
        step();
        scenes().removeScene("C");
        step();
    }
}
