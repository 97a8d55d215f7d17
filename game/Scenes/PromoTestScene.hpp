#pragma once
// "Scenes.PromoTestScene": a bare screen for the driver and the tests that shows both styles of
// the inline promotion tile side by side in a horizontal strip, and can bring up the More-games
// screen over itself as the house interstitial (as the house ad adapter does), so that both can
// be looked at without the level grid, the pack grid or an ad network.
//
// Parameters (all optional):
//   levelAd      the ad record of the level-style tile, default {"appId": 5}
//   packAd       the ad record of the pack-style tile, default {"appId": 8}
//   interstitial true: once shown, the More-games screen slides up over it ("slideUp", 500 ms)
//                with {"actAsInterstitial": true}; its close callback logs
//                "House interstitial closed" (tag "Ads")
//
//   goto Scenes.PromoTestScene {"interstitial": true}

#include <memory>

#include "engine/scene/Scene.hpp"

class InlineAd;
namespace engine::widgets {
class ScrollView;
}

class PromoTestScene : public engine::scene::Scene {
public:
    static constexpr const char* kName = "Scenes.PromoTestScene";

    void create(const engine::scene::SceneEvent& event) override;
    void show(const engine::scene::SceneEvent& event) override;

    InlineAd* levelTile() const { return m_levelTile; }
    InlineAd* packTile() const { return m_packTile; }
    engine::widgets::ScrollView* strip() const { return m_strip; }

    // Shows the More-games screen over the current screen as the house interstitial.
    static void showHouseInterstitial();

private:
    bool m_interstitial = false;
    engine::widgets::ScrollView* m_strip = nullptr;
    InlineAd* m_levelTile = nullptr;
    InlineAd* m_packTile = nullptr;
};
