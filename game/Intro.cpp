/*
 * Shows an opening picture on the overlay layer, then crossfades to the menu. start() picks one of
 * two paths: a launch picture that waits for a touch, or the logo, where runIntro, playSplash and
 * finish follow each other through transition callbacks. Those callbacks capture one shared
 * Splash, which keeps the sound and the handles alive until finish has used them.
 */
#include "Intro.hpp"

#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Intro {

namespace {

constexpr const char* kLogo = "Resource/Images/Backgrounds/Logo_color_medium.png";

void goToMenu(nlohmann::json params = nullptr) {
    engine::current().scenes().gotoScene(
        "Scenes.MenuScene", {.effect = engine::scene::Effect::crossFade, .time = 300, .params = std::move(params)});
}

struct Splash {
    engine::Handle<engine::Rectangle> background;
    engine::Handle<engine::Image> logo;
    engine::audio::Sound sound;
    int channel = 0;
};

// Ends the sound before its stream is disposed of, then clears the overlay. Channel 0 means that
// nothing is playing, and a handle gives null if its object has already gone.
void finish(const std::shared_ptr<Splash>& splash) {
    auto& audio = engine::current().audio();
    if (splash->channel) audio.stop(splash->channel);
    audio.dispose(splash->sound);
    if (auto* bg = splash->background.get()) bg->removeSelf();
    if (auto* logo = splash->logo.get()) logo->removeSelf();
    goToMenu();
}

void playSplash(const std::shared_ptr<Splash>& splash) {
    engine::Engine& e = engine::current();
    // Both bounds are included, so this picks splash1.mp3 or splash2.mp3. Drawing from the
    // session's generator makes the pick repeatable under a fixed seed.
    std::uniform_int_distribution<int> pick(1, 2);
    splash->sound = e.audio().loadStream("Resource/Sounds/splash" + std::to_string(pick(G().session.random)) + ".mp3");
    splash->channel = e.audio().play(splash->sound, {.channel = e.audio().findFreeChannel(2)});
    // The logo holds for 1500 ms and vanishes in 10, so finish runs about 1.5 seconds after the
    // sound starts.
    if (auto* logo = splash->logo.get())
        engine::transition::to(*logo, {.alpha = 0},
                               {.time = 10, .delay = 1500, .onComplete = [splash] { finish(splash); }});
}

void runIntro() {
    engine::Engine& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    auto splash = std::make_shared<Splash>();
    auto* background = e.overlayLayer().add<engine::Rectangle>(area.width, area.height);
    background->x = area.width / 2;
    background->y = area.height / 2;
    splash->background = background;
    auto* logo = e.overlayLayer().add<engine::Image>(e.graphics(), kLogo);
    // The size before scaling; the transition below grows it by 1.3, to about 266 by 172.
    logo->setSize(204.8f, 132.6f);
    logo->x = area.width / 2;
    logo->y = area.height / 2;
    logo->alpha = 0;
    splash->logo = logo;
    engine::transition::to(
        *logo, {.xScale = 1.3f, .yScale = 1.3f, .alpha = 1},
        {.time = 300, .easing = engine::easing::outBack, .onComplete = [splash] { playSplash(splash); }});
}

// The build's launch picture over the content area; a touch removes it and opens the menu.
void runLaunchImage(const std::string& path) {
    engine::Engine& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    auto* picture = e.overlayLayer().add<engine::Image>(e.graphics(), path, engine::Vec2{area.width, area.height});
    picture->name = "launchImage";
    picture->anchorX = 0;
    picture->anchorY = 0;
    picture->alpha = 0;
    engine::transition::to(*picture, {.alpha = 1}, {.time = 1000});
    engine::Handle<engine::Image> handle(picture);
    picture->setTouchHandler([handle](const engine::TouchEvent& event) {
        // Only the start of a touch acts, so the later phases of the same tap do not open the menu
        // again.
        if (event.phase != engine::TouchPhase::began) return true;
        if (auto* p = handle.get()) p->removeSelf();
        goToMenu(nlohmann::json{{"adWarning", nullptr}});
        return true;
    });
}

}  // namespace

void start() {
    const Globals& g = G();
    // Launch counts 0, 3, 6 and so on show the picture, if one is set and the build is not
    // offline.
    if (g.session.launchImage && !g.config.offlineMode && g.record.numberOfLaunches % 3 == 0)
        runLaunchImage(*g.session.launchImage);
    else
        runIntro();
}

}  // namespace Intro
