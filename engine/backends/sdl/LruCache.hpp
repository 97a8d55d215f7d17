#pragma once
// A cache bounded by the bytes of what it holds: the least recently used entries leave first
// when an insert goes over the limit, and entries unused for a number of frames can be dropped
// at the end of a frame.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine::sdl {

// Entries this large that a frame did not use leave the backend's picture caches at its end:
// an animated scale or turn of a large picture makes a new one every frame, and each would
// otherwise be held for seconds. Smaller ones stay for a while.
inline constexpr std::size_t kLargeEntryBytes = 256u << 10;

template <class Key, class Value, class Hash>
class LruCache {
public:
    explicit LruCache(std::size_t byteLimit) : m_limit(byteLimit) {}

    std::size_t byteLimit() const { return m_limit; }
    std::size_t bytes() const { return m_bytes; }
    std::size_t size() const { return m_items.size(); }

    // The value under `key`, marked as used in `frame`; null when absent.
    Value* find(const Key& key, std::uint64_t frame) {
        const auto it = m_index.find(key);
        if (it == m_index.end()) return nullptr;
        m_items.splice(m_items.begin(), m_items, it->second);
        it->second->lastUsed = frame;
        return &it->second->value;
    }

    // Stores `value` (counted as `bytes`) and evicts the least recently used entries until the
    // total is within the limit again; the new entry itself is never evicted by its own insert.
    Value& insert(const Key& key, Value value, std::size_t bytes, std::uint64_t frame) {
        erase(key);
        m_items.push_front(Item{key, std::move(value), bytes, frame});
        m_index.emplace(key, m_items.begin());
        m_bytes += bytes;
        while (m_bytes > m_limit && m_items.size() > 1) dropLast();
        return m_items.front().value;
    }

    // Drops the entries not used in the last `keepFrames` frames before `frame`.
    void expire(std::uint64_t frame, std::uint64_t keepFrames) {
        while (!m_items.empty() && frame - m_items.back().lastUsed > keepFrames) dropLast();
    }

    // The same for the entries of at least `bytes` (anywhere in the order: each is looked at).
    void expireLarge(std::uint64_t frame, std::size_t bytes, std::uint64_t keepFrames) {
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (it->bytes < bytes || frame - it->lastUsed <= keepFrames) {
                ++it;
                continue;
            }
            m_bytes -= it->bytes;
            m_index.erase(it->key);
            it = m_items.erase(it);
        }
    }

    // Drops every entry whose key satisfies `drop`.
    template <class Predicate>
    void eraseIf(const Predicate& drop) {
        for (auto it = m_items.begin(); it != m_items.end();) {
            if (!drop(it->key)) {
                ++it;
                continue;
            }
            m_bytes -= it->bytes;
            m_index.erase(it->key);
            it = m_items.erase(it);
        }
    }

    void clear() {
        m_items.clear();
        m_index.clear();
        m_bytes = 0;
    }

private:
    struct Item {
        Key key;
        Value value;
        std::size_t bytes;
        std::uint64_t lastUsed;
    };

    void erase(const Key& key) {
        const auto it = m_index.find(key);
        if (it == m_index.end()) return;
        m_bytes -= it->second->bytes;
        m_items.erase(it->second);
        m_index.erase(it);
    }
    void dropLast() {
        m_bytes -= m_items.back().bytes;
        m_index.erase(m_items.back().key);
        m_items.pop_back();
    }

    std::list<Item> m_items;  // most recently used first
    std::unordered_map<Key, typename std::list<Item>::iterator, Hash> m_index;
    std::size_t m_limit;
    std::size_t m_bytes = 0;
};

}  // namespace engine::sdl
