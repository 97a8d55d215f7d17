#pragma once
// Functions that a build names in its settings instead of supplying code: the start-up hook
// (GameConfig's customFunctionsInMain) and the level tiles' decorations (useCustomMenuItem).
// Each kind has one registry for the run; the game adds its own functions when the registry is
// first asked for, and a test may add or remove others.
//
//   registry.add("levelNumber", decorate);
//   if (const auto* f = registry.find(Settings::text("useCustomMenuItem"))) (*f)(tile, strip);

#include <map>
#include <string>
#include <utility>
#include <vector>

template <class Function>
class NamedFunctions {
public:
    // Adds `function` under `name`, replacing one of the same name.
    void add(const std::string& name, Function function) { m_functions[name] = std::move(function); }
    void remove(const std::string& name) { m_functions.erase(name); }
    // The function of that name; null when there is none.
    const Function* find(const std::string& name) const {
        const auto it = m_functions.find(name);
        return it == m_functions.end() ? nullptr : &it->second;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& entry : m_functions) all.push_back(entry.first);
        return all;
    }

private:
    std::map<std::string, Function> m_functions;
};
