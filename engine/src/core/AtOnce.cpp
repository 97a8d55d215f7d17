/*
 * Spreads numbered jobs over threads that draw indices from one shared atomic counter, and returns
 * once all of them have finished.
 */
#include "engine/core/AtOnce.hpp"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace engine {

void runAtOnce(std::size_t count, const std::function<void(std::size_t)>& job) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const auto threads = static_cast<unsigned>(std::min<std::size_t>({count, cores, kMaxThreadsAtOnce}));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> helpers;
    // Counts from 1 because the calling thread works too: a count of 1 starts no helper.
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (auto& helper : helpers) helper.join();
}

}  // namespace engine
