// Work split over a few threads: every job runs once, whatever the count.

#include "engine/core/AtOnce.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

TEST(AtOnce, runsEveryJobExactlyOnce) {
    for (std::size_t count : {0u, 1u, 3u, 4u, 5u, 200u}) {
        SCOPED_TRACE(count);
        const auto runs = std::make_unique<std::atomic<int>[]>(count + 1);
        engine::runAtOnce(count, [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << "job " << i;
        EXPECT_EQ(runs[count].load(), 0);
    }
}
