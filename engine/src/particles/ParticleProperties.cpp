/*
 * Turns the loosely typed JSON tables of game code into particle settings, colours and sheet
 * frames. Reading is forgiving: a missing or mistyped value is passed over instead of raising an
 * error. fromTable() drives the small readers in the unnamed namespace and uses colorFromJson(),
 * which callers can also use alone, as they can sheetFrames(). No state is kept between calls.
 */
#include "engine/particles/ParticleProperties.hpp"

#include <algorithm>
#include <cmath>

namespace engine::particles {

namespace {

using nlohmann::json;

// A value of the wrong type counts as absent, as everywhere tables come from game code.
template <class T>
void readNumber(const json& table, const char* key, T& out) {
    const auto it = table.find(key);
    if (it != table.end() && it->is_number()) out = it->get<T>();
}

// Whole numbers go through a clamp, so that a huge value cannot overflow the conversion.
template <>
void readNumber<int>(const json& table, const char* key, int& out) {
    const auto it = table.find(key);
    // The clamp works on the double before the cast: 1e12 becomes 1000000000, and 2.7 becomes 2
    // because the cast drops the fraction.
    if (it != table.end() && it->is_number()) out = static_cast<int>(std::clamp(it->get<double>(), -1e9, 1e9));
}

void readOptionalNumber(const json& table, const char* key, std::optional<float>& out) {
    const auto it = table.find(key);
    if (it != table.end() && it->is_number()) out = it->get<float>();
}

// A number serves as a flag too, true unless it is zero; other types leave the caller's default in
// place.
void readFlag(const json& table, const char* key, bool& out) {
    const auto it = table.find(key);
    if (it == table.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else if (it->is_number())
        out = it->get<double>() != 0;
}

// Without an AnimationInfo object there is no animation at all, while a bad field inside one
// merely keeps its own default.
std::optional<AnimationInfo> readAnimation(const json& table) {
    const auto it = table.find("AnimationInfo");
    if (it == table.end() || !it->is_object()) return std::nullopt;
    AnimationInfo a;
    readNumber(*it, "start", a.start);
    readNumber(*it, "count", a.count);
    readNumber(*it, "time", a.time);
    readNumber(*it, "loopCount", a.loopCount);
    const auto direction = it->find("loopDirection");
    // Any string other than "bounce" turns bouncing off; a missing or non-string value keeps the
    // default.
    if (direction != it->end() && direction->is_string()) a.bounce = direction->get<std::string>() == "bounce";
    // Raises values to the lowest allowed: a start of 0 and a count of -3 both become 1, a
    // loopCount of -2 becomes 0.
    a.start = std::max(a.start, 1);
    a.count = std::max(a.count, 1);
    a.loopCount = std::max(a.loopCount, 0);
    return a;
}

// The value must already be known to be a number, since get<float>() throws on a string or an
// object.
float channel(const json& v) { return std::clamp(v.get<float>(), 0.0f, 1.0f); }

}  // namespace

std::optional<Color> colorFromJson(const json& value) {
    if (value.is_object()) {
        for (const char* key : {"r", "g", "b"})
            if (!value.contains(key) || !value[key].is_number()) return std::nullopt;
        Color c{channel(value["r"]), channel(value["g"]), channel(value["b"]), 1};
        // A mistyped alpha is ignored here and the colour stays opaque, whereas in the array form
        // it rejects the whole colour.
        if (value.contains("a") && value["a"].is_number()) c.a = channel(value["a"]);
        return c;
    }
    // For example, [2, 0.5, -1] gives red 1, green 0.5, blue 0 and alpha 1, while an array of two
    // or five entries gives no colour.
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        for (const auto& v : value)
            if (!v.is_number()) return std::nullopt;
        return Color{channel(value[0]), channel(value[1]), channel(value[2]),
                     value.size() == 4 ? channel(value[3]) : 1.0f};
    }
    return std::nullopt;
}

ParticleProperties ParticleProperties::fromTable(const json& table) {
    ParticleProperties p;
    if (!table.is_object()) return p;
    if (auto it = table.find("imagePath"); it != table.end() && it->is_string()) p.imagePath = it->get<std::string>();
    readOptionalNumber(table, "imageWidth", p.imageWidth);
    readOptionalNumber(table, "imageHeight", p.imageHeight);
    p.animation = readAnimation(table);
    // A colorStart that is present but malformed sets the field to nullopt instead of leaving it
    // alone.
    if (auto it = table.find("colorStart"); it != table.end()) p.colorStart = colorFromJson(*it);

    readNumber(table, "velocityStart", p.velocityStart);
    readNumber(table, "velocityVariation", p.velocityVariation);
    readNumber(table, "velocityChange", p.velocityChange);
    readNumber(table, "weight", p.weight);
    readNumber(table, "directionVariation", p.directionVariation);

    readNumber(table, "rotationStart", p.rotationStart);
    readNumber(table, "rotationVariation", p.rotationVariation);
    readNumber(table, "rotationChange", p.rotationChange);
    readFlag(table, "autoOrientation", p.autoOrientation);

    readNumber(table, "alphaStart", p.alphaStart);
    readNumber(table, "alphaVariation", p.alphaVariation);
    readNumber(table, "fadeInSpeed", p.fadeInSpeed);
    readNumber(table, "fadeOutDelay", p.fadeOutDelay);
    readNumber(table, "fadeOutSpeed", p.fadeOutSpeed);

    readNumber(table, "scaleStart", p.scaleStart);
    readNumber(table, "scaleVariation", p.scaleVariation);
    readNumber(table, "scaleInSpeed", p.scaleInSpeed);
    readNumber(table, "scaleMax", p.scaleMax);

    readNumber(table, "emissionShape", p.emissionShape);
    readNumber(table, "emissionRadius", p.emissionRadius);

    readNumber(table, "lifeTime", p.lifeTime);
    readFlag(table, "killOutsideScreen", p.killOutsideScreen);
    readFlag(table, "bounceY", p.bounceY);
    return p;
}

std::vector<Rect> sheetFrames(const json& sheetInfo) {
    if (!sheetInfo.is_object()) return {};
    float width = 0, height = 0, sheetWidth = 0, sheetHeight = 0;
    // -1 means "not given"; a negative numFrames in the table is treated the same way.
    int count = -1;
    readNumber(sheetInfo, "width", width);
    readNumber(sheetInfo, "height", height);
    readNumber(sheetInfo, "sheetContentWidth", sheetWidth);
    readNumber(sheetInfo, "sheetContentHeight", sheetHeight);
    readNumber(sheetInfo, "numFrames", count);
    if (width <= 0 || height <= 0) return {};

    // With no usable sheet width the frames are taken to lie in one row. perRow is at least 1 on
    // either path, so the modulo and division in the loop never meet zero.
    const int perRow = sheetWidth >= width ? static_cast<int>(std::floor(sheetWidth / width)) : std::max(count, 1);
    const int rows = sheetHeight >= height ? static_cast<int>(std::floor(sheetHeight / height)) : 1;
    // Frames of 32 by 32 on a 128 by 64 sheet give 4 per row and 2 rows, so 8 frames; index 5 then
    // sits at x 32, y 32.
    if (count < 0) count = perRow * rows;

    std::vector<Rect> frames;
    frames.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        frames.push_back(
            {static_cast<float>(i % perRow) * width, static_cast<float>(i / perRow) * height, width, height});
    return frames;
}

}  // namespace engine::particles
