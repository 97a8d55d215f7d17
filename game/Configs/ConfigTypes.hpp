#pragma once
// Small records of the build configuration.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct ImageSize {
    float width = 0;
    float height = 0;
};

struct NamedImage {
    std::string name;
    float width = 0;
    float height = 0;
};

// Colour as three fractions of 1.
struct Color3 {
    double r = 1, g = 1, b = 1;
};

// One row of the piece-count table: the grid of pieces and the pieces' scale in the trays.
struct PieceCount {
    int cols = 0;
    int rows = 0;
    std::optional<double> scale;   // the board takes 0.3 when a row has none
};

struct KidozAdConfig {
    std::string publisherID;
    std::string securityToken;
    std::string adPosition = "bottom";
    std::string handlePosition = "right";
};

// A frame round each level tile: the picture "Resource/Levels/frame<k>.png" drawn at this size,
// centred on the tile, with a white rectangle behind the picture when `whiteBacking` is set.
struct LevelFrameConfig {
    float width = 0;      // content units
    float height = 0;
    bool whiteBacking = false;
};
