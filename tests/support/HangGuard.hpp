#pragma once
// The one bound on every real-time wait of the tests (a child's output, a server's reply, a
// sound's end): far beyond what the slowest step of any test takes under the sanitizers on a
// fully loaded machine, so that a wait runs out on a real hang only, never because the machine
// is busy. A test that waits for something real loops until it holds or the guard expires.
//
//   for (test::HangGuard guard; !done() && !guard.expired();) game.advance(16);

#include <chrono>

namespace test {

inline constexpr int kHangMs = 300000;

class HangGuard {
public:
    bool expired() const { return std::chrono::steady_clock::now() >= m_deadline; }

private:
    std::chrono::steady_clock::time_point m_deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kHangMs);
};

}  // namespace test
