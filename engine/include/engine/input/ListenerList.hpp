#pragma once
// An ordered list of listeners that is safe to change while it is being called: a listener
// may add or remove listeners (itself included) from inside its call. The newest listener is
// called first. Each add() returns a Subscription; destroying it removes the listener, and it
// stays harmless after the list itself is gone.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Lifetime.hpp"
#include "engine/core/Subscription.hpp"

namespace engine {

template <class Signature>
class ListenerList {
public:
    using Function = std::function<Signature>;

    // Adds a listener in front of the others. When `owner` dies the listener is dropped.
    Subscription add(Function fn, Lifetime::Watch owner = {}) {
        prune();
        auto entry = std::make_shared<Entry>(Entry{std::move(fn), owner, false});
        m_entries.push_back(entry);
        std::weak_ptr<Entry> weak = entry;
        return Subscription([weak] {
            if (auto e = weak.lock()) e->removed = true;
        });
    }

    // Calls `visit(fn)` for each live listener, newest first, until visit returns true, and
    // returns whether one did. Listeners added during the walk wait for the next one; listeners
    // removed during it are skipped.
    template <class Visit>
    bool visitNewestFirst(Visit&& visit) {
        prune();
        const std::vector<std::shared_ptr<Entry>> snapshot(m_entries.rbegin(), m_entries.rend());
        for (const auto& entry : snapshot) {
            if (!live(*entry)) continue;
            if (visit(entry->fn)) return true;
        }
        return false;
    }

    std::size_t size() const {
        return static_cast<std::size_t>(
            std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return live(*e); }));
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        Function fn;
        Lifetime::Watch owner;
        bool removed;
    };
    static bool live(const Entry& e) { return !e.removed && e.owner.alive(); }
    void prune() {
        std::erase_if(m_entries, [](const auto& e) { return !live(*e); });
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace engine
