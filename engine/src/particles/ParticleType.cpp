/*
 * Builds a particle type from a game table and keeps it as a shared, immutable-by-convention state
 * that emitters and particles can hold on to. The constructor parses the table, then picks one
 * picture source, a sheet or a plain texture. setProperty() edits the kept table and swaps in a
 * newly parsed state, never altering the one already handed out.
 */
#include "engine/particles/ParticleType.hpp"

#include "engine/display/Graphics.hpp"

namespace engine::particles {

namespace {

// The sheet to animate with: the one handed in, else the table's picture cut by its SheetInfo.
std::optional<ImageSheet> chooseSheet(const nlohmann::json& table, const ParticleProperties& p,
                                      std::optional<ImageSheet> given, Graphics* graphics) {
    if (given) return given;
    const auto info = table.find("SheetInfo");
    if (!graphics || p.imagePath.empty() || info == table.end()) return std::nullopt;
    auto frames = sheetFrames(*info);
    if (frames.empty()) return std::nullopt;
    return graphics->loadImageSheet(p.imagePath, std::move(frames));
}

}  // namespace

ParticleType::ParticleType(std::string name, const nlohmann::json& table, ParticleTypeExtras extras, Graphics* graphics)
    : m_table(table.is_object() ? table : nlohmann::json::object()) {
    auto state = std::make_shared<ParticleTypeState>();
    state->name = std::move(name);
    state->properties = ParticleProperties::fromTable(m_table);
    // Needs the properties parsed above, because the sheet is loaded from their imagePath.
    state->imageSheet = chooseSheet(m_table, state->properties, std::move(extras.imageSheet), graphics);
    // A sheet rules out a texture. Without one, a texture handed in wins over loading imagePath,
    // and with neither the texture stays empty.
    if (!state->imageSheet) {
        state->texture = std::move(extras.texture);
        if (!state->texture && graphics && !state->properties.imagePath.empty())
            state->texture = graphics->loadImage(state->properties.imagePath);
    }
    if (extras.onTouch) state->onTouch = std::make_shared<const ParticleTouchListener>(std::move(extras.onTouch));
    m_state = std::move(state);
}

void ParticleType::setProperty(const std::string& property, const nlohmann::json& value) {
    m_table[property] = value;
    // A fresh state, so particles born before keep the one they hold.
    auto next = std::make_shared<ParticleTypeState>(*m_state);
    // Only the properties are parsed again; the name, sheet, texture and touch listener come over
    // with the copy.
    next->properties = ParticleProperties::fromTable(m_table);
    m_state = std::move(next);
}

}  // namespace engine::particles
