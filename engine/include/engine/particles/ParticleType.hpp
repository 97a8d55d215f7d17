#pragma once
// A particle type: a name, the behaviour read from its property table, and its picture.
//
// The type copies the table when it is made: later changes to the caller's table do not reach
// it. setProperty changes one property of the type itself; particles already alive keep the
// properties they were born with, particles emitted afterwards take the new ones.
//
// The picture comes, in this order of preference, from the extras' image sheet, the extras'
// texture, or the table's "imagePath" (cut into frames when the table also has "SheetInfo",
// see sheetFrames). A type whose picture cannot be loaded still emits particles of its size:
// they draw nothing but can be touched.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Events.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/display/ImageSheet.hpp"
#include "engine/particles/ParticleProperties.hpp"

namespace engine {
class Graphics;
class Texture;
}  // namespace engine

namespace engine::particles {

class Particle;

// Called for every touch event (any phase) on a particle of the type; `touch.target` is the
// particle too. A particle with a listener claims the touches it gets.
using ParticleTouchListener = std::function<void(const TouchEvent& touch, Particle& particle)>;

// What a JSON table cannot carry.
struct ParticleTypeExtras {
    std::optional<ImageSheet> imageSheet;  // an animated strip already cut into frames
    std::shared_ptr<Texture> texture;      // a picture already loaded (generated pictures)
    ParticleTouchListener onTouch;         // none: particles of the type ignore touches
};

// Everything a particle needs from its type, frozen at its birth.
struct ParticleTypeState {
    std::string name;
    ParticleProperties properties;
    std::shared_ptr<Texture> texture;                      // null when there is no still picture
    std::optional<ImageSheet> imageSheet;                  // set for animated types
    std::shared_ptr<const ParticleTouchListener> onTouch;  // null: no touch handling
};

class ParticleType {
public:
    // `graphics` loads "imagePath"; it may be null (then only the extras give a picture).
    ParticleType(std::string name, const nlohmann::json& table, ParticleTypeExtras extras, Graphics* graphics);
    ParticleType(const ParticleType&) = delete;
    ParticleType& operator=(const ParticleType&) = delete;

    const std::string& name() const { return m_state->name; }
    const ParticleProperties& properties() const { return m_state->properties; }
    // The type's own copy of its table, with every setProperty applied.
    const nlohmann::json& table() const { return m_table; }

    // Sets one property by its table name ("colorStart" with {r, g, b}, "weight", ...) for the
    // particles emitted from now on. "imagePath" and "SheetInfo" are not reloaded here.
    void setProperty(const std::string& property, const nlohmann::json& value);

    // What a particle born now copies.
    const std::shared_ptr<const ParticleTypeState>& state() const { return m_state; }

    Lifetime& lifetime() { return m_lifetime; }

private:
    nlohmann::json m_table;
    std::shared_ptr<const ParticleTypeState> m_state;
    Lifetime m_lifetime;
};

}  // namespace engine::particles
