/*
 * Carries a game from device profile to exit: it works out the content area, prepares an engine's
 * clock and dumps, and runs the start and end sequences. prepareEngine() should come before
 * startGame(), which reads the profile stored there. letterboxedContentArea() is pure arithmetic,
 * which the engine reuses whenever the window or orientation changes.
 */
#include "engine/runtime/Startup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime/TreeDump.hpp"
#include "engine/storage/Files.hpp"

namespace engine {

ContentArea contentAreaFor(const GameHooks& hooks, int pixelWidth, int pixelHeight) {
    ContentArea area;
    area.pixelWidth = pixelWidth;
    area.pixelHeight = pixelHeight;
    if (hooks.contentSize) {
        const ContentSize size = hooks.contentSize(pixelWidth, pixelHeight);
        // A size with a zero or negative side is ignored as a whole, keeping the default content
        // size.
        if (size.width > 0 && size.height > 0) {
            area.width = size.width;
            area.height = size.height;
        }
    }
    return area;
}

void prepareEngine(Engine& engine, const DeviceProfile& profile, double realNowSeconds) {
    engine.deviceProfile() = profile;
    // A start time fixed in the profile takes precedence over the real clock, which makes
    // time-dependent runs repeatable.
    engine.loop().setSystemTimeOrigin(profile.startTime.value_or(realNowSeconds));
    engine.dumps().add("tree", [&engine] { return dumpTree(engine.stage()); }).release();
    engine.dumps()
        .add("content",
             [&engine] {
                 const ContentArea& a = engine.contentArea();
                 return nlohmann::json{{"width", a.width},
                                       {"height", a.height},
                                       {"pixelWidth", a.pixelWidth},
                                       {"pixelHeight", a.pixelHeight},
                                       {"offsetX", a.offsetX},
                                       {"offsetY", a.offsetY},
                                       {"landscapeOnUpright", engine.showsLandscapeContent()}};
             })
        .release();
    // Joins the scene manager's own description of its state.
    engine.dumps()
        .add("scene",
             [&engine] {
                 const auto name = engine.scenes().currentName();
                 // Before any scene is current the name is reported as JSON null, so the key is
                 // present either way.
                 return nlohmann::json{{"name", name ? nlohmann::json(*name) : nlohmann::json(nullptr)}};
             })
        .release();
}

ContentArea letterboxedContentArea(const ContentArea& started, int windowPixelWidth, int windowPixelHeight) {
    ContentArea area = started;
    // Old offsets are reset and only the content size of started is used, so refitting an earlier
    // result does not pile up bars.
    area.offsetX = area.offsetY = 0;
    area.pixelWidth = windowPixelWidth;
    area.pixelHeight = windowPixelHeight;
    // Without positive sizes no scale can be computed; the area then covers the whole window.
    if (started.width <= 0 || started.height <= 0 || windowPixelWidth <= 0 || windowPixelHeight <= 0) return area;
    // Content of 320 by 480 in a 750 by 1334 window scales by 2.34375, limited by the width. It is
    // drawn 750 by 1125, leaving 209 pixels and a top offset of 104.
    const float scale = std::min(static_cast<float>(windowPixelWidth) / started.width,
                                 static_cast<float>(windowPixelHeight) / started.height);
    const int drawnWidth = static_cast<int>(std::lround(started.width * scale));
    const int drawnHeight = static_cast<int>(std::lround(started.height * scale));
    // A gap of one pixel is stretched over rather than shown as a bar: 320 by 480 in 641 by 960
    // fills the window.
    if (std::abs(drawnWidth - windowPixelWidth) <= 1 && std::abs(drawnHeight - windowPixelHeight) <= 1) return area;
    area.pixelWidth = drawnWidth;
    area.pixelHeight = drawnHeight;
    area.offsetX = (windowPixelWidth - drawnWidth) / 2;
    area.offsetY = (windowPixelHeight - drawnHeight) / 2;
    return area;
}

void startGame(Engine& engine, const GameHooks& hooks) {
    // Settings are loaded before the start hook, so game code can read them from its first line.
    engine.system().loadSettings(hooks.settingsFile, engine.deviceProfile().settings);
    if (engine.deviceProfile().appName.empty()) engine.deviceProfile().appName = hooks.title;
    if (hooks.start) engine.loop().guard([&] { hooks.start(engine); });
    engine.afterEvent();
    // Dispatched after the hook, so that listeners registered in it hear the start event.
    engine.systemEvents().dispatch(SystemEventType::applicationStart);
    engine.afterEvent();
}

void endGame(Engine& engine, bool suspended) {
    // A game already suspended has had this event and should not get it twice.
    if (!suspended) {
        engine.systemEvents().dispatch(SystemEventType::applicationSuspend);
        engine.afterEvent();
    }
    engine.systemEvents().dispatch(SystemEventType::applicationExit);
    engine.afterEvent();
    // Last, so that writes queued by the suspend and exit listeners are finished too.
    storage::finishQueuedWrites();
}

}  // namespace engine
