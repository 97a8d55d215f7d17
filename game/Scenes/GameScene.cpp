/*
 * Surrounds the board that Manager draws with controls, and turns taps and keys into Manager
 * calls. create reads the parameters, makes the background and controls, registers the board
 * callbacks and only then builds a board, so the callbacks are in place before a board can use
 * them. Manager reports back through those callbacks, which fade the controls between playing and
 * reward. The picture in play is the shared session levelId, which walk moves on, and m_params
 * goes along with the board calls. Controls are held by handle, and onExit takes down what create
 * and show set up, except the sounds, which destroy frees.
 */
#include "Scenes/GameScene.hpp"

#include "Classes/AdManagerNew.hpp"
#include "Classes/Logger.hpp"
#include "Classes/Manager.hpp"
#include "Classes/Sounds.hpp"
#include "Classes/Translation.hpp"
#include "Classes/UserData.hpp"
#include "Globals.hpp"
#include "Libs/GoogleAnalytics/ga.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Promo/Classes/PromoLoader.hpp"
#include "Scenes/ScreenParams.hpp"
#include "Services/Ads.hpp"
#include "Services/Analytics.hpp"
#include "Services/Log.hpp"
#include "Widgets/toastMessagingService.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/core/Directories.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/Files.hpp"
#include "engine/system/SystemServices.hpp"
#include "engine/widgets/ImageButton.hpp"

namespace {

constexpr const char* kButtons = "Resource/Images/Buttons/";
constexpr float kArrowWidth = 40, kArrowHeight = 35, kButtonSize = 32;
constexpr float kTopRowOffset = 50;  // edges / pieces beside the difficulty button
constexpr float kSaveBacking = 40, kSaveRaise = 30;
constexpr float kBackgroundHeight = 360;

// Without an ad manager the request is dropped. create asks once, and walk asks again for each
// picture it moves to.
void askForAd() {
    if (services::adManager()) services::adManager()->showAd("gameScene");
}

}  // namespace

// --- Creation ---

void GameScene::create(const engine::scene::SceneEvent& event) {
    services::LOGGER().dump("Core", "Create Scene");
    // Anything but an object leaves the empty default in place, because the key assignment in
    // onHomeEvent needs an object.
    if (event.params.is_object()) m_params = event.params;
    if (auto it = m_params.find("appID"); it != m_params.end() && it->is_string()) m_appID = it->get<std::string>();
    m_isBundled = flagParam(m_params, "isBundled");
    // An empty array still counts as given and leaves no levels; the list in the player record is
    // used only when `levels` is absent or not an array.
    if (auto it = m_params.find("levels"); it != m_params.end() && it->is_array()) {
        for (const auto& record : *it) m_levels.push_back(record.get<LevelRecord>());
    } else {
        m_levels = G().record.levels;
    }
    musicCheck();
    m_group = view().add<engine::Group>();
    m_group->name = "board";
    makeBackground();
    makeControls();
    // The callbacks capture this screen, so they carry its lifetime as owner, and onExit empties
    // them.
    Manager::get().setScreenCallbacks({.particlesStartCallback = [this] { hideNavigationCallback(); },
                                       .particlesEndCallback = [this] { showNavigationCallback(); },
                                       .edgesChanged = [this](bool hidden) { showEdgesState(hidden); },
                                       .owner = lifetime().watch()});
    // The very first visit asks for a piece count before any board exists.
    if (G().record.didEnterGameScene) buildBoard();
    askForAd();
    // The board was built into the same group after the controls, so they have to be lifted above
    // it again.
    raiseControls();
    m_navigationSound = engine::current().audio().loadSound(kNavigationSound);
    if (services::ga() && G().session.levelId) services::ga()->enterScene(*G().session.levelId);
    // Has to follow makeControls, since the overlay takes its target position and width from the
    // pieces button.
    makePiecesOverlay();
}

void GameScene::makeBackground() {
    auto& e = engine::current();
    std::string file = "Resource/Images/Backgrounds/floor.jpg";
    engine::BaseDir base = engine::BaseDir::resource;
    // File and directory change together, and only when the pack's own floor exists. With appID
    // "cats" and isBundled false, the path tried is Resource/cats/Backgrounds/floor.jpg in the
    // documents directory; if it is absent, the built-in floor stays.
    if (m_appID) {
        const std::string packFloor = "Resource/" + *m_appID + "/Backgrounds/floor.jpg";
        const engine::BaseDir packDir = m_isBundled ? engine::BaseDir::resource : engine::BaseDir::documents;
        if (engine::storage::pathExists(engine::directories().resolve(packFloor, packDir))) {
            file = packFloor;
            base = packDir;
        }
    }
    auto* background =
        view().add<engine::Image>(e.graphics(), file, engine::Vec2{e.contentArea().width, kBackgroundHeight}, base);
    // With both anchors at 0 the picture hangs from the top left corner of the view, as wide as
    // the content area and 360 units tall.
    background->anchorX = background->anchorY = 0;
    // The background joins the view after the board group and would cover it if left in front.
    background->toBack();
    background->name = "background";
    m_background = background;
}

void GameScene::makeControls() {
    auto& e = engine::current();
    const float w = e.contentArea().width, h = e.contentArea().height;
    // Makes one button, places it by its centre and stores its handle under its Control value,
    // which is how the fades and resizes find it later.
    auto button = [&](Control which, const char* image, float width, float height, float x, float y, float alpha,
                      std::function<void()> action) {
        const std::string file = std::string(kButtons) + image;
        auto* b = m_group->insert(std::make_unique<engine::widgets::ImageButton>(
            e.input(), e.graphics(),
            engine::widgets::ImageButtonOptions{.defaultFile = file,
                                                .overFile = file,
                                                .width = width,
                                                .height = height,
                                                .onRelease = std::move(action)}));
        b->x = x;
        b->y = y;
        b->alpha = alpha;
        // A button created at alpha 0 has not been through fade, so its touches must be switched
        // off here.
        b->isHitTestable = alpha > 0;
        b->name = image;
        m_controls[which] = b;
    };
    const float half = kButtonSize / 2;
    button(previous, "game_left.png", kArrowWidth, kArrowHeight, kArrowWidth / 2, h / 2, 0,
           [this] { onPrevPuzzleEvent(); });
    button(next, "game_right.png", kArrowWidth, kArrowHeight, w - kArrowWidth / 2, h / 2, 0,
           [this] { onNextPuzzleEvent(); });
    button(home, "game_home.png", kButtonSize, kButtonSize, half, half, 1, [this] { onHomeEvent(); });
    button(reset, "game_reset.png", kButtonSize, kButtonSize, w - half, half, 1, [this] { restartCallback(); });
    // The top row is spaced around the middle: on a content area 480 wide, edges sits at 190,
    // difficulty at 240 and pieces at 290.
    button(edges, "edge.png", kButtonSize, kButtonSize, w / 2 - kTopRowOffset, half, 1, [this] { onEdges(); });
    button(difficulty, "game_difficulty.png", kButtonSize, kButtonSize, w / 2, half, 1, [this] { onDifficulty(); });
    button(pieces, "game_pieces.png", kButtonSize, kButtonSize, w / 2 + kTopRowOffset, half, 1,
           [this] { openPiecesOverlay(); });

    auto* indicator = m_group->add<engine::Image>(e.graphics(), std::string(kButtons) + "edge_enabled.png");
    indicator->setSize(kButtonSize, kButtonSize);
    indicator->x = w / 2 - kTopRowOffset;
    indicator->y = half;
    // The indicator lies exactly over the edges button, so it must let taps through to it.
    indicator->isHitTestable = false;
    // Visibility belongs to the board's edges state and alpha to the fades, so neither change
    // undoes the other.
    indicator->isVisible = false;  // until a board says edges-only mode is on
    indicator->name = "edgesIndicator";
    m_controls[edgesIndicator] = indicator;

    // Above the child group, so that a touched piece, which raises the board there, never covers it.
    auto* save = view().add<engine::Group>();
    save->name = "savePicture";
    auto* backing = save->add<engine::RoundedRect>(kSaveBacking, kSaveBacking, 5.0f);
    backing->setFillColor({1, 1, 1, 1});
    backing->alpha = 0.5f;
    auto* saveImage = save->add<engine::Image>(e.graphics(), std::string(kButtons) + "saveimagebutton.png");
    saveImage->setSize(kButtonSize, kButtonSize);
    save->x = w / 2;
    save->y = h - kSaveRaise;
    // Starts hidden and untouchable; showNavigationCallback brings it in with the reward.
    save->alpha = 0;
    save->isHitTestable = false;
    // The handler holds a handle, not the raw pointer, so it can tell whether the group still
    // exists.
    save->setTapHandler([this, save = engine::Handle<engine::Group>(save)](const engine::TouchEvent&) {
        // Hidden, or fading out after a tap: a second tap must not capture again.
        if (save && !save->isHitTestable) return true;
        onDownloadButton();
        return true;
    });
    m_controls[savePicture] = save;
}

std::optional<LevelRecord> GameScene::levelRecord(int levelId) const {
    // Level ids count from 1 and are positions in the list: with 5 levels, id 1 reads index 0 and
    // id 5 reads index 4, while 0 and 6 give nothing.
    if (levelId < 1 || levelId > static_cast<int>(m_levels.size())) return std::nullopt;
    return m_levels[static_cast<std::size_t>(levelId - 1)];
}

int GameScene::levelCount() const { return static_cast<int>(m_levels.size()); }

void GameScene::buildBoard() {
    // With no levelId set, the first level is used. If the list has no such record, the screen
    // stays up without a board.
    const auto record = levelRecord(G().session.levelId.value_or(1));
    if (!record) {
        services::LOGGER().error("GameScene", "No level record for levelId", G().session.levelId.value_or(0));
        return;
    }
    Manager::get().initWithLevelConfig(*m_group, *record, m_params);
}

// --- The piece-count overlay ---

void GameScene::makePiecesOverlay() {
    const engine::DisplayObject& button = *control(pieces);
    // Read once, while the overlay is made. openPiecesOverlay passes the flag afresh, so the close
    // control can appear later in the same visit.
    const bool firstVisit = !G().record.didEnterGameScene;
    m_overlay = std::make_unique<PieceCountOverlay>(
        view(), PieceCountOverlay::Options{.target = {button.x, button.y},
                                           .targetWidth = button.width(),
                                           .visible = firstVisit,
                                           .showClose = !firstVisit,
                                           .onChoose = [this](int n) { onPieceCountChosen(n); },
                                           .onClose = [this] { closePiecesOverlay(); }});
}

void GameScene::openPiecesOverlay() {
    playNavigation();
    if (m_overlay) m_overlay->open(G().record.didEnterGameScene);
}

void GameScene::closePiecesOverlay() {
    if (m_overlay) m_overlay->fadeOut();
    if (!G().record.didEnterGameScene) endFirstVisit();
}

void GameScene::onPieceCountChosen(int count) {
    // The order matters on a first visit: this builds the board at the current count, and
    // resetPieces then restarts it with the chosen one.
    if (!G().record.didEnterGameScene) endFirstVisit();
    Manager::get().resetPieces(count, m_params, *m_group);
    // Restarting the pieces changes what is in the shared group, so the controls are lifted again.
    raiseControls();
}

// The first count (chosen or kept with the back key) is remembered for good.
void GameScene::endFirstVisit() {
    // Set before the save, so that the stored record already carries it and the next visit builds
    // its board at once.
    G().record.didEnterGameScene = true;
    UserData::save();
    buildBoard();
    raiseControls();
}

// --- Sounds ---

void GameScene::musicCheck() {
    auto& audio = engine::current().audio();
    // Channel 1 is the music channel. A track already playing there is left alone, even when this
    // pack has its own; walk and restartCallback call this again, so music that has stopped starts
    // anew.
    if (audio.isPlaying(1)) return;
    std::string file = "Resource/Sounds/music1.mp3";
    engine::BaseDir base = engine::BaseDir::resource;
    if (m_appID) {
        file = "Resource/" + *m_appID + "/Sounds/music1.mp3";
        base = m_isBundled ? engine::BaseDir::resource : engine::BaseDir::documents;
    }
    const engine::audio::Sound music = audio.loadStream(file, base);
    // There is no second try with the built-in track: a pack whose file cannot be loaded plays
    // without music.
    if (!music) return;
    audio.play(music, {.channel = 1, .loops = -1});
    // The music setting governs the volume only. When it is off, the track still loops, silently,
    // and keeps the channel busy.
    audio.setVolume(1, G().record.musicSetting ? 1.0 : 0.0);
}

void GameScene::playNavigation() {
    if (m_navigationSound) playOnFreeChannel(m_navigationSound);
}

// Loaded at its first use and freed with the screen, like the navigation sound.
void GameScene::playBlocked() {
    // A failed load leaves the handle empty, so the next blocked tap tries again.
    if (!m_blockedSound) m_blockedSound = engine::current().audio().loadSound(kBlockedSound);
    if (m_blockedSound) playOnFreeChannel(m_blockedSound);
}

// --- Showing and hiding controls ---

void GameScene::fade(Control which, float alpha) {
    engine::DisplayObject* object = control(which);
    if (!object) return;
    // A hidden control takes no touches from the moment it starts to fade: a tap on an arrow
    // that is fading out after its own tap would otherwise act again (a child's quick taps on
    // next skipped pictures).
    object->isHitTestable = alpha > 0 && which != edgesIndicator;
    // Buttons also have a press state of their own to switch. The indicator is a plain image and
    // save picture a plain group, so the cast gives null and they are passed over.
    if (auto* press = dynamic_cast<engine::widgets::PressControl*>(object)) press->setEnabled(alpha > 0);
    // Only alpha takes the 250 ms. Touches were switched above, so a control that is fading in can
    // be tapped from the start.
    engine::transition::to(*object, {.alpha = alpha}, {.time = kFadeTime});
}

// Home and reset grow about their centres; at the reward size they move in from the corners
// by the growth, so that the whole picture of each stays on the screen.
engine::Vec2 GameScene::cornerPlace(Control which, float scale) const {
    const auto& area = engine::current().contentArea();
    // At scale 1 half is 16; at 1.3 it is 32 * 1.3 / 2 = 20.8. On a width of 480 reset therefore
    // moves from x 464 to 459.2, and its right edge stays at 480.
    const float half = kButtonSize * scale / 2;
    return {which == home ? half : area.width - half, half};
}

void GameScene::resize(Control which, float scale, double time) {
    // The control is used without a null check, so this may be called only while home and reset
    // exist.
    engine::DisplayObject& object = *control(which);
    const engine::Vec2 place = cornerPlace(which, scale);
    // A time of zero writes the values directly, so a transition started straight afterwards
    // begins from them.
    if (time <= 0) {
        object.xScale = object.yScale = scale;
        object.x = place.x;
        object.y = place.y;
        return;
    }
    engine::transition::to(object, {.x = place.x, .y = place.y, .xScale = scale, .yScale = scale}, {.time = time});
}

void GameScene::raiseControls() {
    // Each object in turn goes to the front, so the order sets the layers: edgesIndicator comes
    // after edges and stays above it. Save picture is left out because it lives in the view,
    // outside this group.
    for (Control c : {home, reset, difficulty, edges, edgesIndicator, pieces, previous, next})
        if (auto* object = control(c)) object->toFront();
}

void GameScene::hideNavigationCallback() {
    // The arrows are not in the list because creation, walk and restartCallback leave them at
    // alpha 0 during play.
    for (Control c : {home, reset, difficulty, edges, edgesIndicator, pieces, savePicture}) fade(c, 0);
}

void GameScene::showEdgesState(bool hidden) {
    if (auto* indicator = control(edgesIndicator)) indicator->isVisible = hidden;
}

void GameScene::showNavigationCallback() {
    const int id = G().session.levelId.value_or(1);
    // With 5 levels, id 1 gets only next, id 3 both arrows and id 5 only previous. The calls here
    // set end values, not increments, so running this several times gives the same result.
    if (id > 1) fade(previous, 1);
    if (id < levelCount()) fade(next, 1);
    fade(savePicture, 1);
    for (Control c : {home, reset}) {
        fade(c, 1);
        resize(c, kRewardScale, kFadeTime);
    }
}

// --- Previous, next, reset, home ---

void GameScene::onPrevPuzzleEvent() { walk(false); }

void GameScene::onNextPuzzleEvent() { walk(true); }

void GameScene::walk(bool forwards) {
    musicCheck();
    playNavigation();
    // The playing layout returns whether or not a neighbour is found below.
    for (Control c : {previous, next, savePicture}) fade(c, 0);
    for (Control c : {home, reset}) resize(c, 1, kFadeTime);
    for (Control c : {difficulty, edges, edgesIndicator, pieces}) fade(c, 1);
    const auto& items = G().session.items;
    const int current = G().session.levelId.value_or(0);
    const int count = static_cast<int>(items.size());
    bool passed = false;
    // Scans in the direction of travel until the current id has passed, then takes the item after
    // it. With ids 4, 7, 9 and 7 current, forwards gives 9; backwards reads 9, 7, 4 and gives 4.
    // At the end of the list, or when the current id is not in it, the board stays as it is.
    for (int k = 0; k < count; ++k) {
        const int id = items[static_cast<std::size_t>(forwards ? k : count - 1 - k)].id;
        if (!passed) {
            passed = id == current;
            continue;
        }
        const auto record = levelRecord(id);
        // A neighbour without a level record ends the walk; the items beyond it are not tried, and
        // levelId keeps its value.
        if (!record) break;
        G().session.levelId = id;
        Manager& manager = Manager::get();
        // The old board has to go before the new one is set up in the same group.
        manager.destroy();
        askForAd();
        manager.initPuzzle(*record, m_params, *m_group);
        break;
    }
    raiseControls();
}

void GameScene::restartCallback() {
    musicCheck();
    playNavigation();
    for (Control c : {previous, next, savePicture}) fade(c, 0);
    resize(home, 1, kFadeTime);
    // Reset jumps to the reward size and then shrinks, so a tap shows a visible bounce even in
    // mid-game, when the button is already at normal size.
    resize(reset, kRewardScale, 0);
    resize(reset, 1, kFadeTime);
    Manager::get().restart(true, m_params);
    raiseControls();
    for (Control c : {pieces, difficulty, edges, edgesIndicator}) fade(c, 1);
}

void GameScene::onHomeEvent() {
    playNavigation();
    G().session.userInteraction = true;
    // Added to or overwritten in this screen's own parameters, which then go back to the level
    // grid with the rest of the table.
    m_params["fromMenu"] = false;
    engine::current().scenes().gotoScene(
        "Scenes.LevelScene", {.effect = engine::scene::Effect::fade, .time = kHomeFadeTime, .params = m_params});
}

void GameScene::onDifficulty() {
    playNavigation();
    Manager::get().toggleDifficulty();
}

void GameScene::onEdges() {
    // The result chooses the sound: true for a switch that took place, false for one the board
    // refused. The indicator is not touched here, as it follows through showEdgesState.
    if (Manager::get().toggleEdges()) {
        playNavigation();
    } else {
        playBlocked();
    }
}

// --- Saving the picture ---

void GameScene::onDownloadButton() {
    auto& system = engine::current().system();
    const bool asks = !system.isSimulator() && system.platform() == "android" && system.apiLevel() >= 23 &&
                      !system.hasPermission("Storage");
    if (!asks) {
        doCap();
        return;
    }
    // The answer may come after the visit has ended, so the watch is tested before anything of
    // this screen is used.
    system.alerts().show(textOf(110), textOf(111), {textOf(3), textOf(4)}, [this, watch = visit().watch()](int index) {
        if (watch.alive() && index == 1) doCap();
    });
}

void GameScene::doCap() {
    engine::DisplayObject* button = control(savePicture);
    if (!button) return;
    button->isHitTestable = false;
    // Saving waits for the end of the fade and is tied to this visit. Afterwards the button stays
    // hidden until the next showNavigationCallback.
    engine::transition::to(*button, {.alpha = 0},
                           {.time = kFadeTime,
                            .onComplete =
                                [this] {
                                    engine::Image* picture = Manager::get().colorPuzzle.get();
                                    // The board may have lost its picture during the fade; in that
                                    // case, or when saving fails, no message appears.
                                    if (!picture) return;
                                    if (!engine::current().system().photos().save(*picture)) return;
                                    auto toast = toastMessagingService::createMessage(textOf(28));
                                    toast->showDialogue();
                                    // Kept so that onExit can clean up a banner that is still
                                    // showing.
                                    m_toasts.push_back(std::move(toast));
                                },
                            .owner = visit().watch()});
}

bool GameScene::onKey(const engine::KeyEvent& event) {
    if (event.name != "back" && event.name != "deleteBack") return false;
    // Acting on the press alone makes one key stroke count once; the release is left unconsumed.
    if (event.phase != engine::KeyPhase::down) return false;
    if (m_overlay && m_overlay->isShown()) {
        closePiecesOverlay();
    } else {
        onHomeEvent();
    }
    return true;
}

// --- The promotion check ---

void GameScene::checkPromoConfig() {
    if (services::adManager() && services::adManager()->areAdsEnabled()) {
        m_promoCheck.cancel();
        return;
    }
    // The setting is looked up even when this read fails. A failed read without the setting leaves
    // the timer running, and the next tick tries again a second later.
    const bool read = PromoLoader::checkCachedfile();
    if (PromoInfo::getAppConfig("gridinterstitial").value_or(false)) {
        m_promoCheck.cancel();
        if (services::adManager()) services::adManager()->enableHouseAds();
    }
    if (read) m_promoCheck.cancel();
}

// --- Entering and leaving ---

void GameScene::show(const engine::scene::SceneEvent& event) {
    // Keys and the timer start only when the entry is complete, so the back key does not reach
    // this screen during the transition.
    if (event.phase != engine::scene::Phase::did) return;
    services::LOGGER().dump("Core", "Enter Scene");
    auto& e = engine::current();
    if (!G().config.offlineMode)
        m_promoCheck = e.loop().every(
            kPromoCheckPeriod, [this](int) { checkPromoConfig(); }, 0, visit().watch());
    m_keys = e.input().addKeyListener([this](const engine::KeyEvent& key) { return onKey(key); }, visit().watch());
    e.input().setMultitouch(true);
}

void GameScene::hide(const engine::scene::SceneEvent& event) {
    // Waiting for the second phase keeps the board and controls in place while the screen fades
    // out.
    if (event.phase == engine::scene::Phase::did) onExit();
}

void GameScene::onExit() {
    services::LOGGER().dump("Core", "Exit Scene");
    auto& e = engine::current();
    m_keys = {};
    e.input().setMultitouch(false);
    // Stops transitions everywhere, not just this screen's, before the objects they move are
    // removed.
    engine::transition::cancelAll();
    Manager::get().destroy();
    // Manager is shared and stays on after the screen, so it must not keep functions that point
    // here.
    Manager::get().setScreenCallbacks({});
    if (auto* group = m_group.get()) group->removeSelf();
    // Save picture and the background are children of the view, so removing the board group does
    // not take them along.
    if (auto* save = control(savePicture)) save->removeSelf();
    if (auto* background = m_background.get()) background->removeSelf();
    if (m_overlay) m_overlay->remove();
    m_overlay.reset();
    m_promoCheck.cancel();
    // Banners are cleaned up newest first, the reverse of the order in which they were made.
    for (auto it = m_toasts.rbegin(); it != m_toasts.rend(); ++it) (*it)->cleanUp();
    m_toasts.clear();
}

void GameScene::destroy(const engine::scene::SceneEvent&) {
    services::LOGGER().dump("Core", "Destroy Scene");
    auto& audio = engine::current().audio();
    // The sounds are freed here and not in onExit, so a screen that is hidden but not yet
    // destroyed still holds them.
    audio.dispose(m_navigationSound);
    audio.dispose(m_blockedSound);
    m_navigationSound = m_blockedSound = {};
}

void registerGameScene() {
    auto& scenes = engine::current().scenes();
    scenes.registry().add<GameScene>(GameScene::kName);
    // The picture with a tray on each side needs a landscape screen: held upright, the play
    // screen shows at the width of the screen.
    scenes.setLandscapeOnly(GameScene::kName);
}
