// Carrying out the scene manager's queued changes: going to a scene, showing and hiding the
// overlay, removing scenes. The order of events is the one SceneManager.hpp documents.
//
// Sections: making scenes, events, going to a scene, the overlay, removal, effects.
#include <vector>

#include "EffectRun.hpp"
#include "engine/core/FreeMemory.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine::scene {

namespace {

void putAtRest(Group* view, Vec2 size) {
    if (view) applyPose(*view, ViewPose{}, size);
}

// An object covering the content area that claims every touch and draws nothing.
DisplayObject* addTouchBlocker(Group& layer, Vec2 size) {
    auto* blocker = layer.add<DisplayObject>();
    blocker->name = "touch blocker";
    blocker->anchorX = 0;
    blocker->anchorY = 0;
    blocker->setSize(size.x, size.y);
    blocker->isHitTestable = true;
    blocker->setTouchHandler([](const TouchEvent&) { return true; });
    blocker->setTapHandler([](const TouchEvent&) { return true; });
    return blocker;
}

// Hiding an overlay runs an effect's outgoing half; the from* effects have none, so they
// leave the way they came.
EffectMotion hidingMotion(const EffectMotion& motion) {
    EffectMotion hiding = motion;
    if (!hiding.outgoingTo) hiding.outgoingTo = motion.incomingFrom;
    return hiding;
}

bool runsEffect(const SceneOptions& options) { return options.effect != Effect::none && options.time > 0; }

}  // namespace

// --- Making scenes ---

Scene* SceneManager::makeScene(const std::string& name) {
    std::unique_ptr<Scene> scene;
    m_loop.guard([&] { scene = m_registry.make(name); });
    if (!scene || !scene->m_unplacedView) return nullptr;
    scene->m_name = name;
    Group* view = m_sceneLayer.insert(std::move(scene->m_unplacedView));
    view->name = name;
    view->isVisible = false;
    // Fading in or out, a screen shows as one picture, never as layers seen through each other.
    view->drawsAsOnePicture = true;
    scene->m_placedView = Handle<Group>(view);
    Scene* made = scene.get();
    m_scenes[name] = std::move(scene);
    return made;
}

std::unique_ptr<Scene> SceneManager::makeOverlay(const std::string& name) {
    std::unique_ptr<Scene> scene;
    m_loop.guard([&] { scene = m_registry.make(name); });
    if (!scene || !scene->m_unplacedView) return nullptr;
    scene->m_name = name;
    scene->m_overlay = true;
    Group* view = m_overlayLayer.insert(std::move(scene->m_unplacedView));
    view->name = name;
    view->isVisible = false;
    scene->m_placedView = Handle<Group>(view);
    return scene;
}

// --- Events ---

SceneEvent SceneManager::eventFor(const Scene& scene, Phase phase, const SceneOptions* options) const {
    SceneEvent event;
    event.name = scene.name();
    event.phase = phase;
    if (options) {
        event.params = options->params;
        event.callbacks = options->callbacks;
    }
    if (scene.isOverlay()) event.parent = m_overlayParent.get();
    return event;
}

void SceneManager::dispatch(Scene& scene, void (Scene::*handler)(const SceneEvent&), const SceneEvent& event) {
    m_loop.guard([&] { (scene.*handler)(event); });
}

// --- Going to a scene ---

void SceneManager::runGoto(const std::string& name, SceneOptions& options) {
    if (m_overlay) runHideOverlay({}, false);
    if (m_current == name) return;
    if (m_useLandscape && m_useLandscape(isLandscapeOnly(name))) options.effect = Effect::none;
    Scene* incoming = find(name);
    const bool fresh = incoming == nullptr;
    if (incoming) {
        if (Group* view = incoming->m_placedView.get()) view->toFront();
    } else if (!(incoming = makeScene(name))) {
        return;  // the factory failed: nothing moves
    }
    Scene* outgoing = current();
    if (outgoing) m_previous = outgoing->name();
    m_current = name;
    Handle<Scene> out(outgoing), in(incoming);
    if (outgoing) dispatch(*outgoing, &Scene::hide, eventFor(*outgoing, Phase::will, &options));

    // The screen being left is never drawn again: an effect shows a still picture of it in its
    // place. So it is let go now, and its pictures and display objects are gone before the next
    // screen builds its own; the two screens' pixels are never held together. Where no still
    // can be made, the screen itself takes part in the effect and is let go at its end.
    const bool effect = runsEffect(options);
    Handle<Group> still;
    if (Scene* leaving = out.get(); leaving && effect) still = placeStill(*leaving, *incoming);
    const bool leaveNow = out.get() && (!effect || still.get());
    if (leaveNow) {
        leave(*out.get(), options);
        letGoOfFreedPictures();
    }

    if (Scene* scene = in.get(); scene && fresh)
        dispatch(*scene, &Scene::create, eventFor(*scene, Phase::did, &options));
    Scene* shown = in.get();
    if (!shown) return;
    const EffectMotion& motion = motionOf(options.effect);
    Group* inView = shown->m_placedView.get();
    if (inView) {
        applyPose(*inView, effect ? motion.incomingFrom.value_or(ViewPose{}) : ViewPose{}, m_contentSize());
        wakePictures(*inView);
        inView->isVisible = true;
    }
    dispatch(*shown, &Scene::show, eventFor(*shown, Phase::will, &options));
    if (effect && motion.incomingFrom && in.get()) {
        if (Group* view = in.get()->m_placedView.get()) decodeAhead(*view);
    }

    Handle<Scene> stillLeaving(leaveNow ? nullptr : out.get());
    if (!effect) {
        finishGoto(nullptr, in.get(), options);
        return;
    }
    Group* outView = still.get();
    if (!outView && stillLeaving.get()) outView = stillLeaving.get()->m_placedView.get();
    startEffect(outView, in.get() ? in.get()->m_placedView.get() : nullptr, motion, options.time,
                [this, stillLeaving, in, still, options] {
                    if (Group* picture = still.get()) picture->removeSelf();
                    finishGoto(stillLeaving.get(), in.get(), options);
                });
}

namespace {

// Runs `work` with `view` placed at rest, then puts it back where it stood.
template <typename Work>
void atRest(Group& view, Vec2 contentSize, const Work& work) {
    const float x = view.x, y = view.y, xScale = view.xScale, yScale = view.yScale, alpha = view.alpha;
    applyPose(view, ViewPose{}, contentSize);
    work();
    view.x = x;
    view.y = y;
    view.xScale = xScale;
    view.yScale = yScale;
    view.alpha = alpha;
}

}  // namespace

// The incoming screen shows only as its effect moves it in (a fade shows the screen before
// fading out first): the pictures it will show at rest start decoding now, off the frames of
// the effect, and the first frame of the effect that finds them decoded wakes them (makes
// their textures), so the screen's first frame need not decode them nor upload them.
void SceneManager::decodeAhead(Group& view) {
    Graphics* graphics = m_graphics ? m_graphics() : nullptr;
    if (!graphics || !graphics->decodesAhead()) return;
    atRest(view, m_contentSize(), [&] { graphics->decodeAheadFor(view); });
    m_wakeAhead = m_loop.onFrame(
        [this, incoming = Handle<Group>(&view)](double) {
            Graphics* now = m_graphics ? m_graphics() : nullptr;
            Group* shown = incoming.get();
            bool woken = !now || !shown;
            if (!woken) atRest(*shown, m_contentSize(), [&] { woken = now->wakeDecodedAhead(*shown); });
            if (woken) m_wakeAhead.reset();
        },
        m_lifetime.watch());
}

// A still picture of the scene's view, standing just below `incoming`'s view; null when the
// device cannot make one.
Handle<Group> SceneManager::placeStill(Scene& leaving, Scene& incoming) {
    Graphics* graphics = m_graphics ? m_graphics() : nullptr;
    Group* view = leaving.m_placedView.get();
    Group* above = incoming.m_placedView.get();
    if (!graphics || !view || !above) return {};
    const Vec2 size = m_contentSize();
    std::shared_ptr<Texture> picture = graphics->renderStill(*view, size);
    if (!picture) return {};
    auto still = std::make_unique<Group>();
    still->name = "still of " + leaving.name();
    auto* image = still->add<Image>(std::move(picture));
    image->anchorX = image->anchorY = 0;
    image->setSize(size.x, size.y);
    return Handle<Group>(m_sceneLayer.insert(m_sceneLayer.indexOf(above), std::move(still)));
}

// The hidden half of leaving a scene: its view invisible and at rest, its pictures asleep,
// did-hide, the end of its visit.
void SceneManager::leave(Scene& scene, const SceneOptions& options) {
    Group* view = scene.m_placedView.get();
    if (view) {
        view->isVisible = false;
        // A hidden screen's pictures free their pixels until it shows again.
        sleepPictures(*view);
        putAtRest(view, m_contentSize());
    }
    dispatch(scene, &Scene::hide, eventFor(scene, Phase::did, &options));
    scene.m_visit.end();
}

// What the left or removed screen let go of is freed now, not after the change's event, the
// drawing caches drop their copies of its pictures, and the free space goes back to the
// system: the next screen's pictures, mostly larger blocks than a screen's many small ones,
// would not fit into it, so it would stay resident beside them.
void SceneManager::letGoOfFreedPictures() {
    graveyard::sweep();
    if (Graphics* graphics = m_graphics ? m_graphics() : nullptr) graphics->forgetFreedPictures();
    giveBackFreeMemory();
}

void SceneManager::finishGoto(Scene* outgoing, Scene* incoming, const SceneOptions& options) {
    m_effect.reset();
    m_wakeAhead.reset();
    if (Graphics* graphics = m_graphics ? m_graphics() : nullptr) graphics->dropDecodedAhead();
    if (outgoing) leave(*outgoing, options);
    if (incoming) {
        putAtRest(incoming->m_placedView.get(), m_contentSize());
        dispatch(*incoming, &Scene::show, eventFor(*incoming, Phase::did, &options));
    }
    schedulePump();
}

// --- The overlay ---

void SceneManager::runShowOverlay(const std::string& name, SceneOptions& options) {
    if (m_overlay) runHideOverlay({}, false);
    const Vec2 size = m_contentSize();
    Handle<DisplayObject> blocker(options.isModal ? addTouchBlocker(m_overlayLayer, size) : nullptr);
    auto overlay = makeOverlay(name);
    if (!overlay) {
        if (auto* b = blocker.get()) b->removeSelf();
        return;
    }
    m_blocker = blocker;
    m_overlay = std::move(overlay);
    m_overlayParent = Handle<Scene>(current());
    Scene& shown = *m_overlay;
    dispatch(shown, &Scene::create, eventFor(shown, Phase::did, &options));

    const EffectMotion& motion = motionOf(options.effect);
    Group* view = shown.m_placedView.get();
    if (view) {
        applyPose(*view, runsEffect(options) ? motion.incomingFrom.value_or(ViewPose{}) : ViewPose{}, size);
        view->isVisible = true;
    }
    dispatch(shown, &Scene::show, eventFor(shown, Phase::will, &options));

    Handle<Scene> handle(&shown);
    auto finish = [this, handle, options] {
        m_effect.reset();
        if (Scene* scene = handle.get()) {
            putAtRest(scene->m_placedView.get(), m_contentSize());
            dispatch(*scene, &Scene::show, eventFor(*scene, Phase::did, &options));
        }
        schedulePump();
    };
    if (runsEffect(options))
        startEffect(nullptr, view, motion, options.time, finish);
    else
        finish();
}

void SceneManager::runHideOverlay(const SceneOptions& options, bool withEffect) {
    if (!m_overlay) return;
    Scene& hiding = *m_overlay;
    dispatch(hiding, &Scene::hide, eventFor(hiding, Phase::will, &options));
    auto finish = [this, options] {
        m_effect.reset();
        if (!m_overlay) return;
        Scene& scene = *m_overlay;
        if (Group* view = scene.m_placedView.get()) view->isVisible = false;
        dispatch(scene, &Scene::hide, eventFor(scene, Phase::did, &options));
        scene.m_visit.end();
        destroyScene(scene);
        if (auto* blocker = m_blocker.get()) blocker->removeSelf();
        m_blocker = {};
        m_overlayParent = {};
        m_overlay.reset();
        schedulePump();
    };
    if (withEffect && runsEffect(options))
        startEffect(hiding.m_placedView.get(), nullptr, hidingMotion(motionOf(options.effect)), options.time, finish);
    else
        finish();
}

// --- Removal ---

void SceneManager::hideAtOnce(Scene& scene) {
    dispatch(scene, &Scene::hide, eventFor(scene, Phase::will, nullptr));
    if (Group* view = scene.m_placedView.get()) {
        view->isVisible = false;
        putAtRest(view, m_contentSize());
    }
    dispatch(scene, &Scene::hide, eventFor(scene, Phase::did, nullptr));
    scene.m_visit.end();
}

void SceneManager::destroyScene(Scene& scene) {
    dispatch(scene, &Scene::destroy, eventFor(scene, Phase::did, nullptr));
    scene.m_lifetime.end();
    scene.m_visit.end();
    if (Group* view = scene.m_placedView.get()) view->removeSelf();
}

// `name` is a copy: the caller may pass the current scene's own name, which the removal clears.
void SceneManager::runRemove(std::string name) {
    if (m_overlay && m_overlay->name() == name) runHideOverlay({}, false);
    Scene* scene = find(name);
    if (!scene) return;
    if (m_current == name) {
        if (m_overlay) runHideOverlay({}, false);
        hideAtOnce(*scene);
        m_previous = name;
        m_current.reset();
    }
    destroyScene(*scene);
    m_scenes.erase(name);
}

void SceneManager::runRemoveHidden() {
    std::vector<std::string> hidden;
    for (const auto& [name, scene] : m_scenes)
        if (name != m_current) hidden.push_back(name);
    for (const auto& name : hidden) runRemove(name);
}

void SceneManager::runRemoveAll() {
    if (m_overlay) runHideOverlay({}, false);
    runRemoveHidden();
    if (m_current) runRemove(*m_current);
}

// --- Effects ---

void SceneManager::startEffect(Group* outgoing, Group* incoming, const EffectMotion& motion, double time,
                               std::function<void()> done) {
    const Vec2 size = m_contentSize();
    // No taps reach any screen while one is on its way in or out.
    Handle<DisplayObject> blocker(addTouchBlocker(m_overlayLayer, size));
    m_effect = std::make_unique<EffectRun>(m_loop, m_effects, size, outgoing, incoming, motion, time,
                                           [blocker, finished = std::move(done)] {
                                               if (auto* b = blocker.get()) b->removeSelf();
                                               finished();
                                           });
}

}  // namespace engine::scene
