#pragma once
// The run's ad manager, adManager (Classes/AdManagerNew.hpp).

class AdManagerNew;

namespace services {
// Null until start-up makes it, and when no GameServices lives.
AdManagerNew* adManager();
}  // namespace services
