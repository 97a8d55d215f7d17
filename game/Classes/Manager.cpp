/*
 * Builds and runs the puzzle board: it reads the save, settles a piece count, draws the board,
 * cuts the pieces and deals them into two side trays. initPuzzle() takes these steps in a fixed
 * order and ends in restart(), which restoreSaved() uses as well and which either drops the pieces
 * in or puts back those of the save. The pieces hang on m_state, while the trays and m_settled
 * hold plain pointers to them. The piece count travels through the global gameMode, so steps that
 * read it must follow those that set it. destroy() cancels pending work before it lets the pieces
 * go.
 */
#include "Classes/Manager.hpp"

// Sections: the board of the run; building a puzzle (completion sound, board group, picture,
// pieces); the trays (shuffle, layout, drop-in, readiness); restart; teardown; queries.

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Classes/PieceSheet.hpp"
#include "Classes/PlacedPicture.hpp"
#include "Classes/RewardEffect.hpp"
#include "Classes/Trays.hpp"
#include "Classes/UserData.hpp"
#include "Configs/CoreConfig.hpp"
#include "GameServices.hpp"
#include "Globals.hpp"
#include "Scenes/ScreenParams.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/core/AtOnce.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"

namespace {

// A piece count the board can build: a row of the piece-count table and a descriptor whose
// frames fill that row's grid.
bool isUsableCount(int n) {
    // A count such as 12 needs a row "12" in the table and, with 4 columns and 3 rows there, a
    // sheet of exactly 12 frames. buildPieces() relies on this check when it uses the row and the
    // sheet without testing them.
    const auto row = G().config.pieces.find(std::to_string(n));
    if (row == G().config.pieces.end() || row->second.cols < 1 || row->second.rows < 1) return false;
    const SheetInfo* sheet = PieceSheet::load(n);
    return sheet && static_cast<int>(sheet->getSheet().frames.size()) == row->second.cols * row->second.rows;
}

// The board's asset paths for n pieces and piece i.
std::string gridOutlinePath(int n) { return "Resource/Images/Outlines/" + std::to_string(n) + ".png"; }
std::string maskPath(int n, int i) {
    return "Resource/Images/Masks/" + std::to_string(n) + "/" + std::to_string(i) + ".png";
}
std::string pieceOutlinePath(int n, int i) {
    return "Resource/Images/PieceOutlines/" + std::to_string(n) + "/" + std::to_string(i) + ".png";
}

// Every file a board of n pieces reads, decoded together before the build reads them one by
// one: the picture, the grid outline, and each piece's mask and outline.
void prefetchBoardFiles(const std::filesystem::path& picture, int n) {
    auto& graphics = engine::current().graphics();
    std::vector<std::filesystem::path> files{picture};
    if (const auto outline = graphics.chooseVariant(gridOutlinePath(n), engine::BaseDir::resource))
        files.push_back(outline->first);
    for (int i = 1; i <= n; ++i) {
        files.push_back(engine::directories().resolve(maskPath(n, i)));
        files.push_back(engine::directories().resolve(pieceOutlinePath(n, i)));
    }
    graphics.prefetchImageFiles(files);
}

}  // namespace

Manager& Manager::get() {
    auto& board = GameServices::current().manager;
    if (!board) board = std::make_unique<Manager>();
    return *board;
}

Manager::Manager() = default;
// The sound a board loaded goes with it (the engine keeps every loaded sound until disposed).
Manager::~Manager() {
    if (m_placedSound && engine::hasCurrent()) engine::current().audio().dispose(m_placedSound);
}

// --- Building ---

void Manager::initWithLevelConfig(engine::Group& group, const LevelRecord& level, const nlohmann::json& sceneParams) {
    auto& audio = engine::current().audio();
    if (G().record.soundSetting) audio.setVolume(3, 0.3);
    // The sound held so far is disposed before the pack's own is loaded, since the engine would
    // otherwise keep both.
    if (const auto pack = textParam(sceneParams, "appID")) {
        if (m_completionSound) audio.dispose(m_completionSound);
        m_completionSound =
            audio.loadSound("Resource/" + *pack + "/Sounds/levelCompleted.mp3", engine::BaseDir::documents);
    }
    if (!m_completionSound) m_completionSound = audio.loadSound(kCompletionSound);
    initPuzzle(level, sceneParams, group);
}

// Needs a running engine. The save is read before the piece count is settled, the count is settled
// before the grid outline is drawn, and restart() comes last because it deals out the finished
// pieces.
void Manager::initPuzzle(const LevelRecord& level, const nlohmann::json& sceneParams, engine::Group& group) {
    auto& e = engine::current();
    // A board still standing (initPuzzle without destroy) is taken away, so two never overlap.
    cancelPending();
    if (pieces()) {
        for (auto* p : *pieces()) p->cancelTransition();
        m_boardGroup->removeSelf();
    }
    m_state.reset();
    m_parent = &group;
    m_levelId = level.id;
    m_appId = textParam(sceneParams, "appID");
    m_isBundled = flagParam(sceneParams, "isBundled");
    m_sceneParams = sceneParams;
    // The effect is kept from one puzzle to the next; callbacks set before it exists are handed
    // over here, later ones by setScreenCallbacks().
    if (!m_reward) {
        m_reward = std::make_unique<RewardEffect>();
        m_reward->callbacks = m_callbacks;
    }
    if (!m_placedSound) m_placedSound = e.audio().loadSound(PuzzlePiece::kPlacedSound);
    if (e.dumps().has("pieces") == false) m_piecesDump = e.dumps().add("pieces", [this] { return describePieces(); });
    if (e.dumps().has("board") == false) m_boardDump = e.dumps().add("board", [this] { return describeBoard(); });

    readSave();
    ensureProgressEntry();
    m_state = std::make_shared<PuzzleState>();
    m_leftTray.clear();
    m_rightTray.clear();
    levelConfig = level;

    const int n = usablePieceCount();  // before the grid outline, which shows the count
    m_builtCount = n;
    const auto pictureFile = engine::directories().resolve(picturePath(), pictureDir());
    prefetchBoardFiles(pictureFile, n);
    // The picture is decoded once: the board shows it, every piece is cut from it, and then the
    // placed picture keeps these very pixels (no copy of its own).
    auto picture = e.graphics().readImageFile(pictureFile);
    // A missing picture is logged but does not stop the build: the board goes on with an empty
    // image.
    if (!picture) services::LOGGER().error("Game", "Level picture missing: " + picturePath());
    engine::PixelImage pixels = picture ? std::move(*picture) : engine::PixelImage();
    // buildBoard() and buildPieces() read the pixels, and addPlacedPicture() then moves them away,
    // so it has to be the last of the three.
    buildBoard(group, pixels);
    chooseWinParticle(level);
    if (n > 0) buildPieces(n, pixels);
    addPlacedPicture(std::move(pixels));
    restart(false, sceneParams);
}

void Manager::readSave() {
    m_savePuzzle.loadSavedData(m_levelId, m_appId);
    const auto saved = m_savePuzzle.getValue("gameMode");
    if (!saved) return;
    const int n = saved->is_number_integer() ? saved->get<int>() : 0;
    if (isUsableCount(n)) {
        G().record.gameMode = n;
        return;
    }
    // A save of a cut this game does not have describes no puzzle it can show.
    services::LOGGER().warning("Game", "Saved puzzle ignored: unknown piece count");
    m_savePuzzle.forget();
}

// Puts the save onto the standing board without building it again, which works only when the saved
// count equals the built one. When that comparison gives false, readSave() may already have
// changed gameMode, while the pieces on the board are still those of m_builtCount.
bool Manager::restoreSaved() {
    if (!pieces() || !levelConfig) return false;
    readSave();
    if (G().record.gameMode != m_builtCount) return false;
    cancelPending();
    ensureProgressEntry();
    chooseWinParticle(*levelConfig);
    restart(false, m_sceneParams);
    return true;
}

void Manager::buildBoard(engine::Group& group, const engine::PixelImage& picturePixels) {
    auto& e = engine::current();
    const auto& area = e.contentArea();
    const auto& picture = G().config.colorImage;
    m_boardCentre = {0.5f * area.width, (e.system().model() == "iPad" ? 0.55f : 0.58f) * area.height};
    // Turns the centre into the picture's top left corner. With a content area of 480 by 320 on a
    // device other than an iPad and a picture of 300 by 200, the centre is (240, 185.6) and the
    // corner (90, 85.6).
    m_pictureCorner = {m_boardCentre.x - picture.width / 2, m_boardCentre.y - picture.height / 2};

    auto* board = group.insert(std::make_unique<engine::Group>());
    board->name = "board";
    m_boardGroup = board;

    auto* bg = board->add<engine::Rectangle>(picture.width, picture.height);
    bg->x = m_boardCentre.x;
    bg->y = m_boardCentre.y;
    bg->setStrokeWidth(1);
    bg->setStrokeColor({0, 0, 0, 1});
    const Color3& fill = G().config.gameSceneBgColor;
    bg->setFillColor({static_cast<float>(fill.r), static_cast<float>(fill.g), static_cast<float>(fill.b), 1});
    bgSquare = bg;

    auto* image = board->add<engine::Image>(e.graphics().createTexture(picturePixels));
    image->setSize(picture.width, picture.height);
    image->x = m_boardCentre.x;
    image->y = m_boardCentre.y;
    image->name = "colorPuzzle";
    colorPuzzle = image;

    // The path is made from gameMode, not from the built count, so usablePieceCount() must have
    // corrected it by now.
    auto* outline = board->add<engine::Image>(e.graphics(), gridOutlinePath(G().record.gameMode));
    outline->setSize(picture.width, picture.height);
    outline->x = m_boardCentre.x;
    outline->y = m_boardCentre.y;
    outline->name = "outlineImage";
    outlineImage = outline;
    applyDifficulty(false);
}

// Just above the grid outline, below every piece.
void Manager::addPlacedPicture(engine::PixelImage picturePixels) {
    const auto& picture = G().config.colorImage;
    // The pieces are in the group already, so adding at the end would cover them; the position is
    // worked out from the outline instead.
    const int above = m_boardGroup->indexOf(outlineImage.get()) + 1;
    m_placedPicture =
        m_boardGroup->insert(above, std::make_unique<PlacedPicture>(std::move(picturePixels), m_boardCentre,
                                                                    engine::Vec2{picture.width, picture.height}));
}

// Levels of the game itself name their own particle, and an empty name means none. Pack levels
// take entry id - 1 of the session's list, so level 1 reads entry 0; an id past the list or an
// empty entry leaves "random".
void Manager::chooseWinParticle(const LevelRecord& level) {
    if (!m_appId) {
        winParticle = level.winParticle.empty() ? std::nullopt : std::optional<std::string>(level.winParticle);
        return;
    }
    winParticle = "random";
    const auto& list = G().session.winParticles;
    if (list && level.id >= 1 && level.id <= static_cast<int>(list->size())) {
        const std::string& key = (*list)[static_cast<std::size_t>(level.id - 1)].winParticle;
        if (!key.empty()) winParticle = key;
    }
}

int Manager::usablePieceCount() {
    if (isUsableCount(G().record.gameMode)) return G().record.gameMode;
    std::vector<int> counts;
    for (const auto& [key, row] : G().config.pieces) counts.push_back(std::atoi(key.c_str()));
    // The keys are texts; sorted as numbers, 12 comes before 108, so the fallback is the smallest
    // count that can be built.
    std::sort(counts.begin(), counts.end());
    for (int n : counts)
        if (isUsableCount(n)) {
            services::LOGGER().error(
                "Game", "No puzzle of " + std::to_string(G().record.gameMode) + " pieces; using " + std::to_string(n));
            // Written back so that the grid outline and the board dump show the count that is
            // really built.
            G().record.gameMode = n;
            return n;
        }
    services::LOGGER().error("Game", "No piece count can be built");
    return 0;
}

void Manager::buildPieces(int n, const engine::PixelImage& picture) {
    // The sheet and the row are used unchecked because n has passed isUsableCount(); another count
    // could end in a null sheet or a throwing at().
    const SheetInfo& sheet = *PieceSheet::load(n);
    const PieceCount& row = G().config.pieces.at(std::to_string(n));
    const double scale = row.scale.value_or(0.3);
    const int count = static_cast<int>(sheet.getSheet().frames.size());
    std::vector<PieceDescription> descriptions;
    for (int i = 1; i <= count; ++i) {
        const SheetFrame& f = *sheet.pieceFrame(i);
        PieceDescription d;
        // The sheet's numbers are halved for the board: a frame at (200, 100) gets its origin at
        // (100, 50).
        d.origin = {f.sourceX / 2.0f, f.sourceY / 2.0f};
        d.size = {f.width / 2.0f, f.height / 2.0f};
        d.pictureCorner = m_pictureCorner;
        d.mask = maskPath(n, i);
        d.outline = pieceOutlinePath(n, i);
        d.frameNumber = i;
        d.scale = scale;
        // Frames run row by row from 1: with 4 columns, frame 6 gives column 5 % 4 + 1 = 2 and row
        // 5 / 4 + 1 = 2.
        d.col = (i - 1) % row.cols + 1;
        d.row = (i - 1) / row.cols + 1;
        d.isEdgePiece = d.row == 1 || d.row == row.rows || d.col == 1 || d.col == row.cols;
        descriptions.push_back(std::move(d));
    }
    // The pieces' pictures are cut at once on a few threads; the pieces are then made in order.
    std::vector<PuzzlePiece::Art> art;
    if (const auto& made = PuzzlePiece::artMaker()) {
        for (const PieceDescription& d : descriptions) art.push_back(made(d, picture));
    } else {
        for (const PieceDescription& d : descriptions) art.push_back(PuzzlePiece::readArt(d));
        // The list is complete before the threads start; each call then works on its own entry and
        // reads the shared picture, so no lock is taken. This holds as long as cut() changes
        // nothing outside its own art.
        engine::runAtOnce(art.size(), [&](std::size_t i) { art[i].cut(picture); });
    }
    for (std::size_t i = 0; i < art.size(); ++i) {
        auto& p = PuzzlePiece::create(
            *m_boardGroup, m_state, descriptions[i], std::move(art[i]), [this] { win(); },
            [this](PuzzlePiece& dropped) { onPieceDrop(dropped); });
        p.placedSound = m_placedSound;
        p.onSettled = [this](PuzzlePiece& settled) { onPieceSettled(settled); };
    }
}

// Level 7 gives "Resource/Levels/7.jpg", or "Resource/abc/Levels/7.jpg" for a pack "abc".
std::string Manager::picturePath() const {
    const std::string file = "Levels/" + std::to_string(m_levelId) + ".jpg";
    return m_appId ? "Resource/" + *m_appId + "/" + file : "Resource/" + file;
}

engine::BaseDir Manager::pictureDir() const {
    return m_appId && !m_isBundled ? engine::BaseDir::documents : engine::BaseDir::resource;
}

// Gives the level a starting entry: {"7": "0"} for the game's own level 7, {"abc": {"7": "0"}} for
// level 7 of a pack "abc". A container that is no object is replaced by an empty one, while an
// existing entry for the level is kept.
void Manager::ensureProgressEntry() {
    auto& map = G().record.completionPercentages;
    if (!map.is_object()) map = nlohmann::json::object();
    nlohmann::json* levels = &map;
    if (m_appId) {
        auto& inner = map[*m_appId];
        if (!inner.is_object()) inner = nlohmann::json::object();
        levels = &inner;
    }
    const std::string key = std::to_string(m_levelId);
    if (!levels->contains(key)) (*levels)[key] = "0";
}

// --- Trays ---

void Manager::shufflePieces(const std::vector<std::pair<int, int>>& savedOrder) {
    Board::Model& model = m_state->model;
    const int n = model.size();
    auto& rng = G().session.random;
    // order[k] is the present index of the piece that goes to place k.
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // On debug devices and in the simulator nothing is drawn, so the pieces keep the order they
    // have now unless a saved order follows.
    if (!isDebugDevice() && !engine::current().system().isSimulator()) {
        std::vector<bool> taken(static_cast<std::size_t>(n) + 1, false);
        // The upper bound is kept at 1 or more because a range from 1 to 0 is not allowed.
        std::uniform_int_distribution<int> draw(1, std::max(1, n));
        for (Board::Piece& p : model.pieces) {
            // Draws again until a free id comes up, which ends because there are as many ids as
            // pieces. Ids 3, 1, 2 then sort to the order 1, 2, 0.
            int id = draw(rng);
            while (taken[static_cast<std::size_t>(id)]) id = draw(rng);
            taken[static_cast<std::size_t>(id)] = true;
            p.placeId = id;
        }
        std::stable_sort(order.begin(), order.end(),
                         [&model](int a, int b) { return model.at(a).placeId < model.at(b).placeId; });
    }
    if (!savedOrder.empty()) {
        // Pieces the save does not list follow the listed ones, in the order just drawn.
        auto rank = [&savedOrder, &model](int i) {
            // A piece that is not found ranks as the list's length: with 4 saved entries the found
            // ones rank 0 to 3 and the others 4.
            const auto at =
                std::find(savedOrder.begin(), savedOrder.end(), std::make_pair(model.at(i).col, model.at(i).row));
            return at - savedOrder.begin();
        };
        std::stable_sort(order.begin(), order.end(), [&rank](int a, int b) { return rank(a) < rank(b); });
    }
    // From here the views, tray widths and layout slots share one index, so the widths must be
    // gathered after the reorder.
    m_state->reorder(order);
    const auto& list = m_state->views;
    Trays::Inputs in;
    in.pieceCount = n;
    in.contentWidth = engine::current().contentArea().width;
    in.pictureWidth = G().config.colorImage.width;
    in.pictureHeight = G().config.colorImage.height;
    in.pictureTop = m_pictureCorner.y;
    in.leftInset = engine::current().safeAreaInsets().left;
    for (auto* p : list) in.trayWidths.push_back(p->unscaledWidth() * p->trayScale());
    const Trays::Layout layout = Trays::layout(in);

    m_leftTray.clear();
    m_rightTray.clear();
    std::uniform_int_distribution<int> shift(1, 3);
    std::uniform_real_distribution<double> sign(0, 1);
    for (int i = 0; i < n; ++i) {
        const Trays::Slot& slot = layout.slots[static_cast<std::size_t>(i)];
        int r = shift(rng);
        if (sign(rng) > 0.5) r = -r;
        PuzzlePiece* p = list[static_cast<std::size_t>(i)];
        // Where the sides are narrow (4:3 screens) the slot would put part of a wide piece past
        // the screen's edge, out of a finger's reach: the piece moves in to lie whole on it.
        const float trayWidth = in.trayWidths[static_cast<std::size_t>(i)];
        // A content width of 480 and a tray width of 60 allow x up to 420. A piece wider than the
        // room has lowest above highest, which std::clamp() does not allow, so it keeps its
        // shifted slot.
        const float lowest = in.leftInset, highest = in.contentWidth - trayWidth;
        const float x = lowest <= highest ? std::clamp(slot.x + static_cast<float>(r), lowest, highest)
                                          : slot.x + static_cast<float>(r);
        p->state().slot = {x, slot.y};
        (slot.side == Trays::Side::left ? m_leftTray : m_rightTray).push_back(p);
        p->reset();
    }
}

void Manager::run(const std::vector<PuzzlePiece*>& tray) {
    piecesInPlace = false;
    const int k = static_cast<int>(tray.size());
    const double step = Trays::dropInStep(k);
    // Starts from the end of the tray: with three pieces the last falls at once, the middle one
    // after one step and the first after two.
    for (int j = k - 1; j >= 0; --j)
        tray[static_cast<std::size_t>(j)]->moveToPlaceWithDelay((k - 1 - j) * step, false,
                                                                [this] { checkPiecesInPlace(); });
    // An empty tray starts no piece that could call back, so the check is made here.
    if (k == 0) checkPiecesInPlace();
}

void Manager::checkPiecesInPlace() {
    if (!pieces()) return;
    // Looks at the pieces of both trays, so one tray that has finished does not set the flag while
    // the other is still falling.
    if (std::none_of(pieces()->begin(), pieces()->end(), [](auto* p) { return p->transitionId.pending(); }))
        piecesInPlace = true;
}

// --- Restart ---

void Manager::restart(bool fromButton, const nlohmann::json& sceneParams) {
    if (!pieces()) return;
    m_restoredCompletion.cancel();
    forgetSettledPieces();
    for (auto* p : *pieces()) p->removeTouchFocus();
    allEdgesPlaced = false;
    edgesHidden = false;
    for (auto* p : *pieces()) p->alpha = 1;
    const auto table = m_savePuzzle.getValue("pieceTable");
    const bool restoring = !fromButton && table && table->is_array();
    // A restored board keeps the tray order it was saved in, so every piece has its own slot.
    shufflePieces(restoring ? m_savePuzzle.savedOrder() : std::vector<std::pair<int, int>>{});

    const auto package = textParam(sceneParams, "appID");
    m_reward->setUp(winParticle, package.value_or(G().config.packageName));

    // Read before the button branch clears the save, so a restart keeps the saved difficulty;
    // without an integer there it is 1.
    const auto difficulty = m_savePuzzle.getValue("difficulty");
    G().record.difficulty = difficulty && difficulty->is_number_integer() ? difficulty->get<int>() : 1;
    applyDifficulty(false);

    if (fromButton) {
        m_savePuzzle.clearSaveData(m_levelId, m_appId);
        setProgress("0");
    }
    if (!restoring) {
        run(m_leftTray);
        run(m_rightTray);
    } else {
        // The drop-in is skipped, except for the pieces the save cannot bring back: those fall
        // into their trays where the child sees them come.
        const auto& area = engine::current().contentArea();
        const std::vector<PuzzlePiece*> missing = m_savePuzzle.restorePieces(*m_state, area.width, area.height);
        auto unrestored = [&missing](const std::vector<PuzzlePiece*>& tray) {
            std::vector<PuzzlePiece*> out;
            for (auto* p : tray)
                if (std::find(missing.begin(), missing.end(), p) != missing.end()) out.push_back(p);
            return out;
        };
        run(unrestored(m_leftTray));
        run(unrestored(m_rightTray));
        for (auto* p : *pieces())
            if (p->rightPlace().state) m_settled.push_back(p);
        drawSettledPieces();
    }
    const auto hidden = m_savePuzzle.getValue("edgesHidden");
    edgesHidden = hidden && hidden->is_boolean() && hidden->get<bool>();
    m_callbacks.edgesShown(edgesHidden);
    // A save whose every piece is placed was left between the last drop and the completion
    // check: the puzzle completes now, once the screen that opened it is in place.
    if (restoring && !pieces()->empty() && Board::complete(m_state->model))
        m_restoredCompletion = engine::current().loop().after(0, [this] {
            // Tested again because the board may have gone or changed between the scheduling and
            // this call.
            if (pieces() && Board::complete(m_state->model)) win();
        });
}

void Manager::setScreenCallbacks(BoardCallbacks callbacks) {
    m_callbacks = std::move(callbacks);
    if (m_reward) m_reward->callbacks = m_callbacks;
}

// --- Teardown ---

void Manager::destroy() {
    // Pending work is cancelled first, and m_state is let go only after each piece has been
    // cleaned up, because the pieces are reached through it. The trays are emptied right after, as
    // they hold plain pointers. The effect object itself stays for the next puzzle.
    cancelPending();
    if (m_reward) m_reward->destroy();
    for (auto* part :
         {static_cast<engine::DisplayObject*>(colorPuzzle.get()),
          static_cast<engine::DisplayObject*>(outlineImage.get()), static_cast<engine::DisplayObject*>(bgSquare.get())})
        if (part) part->removeSelf();
    if (pieces())
        for (auto* p : *pieces()) p->cleanup();
    m_state.reset();
    m_leftTray.clear();
    m_rightTray.clear();
    piecesInPlace = false;
    if (auto* board = m_boardGroup.get()) board->removeSelf();
    UserData::save();
}

// What the board left to run later on its pieces: nothing of it may outlive them.
void Manager::cancelPending() {
    m_restoredCompletion.cancel();
    m_drawSettled.cancel();
    // These are plain pointers to pieces, so the list is emptied together with the pending call
    // that would draw them.
    m_settled.clear();
}

// --- Queries ---

PuzzlePiece* Manager::piece(int col, int row) const {
    if (!pieces()) return nullptr;
    for (auto* p : *pieces())
        if (p->myCol() == col && p->myRow() == row) return p;
    return nullptr;
}

std::optional<std::string> Manager::progress() const {
    const auto& map = G().record.completionPercentages;
    const nlohmann::json* levels = &map;
    if (m_appId) {
        // The map is const here, where [] on a missing key is undefined, so contains() has to be
        // asked first.
        if (!map.is_object() || !map.contains(*m_appId)) return std::nullopt;
        levels = &map[*m_appId];
    }
    const std::string key = std::to_string(m_levelId);
    if (!levels->is_object() || !levels->contains(key) || !(*levels)[key].is_string()) return std::nullopt;
    return (*levels)[key].get<std::string>();
}

nlohmann::json Manager::describeBoard() const {
    if (!pieces() || !m_boardGroup) return nlohmann::json::array();
    return {{"levelId", m_levelId},
            {"appID", m_appId ? nlohmann::json(*m_appId) : nlohmann::json()},
            {"isBundled", m_isBundled},
            {"gameMode", G().record.gameMode},
            {"difficulty", G().record.difficulty},
            {"edgesHidden", edgesHidden},
            {"allEdgesPlaced", allEdgesPlaced},
            {"piecesInPlace", piecesInPlace}};
}

nlohmann::json Manager::describePieces() const {
    nlohmann::json out = nlohmann::json::array();
    if (!pieces() || !m_boardGroup) return out;
    const Board::Model& model = readModel();
    // Entries follow the model's order, which shufflePieces() changes, so an index here is not a
    // frame number.
    for (int i = 0; i < model.size(); ++i) out.push_back(Board::pieceEntry(model, i));
    return out;
}
