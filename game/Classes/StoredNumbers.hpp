#pragma once
// Whole numbers read from files and documents that came from outside the program (or from an
// older or damaged copy of the game's own files), where any number may stand.

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

// The value as an int when it is a number an int can hold; a fraction is cut off as a cast
// would. Nothing for any other value: a number beyond the range counts as absent instead of
// overflowing the conversion.
inline std::optional<int> storedInt(const nlohmann::json& value) {
    constexpr std::int64_t low = std::numeric_limits<int>::min();
    constexpr std::int64_t high = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(high) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        return v >= low && v <= high ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // Also false for NaN.
        if (v > static_cast<double>(low) - 1 && v < static_cast<double>(high) + 1) return static_cast<int>(v);
    }
    return std::nullopt;
}
