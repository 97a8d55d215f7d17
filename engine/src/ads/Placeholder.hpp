#pragma once
// What the desktop ad plug-ins draw in place of a network's ads: a full-screen placeholder ad
// with a close button, and the Kidoz panel at the bottom with its handle on the right. Both put
// their display objects into the layer they are given and take them out again when destroyed
// (or leave them to the layer when it was cleared first).

#include <functional>
#include <string>

#include "engine/core/Lifetime.hpp"
#include "engine/core/Types.hpp"
#include "engine/display/Group.hpp"

namespace engine {
class Graphics;
}

namespace engine::ads {

// A full-screen ad: a dark backdrop that takes every touch, a card naming the network and the
// kind, and a round close button in the top-right corner that calls `onClose`.
class PlaceholderAd {
public:
    static constexpr float kCloseSize = 36;  // content units
    static constexpr float kCloseMargin = 12;

    PlaceholderAd(Group& layer, Vec2 contentSize, Graphics* graphics, const std::string& title, const std::string& kind,
                  std::function<void()> onClose);
    ~PlaceholderAd();
    PlaceholderAd(const PlaceholderAd&) = delete;
    PlaceholderAd& operator=(const PlaceholderAd&) = delete;

    const std::string& kind() const { return m_kind; }
    // The centre of the close button, content units.
    Vec2 closeButtonCentre() const { return m_closeCentre; }

private:
    std::string m_kind;
    Vec2 m_closeCentre;
    Handle<Group> m_group;
};

// The Kidoz panel: a strip across the bottom of the screen; closed, only its handle (a tab at
// the right end) shows; opened, the panel's body rises above the bottom edge with the handle on
// its top. A tap on the handle toggles it and calls `onToggled(nowOpen)`.
class KidozPanel {
public:
    static constexpr float kBodyHeight = 90;  // content units
    static constexpr float kHandleWidth = 56;
    static constexpr float kHandleHeight = 26;
    static constexpr float kHandleMargin = 16;  // from the right edge

    KidozPanel(Group& layer, Vec2 contentSize, Graphics* graphics, std::function<void(bool)> onToggled);
    ~KidozPanel();
    KidozPanel(const KidozPanel&) = delete;
    KidozPanel& operator=(const KidozPanel&) = delete;

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    // The centre of the handle as it stands now, content units.
    Vec2 handleCentre() const;

private:
    void place();

    Vec2 m_size;
    bool m_open = false;
    std::function<void(bool)> m_onToggled;
    Handle<Group> m_group;
};

}  // namespace engine::ads
