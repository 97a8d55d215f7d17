#pragma once
// Fixed records kept in the player record and passed between screens.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// One picture of a level list: its 1-based place, its reward effect ("random" or an effect
// key) and, optionally, a screen to open instead of the play screen.
struct LevelRecord {
    int id = 1;
    std::string winParticle = "random";
    std::optional<std::string> levelSelectedScene;
    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

// A pack the player has downloaded: its identifier and how many pictures it holds. A stored
// record may also carry the pack's level list, whose length then gives the count.
struct DownloadedPack {
    std::string id;
    int levelCount = 0;
    std::optional<nlohmann::json> levels;
};

void to_json(nlohmann::json& j, const LevelRecord& r);
// Reads what it can: a field of the wrong type keeps its default.
void from_json(const nlohmann::json& j, LevelRecord& r);
void to_json(nlohmann::json& j, const DownloadedPack& r);
void from_json(const nlohmann::json& j, DownloadedPack& r);
