/*
 * Fills the promotion's part of the globals in one pass: most values are constants, while the
 * server addresses come from the engine's build settings. These are plain assignments, so a second
 * load() would put the defaults back over values already replaced from the document. An engine
 * must be running first, because load() reads its settings.
 */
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
    g.promo.livePromoConfig = false;
    g.promo.promoversion = "2018.10.15 - MenuScene ad";
    g.promo.fadeTime = 300;
    g.promo.promoFont = kDisplayFont;
    g.promo.promoSize = 90;
    g.promo.iconsPerRow = 4;
    g.promo.iconSize = 80;
    g.promo.iconFontSize = 12;
    g.promo.titleFontSize = 22;
    g.promo.imageDir = "Promo/Bundle/Images/";
    g.promo.showThankYouScene = false;
    g.promo.urlBase = settings.text("promoUrlBase");
    g.promo.dlcUrlBase = settings.text("dlcUrlBase");
    g.promo.configName = "index.php";
    g.promo.iconsFolder = "images/1/icons/";
    // Unlike the icons and backgrounds folders, this one has no closing slash.
    g.promo.experimentIconsFolder = "images/1/icons/experiments";
    g.promo.backgroundsFolder = "images/1/backgrounds/";
    g.promo.promoLocalMode = false;
    g.promo.localUrlBase = settings.text("promoLocalUrlBase", kLocalTestServer);
}

std::string displayFont() { return G().promo.promoFont.empty() ? kDisplayFont : G().promo.promoFont; }

}  // namespace PromoConfig
