/*
 * Collects named pieces of diagnostic JSON from callbacks that other parts register. Several
 * providers may share one name; collect() asks them in order of registration and merges their
 * answers into a single value. The Subscription returned by add() carries the code that takes its
 * provider out again.
 */
#include "engine/runtime/DumpRegistry.hpp"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

nlohmann::json ask(const DumpRegistry::Provider& provider) {
    // A provider that throws contributes an "error" object, so the others under the name are still
    // asked.
    try {
        return provider();
    } catch (const std::exception& e) {
        return {{"error", e.what()}};
    } catch (...) {
        return {{"error", "unknown exception"}};
    }
}

nlohmann::json merge(const std::vector<nlohmann::json>& answers) {
    const auto allAre = [&](auto test) { return std::all_of(answers.begin(), answers.end(), test); };
    // Objects fold into one, later keys winning: {"a":1} and {"a":2,"b":3} give {"a":2,"b":3}.
    // Arrays are joined end to end, and a mixture becomes a list of the whole answers.
    if (allAre([](const nlohmann::json& j) { return j.is_object(); })) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& a : answers) out.update(a);
        return out;
    }
    nlohmann::json out = nlohmann::json::array();
    const bool arrays = allAre([](const nlohmann::json& j) { return j.is_array(); });
    for (const auto& a : answers) {
        if (arrays)
            out.insert(out.end(), a.begin(), a.end());
        else
            out.push_back(a);
    }
    return out;
}

}  // namespace

Subscription DumpRegistry::add(const std::string& name, Provider provider) {
    const auto id = m_nextId++;
    m_providers[name].push_back({id, std::move(provider)});
    std::weak_ptr<char> alive = m_alive;
    return Subscription([this, name, id, alive] {
        // Checked before touching this, because the subscription may outlive the registry.
        if (alive.expired()) return;
        auto& list = m_providers[name];
        std::erase_if(list, [id](const Entry& e) { return e.id == id; });
        // Dropping the empty list keeps has() truthful.
        if (list.empty()) m_providers.erase(name);
    });
}

bool DumpRegistry::has(const std::string& name) const { return m_providers.count(name) != 0; }

nlohmann::json DumpRegistry::collect(const std::string& name) const {
    const auto it = m_providers.find(name);
    if (it == m_providers.end() || it->second.empty()) return nlohmann::json::array();
    // Copies: a provider may add or remove providers while it runs.
    const auto entries = it->second;
    // A lone answer is returned as it is, without passing through merge().
    if (entries.size() == 1) return ask(entries.front().provider);
    std::vector<nlohmann::json> answers;
    for (const auto& e : entries) answers.push_back(ask(e.provider));
    return merge(answers);
}

}  // namespace engine
