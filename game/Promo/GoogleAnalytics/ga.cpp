/*
 * Gives the shared client its variant flags at construction and maps two event words onto the base
 * class's session calls.
 */
#include "Promo/GoogleAnalytics/ga.hpp"

PromoGoogleAnalytics::PromoGoogleAnalytics()
    : GoogleAnalytics(Variant{"Promo/GoogleAnalytics/ga", /*assertsSecondInit*/ false, /*unknownAppVersion*/ true,
                              /*automaticSessions*/ false}) {}

void PromoGoogleAnalytics::customSessionControlEvent(const std::string& event) {
    if (event == "enter")
        sessionStart();
    else if (event == "exit")
        sessionEnd();
}
