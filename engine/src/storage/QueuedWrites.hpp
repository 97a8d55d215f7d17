#pragma once
// The storage's own side of queued writes (see writeFileQueued in Files.hpp): what the other
// storage functions call so that a caller always sees its own writes, in order.

#include <filesystem>
#include <string_view>

namespace engine::storage::detail {

// Waits while a queued write of `path` waits or runs.
void waitForQueuedWrite(const std::filesystem::path& path);
// Waits until the queue is empty and no write runs.
void waitForAllQueuedWrites();
// writeFile without waiting for the queue: what the queue's worker itself runs.
bool writeFileNow(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine::storage::detail
