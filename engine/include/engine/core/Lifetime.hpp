#pragma once
// Lifetime tokens: an owner (a display object, a screen, a module) holds a Lifetime; timers,
// transitions and callbacks that belong to it keep a Lifetime::Watch and do nothing once the
// owner is gone. This is how "destroying an object cancels what belongs to it" is done without
// the owner having to know every timer that refers to it.

#include <memory>

namespace engine {

class Lifetime {
public:
    class Watch {
    public:
        Watch() = default;
        // true while the owner lives (a default Watch belongs to nothing and is always alive)
        bool alive() const { return !m_bound || !m_token.expired(); }
        bool bound() const { return m_bound; }

    private:
        friend class Lifetime;
        explicit Watch(std::weak_ptr<char> token) : m_token(std::move(token)), m_bound(true) {}
        std::weak_ptr<char> m_token;
        bool m_bound = false;
    };

    Lifetime() : m_token(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : Lifetime() {}  // a copy is a new owner
    Lifetime& operator=(const Lifetime&) { return *this; }
    Watch watch() const { return Watch(m_token); }
    // Ends the lifetime early: every Watch taken so far reports dead.
    void end() { m_token = std::make_shared<char>(0); }

private:
    std::shared_ptr<char> m_token;
};

// A non-owning reference to an object that has a Lifetime member `lifetime()`; get() is null
// once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : m_object(object), m_watch(object ? object->lifetime().watch() : Lifetime::Watch{}) {}
    T* get() const { return m_object && m_watch.alive() ? m_object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_object = nullptr;
    Lifetime::Watch m_watch;
};

}  // namespace engine
