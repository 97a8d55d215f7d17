#pragma once
// A stage, a loop and an Input service without the rest of the engine, plus boxes to touch
// and a recorder of which object saw which phase.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Loop.hpp"
#include "engine/display/Group.hpp"
#include "engine/input/Input.hpp"

namespace engine::test {

// A plain rectangle of a given size; the leaf objects of the display area are not needed here.
class Box : public DisplayObject {
public:
    Box(float w, float h) { setSize(w, h); }
    const char* typeName() const override { return "box"; }
};

// Adds a w x h box whose top-left corner is at (left, top) in `parent`'s space.
inline Box* addBox(Group& parent, const std::string& name, float left, float top, float w = 100, float h = 100) {
    Box* box = parent.add<Box>(w, h);
    box->name = name;
    box->anchorX = 0;
    box->anchorY = 0;
    box->x = left;
    box->y = top;
    return box;
}

inline Group* addGroup(Group& parent, const std::string& name) {
    Group* group = parent.add<Group>();
    group->name = name;
    return group;
}

// One line per delivery: "<object> <phase>", plus what the events carried.
struct Recorder {
    std::vector<std::string> lines;
    std::vector<TouchEvent> events;

    // Makes `object` record every touch and answer `consume`.
    void listen(DisplayObject& object, bool consume) {
        object.setTouchHandler([this, consume, &object](const TouchEvent& e) {
            lines.push_back(object.name + " " + toString(e.phase));
            events.push_back(e);
            return consume;
        });
    }
    void listenTap(DisplayObject& object, bool consume) {
        object.setTapHandler([this, consume, &object](const TouchEvent&) {
            lines.push_back(object.name + " tap");
            return consume;
        });
    }
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        loop.setUnhandledErrorHandler([this](const UnhandledError& e) { errors.push_back(e.message); });
    }
    ~InputTest() override {
        stage.removeAll();
        graveyard::sweep();
    }

    bool began(Vec2 p, std::int64_t id = 1) {
        return input.touch({.phase = TouchPhase::began, .id = id, .position = p});
    }
    bool moved(Vec2 p, std::int64_t id = 1) {
        return input.touch({.phase = TouchPhase::moved, .id = id, .position = p});
    }
    bool ended(Vec2 p, std::int64_t id = 1) {
        return input.touch({.phase = TouchPhase::ended, .id = id, .position = p});
    }
    bool cancelled(Vec2 p, std::int64_t id = 1) {
        return input.touch({.phase = TouchPhase::cancelled, .id = id, .position = p});
    }
    // A whole touch that does not move.
    void tap(Vec2 p, std::int64_t id = 1) {
        began(p, id);
        ended(p, id);
    }

    Loop loop;
    Group stage;
    int afterEvents = 0;
    Input input{loop, stage, [this] {
                    ++afterEvents;
                    graveyard::sweep();
                }};
    Recorder rec;
    std::vector<std::string> errors;
};

}  // namespace engine::test
