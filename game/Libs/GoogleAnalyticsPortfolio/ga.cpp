/*
 * Fixes the variant settings passed to the GoogleAnalytics base and adds no other behaviour.
 */
#include "Libs/GoogleAnalyticsPortfolio/ga.hpp"

PortfolioGoogleAnalytics::PortfolioGoogleAnalytics()
    : GoogleAnalytics(Variant{"Libs/GoogleAnalyticsPortfolio/ga", /*assertsSecondInit*/ true,
                              /*unknownAppVersion*/ false, /*automaticSessions*/ true}) {}
