#pragma once
// The behaviour of one particle type, read from a property table (a JSON object whose keys are
// the property names below). A property that is absent, or whose value has the wrong type,
// takes its default; unknown keys are ignored. Booleans may also be given as numbers (0 false).
//
// Units: lengths and positions in content units, times in milliseconds, speeds and rates per
// second, angles in degrees. Directions: 0 points up the screen, 90 right, 180 down, 270 left
// (clockwise, as DisplayObject::rotation turns).

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Types.hpp"

namespace engine::particles {

// The frame sequence of an animated (image-sheet) particle, from the table's "AnimationInfo":
// {"start": 1, "count": 2, "time": 500, "loopCount": 10, "loopDirection": "forward"}.
struct AnimationInfo {
    int start = 1;        // first frame of the sequence, counted from 1
    int count = 1;        // frames in the sequence, at least 1
    double time = 1000;   // ms for one pass through the sequence, default 1000
    int loopCount = 0;    // passes to play, then it holds the last frame; 0 = forever
    bool bounce = false;  // "bounce": every other pass runs backwards; default "forward"
};

struct ParticleProperties {
    // --- Picture ---
    std::string imagePath;  // "imagePath": picture file under the resources
    // "imageWidth", "imageHeight": drawn size of the picture. Unset: 16 x 16 for a still
    // picture, the frame size for an image sheet.
    std::optional<float> imageWidth;
    std::optional<float> imageHeight;
    std::optional<AnimationInfo> animation;  // "AnimationInfo"; unset: a sheet shows frame 1
    std::optional<Color> colorStart;         // "colorStart": tint at birth, {r, g, b} or [r, g, b]
                                             // in [0, 1] (clamped); unset: untinted

    // --- Motion ---
    float velocityStart = 0;       // speed at birth, units per second
    float velocityVariation = 0;   // random extra speed at birth, in [0, this)
    float velocityChange = 0;      // per second: each update the velocity is scaled by
                                   // (1 + value * seconds), never below 0 (negative: drag)
    float weight = 0;              // vertical acceleration 980 * value units/s^2, + is down
    float directionVariation = 0;  // flight direction = emitter direction + random in
                                   // [-value/2, value/2] degrees

    // --- Turn ---
    float rotationStart = 0;       // turn at birth, added to the emitter's direction, degrees
    float rotationVariation = 0;   // random extra whole degrees at birth, 0 to floor(value)
    float rotationChange = 0;      // spin, degrees per second
    bool autoOrientation = false;  // the picture faces its flight direction instead of spinning

    // --- Opacity ---
    float alphaStart = 1;      // opacity at birth (birth opacity is clamped to [0, 1])
    float alphaVariation = 0;  // random extra opacity at birth, in [0, this)
    float fadeInSpeed = 0;     // opacity per second from birth until fadeOutDelay has
                               // passed; for the whole life when fadeOutSpeed is 0
    double fadeOutDelay = 0;   // ms after birth at which fadeOutSpeed takes over
    float fadeOutSpeed = 0;    // opacity per second after the delay. Opacity never exceeds
                               // 1; a particle whose opacity falls to 0 or below dies

    // --- Scale ---
    float scaleStart = 1;      // scale at birth
    float scaleVariation = 0;  // random extra scale at birth, in [0, this)
    float scaleInSpeed = 0;    // scale per second; a particle shrinking to 0 dies
    float scaleMax = 0;        // upper limit of the scale; 0 = no limit

    // --- Birth place ---
    int emissionShape = 0;     // 0: at the emitter's point; 1: on a line through the
                               // emitter at right angles to its direction (others: as 0)
    float emissionRadius = 0;  // half the length of that line, units

    // --- End ---
    double lifeTime = 1000;         // ms from birth to death, default 1000
    bool killOutsideScreen = true;  // a particle whose centre leaves the screen dies
    bool bounceY = false;           // at the top and bottom edges the vertical speed turns back
                                    // and the particle stays on the screen instead; the left
                                    // and right edges still follow killOutsideScreen

    // Reads a property table; anything other than an object gives the defaults.
    static ParticleProperties fromTable(const nlohmann::json& table);
};

// A colour from {"r", "g", "b"[, "a"]} or [r, g, b(, a)], channels clamped to [0, 1];
// nullopt for anything else.
std::optional<Color> colorFromJson(const nlohmann::json& value);

// The frames of an image sheet laid out in rows, from a "SheetInfo" table:
// {"width": 64, "height": 64, "numFrames": 2, "sheetContentWidth": 128, "sheetContentHeight": 64}.
// Frames run left to right, then top to bottom; rectangles are in pixels of the 1x picture.
// Empty when the frame size is missing or not positive. Without numFrames every whole frame
// that fits in the sheet's content size is listed.
std::vector<Rect> sheetFrames(const nlohmann::json& sheetInfo);

}  // namespace engine::particles
