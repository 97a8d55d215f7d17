#pragma once
// The puzzle board (module `Manager`): one object for the run that holds at most one puzzle at
// a time. The play screen is its caller: it hands the board a display group, a level record
// and the screen parameters, and later asks it to restart, to change the piece count, the
// difficulty or edges-only mode, and to tear the puzzle down.
//
// A puzzle: the board group (inserted at the top of the given group) holds, bottom to top, the
// backing rectangle, the picture, the grid outline and the pieces. The picture (384 x 256
// units) is centred at (0.5 W, 0.58 H) of the content area (0.55 H on the model "iPad"); its
// top-left corner is the origin of every piece's target. The pieces lie in two trays beside
// the picture, fall in when the puzzle starts, and the board is ready (`piecesInPlace`) once
// the drop-in has ended: only then is progress written and the puzzle saved.
//
// Life of a puzzle: initPuzzle (build, then restart(false)) -> dropping in -> ready -> maybe
// completed (win) -> destroy. restart(true) (the reset button) deals the trays anew.
//
// Files: the board's own steps are split over Manager.cpp (build, trays, restart, teardown),
// ManagerDrops.cpp (drop handler, snapping, progress, switches, the placed picture) and
// ManagerWin.cpp (completion). The pieces' state is the board model (BoardModel.hpp), shared
// with the pieces in a PuzzleState; the board runs the rule functions over it and shows the
// result through the pieces (movements, fades, sounds, the placed picture).
//
// Placed pieces: once a piece has settled on its place the board draws it as part of one
// picture of the placed pieces (PlacedPicture, above the grid outline and below the loose
// pieces) and hides the piece itself, so placed neighbours meet without a seam. A completed
// puzzle shows the level picture alone: fully opaque, without grid outline, pieces or seams.
//
// The driver's `dump pieces` lists the pieces in tray order while a puzzle is on the board
// (each as its saved-puzzle entry), [] otherwise; `dump board` gives the board's state.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/BoardCallbacks.hpp"
#include "Classes/BoardModel.hpp"
#include "Classes/BoardSave.hpp"
#include "Classes/PuzzlePiece.hpp"
#include "Classes/Records.hpp"
#include "Classes/SavePuzzle.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/PixelImage.hpp"

namespace engine {
class Image;
class Rectangle;
}  // namespace engine

class PlacedPicture;
class RewardEffect;

class Manager {
public:
    static constexpr float snapThreshold = Board::kSnapThreshold;  // content units, strict
    static constexpr const char* kCompletionSound = "Resource/Sounds/levelCompleted.mp3";

    // The board of the run: the global `manager`, made on first use.
    static Manager& get();

    Manager();
    ~Manager();  // touches no engine service (it may outlive the engine in tests)
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // --- Building (Manager.cpp) ---
    // The first build of a puzzle on the play screen: sets channel 3 to 0.3 with sound on,
    // prepares the completion sound (a pack's own, else the game's), then initPuzzle.
    void initWithLevelConfig(engine::Group& group, const LevelRecord& levelConfig, const nlohmann::json& sceneParams);
    // Builds the puzzle of a level into `group` (screen parameters read: appID, isBundled).
    // A piece count without a table row or a usable descriptor falls back to the first count
    // of the table that has both (logged as an error).
    void initPuzzle(const LevelRecord& levelConfig, const nlohmann::json& sceneParams, engine::Group& group);
    // The same puzzle afresh: `fromButton` (the reset button) clears the saved puzzle and the
    // progress; otherwise the saved puzzle is restored. Nothing happens without a puzzle.
    void restart(bool fromButton, const nlohmann::json& sceneParams = nullptr);
    // Reads the level's saved puzzle again and restores it onto the puzzle on the board, which
    // keeps its display and pieces: the pieces are dealt anew and the save applied as after a
    // build. False, with the pieces left as they were, when no puzzle stands or the piece count
    // to show (gameMode, after the save's own) is not the standing puzzle's: that puzzle needs a
    // build (initPuzzle).
    bool restoreSaved();
    // Tears the puzzle down (particles, reward pool, display, pieces) and saves the player record.
    void destroy();

    // --- Drops and switches (ManagerDrops.cpp) ---
    // The drop handler every piece calls at the end of a touch it held.
    void onPieceDrop(PuzzlePiece& piece);
    // Difficulty 1 -> 2 -> 3 -> 1 (any other value -> 2), fading the picture and grid outline.
    void toggleDifficulty();
    // Edges-only mode on or off; true when at least one piece changed its visibility, false
    // when refused (no puzzle, the mode ended by itself, or 6 pieces) or nothing changed.
    bool toggleEdges();
    // The piece-count choice: clears the save and progress, sets gameMode, rebuilds.
    void resetPieces(int count, const nlohmann::json& sceneParams, engine::Group& group);

    // --- Completion (ManagerWin.cpp) ---
    // The completion check, run when a piece's own placement slide ends.
    void win();

    // --- State ---
    // The puzzle's pieces in tray order; null when no puzzle is on the board, also once the
    // board group was removed from outside (its screen went away without a teardown): the
    // pieces went with it, and what the board left to run later finds none.
    std::vector<PuzzlePiece*>* pieces() const { return m_state && m_boardGroup ? &m_state->views : nullptr; }
    engine::Handle<engine::Image> colorPuzzle;   // the picture on the board
    engine::Handle<engine::Image> outlineImage;  // the grid outline
    engine::Handle<engine::Rectangle> bgSquare;  // the backing rectangle
    std::optional<LevelRecord> levelConfig;      // the level the puzzle was built from
    std::optional<std::string> winParticle;      // "random", an effect key, or none
    bool edgesHidden = false;
    bool allEdgesPlaced = false;
    bool piecesInPlace = false;

    int levelId() const { return m_levelId; }
    const std::optional<std::string>& appID() const { return m_appId; }
    engine::Group* boardGroup() const { return m_boardGroup.get(); }
    // The tray lists of the last layout, in walking order.
    const std::vector<PuzzlePiece*>& leftTray() const { return m_leftTray; }
    const std::vector<PuzzlePiece*>& rightTray() const { return m_rightTray; }
    // The piece in column `col`, row `row` (1-based); null when there is none.
    PuzzlePiece* piece(int col, int row) const;
    SavePuzzle& savePuzzle() { return m_savePuzzle; }
    // The reward effect (made with the first puzzle); null before.
    RewardEffect* rewardEffect() { return m_reward.get(); }
    engine::audio::Sound completionSound() const { return m_completionSound; }
    // The level's progress entry in completionPercentages ("0" to "100"), or nullopt.
    std::optional<std::string> progress() const;
    // The pieces as `dump pieces` shows them.
    nlohmann::json describePieces() const;
    // The board as `dump board` shows it: level, pack, piece count, difficulty, edges-only
    // mode, readiness; [] while no puzzle is on the board.
    nlohmann::json describeBoard() const;

    // What the board tells the screen that shows it (completion, reward over, edges-only mode);
    // replaces the earlier ones. The edges state is told when it is switched or read back.
    void setScreenCallbacks(BoardCallbacks callbacks);
    const BoardCallbacks& screenCallbacks() const { return m_callbacks; }

    // --- Helpers shared by the board's files ---
    void save();  // saveState with the board's values
    // The board model, the one home of the pieces' state, with the pieces' poses read in: what
    // the board's rules run on. Only while a puzzle is on the board.
    Board::Model& readModel() const;
    void setProgress(const std::string& percent);
    int placedCount() const;
    bool anyDropped() const;
    void applyDifficulty(bool fade);

private:
    // Manager.cpp
    void cancelPending();
    // Reads the level's save; one of a piece count this game has sets gameMode, any other is
    // forgotten.
    void readSave();
    void buildBoard(engine::Group& group, const engine::PixelImage& picture);
    void buildPieces(int pieceCount, const engine::PixelImage& picture);
    void addPlacedPicture(engine::PixelImage picture);
    void chooseWinParticle(const LevelRecord& level);
    int usablePieceCount();
    void ensureProgressEntry();
    // `savedOrder` (columns and rows) puts the listed pieces first, in that order.
    void shufflePieces(const std::vector<std::pair<int, int>>& savedOrder);
    // The drop-in of these pieces of one tray (all of it, or those a restore left out).
    void run(const std::vector<PuzzlePiece*>& tray);
    void checkPiecesInPlace();
    std::string picturePath() const;
    engine::BaseDir pictureDir() const;
    // ManagerDrops.cpp
    void playPlacedSound();
    // Placed pieces that have settled are drawn by the placed picture (ManagerDrops.cpp).
    void onPieceSettled(PuzzlePiece& p);
    void drawSettledPieces();
    void forgetSettledPieces();
    // ManagerWin.cpp
    void completePuzzle();
    void recordBestPieceCount();

    std::shared_ptr<PuzzleState> m_state;  // the pieces and their model; null without a puzzle
    int m_levelId = 0;
    int m_builtCount = 0;  // the piece count of the puzzle on the board
    std::optional<std::string> m_appId;
    bool m_isBundled = false;
    nlohmann::json m_sceneParams;
    engine::Handle<engine::Group> m_parent;
    engine::Handle<engine::Group> m_boardGroup;
    std::vector<PuzzlePiece*> m_leftTray;
    std::vector<PuzzlePiece*> m_rightTray;
    engine::Vec2 m_boardCentre;
    engine::Vec2 m_pictureCorner;
    SavePuzzle m_savePuzzle;
    std::unique_ptr<RewardEffect> m_reward;
    BoardCallbacks m_callbacks;
    engine::audio::Sound m_completionSound;
    engine::audio::Sound m_placedSound;
    engine::Subscription m_piecesDump;
    engine::Subscription m_boardDump;
    engine::TimerHandle m_restoredCompletion;  // the completion of a restored, finished puzzle
    engine::Handle<PlacedPicture> m_placedPicture;
    std::vector<PuzzlePiece*> m_settled;  // placed pieces not yet in the placed picture
    engine::TimerHandle m_drawSettled;
};
