#pragma once
// Decoding JSON that comes from outside (a server's reply, a file in the documents or caches
// folder) within bounds. A document nested thousands deep decodes, but copying, comparing or
// writing it recurses once per level and overflows the stack; a huge one holds the memory and
// the loop. So a text longer than `maxBytes`, or with arrays and objects nested deeper than
// `maxDepth`, reads like one that is no JSON at all.
//
// The defaults are far above anything the game writes or its servers send (its records nest
// at most 5 deep and its largest document is a few tens of kilobytes) and far below what
// could hurt: 64 levels of copying take a few kilobytes of stack.

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::storage {

struct JsonLimits {
    std::size_t maxBytes = 4u * 1024 * 1024;
    int maxDepth = 64;
};

// The decoded document; nullopt when the text is no JSON or breaks a limit.
std::optional<nlohmann::json> parseJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace engine::storage
