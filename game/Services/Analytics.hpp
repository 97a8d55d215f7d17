#pragma once
// The run's game analytics client, ga (Libs/GoogleAnalytics/ga.hpp).

class GameGoogleAnalytics;

namespace services {
// Null when analytics is off (offline, or no production tracking id), and when no
// GameServices lives.
GameGoogleAnalytics* ga();
}  // namespace services
