#include "Widgets/toastMessagingService.hpp"

#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/display/Text.hpp"

namespace toastMessagingService {

namespace {
constexpr double kSlideTime = 500;
constexpr double kShownFor = 2000;
}  // namespace

Banner::Banner(const std::string& text) {
    engine::Engine& e = engine::current();
    const engine::ContentArea& area = e.contentArea();
    // The banner lies on the stage above the current screen, widget windows and particles, so
    // it outlives a screen change and is never hidden by anything but an alert.
    auto* group = e.toastLayer().add<engine::Group>();
    group->name = "toast";
    group->x = area.width / 2;
    group->y = 0;  // its bottom edge on the top edge of the screen: just out of sight
    m_messageGroup = group;

    m_barHeight = area.height * (G().session.reduceSize.value_or(false) ? 0.10f : 0.15f);
    auto* bar = group->add<engine::Rectangle>(area.width, m_barHeight);
    bar->anchorY = 1;
    bar->setFillColor({0, 0, 0, 0.6f});
    m_bg = bar;

    engine::TextStyle style;
    style.size = 20;
    style.color = {1, 1, 1, 1};
    auto* label = group->add<engine::Text>(e.graphics(), text, style);
    label->y = -m_barHeight / 2;
    m_messageText = label;
}

void Banner::showDialogue() {
    if (!m_messageGroup) return;
    m_transitionStash.push_back(engine::transition::to(*m_messageGroup, {.y = m_barHeight},
                                                       {.time = kSlideTime, .easing = engine::easing::inOutExpo}));
    m_timerStash.push_back(engine::current().loop().after(
        kShownFor, [self = shared_from_this()] { self->hideDialogue(); }, m_messageGroup->lifetime().watch()));
}

void Banner::hideDialogue() {
    if (!m_messageGroup) return;
    m_transitionStash.push_back(engine::transition::to(
        *m_messageGroup, {.y = 0},
        {.time = kSlideTime, .easing = engine::easing::inOutExpo, .onComplete = [self = shared_from_this()] {
             self->removeParts();
         }}));
}

void Banner::cleanUp() {
    for (auto& t : m_transitionStash) t.cancel();
    for (auto& t : m_timerStash) t.cancel();
    removeParts();
}

void Banner::removeParts() {
    if (auto* bar = m_bg.get()) bar->removeSelf();
    if (auto* label = m_messageText.get()) label->removeSelf();
    if (auto* group = m_messageGroup.get()) group->removeSelf();
}

std::shared_ptr<Banner> createMessage(const std::string& text) { return std::make_shared<Banner>(text); }

}  // namespace toastMessagingService
