#pragma once
// The promotion document in memory and every question about it: values by dotted path with a
// run-long value cache, promoted-app records, flags and global values, the server's URLs, the
// featured-app rotation, icon experiments, the app availability rule and the store links.
//
// The document is outside input: a value of the wrong type is treated as absent by the reader
// that wants another type, never as an error. Log lines use the tag "Promo".
//
// State (Globals.hpp, "Promotion state"): the document (promoDocument, an empty object until
// start-up loads a copy), the value cache (promoValueCache; it only grows and outlives a
// replaced document), promoLastGame, showMoreGamesScene and the player record's abExperiments.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace PromoInfo {

// A promoted-app record (an entry of the document's `apps`). A field of the wrong type is
// absent; `raw` is the record as the document holds it.
struct AppInfo {
    nlohmann::json id;                     // a number
    std::string name;                      // "" when absent
    std::string package;                   // "" when absent
    std::optional<std::string> icon;       // square icon file name
    std::optional<std::string> promoicon;  // wide picture file name ("" counts as absent)
    std::optional<double> appleid;         // App Store id; 0: not in the App Store
    std::optional<double> google;          // absent: the market test checks no market field
    std::optional<double> amazon;
    std::optional<double> apple;
    std::string override;                      // a URL opened instead of the store link; "" none
    std::optional<double> pubid;               // 9: an advertisement
    std::optional<nlohmann::json> experiment;  // an object: {name, icon1, icon2, ...}
    nlohmann::json raw;

    bool isAdvertisement() const { return pubid && *pubid == 9; }
    // `experiment.name` when it is a text, else "".
    std::string experimentName() const;
    // The variants icon1, icon2, ... of the experiment up to the first missing (or non-text) one.
    std::vector<std::string> experimentVariants() const;
};

// The surfaces that open store links; on "google" each adds its own campaign tag.
enum class Surface { promoCorner, moreGames, moreGamesInterstitial, inlineLevel, inlinePack };

// Why the availability rule hides an app (or not).
enum class Availability { shown, hiddenByMarket, hiddenInstalled };

// The stored experiment choice of a package (the player record's abExperiments entry).
struct ExperimentChoice {
    std::string experimentName;
    std::string filename;
};

// DUMP "Initializing global config variables" and the promotion settings (PromoConfig::load).
void init();
// The given object becomes the document in memory (a non-object is ignored). The cache stays.
void setConfig(const nlohmann::json& config);
// The document in memory.
const nlohmann::json& getInfo();
// The caches directory: home of the downloaded document and images.
std::filesystem::path getCacheDirectory();
// urlBase + configName + "?m=<Market>&p=1&pn=<packageName>&l=<language>&ll=<locale>" (both
// lower-cased; language "en" in the simulator) + "&c=1" when livePromoConfig is on. With
// promoLocalMode, localUrlBase stands for urlBase.
std::string getConfigURL();
// urlBase + experimentIconsFolder + "/" (isExperiment) or urlBase + iconsFolder + "/".
std::string getIconsURL(bool isExperiment);
// urlBase + backgroundsFolder + "/".
std::string getBackgroundsURL();

// The value at the dotted path ("" = the whole document), else `defaultValue` (never cached).
// A found value is cached under its path and returned for the rest of the run, whatever a later
// call passes as default and even after the document was replaced.
nlohmann::json getValue(const std::string& path, const nlohmann::json& defaultValue = nullptr);
// getValue, then the type the caller needs: a found value of another type gives the default.
std::string getText(const std::string& path, const std::string& defaultValue);
// A list of ids at `path`: absent (nullopt) when missing or not a list; may be empty.
std::optional<std::vector<nlohmann::json>> getList(const std::string& path);
// Whether the value at `path` is the number 1 (flags of the document).
bool isFlagOn(const std::string& path);

// The record whose `id` equals `id` (numbers by value; a text never equals a number). ERROR
// "'apps' section not found or is empty in promo config file" without `apps`, ERROR "App ID <id>
// not found or is empty in promo config file" without a match.
std::optional<AppInfo> getAppInfo(const nlohmann::json& id);
// The entry `config` of globalconfig, or nothing. No section: ERROR "'globalconfig' section has
// no entry for value: <config>".
std::optional<nlohmann::json> getGlobalConfig(const std::string& config);
// Whether the entry `config` of appconfig is the number 1; nothing (WARNING "'appconfig' section
// has no entry for value: <config>") when there is no appconfig section.
std::optional<bool> getAppConfig(const std::string& config);

// One rotation step: promoLastGame + 1 (showMoreGamesScene on) or 1, wrapped to 1 after the end
// of the featured list (mainmenu.apps, or gridinterstitial.apps when asked), then promodata.json
// is saved. false (ERROR "'mainmenu' section not found or is empty in promo config file") when
// the list is missing or empty; promoLastGame then keeps the new value unsaved.
bool selectNextPromoGame(bool useInterstitialConfig = false);
// The featured app's id: the list's entry at promoLastGame; nothing when the list is missing or
// empty (same ERROR) or the position is 0 or past the end.
std::optional<nlohmann::json> getCurrentPromoGameId(bool useInterstitialConfig = false);

// The app's `experiment` object, drawing and storing the app's icon variant in abExperiments
// when no choice of this experiment name is stored (uniformly among icon, icon1, icon2, ...,
// with G().session.random). Nothing when the app or its experiment is missing.
std::optional<nlohmann::json> getExperimentData(const nlohmann::json& id);
// The stored choice for `package`, when one with text fields is stored.
std::optional<ExperimentChoice> getExperimentChoice(const std::string& package);

// The availability rule on the current Market for this game (packageName): the market test,
// then, on "google" and "amazon" outside the simulator, the installed test
// (Utils::isAppInstalled; DUMP "App with package name  <package> installed, not showing").
Availability appAvailability(const AppInfo& app);

// The store link for `app` opened from `surface` on the current Market, or nothing when the
// surface has none there (the inline tile on other markets, or on "apple" for an app with
// `apple`/`appleid` 0 and no override; a link whose target field is absent). A link that
// isOpenableLink refuses (an override "file:///etc/passwd" or "javascript:...", or prefixes
// of the document that make one) is none either, with the ERROR "Refused link "<link>" of app
// '<name>': only web pages and store links are opened". Every surface opens what this gives
// only behind the parental gate, whatever the document's gate flags say.
std::optional<std::string> storeLink(const AppInfo& app, Surface surface);
// The links the promotion opens: web pages ("http://..." or "https://...") and the markets'
// store addresses ("market:..." on Google Play, "amzn:..." on Amazon; the App Store's are web
// pages), the scheme in any case; nothing with a blank or a control byte.
bool isOpenableLink(const std::string& link);
// The campaign tag `surface` appends on "google" ("" for the promotion corner).
std::string campaignTag(Surface surface);

}  // namespace PromoInfo
