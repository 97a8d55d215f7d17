#pragma once
// Promotion start-up, loading of the promotion document and its refresh.
//
// init() runs once per cold start, online only, after the player record and the game's
// analytics and before the ads: it publishes the tracker PromoAnalytics, loads the downloaded
// copy of the document ("promoConfig.json" in the caches directory) or else the built-in copy
// ("Promo/Bundle/promoConfig.json" in the resources), reads promodata.json, reads the core
// settings, makes one rotation step and, when a core value is missing, falls back to the
// built-in copy for this run and forces a download. Then the refresh decision: a download of
// the document when due (its end starts the image prefetch), else the prefetch at once.
//
// The server's base is the build setting promoUrlBase until start-up replaces it by the
// document's globalconfig urlBase. The build settings are the one place naming the maker's
// hosts: the built-in copy is made from them (tools/content/make_promo.py), and whenever it is
// loaded its globalconfig urlBase and dlcUrlBase are set from this run's settings promoUrlBase
// and dlcUrlBase, so a run given other settings (--settings, a driver's `setting`) reaches
// those hosts. A downloaded copy keeps the hosts its server wrote. Every failure is logged
// under the tag "Promo" and absorbed.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Directories.hpp"

namespace PromoLoader {

inline constexpr const char* kCachedFile = "promoConfig.json";
inline constexpr const char* kBundleFile = "Promo/Bundle/promoConfig.json";

// The promotion start-up (the steps above).
void init();

// Reads `fileName` in `baseDirectory` and, when it decodes to a JSON object, makes it the
// document in memory (PromoInfo::setConfig) and returns true. A file that is missing or empty
// gives false silently; one that does not decode (or decodes to no object), breaks the JSON
// bounds (engine/storage/BoundedJson.hpp) or lists more apps than input_limits allows gives
// false and the ERROR "Error parsing JSON".
bool load(const std::string& fileName, engine::BaseDir baseDirectory);
// Whether no list of apps in the document (its "apps", and the "apps" of each section) is
// longer than input_limits::kMaxPromotedApps: a huge list would slow a screen down at every
// start, so load() refuses such a document.
bool listsFit(const nlohmann::json& document);
// load() of the downloaded copy in the caches directory.
bool checkCachedfile();

// The refresh decision: downloads when livePromoConfig is on, when promoFrequency <= today -
// promoLastLaunch, or when that difference is negative; otherwise starts the image prefetch.
void setupPromo();
// Downloads the document (PromoInfo::getConfigURL()), no time-out, no retry, the body capped at
// input_limits::kDocumentReplyBytes. On its end, whatever the HTTP status: promoLastLaunch
// becomes today's two-digit day; a successful (2xx) reply whose body load() accepts becomes the
// document in memory and then replaces the cached copy (byte for byte); any other body is
// dropped with an ERROR ("Error parsing JSON", or the status) and the previous copy stays; then
// the image prefetch. On a network error (an over-size body too) only the ERROR and the
// exception hit.
void fetchConfigFile();

// Day of the month of the loop's wall-clock time in the local time zone, as "01" to "31".
std::string today();

// True once init() found every core value (in the downloaded or the built-in copy).
bool isRunning();

}  // namespace PromoLoader
