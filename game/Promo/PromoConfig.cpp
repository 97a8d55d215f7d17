#include "Promo/PromoConfig.hpp"

#include "Globals.hpp"
#include "engine/Engine.hpp"

namespace PromoConfig {

namespace {
// Where the promotion's local test server keeps its folder, when no build setting names one.
constexpr const char* kLocalTestServer = "http://127.0.0.1/zembrik_web/crosspromo/";
}  // namespace

void load() {
    Globals& g = G();
    const auto& settings = engine::current().system().settings();
    g.livePromoConfig = false;
    g.promoversion = "2018.10.15 - MenuScene ad";
    g.fadeTime = 300;
    g.promoFont = kDisplayFont;
    g.promoSize = 90;
    g.iconsPerRow = 4;
    g.iconSize = 80;
    g.iconFontSize = 12;
    g.titleFontSize = 22;
    g.imageDir = "Promo/Bundle/Images/";
    g.showThankYouScene = false;
    g.urlBase = settings.text("promoUrlBase");
    g.dlcUrlBase = settings.text("dlcUrlBase");
    g.configName = "index.php";
    g.iconsFolder = "images/1/icons/";
    g.experimentIconsFolder = "images/1/icons/experiments";
    g.backgroundsFolder = "images/1/backgrounds/";
    g.promoLocalMode = false;
    g.localUrlBase = settings.text("promoLocalUrlBase", kLocalTestServer);
}

}  // namespace PromoConfig
