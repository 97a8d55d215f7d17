#include "Widgets/CharacterPopup.hpp"

#include <algorithm>

#include "Configs/DisplayFont.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/RoundedRect.hpp"
#include "engine/display/Text.hpp"
#include "engine/input/Input.hpp"

namespace {

constexpr const char* kBubblePicture = "Resource/Images/Buttons/bubble.png";
constexpr float kButtonWidth = 100;
constexpr float kButtonHeight = 25;
constexpr float kButtonRadius = 8;
// The bubble picture's body (without its tail and shadow), as fractions of the picture: the body
// spans from 3 units in on the left to 17 units in on the right, its lower edge 6 units up.
constexpr float kBodyLeftInset = 3;
constexpr float kBodyRightInset = 17;
constexpr float kBodyBottomInset = 6;
// Room above the text (from the bubble's top), below it (to the buttons) and the buttons'
// centre line (from the body's lower edge).
constexpr float kTextTopMargin = 10;
constexpr float kTextBottomMargin = 6;
constexpr float kButtonBottomMargin = 22;
// The bubble grows from, and shrinks to, this fraction of its size.
constexpr float kBubbleSmall = 0.1f;
constexpr float kBubbleTextWidth = 0.74f;
// Least room left between a narrowed bubble and the screen's left edge.
constexpr float kScreenMargin = 4;

const engine::Color kGreen{0.27f, 0.69f, 0.25f, 1};
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kBlack{0, 0, 0, 1};

engine::audio::Audio& audio() { return engine::current().audio(); }

// Horizontal centre of the bubble's body, in the bubble group (whose origin is its right edge).
float bodyCentreX(float bubbleWidth) {
    return -bubbleWidth + kBodyLeftInset + (bubbleWidth - kBodyLeftInset - kBodyRightInset) / 2;
}

}  // namespace

float CharacterPopup::buttonRowY() const { return m_layout.height / 2 - kBodyBottomInset - kButtonBottomMargin; }

CharacterPopup::CharacterPopup(const Character& character, const BubbleLayout& layout, Timings timings)
    : m_look(character), m_layout(layout), m_timings(timings) {
    engine::Engine& e = engine::current();
    const float w = e.contentArea().width;
    const float h = e.contentArea().height;
    y = kParkedOffset;

    // Most popups never come up: the character's picture loads when it first shows.
    const engine::ImageSheet sheet = e.graphics().imageSheetWhenShown(
        character.sheet, {{0, 0, character.frameWidth, character.frameHeight},
                          {character.frameWidth, 0, character.frameWidth, character.frameHeight}});
    m_character = add<engine::Image>(sheet, 1);
    m_character->name = "character";
    m_character->anchorX = 1;
    m_character->anchorY = 1;
    m_character->x = w;
    m_character->y = h;
    m_character->xScale = m_character->yScale = 0.5f;
    startFrameCycle();

    const float shownWidth = character.frameWidth * 0.5f;
    const float shownHeight = character.frameHeight * 0.5f;
    m_bubble = add<engine::Group>();
    m_bubble->name = "bubble";
    m_bubble->x = w - layout.rightOffset * shownWidth;
    m_bubble->y = h - layout.centreHeight * shownHeight;
    m_bubble->isVisible = false;
    // On a narrow screen (an upright phone) the bubble would reach past the left edge; it is then
    // shown smaller, its right edge kept beside the character.
    m_bubbleScale = std::min(1.0f, (m_bubble->x - kScreenMargin) / layout.width);
    // The bubble's picture too, and as the character comes up (see comeUp).
    auto* picture = m_bubble->add<engine::Image>(e.graphics(), kBubblePicture, engine::BaseDir::resource,
                                                 engine::Image::WhenShown{});
    m_bubblePicture = picture;
    picture->setSize(layout.width, layout.height);
    picture->anchorX = 1;
    picture->anchorY = 0.5f;

    m_sound = audio().loadSound(character.sound);
    park();
}

// Parked below the screen the popup is hidden and its pictures let their pixels go (a menu holds
// two popups that mostly never come up); they load again as it comes up.
void CharacterPopup::park() {
    isVisible = false;
    engine::sleepPictures(*this);
}

CharacterPopup::~CharacterPopup() {
    // The sound is the popup's own: a popup dropped with its screen frees it.
    if (m_sound && engine::hasCurrent()) audio().dispose(m_sound);
}

void CharacterPopup::startFrameCycle() {
    engine::Handle<engine::Image> character(m_character);
    m_frameTimer = engine::current().loop().every(
        kFrameCycleMs / 2,
        [character](int) {
            if (character) character->setFrame(character->frame() == 1 ? 2 : 1);
        },
        0, m_character->lifetime().watch());
}

void CharacterPopup::addBubbleText(const std::string& text, bool centred, float size) {
    engine::TextStyle style;
    style.font = kDisplayFont;
    style.size = size;
    style.color = kBlack;
    style.align = centred ? engine::TextAlign::center : engine::TextAlign::left;
    style.wrapWidth = kBubbleTextWidth * m_layout.width;
    auto* label = m_bubble->add<engine::Text>(engine::current().graphics(), text, style);
    label->name = "bubbleText";
    // Centred in the room between the body's top edge and the buttons' row.
    const float top = -m_layout.height / 2 + kTextTopMargin;
    const float bottom = buttonRowY() - kButtonHeight / 2 - kTextBottomMargin;
    label->x = bodyCentreX(m_layout.width);
    label->y = (top + bottom) / 2;
}

void CharacterPopup::addButton(const ButtonLook& look, float dx) {
    auto* button = m_bubble->add<engine::Group>();
    button->name = look.label;
    button->x = bodyCentreX(m_layout.width) + dx;
    button->y = buttonRowY();

    auto* face = button->add<engine::RoundedRect>(kButtonWidth, kButtonHeight, kButtonRadius);
    face->setFillColor(look.green ? kGreen : kWhite);
    face->setStrokeColor(look.green ? engine::Color{0.16f, 0.45f, 0.15f, 1} : engine::Color{0.55f, 0.6f, 0.7f, 1});
    face->setStrokeWidth(1.5f);

    engine::TextStyle style;
    style.font = kDisplayFont;
    style.size = look.labelSize;
    style.color = look.green ? kWhite : kBlack;
    style.align = engine::TextAlign::center;
    style.embossed = true;
    style.highlight = look.green ? engine::Color{0, 0, 0, 0.35f} : engine::Color{1, 1, 1, 1};
    style.shadow = look.green ? engine::Color{1, 1, 1, 0.25f} : engine::Color{0, 0, 0, 0.2f};
    button->add<engine::Text>(engine::current().graphics(), look.label, style);

    std::function<void()> action = look.action;
    face->setTouchHandler(
        [this, face, action](const engine::TouchEvent& event) { return onButtonTouch(*face, event, action); });
    m_buttons.push_back(face);
}

bool CharacterPopup::onButtonTouch(engine::DisplayObject& target, const engine::TouchEvent& event,
                                   const std::function<void()>& action) {
    engine::Input& input = engine::current().input();
    switch (event.phase) {
        case engine::TouchPhase::began: input.setFocus(&target, event.id); return true;
        case engine::TouchPhase::moved: return true;
        case engine::TouchPhase::ended:
            if (input.focus(event.id) != &target) return false;
            input.setFocus(nullptr, event.id);
            // Buttons are live only while the popup is up: a second tap while it leaves does nothing.
            if (action && isUp()) action();
            return true;
        case engine::TouchPhase::cancelled: return true;
    }
    return false;
}

engine::DisplayObject* CharacterPopup::button(int index) const {
    return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

void CharacterPopup::show(bool showIt, bool skipTracking) {
    if (isAnimating()) return;
    if (showIt)
        comeUp();
    else
        goDown(skipTracking);
}

void CharacterPopup::comeUp() {
    isVisible = true;
    engine::wakePictures(*this);
    engine::wakePictures(*m_bubble);  // hidden until it grows, and then shown at once
    // Made to load when shown: the character shows now, the bubble as soon as it grows.
    engine::Image::wakeTogether({m_character, m_bubblePicture});
    playSound();
    m_animation = engine::transition::to(*this, {.y = 0.0f},
                                         {.time = m_timings.slideUp,
                                          .delay = m_timings.slideDelay,
                                          .easing = engine::easing::outBack,
                                          .onComplete = [this] { growBubble(); }});
}

void CharacterPopup::growBubble() {
    m_bubble->isVisible = true;
    m_bubble->xScale = m_bubble->yScale = kBubbleSmall * m_bubbleScale;
    m_animation = engine::transition::to(
        *m_bubble, {.xScale = m_bubbleScale, .yScale = m_bubbleScale},
        {.time = m_timings.grow, .easing = engine::easing::outBack, .owner = lifetime().watch()});
}

void CharacterPopup::goDown(bool skipTracking) {
    onGoingDown(skipTracking);
    const float small = kBubbleSmall * m_bubbleScale;
    m_animation = engine::transition::to(*m_bubble, {.xScale = small, .yScale = small},
                                         {.time = m_timings.shrink,
                                          .easing = engine::easing::inBack,
                                          .onComplete =
                                              [this] {
                                                  m_bubble->isVisible = false;
                                                  slideDown();
                                              },
                                          .owner = lifetime().watch()});
}

void CharacterPopup::slideDown() {
    m_animation =
        engine::transition::to(*this, {.y = kParkedOffset},
                               {.time = m_timings.slideDown, .easing = engine::easing::inBack, .onComplete = [this] {
                                    park();
                                    runCloseCallback();
                                }});
}

void CharacterPopup::runCloseCallback() {
    if (!m_onClose) return;
    std::function<void()> callback = m_onClose;  // the callback may replace or drop itself
    callback();
}

void CharacterPopup::playSound() {
    if (!m_sound) return;
    engine::audio::Audio& out = audio();
    engine::audio::PlayOptions options;
    options.channel = out.findFreeChannel(2);
    if (options.channel == 0) return;
    options.onComplete = [this](const engine::audio::PlayEnded& ended) {
        if (!ended.completed) return;
        m_soundChannel = 0;
        freeSound();
    };
    options.owner = lifetime().watch();
    m_soundChannel = out.play(m_sound, options);
}

void CharacterPopup::freeSound() {
    if (!m_sound) return;
    audio().dispose(m_sound);
    m_sound = {};
}

void CharacterPopup::showDarkBox(engine::Group& parent) {
    if (m_darkBox) m_darkBox->removeSelf();
    const engine::ContentArea& area = engine::current().contentArea();
    auto* box = parent.add<engine::Rectangle>(area.width, area.height);
    box->name = "darkBox";
    box->anchorX = box->anchorY = 0;
    box->setFillColor(kBlack);
    box->alpha = 0;
    box->isHitTestable = true;
    box->setTouchHandler([](const engine::TouchEvent&) { return true; });
    box->setTapHandler([](const engine::TouchEvent&) { return true; });
    m_darkBox = box;
    toFront();
    m_darkBoxFade = engine::transition::to(
        *box, {.alpha = kDarkBoxAlpha},
        {.time = kDarkBoxFadeMs, .easing = engine::easing::outQuad, .owner = lifetime().watch()});
}

void CharacterPopup::hideDarkBox(std::function<void()> callback) {
    if (!m_darkBox) {
        if (callback) callback();
        return;
    }
    m_darkBoxFade.cancel();
    m_darkBoxFade = engine::transition::to(*m_darkBox, {.alpha = 0.0f},
                                           {.time = kDarkBoxFadeMs,
                                            .easing = engine::easing::outQuad,
                                            .onComplete =
                                                [this, callback] {
                                                    if (m_darkBox) m_darkBox->removeSelf();
                                                    m_darkBox = {};
                                                    if (callback) callback();
                                                },
                                            .owner = lifetime().watch()});
}

void CharacterPopup::cancel() {
    m_animation.cancel();
    m_darkBoxFade.cancel();
    if (m_soundChannel != 0 && audio().isPlaying(m_soundChannel)) audio().stop(m_soundChannel);
    m_soundChannel = 0;
    freeSound();
}
