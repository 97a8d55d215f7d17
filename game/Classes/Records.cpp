/*
 * Converts level and pack records to and from JSON. Writing leaves out optional fields that are
 * unset. Reading overwrites a field only when its stored value is usable, so whatever the target
 * held before survives missing or bad input.
 */
#include "Classes/Records.hpp"

#include "Classes/InputLimits.hpp"
#include "Classes/StoredNumbers.hpp"

void to_json(nlohmann::json& j, const LevelRecord& r) {
    j = {{"id", r.id}, {"winParticle", r.winParticle}};
    if (r.levelSelectedScene) j["levelSelectedScene"] = *r.levelSelectedScene;
}

void from_json(const nlohmann::json& j, LevelRecord& r) {
    if (!j.is_object()) return;
    if (auto it = j.find("id"); it != j.end())
        if (const auto id = storedInt(*it)) r.id = *id;
    if (auto it = j.find("winParticle"); it != j.end() && it->is_string()) r.winParticle = it->get<std::string>();
    if (auto it = j.find("levelSelectedScene"); it != j.end() && it->is_string())
        r.levelSelectedScene = it->get<std::string>();
}

void to_json(nlohmann::json& j, const DownloadedPack& r) {
    j = {{"id", r.id}, {"levelCount", r.levelCount}};
    if (r.levels) j["levels"] = *r.levels;
}

void from_json(const nlohmann::json& j, DownloadedPack& r) {
    if (!j.is_object()) return;
    if (auto it = j.find("id"); it != j.end() && it->is_string()) r.id = it->get<std::string>();
    // A count beyond what a pack may hold counts as absent, like a value of the wrong type.
    if (auto it = j.find("levelCount"); it != j.end())
        if (const auto count = storedInt(*it); count && *count >= 0 && *count <= input_limits::kMaxPackPictures)
            r.levelCount = *count;
    // Read after levelCount so that the list's own length wins: a stored count of 10 beside 12
    // levels gives 12, and an empty list gives 0. A list over the limit is ignored whole, leaving
    // the count read above.
    if (auto it = j.find("levels");
        it != j.end() && it->is_array() && it->size() <= static_cast<std::size_t>(input_limits::kMaxPackPictures)) {
        r.levels = *it;
        r.levelCount = static_cast<int>(it->size());
    }
}
