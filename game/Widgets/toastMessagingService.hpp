#pragma once
// The toast banner: a one-line message that slides down from the top edge of the screen, stays
// for a moment and slides back up. createMessage builds a banner out of sight; showDialogue
// starts it; a screen that may be left while a banner is up calls cleanUp on exit.
//
// Timeline from showDialogue: 0-500 ms slide in, shown until 2000 ms, then 500 ms sliding out,
// then removed. Banners are independent: a second one slides in over the first.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Transition.hpp"
#include "engine/core/Loop.hpp"
#include "engine/display/Group.hpp"

namespace engine {
class Rectangle;
class Text;
}  // namespace engine

namespace toastMessagingService {

// Shared: a shown banner keeps itself alive until it has gone, whoever holds it.
class Banner : public std::enable_shared_from_this<Banner> {
public:
    explicit Banner(const std::string& text);
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    void showDialogue();
    void hideDialogue();
    // Cancels what the banner started and removes it at once; safe after it has gone.
    void cleanUp();

    // The banner's parts, while they exist (null once removed).
    engine::Group* messageGroup() const { return m_messageGroup.get(); }
    engine::Rectangle* bg() const { return m_bg.get(); }
    engine::Text* messageText() const { return m_messageText.get(); }

private:
    void removeParts();

    engine::Handle<engine::Group> m_messageGroup;
    std::vector<engine::anim::TransitionHandle> m_transitionStash;
    std::vector<engine::TimerHandle> m_timerStash;
    engine::Handle<engine::Rectangle> m_bg;
    engine::Handle<engine::Text> m_messageText;
    float m_barHeight = 0;
};

// A banner with `text`, built just out of sight above the screen.
std::shared_ptr<Banner> createMessage(const std::string& text);

}  // namespace toastMessagingService
