#pragma once
// What the game accepts from outside (its servers, the pack archives, the files in the
// documents and caches folders), in one place. Anything beyond a bound is handled like any
// other unreadable input of its kind. Each bound lies far above what the game's own content
// needs and far below what could freeze the loop or exhaust memory.
//
// JSON texts are bounded by engine::storage::JsonLimits (4 MiB, 64 levels deep) and decoded
// pictures by engine::kMaxPictureSide / kMaxPicturePixels (Graphics.hpp).

#include <cstdint>

#include "engine/archive/Archive.hpp"

namespace input_limits {

// Reply bodies, by what they carry. A transfer that passes its cap ends as a network error.
// A document: the same as the JSON bound, since a longer body could not be read anyway.
inline constexpr std::int64_t kDocumentReplyBytes = 4 * 1024 * 1024;
// A picture (icon, background): a full-screen JPEG of the largest screen is under 2 MB and an
// icon a few tens of kilobytes; 16 MiB leaves room for a generous PNG and no more.
inline constexpr std::int64_t kImageReplyBytes = 16 * 1024 * 1024;
// A pack archive: no more than it may unpack to, since its pictures are stored compressed.
inline constexpr std::int64_t kPackReplyBytes = static_cast<std::int64_t>(engine::archive::kDefaultMaxUnpackedBytes);
// An analytics or error-report answer: nothing is read from it but its status.
inline constexpr std::int64_t kAnalyticsReplyBytes = 64 * 1024;

// Pictures of one pack (and so a stored levelCount): the packs hold 18 to 30, the game's own
// list 48; a level grid of 100 tiles still builds at once.
inline constexpr int kMaxPackPictures = 100;
// Entries of a pack archive: two files per picture, plus its folders, backgrounds and sounds.
inline constexpr std::uint64_t kMaxPackEntries = 2 * kMaxPackPictures + 56;
// Folder depth of a pack archive: a pack is "<folder>/<file>"; two more levels let an archive
// made on another desktop (with its own metadata folder) through.
inline constexpr int kMaxPackDepth = 4;
// Apps of one list of the promotion document (More-games, main menu, every app record): the
// maker lists 13; a More-games screen of 500 icons still opens at once.
inline constexpr std::size_t kMaxPromotedApps = 500;

}  // namespace input_limits
