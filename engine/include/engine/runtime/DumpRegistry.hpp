#pragma once
// Named views of the running game as JSON, for the scripted driver's `dump NAME` and for tests.
// The engine, the game and later modules each register providers under a dump name
// ("globals", "scene", "tree", "pieces", "alerts", "urls", "channels", or a name of their own).
//
// collect(name) asks every provider of that name, in the order they were added:
//   - no provider: an empty array [];
//   - one provider: what it returns;
//   - several: objects are merged key by key (a later provider wins a key both give), arrays
//     are joined; any other mix gives an array of the answers.
// So "globals" is the merge of every module's globals, each under its own name.
// A provider that throws gives {"error": message} in its place.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Subscription.hpp"

namespace engine {

class DumpRegistry {
public:
    using Provider = std::function<nlohmann::json()>;

    DumpRegistry() = default;
    DumpRegistry(const DumpRegistry&) = delete;
    DumpRegistry& operator=(const DumpRegistry&) = delete;

    // Adds a provider for `name`; it is dropped when the subscription ends.
    Subscription add(const std::string& name, Provider provider);
    nlohmann::json collect(const std::string& name) const;
    bool has(const std::string& name) const;

private:
    struct Entry {
        std::uint64_t id;
        Provider provider;
    };
    std::map<std::string, std::vector<Entry>> m_providers;
    std::uint64_t m_nextId = 1;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

}  // namespace engine
