#include "Classes/PuzzlePiece.hpp"

// Sections: the piece's pictures (cut, outline, tray copy); tray state and drop-in; touch
// handling (began, moved, ended); placement and keeping on screen; hit testing by the mask.

#include <algorithm>

#include <cmath>

#include "Classes/PieceArt.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/PixelImage.hpp"

namespace {

// An image that takes no touches of its own: the piece decides by its shape.
class PiecePart : public engine::Image {
public:
    using engine::Image::Image;
    bool hitTestLocal(engine::Vec2) const override { return false; }
};

// Every drag gets a number, so a group member that joined the group during another piece's
// drag can tell that its remembered start belongs to an older drag.
std::uint64_t g_lastDrag = 0;

std::optional<engine::PixelImage> readPicture(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return engine::current().graphics().readImageFile(engine::directories().resolve(path));
}

}  // namespace

PuzzlePiece& PuzzlePiece::create(engine::Group& parentGroup, const std::shared_ptr<PuzzleState>& board,
                                 const PieceDescription& desc, const engine::PixelImage& picture,
                                 std::function<void()> callback, std::function<void(PuzzlePiece&)> onDroppedCallback) {
    return *parentGroup.insert(
        std::make_unique<PuzzlePiece>(board, desc, picture, std::move(callback), std::move(onDroppedCallback)));
}

PuzzlePiece& PuzzlePiece::create(engine::Group& parentGroup, const std::shared_ptr<PuzzleState>& board,
                                 const PieceDescription& desc, Art art, std::function<void()> callback,
                                 std::function<void(PuzzlePiece&)> onDroppedCallback) {
    return *parentGroup.insert(
        std::make_unique<PuzzlePiece>(board, desc, std::move(art), std::move(callback), std::move(onDroppedCallback)));
}

PuzzlePiece::PuzzlePiece(const std::shared_ptr<PuzzleState>& board, const PieceDescription& desc,
                         const engine::PixelImage& picture, std::function<void()> callback_,
                         std::function<void(PuzzlePiece&)> onDroppedCallback)
    : PuzzlePiece(
          board, desc,
          [&] {
              Art art = readArt(desc);
              art.cut(picture);
              return art;
          }(),
          std::move(callback_), std::move(onDroppedCallback)) {}

PuzzlePiece::PuzzlePiece(const std::shared_ptr<PuzzleState>& board, const PieceDescription& desc, Art art,
                         std::function<void()> callback_, std::function<void(PuzzlePiece&)> onDroppedCallback)
    : callback(std::move(callback_)), m_board(board), m_onDropped(std::move(onDroppedCallback)) {
    name = "piece " + std::to_string(desc.col) + "," + std::to_string(desc.row);
    m_unscaledWidth = desc.size.x / kBoardScale;
    m_unscaledHeight = desc.size.y / kBoardScale;
    Board::Piece& s = m_board->model.pieces.emplace_back();
    s.col = desc.col;
    s.row = desc.row;
    s.isEdgePiece = desc.isEdgePiece;
    s.rightPlace = {desc.origin.x + desc.pictureCorner.x, desc.origin.y + desc.pictureCorner.y, desc.size.x,
                    desc.size.y, false};
    s.width = m_unscaledWidth;
    s.height = m_unscaledHeight;
    s.trayScale = static_cast<float>(desc.scale / 2);
    s.x = x;
    s.y = y;
    s.xScale = xScale;
    s.yScale = yScale;
    s.alpha = alpha;
    m_index = static_cast<int>(m_board->views.size());
    m_board->views.push_back(this);
    m_frame = art.frame;
    addParts(std::move(art.parts));
}

PuzzlePiece::~PuzzlePiece() {
    if (m_board && m_index < static_cast<int>(m_board->views.size()) &&
        m_board->views[static_cast<std::size_t>(m_index)] == this)
        m_board->views[static_cast<std::size_t>(m_index)] = nullptr;
}

Board::Piece& PuzzlePiece::state() { return m_board->model.at(m_index); }
const Board::Piece& PuzzlePiece::state() const { return m_board->model.at(m_index); }

std::vector<PuzzlePiece*> PuzzlePiece::snapPieces() const {
    std::vector<PuzzlePiece*> members;
    for (int m : state().group)
        if (PuzzlePiece* view = m_board->views[static_cast<std::size_t>(m)]) members.push_back(view);
    return members;
}

void PuzzlePiece::setSnapPieces(const std::vector<PuzzlePiece*>& members) {
    std::vector<int>& group = state().group;
    group.clear();
    for (const PuzzlePiece* m : members) group.push_back(m->m_index);
}

// The frame (cut from the picture at twice the description's origin and size, in picture
// pixels) and the outline share the centre of the piece's rectangle, and the mask lies over
// both; the group's origin is the rectangle's top-left corner, so x and y are the piece's
// corner and scaling keeps it in place. The tray copy is made at the exact pixel size the
// piece shows at in the tray on this screen.
PuzzlePiece::Art PuzzlePiece::readArt(const PieceDescription& desc) {
    Art art;
    art.frame = {desc.origin.x * 2, desc.origin.y * 2, desc.size.x / kBoardScale, desc.size.y / kBoardScale};
    const engine::Vec2 perUnit = engine::current().graphics().contentScale();
    art.trayFactor = static_cast<float>(desc.scale / 2) * std::min(perUnit.x, perUnit.y);
    art.mask = readPicture(desc.mask);
    art.outline = readPicture(desc.outline);
    return art;
}

PuzzlePiece::ArtMaker& PuzzlePiece::artMaker() {
    static ArtMaker maker;
    return maker;
}

void PuzzlePiece::Art::cut(const engine::PixelImage& picture) {
    parts = PieceArt::makeParts(picture, frame, mask ? &*mask : nullptr, std::move(outline), trayFactor);
    mask.reset();
}

void PuzzlePiece::addParts(PieceArt::Parts parts) {
    m_shape = std::move(parts.shape);
    m_face = addPart(parts.face, "face");
    m_outline = parts.outline ? addPart(*parts.outline, "outline") : nullptr;
    if (parts.trayCopy) m_trayCopy = addPart(*parts.trayCopy, "trayCopy");
}

engine::Image* PuzzlePiece::addPart(const engine::PixelImage& image, const char* partName) {
    auto* part = add<PiecePart>(engine::current().graphics().createTexture(image));
    part->setSize(m_unscaledWidth, m_unscaledHeight);
    part->x = m_unscaledWidth / 2;
    part->y = m_unscaledHeight / 2;
    part->name = partName;
    return part;
}

// Draws the pictures made for the scale the piece shows at: the tray copy at tray scale while
// the outline shows, the full-size face and outline otherwise.
void PuzzlePiece::draw(engine::Canvas& canvas, const engine::Affine& toScreen, float opacity) const {
    const bool outlineShown = !m_outline || m_outline->alpha > 0;
    if (m_trayCopy && outlineShown && std::fabs(xScale - trayScale()) < 1e-4f) {
        drawChild(*m_trayCopy, canvas, toScreen, opacity);
        return;
    }
    for (const engine::Image* part : {m_face, m_outline})
        if (part) drawChild(*part, canvas, toScreen, opacity);
}

// --- Tray state and drop-in ---

void PuzzlePiece::reset() {
    state().isDropped = false;
    // Every movement of the piece stops: the drop-in (its callback does not run), and also a
    // placement slide or an edges fade still running from before the restart, which would
    // otherwise carry the piece away from its new tray state.
    engine::transition::cancel(*this);
    transitionId = {};
    xScale = yScale = trayScale();
    x = place().x;
    y = -shownHeight();
    rightPlace().state = false;
    state().group.clear();
    isVisible = true;  // the board's placed picture no longer shows it
    if (!touchHandler()) addListener();
    if (m_outline) m_outline->alpha = 1;
}

void PuzzlePiece::moveToPlaceWithDelay(double delay, bool skipTransition, std::function<void()> callback_) {
    if (skipTransition) {
        y = place().y;
        return;
    }
    m_dropInCallback = std::move(callback_);
    transitionId = engine::transition::to(
        *this, {.y = place().y},
        {.time = kDropInTime, .delay = delay, .easing = engine::easing::linear, .onComplete = [this] {
             transitionId = {};
             if (auto done = m_dropInCallback) done();
         }});
}

void PuzzlePiece::cancelTransition() {
    transitionId.cancel();
    transitionId = {};
}

void PuzzlePiece::hideOutline() {
    if (m_outline) m_outline->alpha = 0;
}

void PuzzlePiece::removeTouchFocus() {
    if (!isFocus) return;
    isFocus = false;
    isMoved = false;
    if (touchId) engine::current().input().setFocus(nullptr, *touchId);
    touchId.reset();
}

void PuzzlePiece::cleanup() {
    removeTouchFocus();
    if (isTouched()) removeListener();
    cancelTransition();
    removeSelf();
}

void PuzzlePiece::addListener() {
    setTouchHandler([this](const engine::TouchEvent& event) { return touch(event); });
    state().isTouched = true;
}

void PuzzlePiece::removeListener() {
    setTouchHandler(nullptr);
    state().isTouched = false;
}

// --- Touch handling ---

bool PuzzlePiece::touch(const engine::TouchEvent& event) {
    // One group never follows two fingers.
    if (groupMemberHolds()) return false;
    switch (event.phase) {
        case engine::TouchPhase::began: return onBegan(event);
        case engine::TouchPhase::moved:
            if (holds(event)) onMoved(event);
            return true;
        case engine::TouchPhase::ended:
        case engine::TouchPhase::cancelled:
            if (holds(event)) onEnded(event);
            return true;
    }
    return true;
}

bool PuzzlePiece::groupMemberHolds() const {
    const std::vector<PuzzlePiece*> members = snapPieces();
    return std::any_of(members.begin(), members.end(), [](const PuzzlePiece* m) { return m->isFocus; });
}

bool PuzzlePiece::onBegan(const engine::TouchEvent& event) {
    engine::current().input().setFocus(this, event.id);
    if (isMoved) return false;  // already dragged by another finger
    isFocus = true;
    touchId = event.id;
    if (auto* board = parent()) {
        board->toFront();
        toFront();
    }
    if (transitionId.pending()) {
        // Taken while falling in: the drop-in counts as ended for the board's readiness.
        cancelTransition();
        if (auto done = m_dropInCallback) done();
    }
    if (!isDropped()) {
        xScale = yScale = kBoardScale;
        const engine::Vec2 at = parent() ? parent()->contentToLocal(event.position) : event.position;
        x = at.x - 0.25f * m_unscaledWidth;
        y = at.y - 0.25f * m_unscaledHeight;
    }
    const std::uint64_t drag = ++g_lastDrag;
    rememberDragStart(drag);
    for (auto* member : snapPieces()) member->rememberDragStart(drag);
    return true;
}

void PuzzlePiece::rememberDragStart(std::uint64_t drag) {
    m_dragStart = {x, y};
    m_dragId = drag;
}

void PuzzlePiece::onMoved(const engine::TouchEvent& event) {
    isMoved = true;
    const engine::Vec2 shift = event.position - event.start;
    x = m_dragStart.x + shift.x;
    y = m_dragStart.y + shift.y;
    for (auto* member : snapPieces()) {
        // A member that joined during this drag starts following from where it is now.
        if (member->m_dragId != m_dragId) {
            member->m_dragStart = {member->x - shift.x, member->y - shift.y};
            member->m_dragId = m_dragId;
        }
        member->x = member->m_dragStart.x + shift.x;
        member->y = member->m_dragStart.y + shift.y;
    }
}

void PuzzlePiece::onEnded(const engine::TouchEvent& event) {
    engine::current().input().setFocus(nullptr, event.id);
    isFocus = false;
    isMoved = false;
    touchId.reset();
    if (liesOnPlace()) {
        playPlacedSound();
        slideToPlace(true);
        for (auto* member : snapPieces()) member->slideToPlace(false);
    } else {
        state().isDropped = true;
    }
    // The drop handler snaps, pulls the piece and its group back onto the screen, then saves.
    if (auto dropped = m_onDropped) dropped(*this);
}

// --- Placement ---

bool PuzzlePiece::liesOnPlace() const {
    const engine::Rect b = contentBounds();
    const float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    return Board::liesOnPlace(rightPlace(), {cx, cy});
}

void PuzzlePiece::show() {
    if (alpha >= 1) return;
    engine::transition::cancel(*this);
    alpha = 1;
}

void PuzzlePiece::slideToPlace(bool runCallback) {
    show();  // a placed piece is never switched by edges-only mode, so it must be seen
    rightPlace().state = true;
    removeListener();
    std::function<void()> done = [this, runCallback] {
        if (auto settled = onSettled) settled(*this);
        if (!runCallback) return;
        if (auto check = callback) check();
    };
    engine::transition::to(*this, {.x = rightPlace().x, .y = rightPlace().y},
                           {.time = kSlideTime, .easing = engine::easing::linear, .onComplete = std::move(done)});
}

// --- The shared state ---

void PuzzleState::readPoses() {
    for (int i = 0; i < static_cast<int>(views.size()); ++i) readPose(i);
}

void PuzzleState::readPose(int i) {
    const PuzzlePiece* view = i < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(i)] : nullptr;
    if (!view || i >= model.size()) return;
    Board::Piece& s = model.at(i);
    s.x = view->x;
    s.y = view->y;
    s.xScale = view->xScale;
    s.yScale = view->yScale;
    s.alpha = view->alpha;
}

void PuzzleState::showPoses() {
    for (std::size_t i = 0; i < views.size() && i < model.pieces.size(); ++i) {
        PuzzlePiece* view = views[i];
        if (!view) continue;
        const Board::Piece& s = model.pieces[i];
        view->x = s.x;
        view->y = s.y;
        view->xScale = s.xScale;
        view->yScale = s.yScale;
        view->alpha = s.alpha;
        const bool listens = static_cast<bool>(view->touchHandler());
        if (s.isTouched && !listens) view->addListener();
        if (!s.isTouched && listens) view->removeListener();
    }
}

void PuzzleState::reorder(const std::vector<int>& order) {
    std::vector<int> newIndex(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) newIndex[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
    Board::Model sorted = model;
    std::vector<PuzzlePiece*> sortedViews(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto from = static_cast<std::size_t>(order[i]);
        sorted.pieces[i] = model.pieces[from];
        for (int& m : sorted.pieces[i].group) m = newIndex[static_cast<std::size_t>(m)];
        sortedViews[i] = views[from];
        if (sortedViews[i]) sortedViews[i]->m_index = static_cast<int>(i);
    }
    model = std::move(sorted);
    views = std::move(sortedViews);
}

void PuzzlePiece::playPlacedSound() const {
    auto& audio = engine::current().audio();
    const int channel = audio.findFreeChannel(2);
    if (placedSound && channel != 0) audio.play(placedSound, {.channel = channel});
}

// --- Hit testing ---

bool PuzzlePiece::hitTestLocal(engine::Vec2 local) const {
    if (local.x < 0 || local.y < 0 || local.x >= m_unscaledWidth || local.y >= m_unscaledHeight) return false;
    const auto px = static_cast<std::size_t>(local.x), py = static_cast<std::size_t>(local.y);
    const std::size_t i = py * static_cast<std::size_t>(m_unscaledWidth) + px;
    return i < m_shape.size() && m_shape[i] >= 128;
}
