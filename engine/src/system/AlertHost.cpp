/*
 * Provides a fallback host that refuses every press, whatever the index, with the same message.
 */
#include "engine/system/AlertHost.hpp"

namespace engine {

namespace {
class NoAlertHost final : public AlertHost {
public:
    PressResult pressTopmost(int) override { return {false, "no alert is showing"}; }
};
}  // namespace

std::unique_ptr<AlertHost> makeNoAlertHost() { return std::make_unique<NoAlertHost>(); }

}  // namespace engine
