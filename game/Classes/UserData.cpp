#include "Classes/UserData.hpp"

#include <cmath>
#include <cstdio>

#include "Globals.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"

namespace UserData {

namespace {

double engineTime() { return engine::current().loop().systemTime(); }

UserData::Clock& clock() {
    static Clock c = engineTime;
    return c;
}

std::mt19937_64& uuidGenerator() {
    static std::mt19937_64 generator;
    return generator;
}

std::filesystem::path recordFile() { return engine::directories().resolve("data.json", engine::BaseDir::documents); }

// True for a run whose data.json exists but could not be read (no read permission, a folder in
// its place): the file may hold a child's progress that becomes readable again, so this run
// plays on the defaults and never writes over it.
bool& recordKept() {
    static bool kept = false;
    return kept;
}

double elapsedSince(double stamp) { return std::floor(clock()()) - stamp; }

nlohmann::json record() {
    const Globals& g = G();
    return PlayerRecordFields::write(
        g.record, {elapsedSince(g.session.ratingTimeStamp), elapsedSince(g.session.sessionTimeStamp)});
}

}  // namespace

void setClock(Clock c) { clock() = c ? std::move(c) : Clock(engineTime); }

void loadModule() {
    // A seeded run (the driver's `set seed`) draws the same UUIDs every time.
    const std::optional<std::uint64_t> seed =
        engine::hasCurrent() ? engine::current().deviceProfile().seed : std::nullopt;
    uuidGenerator().seed(seed ? *seed : static_cast<std::uint64_t>(clock()() * 10000));
}

std::string newUUID() {
    std::uniform_int_distribution<int> nibble(0, 15);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 36; ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            out += '-';
            continue;
        }
        int v = nibble(uuidGenerator());
        if (i == 14) v = 4;            // version 4: random
        if (i == 19) v = 8 | (v & 3);  // the RFC 4122 variant
        out += hex[v];
    }
    return out;
}

void init(const BuildDefaults& defaults) {
    G().record = PlayerRecordFields::fresh(defaults, newUUID());
    recordKept() = false;
    load(defaults);
}

void load(const BuildDefaults& defaults) {
    const auto document = engine::storage::readJson(recordFile());
    if (!document) {
        if (!engine::storage::pathExists(recordFile())) {
            save();
        } else if (!engine::storage::readFile(recordFile(), 0)) {
            recordKept() = true;
            services::LOGGER().error(
                "Misc", "data.json cannot be read: it is kept as it is and this run plays on the defaults");
        }
        return;
    }
    if (!document->is_object()) return;
    PlayerRecordFields::read(*document, G().record, defaults);
}

void save() {
    if (recordKept()) return;
    (void)engine::storage::writeJson(recordFile(), record());
}

void reset() {
    if (engine::storage::removeFile(recordFile())) services::LOGGER().warning("Misc", "User data reset");
}

}  // namespace UserData
