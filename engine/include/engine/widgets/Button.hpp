#pragma once
// A button: a face, an optional pressed face and an optional caption; it fires on release.
//
// The faces are display objects laid out by their maker over the button's span
// [0, width] x [0, height]; the button shows the pressed face while it is pressed (the normal
// face when it has none) and moves the caption 1 unit down. onPress runs when a finger goes
// down on it, onRelease when the finger lifts over it (see PressControl for the whole rule);
// neither runs for a touch handed over to a scroll view or cancelled.

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Text.hpp"
#include "engine/widgets/PressControl.hpp"

namespace engine::widgets {

class Button : public PressControl {
public:
    // `face` may be null (an invisible button); `pressedFace` null shows `face` when pressed.
    Button(Input& input, float width, float height, std::unique_ptr<DisplayObject> face,
           std::unique_ptr<DisplayObject> pressedFace = nullptr);

    std::function<void()> onPress;
    std::function<void()> onRelease;

    // Puts `caption` centred on the button, above the faces (replacing an earlier one).
    void setCaption(std::unique_ptr<Text> caption);
    // Changes the caption's text; nothing without a caption.
    void setLabel(std::string text);
    // The caption's text; empty without a caption.
    std::string label() const;

    DisplayObject* face() const { return m_face; }
    DisplayObject* pressedFace() const { return m_pressedFace; }

    const char* typeName() const override { return "button"; }

protected:
    void pressBegan() override;
    void showPressed(bool pressed) override;
    void released() override;
    void sizeChanged() override;

private:
    void placeCaption(bool pressed);

    DisplayObject* m_face = nullptr;
    DisplayObject* m_pressedFace = nullptr;
    Text* m_caption = nullptr;
};

}  // namespace engine::widgets
