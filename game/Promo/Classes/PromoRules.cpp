// PromoInfo: the app availability rule and the store links per market and surface.

#include <cctype>

#include "Globals.hpp"
#include "Promo/Classes/PromoInfo.hpp"
#include "Promo/Classes/PromoText.hpp"
#include "Promo/Classes/Utils.hpp"
#include "Services/Log.hpp"
#include "engine/Engine.hpp"

namespace PromoInfo {

namespace {

// An absent field is not zero: only an explicit 0 switches an app off for a market.
bool isZero(const std::optional<double>& field) { return field && *field == 0; }

// The game never promotes itself in the three listed markets; in any other market nothing is
// hidden here. An app without a google field skips the per-market flags altogether, so they matter
// only once google is present.
bool hiddenByMarket(const AppInfo& app, const std::string& market, const std::string& own) {
    const bool isOwn = app.package == own;
    const bool listed = market == "google" || market == "amazon" || market == "apple";
    if (!app.google) return listed && isOwn;
    if (market == "google") return isOwn || isZero(app.google);
    if (market == "amazon") return isOwn || isZero(app.amazon);
    if (market == "apple") return isOwn || isZero(app.apple) || isZero(app.appleid);
    return false;
}

std::string googlePrefix() { return getText("moregames.googleprefix", "market://details?id="); }

// The caller must have checked appleid, which is dereferenced here. numberText() writes the id
// without a fraction, so 1234567 held as a double still gives "1234567" in the link.
std::string appleLink(const AppInfo& app) {
    const auto& settings = engine::current().system().settings();
    const std::string prefix = getText("moregames.appleprefix", settings.text("appStoreAppUrl"));
    const std::string suffix =
        getText("moregames.applesuffix", "?mt=8&ct=xp&at=" + settings.text("storeAffiliateToken"));
    return prefix + promo_text::numberText(*app.appleid) + suffix;
}

std::string amazonLink(const AppInfo& app) {
    const auto& settings = engine::current().system().settings();
    return getText("moregames.amazonprefix", settings.text("amazonAppstoreUrl")) + app.package;
}

bool isInline(Surface surface) { return surface == Surface::inlineLevel || surface == Surface::inlinePack; }

// The order matters: an override wins in every market, and the apple branch comes before the
// package check because its link is built from appleid and works without a package. In an unlisted
// market the inline surfaces get no link, while the others get the google form without a campaign
// tag.
std::optional<std::string> linkFor(const AppInfo& app, Surface surface) {
    if (!app.override.empty()) return app.override;
    const std::string& market = G().session.Market;
    if (market == "apple") {
        if (isInline(surface) && (isZero(app.apple) || isZero(app.appleid))) return std::nullopt;
        if (!app.appleid) return std::nullopt;
        return appleLink(app);
    }
    if (app.package.empty()) return std::nullopt;
    if (market == "google") return googlePrefix() + app.package + campaignTag(surface);
    if (market == "amazon") return amazonLink(app);
    if (isInline(surface)) return std::nullopt;
    return googlePrefix() + app.package;
}

std::string lowerCase(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which bytes above 0x7f can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool isOpenableLink(const std::string& link) {
    // Reading the bytes as unsigned keeps those from 0x80 up out of the control range, so UTF-8
    // text is not refused here.
    for (const unsigned char c : link)
        if (c <= 0x20 || c == 0x7f) return false;  // no address holds a blank or a control byte
    const auto colon = link.find(':');
    if (colon == std::string::npos) return false;
    const std::string scheme = lowerCase(link.substr(0, colon));
    if (scheme == "http" || scheme == "https") return link.compare(colon, 3, "://") == 0 && link.size() > colon + 3;
    return scheme == "market" || scheme == "amzn";
}

// The market rule comes first and decides without touching the device. The installed-app probe
// runs only in the google and amazon markets, so elsewhere an installed app still counts as shown.
Availability appAvailability(const AppInfo& app) {
    const Globals& g = G();
    if (hiddenByMarket(app, g.session.Market, g.config.packageName)) return Availability::hiddenByMarket;
    const bool probes =
        (g.session.Market == "google" || g.session.Market == "amazon") && !engine::current().system().isSimulator();
    if (probes && Utils::isAppInstalled(app.package)) {
        services::LOGGER().dump("Promo", "App with package name  " + app.package + " installed, not showing");
        return Availability::hiddenInstalled;
    }
    return Availability::shown;
}

// The tag starts with "&" because it is appended to a link that already has a query. Its inner "="
// and "&" are written as %3D and %26, so the whole campaign text stays one referrer value instead
// of splitting into separate parameters.
std::string campaignTag(Surface surface) {
    const std::string& own = G().config.packageName;
    switch (surface) {
        case Surface::promoCorner: return "";
        case Surface::moreGames:
            return "&referrer=utm_source%3DZembrik%26utm_medium%3DMoreGames%26utm_campaign%3D" + own;
        case Surface::moreGamesInterstitial:
            return "&referrer=utm_source%3DZembrikInterstitial%26utm_medium%3DMoreGamesInterstitial%26utm_campaign%3D" +
                   own;
        case Surface::inlineLevel: return "&referrer=utm_source%3DZembrikInline%26utm_campaign%3D" + own;
        case Surface::inlinePack: return "&referrer=utm_source%3DZembrikMenuScene%26utm_campaign%3D" + own;
    }
    return "";
}

// The check covers the finished link, so overrides and prefixes taken from the document pass
// through it too. An empty result means either no link or a refused one; only the refusal is
// logged.
std::optional<std::string> storeLink(const AppInfo& app, Surface surface) {
    std::optional<std::string> link = linkFor(app, surface);
    if (!link || isOpenableLink(*link)) return link;
    // Dumping as JSON quotes the link and escapes control characters, so a line break in it cannot
    // split the log line. The replace handler is needed because dump() throws on invalid UTF-8 by
    // default.
    const std::string shown = nlohmann::json(*link).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    services::LOGGER().error(
        "Promo", "Refused link " + shown + " of app '" + app.name + "': only web pages and store links are opened");
    return std::nullopt;
}

}  // namespace PromoInfo
