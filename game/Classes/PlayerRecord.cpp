#include "Classes/PlayerRecord.hpp"

#include <functional>
#include <type_traits>

#include "Classes/StoredNumbers.hpp"

namespace {

using nlohmann::json;
using R = PlayerRecord;
using D = RecordDefaults;

// One field of the record: how it is read from the file, written to it and dumped.
struct Field {
    const char* name;  // the member's name, as `dump globals` shows it
    std::function<void(const json& file, R&, const D&)> read;
    std::function<void(json& file, const R&, const PlayTimeSince&)> write;
    std::function<json(const R&)> dump;
};

// Reads one stored key: answers whether it held a value of T's kind.
template <class T>
bool readKey(const json& file, const char* key, T& out) {
    auto it = file.find(key);
    if (it == file.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, int>) {
        // A number no int holds counts as absent too.
        const auto stored = storedInt(*it);
        if (stored) out = *stored;
        return stored.has_value();
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (!it->is_number()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    }
    out = it->get<T>();
    return true;
}

template <class T>
json dumped(const T& v) {
    return json(v);
}
template <class T>
json dumped(const std::optional<T>& v) {
    return v ? json(*v) : json();
}

template <class T>
Field row(const char* name, T R::*member, std::function<void(const json&, R&, const D&)> read) {
    return {name, std::move(read),
            [name, member](json& f, const R& r, const PlayTimeSince&) { f[name] = dumped(r.*member); },
            [member](const R& r) { return dumped(r.*member); }};
}

// A plain value: absent (or of the wrong type) it takes `absent`.
template <class T>
Field value(const char* name, T R::*member, T absent) {
    return row(name, member, [=](const json& f, R& r, const D&) {
        if (!readKey(f, name, r.*member)) r.*member = absent;
    });
}

// A value whose absent default comes from the build.
template <class T>
Field fromBuild(const char* name, T R::*member, T D::*absent) {
    return row(name, member, [=](const json& f, R& r, const D& d) {
        if (!readKey(f, name, r.*member)) r.*member = d.*absent;
    });
}

// A map: an object, or an empty list (an empty map may have been written as either); absent, empty.
Field map(const char* name, json R::*member) {
    return row(name, member, [=](const json& f, R& r, const D&) {
        auto it = f.find(name);
        if (it != f.end() && it->is_object())
            r.*member = *it;
        else
            r.*member = json::object();
    });
}

// A list of records; an item that is not an object is skipped.
template <class Item>
bool readList(const json& f, const char* name, std::vector<Item>& out) {
    auto it = f.find(name);
    if (it == f.end() || !(it->is_array() || (it->is_object() && it->empty()))) return false;
    out.clear();
    for (const auto& item : *it) {
        if (!item.is_object()) continue;
        Item record;
        from_json(item, record);
        out.push_back(record);
    }
    return true;
}

template <class Item>
Field list(const char* name, std::vector<Item> R::*member) {
    return row(name, member, [=](const json& f, R& r, const D&) {
        if (!readList(f, name, r.*member)) (r.*member).clear();
    });
}

template <class Item>
Field listFromBuild(const char* name, std::vector<Item> R::*member, std::vector<Item> D::*absent) {
    return row(name, member, [=](const json& f, R& r, const D& d) {
        if (!readList(f, name, r.*member)) r.*member = d.*absent;
    });
}

// An optional value: unset when absent, and left out of the file while unset.
template <class T>
Field optional(const char* name, std::optional<T> R::*member) {
    Field field = row(name, member, [=](const json& f, R& r, const D&) {
        T stored{};
        r.*member = readKey(f, name, stored) ? std::optional<T>(stored) : std::nullopt;
    });
    field.write = [=](json& f, const R& r, const PlayTimeSince&) {
        if (r.*member) f[name] = *(r.*member);
    };
    return field;
}

// A play-time counter: the file holds it with the seconds played since its stamp added.
Field runningTotal(const char* name, double R::*member, double PlayTimeSince::*since) {
    Field field = value(name, member, 0.0);
    field.write = [=](json& f, const R& r, const PlayTimeSince& p) { f[name] = r.*member + p.*since; };
    return field;
}

// The table of fields. The file's keys are the member names, but for "uuid".
const std::vector<Field>& fields() {
    static const std::vector<Field> table = [] {
        std::vector<Field> t = {
            listFromBuild("levels", &R::levels, &D::levels),
            fromBuild("gameMode", &R::gameMode, &D::gameMode),
            value("difficulty", &R::difficulty, 1),
            value("numberOfLaunches", &R::numberOfLaunches, 1),
            value("sessions", &R::sessions, 1),
            value("rateApp", &R::rateApp, false),
            runningTotal("noRatingSecondsPlayed", &R::noRatingSecondsPlayed, &PlayTimeSince::rating),
            runningTotal("cumulativeSecondsPlayed", &R::cumulativeSecondsPlayed, &PlayTimeSince::session),
            value("didEnterGameScene", &R::didEnterGameScene, false),
            map("completionPercentages", &R::completionPercentages),
            map("highestPieces", &R::highestPieces),
            list("downloadedAppIDs", &R::downloadedAppIDs),
            map("abExperiments", &R::abExperiments),
            optional("didShowVideoPrompt", &R::didShowVideoPrompt),
            value("userConsent", &R::userConsent, false),
            value("musicSetting", &R::musicSetting, true),
            value("soundSetting", &R::soundSetting, true),
            value("rewardSetting", &R::rewardSetting, true),
            value("cviSetting", &R::cviSetting, false),
            value("sizeSetting", &R::sizeSetting, 0.4),
            value("speedSetting", &R::speedSetting, 0.0),
            value("cardFlipDelaySetting", &R::cardFlipDelaySetting, 2.0),
            optional("audioLocale", &R::audioLocale),
            value("levelToggle", &R::levelToggle, 1),
            map("fillData", &R::fillData),
            map("drawData", &R::drawData),
            map("dinosCollected", &R::dinosCollected),
            map("cardsCollected", &R::cardsCollected),
            map("dinoTrophies", &R::dinoTrophies),
            map("dropTrophies", &R::dropTrophies),
            value("lastDino", &R::lastDino, 0.0),
            value("lastDrop1", &R::lastDrop1, 0.0),
            value("lastDrop2", &R::lastDrop2, 0.0),
            value("puzzlesCompleted", &R::puzzlesCompleted, 0.0),
        };
        // Stored as "uuid"; absent, the UUID drawn for a first launch stands.
        t.push_back({"UUID", [](const json& f, R& r, const D&) { readKey(f, "uuid", r.UUID); },
                     [](json& f, const R& r, const PlayTimeSince&) { f["uuid"] = r.UUID; },
                     [](const R& r) { return json(r.UUID); }});
        // Written, but read back as "not played" for every picture of the build's list.
        t.push_back(row("playedLevels", &R::playedLevels,
                        [](const json&, R& r, const D& d) { r.playedLevels.assign(d.levels.size(), 0); }));
        // Only a stored true survives a restart.
        Field nag = optional("showNag", &R::showNag);
        nag.read = [](const json& f, R& r, const D&) {
            bool stored = false;
            r.showNag = readKey(f, "showNag", stored) && stored ? std::optional<bool>(true) : std::nullopt;
        };
        t.push_back(nag);
        // Not in the file.
        for (auto member : {&R::scrollPositionX, &R::scrollPositionY}) {
            Field f = row(member == &R::scrollPositionX ? "scrollPositionX" : "scrollPositionY", member,
                          [](const json&, R&, const D&) {});
            f.write = [](json&, const R&, const PlayTimeSince&) {};
            t.push_back(f);
        }
        return t;
    }();
    return table;
}

}  // namespace

namespace PlayerRecordFields {

PlayerRecord fresh(const RecordDefaults& defaults, std::string uuid) {
    PlayerRecord r;
    r.levels = defaults.levels;
    r.UUID = std::move(uuid);
    r.didShowVideoPrompt = false;
    r.playedLevels.assign(defaults.levels.size(), 0);
    r.rewardSetting = !defaults.disableChildFeatures;
    return r;
}

void read(const json& file, PlayerRecord& record, const RecordDefaults& defaults) {
    for (const Field& f : fields()) f.read(file, record, defaults);
}

json write(const PlayerRecord& record, const PlayTimeSince& played) {
    json file = json::object();
    for (const Field& f : fields()) f.write(file, record, played);
    return file;
}

json dump(const PlayerRecord& record) {
    json out = json::object();
    for (const Field& f : fields()) out[f.name] = f.dump(record);
    return out;
}

}  // namespace PlayerRecordFields
