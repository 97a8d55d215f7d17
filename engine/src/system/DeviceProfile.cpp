#include "engine/system/DeviceProfile.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <sstream>

namespace engine {

namespace {

using Setter = std::function<std::string(DeviceProfile&, const std::string&)>;

std::string oneOf(std::string& field, const std::string& value, std::initializer_list<const char*> allowed) {
    for (const char* a : allowed)
        if (value == a) {
            field = value;
            return {};
        }
    std::string list;
    for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    return "'" + value + "' is not one of " + list;
}

template <class Int>
std::optional<Int> parseInt(const std::string& text) {
    Int v{};
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc{} || p != end || text.empty()) return std::nullopt;
    return v;
}

std::string setScreen(DeviceProfile& p, const std::string& value) {
    const auto x = value.find('x');
    if (x == std::string::npos) return "screen must be WIDTHxHEIGHT, got '" + value + "'";
    const auto w = parseInt<int>(value.substr(0, x));
    const auto h = parseInt<int>(value.substr(x + 1));
    if (!w || !h || *w <= 0 || *h <= 0) return "screen must be WIDTHxHEIGHT in pixels, got '" + value + "'";
    p.screenWidth = *w;
    p.screenHeight = *h;
    return {};
}

std::vector<std::string> splitList(const std::string& value) {
    std::vector<std::string> items;
    std::stringstream in(value);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) items.push_back(item);
    return items;
}

// "top,left,bottom,right", whole pixels from 0 up.
std::string setSafeArea(DeviceProfile& p, const std::string& value) {
    const std::vector<std::string> parts = splitList(value);
    const std::string error = "safeArea must be TOP,LEFT,BOTTOM,RIGHT in whole pixels, got '" + value + "'";
    if (parts.size() != 4) return error;
    int sides[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto n = parseInt<int>(parts[i]);
        if (!n || *n < 0) return error;
        sides[i] = *n;
    }
    p.safeArea = {sides[0], sides[1], sides[2], sides[3]};
    return {};
}

const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"locale",
         [](DeviceProfile& p, const std::string& v) {
             p.locale = v;
             return std::string();
         }},
        {"store",
         [](DeviceProfile& p, const std::string& v) {
             return oneOf(p.store, v, {"none", "google", "amazon", "apple", "samsung"});
         }},
        {"platform",
         [](DeviceProfile& p, const std::string& v) {
             return oneOf(p.platform, v, {"android", "ios", "linux"});
         }},
        {"platformVersion",
         [](DeviceProfile& p, const std::string& v) {
             p.platformVersion = v;
             return std::string();
         }},
        {"model",
         [](DeviceProfile& p, const std::string& v) {
             p.model = v;
             return std::string();
         }},
        {"deviceId",
         [](DeviceProfile& p, const std::string& v) {
             p.deviceId = v;
             return std::string();
         }},
        {"environment",
         [](DeviceProfile& p, const std::string& v) {
             return oneOf(p.environment, v, {"simulator", "device"});
         }},
        {"screen", setScreen},
        {"time",
         [](DeviceProfile& p, const std::string& v) {
             const auto t = parseLocalTime(v);
             if (!t) return "time must be YYYY-MM-DDTHH:MM[:SS], got '" + v + "'";
             p.startTime = *t;
             return std::string();
         }},
        {"apiLevel",
         [](DeviceProfile& p, const std::string& v) {
             const auto n = parseInt<int>(v);
             if (!n || *n < 0) return "apiLevel must be a whole number, got '" + v + "'";
             p.apiLevel = *n;
             return std::string();
         }},
        {"permissions",
         [](DeviceProfile& p, const std::string& v) {
             p.permissions = splitList(v);
             return std::string();
         }},
        {"installedApps",
         [](DeviceProfile& p, const std::string& v) {
             p.installedApps = splitList(v);
             return std::string();
         }},
        {"appVersion",
         [](DeviceProfile& p, const std::string& v) {
             p.appVersion = v;
             return std::string();
         }},
        {"architecture",
         [](DeviceProfile& p, const std::string& v) {
             p.architecture = v;
             return std::string();
         }},
        {"androidDisplayHeight",
         [](DeviceProfile& p, const std::string& v) {
             char* end = nullptr;
             const double inches = std::strtod(v.c_str(), &end);
             if (v.empty() || end != v.c_str() + v.size() || !(inches > 0))
                 return "androidDisplayHeight must be a positive number of inches, got '" + v + "'";
             p.androidDisplayHeight = inches;
             return std::string();
         }},
        {"safeArea", setSafeArea},
        {"seed",
         [](DeviceProfile& p, const std::string& v) {
             const auto n = parseInt<std::uint64_t>(v);
             if (!n) return "seed must be a whole number, got '" + v + "'";
             p.seed = *n;
             return std::string();
         }},
    };
    return table;
}

}  // namespace

bool DeviceProfile::hasPermission(const std::string& name) const {
    return std::find(permissions.begin(), permissions.end(), name) != permissions.end();
}

std::string DeviceProfile::assign(const std::string& key, const std::string& value) {
    const auto it = setters().find(key);
    if (it == setters().end()) return "unknown device property '" + key + "'";
    DeviceProfile changed = *this;
    std::string error = it->second(changed, value);
    if (error.empty()) *this = std::move(changed);
    return error;
}

std::optional<double> parseLocalTime(const std::string& text) {
    std::tm tm{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char sep = 0;
    int consumed = 0;
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d%n:%2d%n", &year, &month, &day, &sep, &hour,
                                   &minute, &consumed, &second, &consumed);
    if (fields < 6 || (sep != 'T' && sep != ' ') || static_cast<std::size_t>(consumed) != text.size())
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || hour < 0 ||
        minute < 0 || second < 0)
        return std::nullopt;
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;  // let the zone rules decide daylight saving
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime normalises 31 February into March: refuse dates that moved.
    if (tm.tm_mday != day || tm.tm_mon != month - 1) return std::nullopt;
    return static_cast<double>(t);
}

}  // namespace engine
