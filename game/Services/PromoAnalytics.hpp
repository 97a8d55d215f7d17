#pragma once
// The promotion's analytics client, PromoAnalytics (Promo/GoogleAnalytics/ga.hpp), made by the
// promotion loader.

class PromoGoogleAnalytics;

namespace services {
// Null until the promotion loader makes it (never offline), and when no GameServices lives.
PromoGoogleAnalytics* PromoAnalytics();
}  // namespace services
