#pragma once
// The run's logger, LOGGER: what every module that logs includes. It exists while the run's
// services do (GameServices.hpp: from before the first screen until after the last write).
// The logger's own header comes with it, as it depends on no other game module.

#include "Classes/Logger.hpp"

namespace services {
// Throws std::logic_error when no GameServices lives.
Logger& LOGGER();
}  // namespace services
