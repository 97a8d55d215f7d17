#pragma once
// The run's consent module, gdpr (Classes/GDPRManager.hpp).

class GDPRManager;

namespace services {
// Null until start-up makes it, and when no GameServices lives.
GDPRManager* gdpr();
}  // namespace services
