#include "Configs/EngineConfig.hpp"

#include "Configs/Settings.hpp"
#include "Globals.hpp"

namespace EngineConfig {

const LevelScreenOptions& load() {
    Globals& g = G();
    if (g.engineConfig) return *g.engineConfig;
    g.colorImage = {"color.jpg", 384, 256};
    g.immersive = true;
    g.engine = "puzzle";
    g.gameMode = 6;
    g.difficulty = 1;
    g.showDisableRewardsButton = true;
    g.pieces = {{"6", {3, 2, 0.5}},  {"9", {3, 3, 0.5}},  {"12", {4, 3, 0.5}}, {"16", {4, 4, 0.5}},
                {"30", {6, 5, 0.5}}, {"56", {8, 7, 0.6}}, {"72", {9, 8, 0.6}}};
    g.kidozAdConfig.publisherID = Settings::text("kidozPublisherID");
    g.kidozAdConfig.securityToken = Settings::text("kidozSecurityToken");
    g.kidozAdConfig.adPosition = "bottom";
    g.kidozAdConfig.handlePosition = "right";
    g.engineConfig = LevelScreenOptions{};
    g.engineConfig->ratingPopup = Settings::text("ratingPopup", "levelScene");
    return *g.engineConfig;
}

}  // namespace EngineConfig
