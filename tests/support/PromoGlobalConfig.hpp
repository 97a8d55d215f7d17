#pragma once
// The "globalconfig" section of a promotion document that tests serve from their own server:
// every core value, with the servers under `urlBase`.

#include <string>

#include <nlohmann/json.hpp>

namespace test {

inline nlohmann::json promoGlobalConfig(const std::string& urlBase) {
    return {{"urlBase", urlBase},        {"dlcUrlBase", urlBase + "dlc/"},        {"configname", "index.php"},
            {"icons", "images/1/icons"}, {"backgrounds", "images/1/backgrounds"}, {"frequency", 3}};
}

}  // namespace test
