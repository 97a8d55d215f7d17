#include "Classes/PuzzlePiece.hpp"

// Sections: the piece's parts (picture frame, outline, mask); tray state and drop-in; touch
// handling (began, moved, ended); placement and keeping on screen; hit testing by the mask.

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/display/Graphics.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/PixelImage.hpp"

namespace {

// An image that takes no touches of its own: the piece decides by its mask.
class PiecePart : public engine::Image {
public:
    using engine::Image::Image;
    bool hitTestLocal(engine::Vec2) const override { return false; }
};

// Every drag gets a number, so a group member that joined the group during another piece's
// drag can tell that its remembered start belongs to an older drag.
std::uint64_t g_lastDrag = 0;

// The mask picture decoded once: its texture for drawing and its luminance for hit tests.
struct DecodedMask {
    std::shared_ptr<engine::Texture> texture;
    std::vector<std::uint8_t> luminance;
    int width = 0;
    int height = 0;
};

DecodedMask decodeMask(const std::string& path) {
    DecodedMask mask;
    if (path.empty()) return mask;
    auto& graphics = engine::current().graphics();
    const auto pixels = graphics.readImageFile(engine::directories().resolve(path));
    if (!pixels || pixels->empty()) return mask;
    mask.texture = graphics.createTexture(*pixels);
    mask.width = pixels->width;
    mask.height = pixels->height;
    mask.luminance.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
    for (std::size_t i = 0; i < mask.luminance.size(); ++i) mask.luminance[i] = pixels->rgba[i * 4];
    return mask;
}

}  // namespace

PuzzlePiece& PuzzlePiece::create(engine::Group& parentGroup, const PieceDescription& desc,
                                 const engine::ImageSheet& imageSheet, std::function<void()> callback,
                                 std::function<void(PuzzlePiece&)> onDroppedCallback) {
    return *parentGroup.insert(
        std::make_unique<PuzzlePiece>(desc, imageSheet, std::move(callback), std::move(onDroppedCallback)));
}

PuzzlePiece::PuzzlePiece(const PieceDescription& desc, const engine::ImageSheet& imageSheet,
                         std::function<void()> callback_, std::function<void(PuzzlePiece&)> onDroppedCallback)
    : callback(std::move(callback_)), m_onDropped(std::move(onDroppedCallback)) {
    name = "piece " + std::to_string(desc.col) + "," + std::to_string(desc.row);
    initial_scale_x = initial_scale_y = static_cast<float>(desc.scale / 2);
    rightPlace = {desc.origin.x + desc.pictureCorner.x, desc.origin.y + desc.pictureCorner.y, desc.size.x,
                  desc.size.y, false};
    myCol = desc.col;
    myRow = desc.row;
    isEdgePiece = desc.isEdgePiece;
    m_unscaledWidth = desc.size.x / kBoardScale;
    m_unscaledHeight = desc.size.y / kBoardScale;
    buildParts(desc, imageSheet);
}

// The frame and the outline share the centre of the piece's rectangle; the group's origin is
// the rectangle's top-left corner, so x and y are the piece's corner and scaling keeps it.
void PuzzlePiece::buildParts(const PieceDescription& desc, const engine::ImageSheet& imageSheet) {
    const engine::Vec2 centre{m_unscaledWidth / 2, m_unscaledHeight / 2};
    auto* face = add<PiecePart>(imageSheet, desc.frameNumber);
    face->x = centre.x;
    face->y = centre.y;
    m_outline = add<PiecePart>(engine::current().graphics().loadImage(desc.outline));
    m_outline->x = centre.x;
    m_outline->y = centre.y;
    m_outline->name = "outline";

    DecodedMask mask = decodeMask(desc.mask);
    if (!mask.texture) return;
    setMask(engine::Mask{.image = mask.texture, .x = centre.x, .y = centre.y});
    m_maskLuminance = std::move(mask.luminance);
    m_maskWidth = mask.width;
    m_maskHeight = mask.height;
}

// --- Tray state and drop-in ---

void PuzzlePiece::reset() {
    isDropped = false;
    // Every movement of the piece stops: the drop-in (its callback does not run), and also a
    // placement slide or an edges fade still running from before the restart, which would
    // otherwise carry the piece away from its new tray state.
    engine::transition::cancel(*this);
    transitionId = {};
    xScale = initial_scale_x;
    yScale = initial_scale_y;
    x = place.x;
    y = -shownHeight();
    rightPlace.state = false;
    snapPieces.clear();
    if (!touchHandler()) addListener();
    if (m_outline) m_outline->alpha = 1;
}

void PuzzlePiece::moveToPlaceWithDelay(double delay, bool skipTransition, std::function<void()> callback_) {
    if (skipTransition) {
        y = place.y;
        return;
    }
    m_dropInCallback = std::move(callback_);
    transitionId = engine::transition::to(*this, {.y = place.y},
                                          {.time = kDropInTime, .delay = delay, .easing = engine::easing::linear,
                                           .onComplete = [this] {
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
    if (isTouched) removeListener();
    cancelTransition();
    removeSelf();
}

void PuzzlePiece::addListener() {
    setTouchHandler([this](const engine::TouchEvent& event) { return touch(event); });
    isTouched = true;
}

void PuzzlePiece::removeListener() {
    setTouchHandler(nullptr);
    isTouched = false;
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
    return std::any_of(snapPieces.begin(), snapPieces.end(), [](const PuzzlePiece* m) { return m->isFocus; });
}

bool PuzzlePiece::onBegan(const engine::TouchEvent& event) {
    engine::current().input().setFocus(this, event.id);
    if (isMoved) return false;   // already dragged by another finger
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
    if (!isDropped) {
        xScale = yScale = kBoardScale;
        const engine::Vec2 at = parent() ? parent()->contentToLocal(event.position) : event.position;
        x = at.x - 0.25f * m_unscaledWidth;
        y = at.y - 0.25f * m_unscaledHeight;
    }
    const std::uint64_t drag = ++g_lastDrag;
    rememberDragStart(drag);
    for (auto* member : snapPieces) member->rememberDragStart(drag);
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
    for (auto* member : snapPieces) {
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
        for (auto* member : snapPieces) member->slideToPlace(false);
    } else {
        isDropped = true;
    }
    if (auto dropped = m_onDropped) dropped(*this);
    const auto& area = engine::current().contentArea();
    keepOnScreen(area.width, area.height);
}

// --- Placement ---

bool PuzzlePiece::liesOnPlace() const {
    const engine::Rect b = contentBounds();
    const float cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    const RightPlace& t = rightPlace;
    return t.x + t.width / 4 < cx && cx < t.x + 3 * t.width / 4 && t.y + t.height / 4 < cy &&
           cy < t.y + 3 * t.height / 4;
}

void PuzzlePiece::slideToPlace(bool runCallback) {
    rightPlace.state = true;
    removeListener();
    std::function<void()> done;
    if (runCallback) done = [this] {
        if (auto check = callback) check();
    };
    engine::transition::to(*this, {.x = rightPlace.x, .y = rightPlace.y},
                           {.time = kSlideTime, .easing = engine::easing::linear, .onComplete = std::move(done)});
}

void PuzzlePiece::keepOnScreen(float contentWidth, float contentHeight) {
    const float w = shownWidth(), h = shownHeight();
    if (x < -w / 2) x = -w / 2;
    if (x + w > contentWidth + w / 2) x = contentWidth - w / 2;
    if (y < -h / 2) y = -h / 2;
    if (y + h > contentHeight + h / 2) y = contentHeight - h / 2;
}

void PuzzlePiece::playPlacedSound() const {
    auto& audio = engine::current().audio();
    const int channel = audio.findFreeChannel(2);
    if (placedSound && channel != 0) audio.play(placedSound, {.channel = channel});
}

// --- Hit testing ---

bool PuzzlePiece::hitTestLocal(engine::Vec2 local) const {
    if (local.x < 0 || local.y < 0 || local.x >= m_unscaledWidth || local.y >= m_unscaledHeight) return false;
    if (m_maskLuminance.empty()) return true;
    // The mask is centred on the piece's rectangle, one pixel a unit.
    const int px = static_cast<int>(local.x - m_unscaledWidth / 2 + static_cast<float>(m_maskWidth) / 2);
    const int py = static_cast<int>(local.y - m_unscaledHeight / 2 + static_cast<float>(m_maskHeight) / 2);
    if (px < 0 || py < 0 || px >= m_maskWidth || py >= m_maskHeight) return false;
    return m_maskLuminance[static_cast<std::size_t>(py) * static_cast<std::size_t>(m_maskWidth) +
                           static_cast<std::size_t>(px)] >= 128;
}
