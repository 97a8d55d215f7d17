/*
 * Turns an entry name from an archive into a relative path, or into nothing when the name is
 * empty, absolute, holds a NUL or climbs upwards. Both kinds of slash separate parts on every
 * platform.
 */
#include "engine/archive/EntryPath.hpp"

#include <string>
#include <vector>

namespace engine::archive {

namespace {

// "C:" opens a path on a drive: absolute where the archive was made, so never ours.
bool startsWithDrive(std::string_view name) {
    if (name.size() < 2 || name[1] != ':') return false;
    const char c = name[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::vector<std::string_view> components(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = name.find_first_of("/\\", start);
        const std::size_t stop = end == std::string_view::npos ? name.size() : end;
        // Empty parts are kept, so "a//b/" gives "a", "", "b" and "", and entryPath skips the
        // empty ones.
        parts.push_back(name.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

std::optional<std::filesystem::path> entryPath(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (name.front() == '/' || name.front() == '\\' || startsWithDrive(name)) return std::nullopt;
    std::filesystem::path result;
    for (const std::string_view part : components(name)) {
        // Refused wherever it stands, even where it would cancel out, as in "a/../b".
        if (part == "..") return std::nullopt;
        if (part.empty() || part == ".") continue;
        result /= std::string(part);
    }
    // Names such as "." or "./" leave no part over and so name no entry.
    if (result.empty()) return std::nullopt;
    return result;
}

}  // namespace engine::archive
