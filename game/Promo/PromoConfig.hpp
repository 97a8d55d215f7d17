#pragma once
// The promotion's settings table, written as globals (Globals.hpp, "Promotion settings").
// load() gives every setting its value for this run; the promotion start-up then replaces five
// of them (showThankYouScene, urlBase, configName, iconsFolder, backgroundsFolder) from the
// document. Before load() the settings hold empty values, so a module that reads them in a test
// without the start-up calls load() first.
//
// Values (units: ms for times, content units for sizes):
//   livePromoConfig false, promoversion "2018.10.15 - MenuScene ad", fadeTime 300,
//   promoFont (the game's display font), promoSize 90, iconsPerRow 4, iconSize 80,
//   iconFontSize 12, titleFontSize 22, imageDir "Promo/Bundle/Images/", showThankYouScene false,
//   urlBase (build setting promoUrlBase), dlcUrlBase (build setting dlcUrlBase; replaced from
//   the document as well), configName "index.php", iconsFolder "images/1/icons/",
//   experimentIconsFolder "images/1/icons/experiments", backgroundsFolder "images/1/backgrounds/",
//   promoLocalMode false, localUrlBase (build setting promoLocalUrlBase, else a loopback test
//   server's "/zembrik_web/crosspromo/").

#include <string>

#include "Configs/DisplayFont.hpp"

namespace PromoConfig {

// The promotion's font (promoFont), or the display font while the promotion has not set one.
std::string displayFont();

// Sets every setting of the table above (once per run, through PromoInfo::init).
void load();

}  // namespace PromoConfig
