#pragma once
// The third copy of the analytics client ("Libs/GoogleAnalyticsPortfolio/ga"): the game's
// instance without setIgnore, so its automatic session events are never suppressed. Nothing in
// the game makes one; it is kept for the code base's sibling products.

#include "Libs/GoogleAnalytics/ga.hpp"

class PortfolioGoogleAnalytics final : public GoogleAnalytics {
public:
    PortfolioGoogleAnalytics();
};
