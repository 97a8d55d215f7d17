#pragma once
// The run's Translation module (Classes/Translation.hpp), loaded by start-up; for a text by id
// alone, textOf (Classes/Translation.hpp) is shorter.

class Translation;

namespace services {
// Null before start-up loads it, and when no GameServices lives.
Translation* translation();
}  // namespace services
