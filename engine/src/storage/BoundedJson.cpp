#include "engine/storage/BoundedJson.hpp"

namespace engine::storage {

namespace {

// Thrown from the parser's callback to stop at the first level too deep, before the rest of
// the text is even read.
struct TooDeep {};

}  // namespace

std::optional<nlohmann::json> parseJson(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) return std::nullopt;
    const auto bound = [&limits](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The callback's depth counts the enclosing arrays and objects; a start event is
        // reported at its parent's depth.
        const bool opens =
            event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= limits.maxDepth) throw TooDeep{};
        return true;
    };
    try {
        auto document = nlohmann::json::parse(text, bound, /*allow_exceptions=*/false);
        if (document.is_discarded()) return std::nullopt;
        return document;
    } catch (const TooDeep&) {
        return std::nullopt;
    }
}

}  // namespace engine::storage
