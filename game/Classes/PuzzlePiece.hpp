#pragma once
// One piece of the puzzle board: its part of the level picture with its outline drawn over it,
// cut to shape by its mask. The board (Manager) creates one per piece, lays it into a tray
// slot and lets it fall in; the piece handles its own touches: it grows from tray scale to
// board scale when a finger takes it, follows the finger together with its snap group,
// decides at the end of the touch whether it lies on its place, slides there, and hands every
// drop to the board's drop handler.
//
// The piece is a view of the board model (BoardModel.hpp): its grid position, target, tray
// slot, placement, drop state, movability and snap group live there, in the PuzzleState the
// board and its pieces share; the rules (placement, snapping, edges-only mode, keeping on
// screen, the saved puzzle's format) are functions over that model. The piece turns touches
// into changes of it and shows it: its pose moves with the finger and the engine's movements.
//
// Geometry: the piece is a display group whose origin is its top-left corner, in the board
// group's space (content coordinates). Its unscaled size is the size of its picture frame in
// picture pixels; at board scale 0.5 it matches the picture on the board, at tray scale
// (the piece count's scale / 2) it is smaller.
//
// Pictures: the frame cut from the level picture and the outline, both under the mask, are
// made once at creation (PieceArt), and together once more at the pixel size they show at in
// the trays; the piece draws what fits its current scale, so no frame rasters a mask and the
// trays need no scaled copy.
//
// Touches reach the piece only where its mask shows it (a knob lying over a neighbour's
// rectangle belongs to the piece whose shape it is), and never while it is invisible or at
// alpha 0.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/BoardModel.hpp"
#include "Classes/PieceArt.hpp"
#include "engine/anim/Transition.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Events.hpp"
#include "engine/core/Types.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/PixelImage.hpp"

namespace engine {
class Image;
}

class PuzzlePiece;

// What the pieces of one puzzle share with their board: the model, the one home of the pieces'
// state, and the pieces that show it (views[i] shows model.pieces[i], both in tray order). The
// board and every piece hold it, so a piece never outlives the state it shows.
struct PuzzleState {
    Board::Model model;
    std::vector<PuzzlePiece*> views;  // null for a piece already destroyed

    // The views' poses (position, scale, alpha) into the model, before a rule reads them.
    void readPoses();
    void readPose(int i);
    // The model shown on the views: poses, and the touch listener of every movable piece.
    // Alpha is set as it stands, without stopping a fade (PuzzlePiece::show is for that).
    void showPoses();
    // Puts the pieces in a new tray order (`order` lists the old indices), groups included.
    void reorder(const std::vector<int>& order);
};

// What the board hands the piece constructor.
struct PieceDescription {
    engine::Vec2 origin;         // top-left corner in the picture, content units (sourceX / 2, sourceY / 2)
    engine::Vec2 size;           // board-scale size, content units (width / 2, height / 2)
    engine::Vec2 pictureCorner;  // the picture's top-left corner on the board
    std::string mask;            // "Resource/Images/Masks/<n>/<i>.png"
    std::string outline;         // "Resource/Images/PieceOutlines/<n>/<i>.png"
    int frameNumber = 1;         // frame of the image sheet, the piece number i
    double scale = 0.3;          // the piece count's scale; the tray scale is half of it
    int col = 1;                 // 1-based grid column and row
    int row = 1;
    bool isEdgePiece = false;
};

using RightPlace = Board::RightPlace;

class PuzzlePiece : public engine::Group {
public:
    // Board scale: a piece at this scale matches the picture on the board.
    static constexpr float kBoardScale = Board::kBoardScale;
    static constexpr double kDropInTime = 250;  // ms, constant speed
    static constexpr double kSlideTime = 200;   // ms, constant speed
    static constexpr const char* kPlacedSound = "Resource/Sounds/piecePlaced.mp3";

    // `new`: creates the piece in `parentGroup` (which owns it) and returns it, cut from
    // `picture` (the level picture's pixels, 768 x 512). `callback` is the board's completion
    // check, run when the piece's own placement slide ends; `onDroppedCallback` the drop
    // handler, run at the end of every touch the piece held. A missing mask shows the whole
    // rectangle; a missing outline or picture leaves that part empty.
    // The piece's state is appended to `board`'s model, and the piece to its views.
    static PuzzlePiece& create(engine::Group& parentGroup, const std::shared_ptr<PuzzleState>& board,
                               const PieceDescription& desc, const engine::PixelImage& picture,
                               std::function<void()> callback, std::function<void(PuzzlePiece&)> onDroppedCallback);

    PuzzlePiece(const std::shared_ptr<PuzzleState>& board, const PieceDescription& desc,
                const engine::PixelImage& picture, std::function<void()> callback,
                std::function<void(PuzzlePiece&)> onDroppedCallback);

    // The same in two steps, so that a board cuts its pieces at once on several threads:
    // readArt reads the piece's mask and outline files (on the loop's thread), Art::cut makes
    // its pictures (pixel work alone, on any thread), and create takes them.
    struct Art {
        engine::Rect frame;  // in picture pixels
        float trayFactor = 1;
        std::optional<engine::PixelImage> mask, outline;
        PieceArt::Parts parts;
        void cut(const engine::PixelImage& picture);
    };
    static Art readArt(const PieceDescription& desc);
    // What a board takes its pieces' art from instead of readArt and Art::cut; empty (the
    // default) for those. For a fuzz target that builds the same board for every input.
    using ArtMaker = std::function<Art(const PieceDescription& desc, const engine::PixelImage& picture)>;
    static ArtMaker& artMaker();
    static PuzzlePiece& create(engine::Group& parentGroup, const std::shared_ptr<PuzzleState>& board,
                               const PieceDescription& desc, Art art, std::function<void()> callback,
                               std::function<void(PuzzlePiece&)> onDroppedCallback);
    PuzzlePiece(const std::shared_ptr<PuzzleState>& board, const PieceDescription& desc, Art art,
                std::function<void()> callback, std::function<void(PuzzlePiece&)> onDroppedCallback);

    ~PuzzlePiece() override;

    // --- State ---
    // The piece's rule state lives in the board model (Board::Piece, shared with the board in
    // PuzzleState); these read and write it there. Its pose (x, y, scale, alpha) is the display
    // object's own, which the engine's movements and fades change: the board copies it into
    // the model before a rule runs and shows the model's pose afterwards.
    Board::Piece& state();
    const Board::Piece& state() const;
    int index() const { return m_index; }  // in the board's tray order
    PuzzleState& board() const { return *m_board; }
    Board::RightPlace& rightPlace() { return state().rightPlace; }
    const Board::RightPlace& rightPlace() const { return state().rightPlace; }
    bool isDropped() const { return state().isDropped; }
    bool isTouched() const { return state().isTouched; }  // has its touch listener: movable
    int myCol() const { return state().col; }
    int myRow() const { return state().row; }
    bool isEdgePiece() const { return state().isEdgePiece; }
    float trayScale() const { return state().trayScale; }
    // The other members of its snap group, in the order they joined; never the piece itself.
    std::vector<PuzzlePiece*> snapPieces() const;
    void setSnapPieces(const std::vector<PuzzlePiece*>& members);

    // Touch and movement state of the view.
    std::function<void()> callback;               // the completion check
    engine::anim::TransitionHandle transitionId;  // the running drop-in movement
    bool isFocus = false;                         // holds a touch
    std::optional<std::int64_t> touchId;
    bool isMoved = false;  // the held touch has moved
    // The sound of placing and snapping; the board loads it once and hands it to every piece.
    engine::audio::Sound placedSound;
    // Runs when the piece's placement slide ends (for every member of a placed group), before
    // `callback`; the board then draws the piece as part of its placed picture.
    std::function<void(PuzzlePiece&)> onSettled;

    // --- Operations ---
    // Back to the tray state: tray scale, at the slot's x, just above the top of the screen,
    // not placed, no group, movable, outline shown. Stops the piece's running movements (the
    // drop-in without its callback, a placement slide, a fade). Alpha is left alone.
    void reset();
    // The drop-in into the tray slot: after `delay` ms the piece moves down to the slot's y in
    // 250 ms and then runs `callback` (the board's readiness check); a touch that takes the
    // piece first runs it then. With `skipTransition` it jumps there now, without the callback.
    void moveToPlaceWithDelay(double delay, bool skipTransition, std::function<void()> callback);
    void hideOutline();
    // Ends a drag that holds a touch: later events of that touch do nothing to the piece.
    void removeTouchFocus();
    // Removes the touch listener and the piece from the display.
    void cleanup();
    // Cancels the running drop-in movement, without its callback.
    void cancelTransition();
    // The touch listener; answers false for a refused touch.
    bool touch(const engine::TouchEvent& event);

    // Makes a hidden or fading piece fully opaque at once, stopping its fade.
    void show();
    // Places the piece (state true, immovable, shown) and slides it to its target in 200 ms; the slide
    // runs `callback` at its end when `runCallback`. Used for the touched piece and its group.
    void slideToPlace(bool runCallback);
    // Takes the listener away (placed, or restored as placed) / gives it back (movable again).
    void removeListener();
    void addListener();

    // Unscaled size (the picture frame in pixels) and shown size.
    float unscaledWidth() const { return m_unscaledWidth; }
    float unscaledHeight() const { return m_unscaledHeight; }
    float shownWidth() const { return m_unscaledWidth * xScale; }
    float shownHeight() const { return m_unscaledHeight * yScale; }
    // The tray slot (top-left corner) and the tray-order key the board drew.
    engine::Vec2 place() const { return state().slot; }
    int placeId() const { return state().placeId; }
    // Whether the centre of the piece's bounds lies strictly inside the middle half of its target.
    bool liesOnPlace() const;
    engine::Image* outlineImage() const { return m_outline; }
    // The piece's rectangle in the level picture (picture pixels) and its shape over it, one
    // byte a pixel row by row (the mask's cover: 0 outside, 255 inside).
    const engine::Rect& frame() const { return m_frame; }
    const std::vector<std::uint8_t>& shape() const { return m_shape; }

    bool hitTestLocal(engine::Vec2 local) const override;
    void draw(engine::Canvas& canvas, const engine::Affine& toScreen, float alpha) const override;
    const char* typeName() const override { return "piece"; }

private:
    void addParts(PieceArt::Parts parts);
    engine::Image* addPart(const engine::PixelImage& image, const char* partName);
    bool groupMemberHolds() const;
    bool onBegan(const engine::TouchEvent& event);
    void onMoved(const engine::TouchEvent& event);
    void onEnded(const engine::TouchEvent& event);
    bool holds(const engine::TouchEvent& event) const { return isFocus && touchId == event.id; }
    void rememberDragStart(std::uint64_t drag);
    void playPlacedSound() const;

    friend struct PuzzleState;
    std::shared_ptr<PuzzleState> m_board;
    int m_index = 0;
    float m_unscaledWidth = 0;
    float m_unscaledHeight = 0;
    engine::Rect m_frame;
    // Children: the face and outline at full size, then both together at the tray's pixel
    // size (null when the tray needs no smaller copy).
    engine::Image* m_face = nullptr;
    engine::Image* m_outline = nullptr;
    engine::Image* m_trayCopy = nullptr;
    std::function<void(PuzzlePiece&)> m_onDropped;
    std::function<void()> m_dropInCallback;
    // Drag start: where the piece was when the drag `m_dragId` began.
    engine::Vec2 m_dragStart;
    std::uint64_t m_dragId = 0;
    // The face's alpha for hit testing, one byte a pixel of the unscaled rectangle.
    std::vector<std::uint8_t> m_shape;
};
