#pragma once
// Pixel work split over a few threads: job(0), ..., job(count - 1), each once, on the caller's
// thread and up to three helpers; it returns when all are done. For work that touches nothing
// but its own data (decoding picture files, reducing pictures, cutting piece pictures): a job
// must not reach display objects, the loop or any engine service, and must not throw.
//
// A few threads at most, since the machine is shared with the rest of the game and such work
// is done in tens of milliseconds; one job, or a single-core machine, runs on the caller alone.

#include <cstddef>
#include <functional>

namespace engine {

inline constexpr unsigned kMaxThreadsAtOnce = 4;

void runAtOnce(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace engine
