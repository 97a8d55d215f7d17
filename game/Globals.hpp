#pragma once
// The game's shared run-time data, in one visible place and grouped by owner:
//
//   G().config     the build configuration, set once by CoreConfig, EngineConfig and GameConfig
//   G().record     the player record, "data.json" (Classes/PlayerRecord.hpp, Classes/UserData.hpp)
//   G().consent    the consent record, "gdpr.json" (Classes/GDPRManager.hpp)
//   G().promo      the promotion's settings and its state, "promodata.json" (Promo/)
//   G().session    what lives for this run only: start-up values, the level grid and play
//                  screen's cross-talk, the main menu's state
//
// A test sets what it needs; resetGlobals() puts every part back, and a part alone is reset
// by assigning it its default (`G().promo = {};`).
//
// The service modules (logger, translation, ads, consent module, analytics, board, parental
// gate, widget kit) are not here: the object that starts the game owns them (GameServices.hpp)
// and modules reach each through its own header in Services/.
//
// A value that can be unset is a std::optional or a null pointer.
//
// State that resetGlobals() does not reach, kept by the module that uses it (a test that needs a
// clean one says so through the function named):
//   - the service modules (GameServices.hpp): new ones come with their owner (a test's
//     HeadlessGame makes them at its start and at each reset)
//   - the pack download in flight (Dynamic_Content/Classes/ContentHandler.cpp, `current()`):
//     ended by ContentHandler::cancelDownload
//   - the download progress overlay (Dynamic_Content/Classes/downloader.cpp, `overlay()`):
//     handles only, so it empties itself when the scene that held it goes
//   - the pack configuration tables (Dynamic_Content/DlcConfig.cpp) and the piece-sheet
//     descriptors (Classes/PieceSheet.cpp): caches of resource files keyed by what they read,
//     so they never answer for another package or resource tree
//   - the player record's clock and UUID source (Classes/UserData.cpp): UserData::setClock,
//     UserData::loadModule
//   - the number of the last drag (Classes/PuzzlePiece.cpp): only ever compared for equality
//   - the start-up's event listeners (main.cpp, `listeners()`): replaced by each
//     main_module::start, and inert once the engine they listen to is gone
//   - the engine's directories (engine::directories()): set by each test's scratch folder

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Classes/Logger.hpp"
#include "Classes/PlayerRecord.hpp"
#include "Classes/Records.hpp"
#include "Configs/ConfigTypes.hpp"
#include "engine/core/Directories.hpp"
#include "engine/core/Lifetime.hpp"

class AdPopup;

// The build configuration (CoreConfig, EngineConfig, GameConfig and the menu's build switches).
struct Configuration {
    // --- CoreConfig ---
    std::map<std::string, std::string> MarketSet{
        {"google", "google"}, {"amazon", "amazon"}, {"samsung", "samsung"}, {"apple", "apple"}};
    std::string urlAppAmazon;  // the Amazon store-link prefix, ending in "?p="
    std::optional<std::string> googleAnalyticsTestID;
    std::optional<std::string> googleAnalyticsPortfolioID;
    ImageSize iconImage{162, 108};  // level tile size, content units
    std::string backgroundImage = "Resource/Images/Backgrounds/floor.jpg";
    std::string backgroundImageLevel = "Resource/Images/Backgrounds/floor_levelscene.jpg";
    std::string overlayImage = "Resource/Images/Backgrounds/overlay_dlc.png";
    bool showSettingsButton = true;
    bool showCVISettingsButton = false;
    bool showDisableRewardsButton = false;
    bool hideFacebookButton = false;
    std::map<std::string, std::string> fonts{{"large", "font_Marker_Felt_white_caps_large"},
                                             {"small", "font_Marker_Felt_white_caps_small"}};
    double timeToUnlockLevelScreen = 500;  // ms
    bool offlineMode = false;

    // --- EngineConfig ---
    NamedImage colorImage{"color.jpg", 384, 256};  // the shown puzzle picture, content units
    bool immersive = true;
    std::optional<std::string> engine;         // the game variant: "puzzle"
    std::map<std::string, PieceCount> pieces;  // piece-count table by count as text
    KidozAdConfig kidozAdConfig;

    // --- GameConfig ---
    Color3 gameSceneBgColor{251 / 255.0, 239 / 255.0, 206 / 255.0};
    std::optional<std::string> appleID;
    std::string packageName;

    // What the configuration modules answer, once they have run (each runs once per process).
    std::optional<LevelScreenOptions> engineConfig;
    std::optional<ProductSettings> gameConfig;
    bool coreConfigLoaded = false;

    // --- Main menu (Scenes/MenuScene.hpp) ---
    std::string socialPageUrl;  // the maker's social page: the build setting socialPageUrl
    // The menu's dormant branches, switched on by build settings (CoreConfig); all off in this build.
    std::optional<std::string> showLanguageSelection;    // the screen with the flag row: "menuScene" or "levelScene"
    bool disableMenuMusic = false;                       // no menu music
    std::optional<std::string> sceneToGoToOnPlayButton;  // the play button's screen instead of the level grid
    bool showLoadingText = false;                        // with the animated title: "Loading..." before the level grid

    // --- The other screens' dormant branches (CoreConfig, from the build settings; all off) ---
    std::optional<std::string> levelIcon;          // level grid: one picture on every tile
    bool staticScrollView = false;                 // level grid: the strip does not scroll
    std::optional<std::string> useCustomMenuItem;  // level grid: the tile decoration by name
    bool showSlidersOnSettingsMenu = false;        // settings: the speed and size sliders
};

// The consent record ("gdpr.json", Classes/GDPRManager.hpp).
struct ConsentState {
    int consentLevel = -1;                   // -1 undecided, 1 agreed in the prompt, 2 not required
    std::optional<std::string> consentDate;  // local time of the decision, "%c" form; unset until then
    std::string consentText;                 // texts shown at the decision (string ids 51, 52, 53)
    std::string consentBtn0;
    std::string consentBtn1;
};

// The promotion: its settings (PromoConfig::load sets them when the promotion starts; empty
// before) and its state ("promodata.json", PromoInfo).
struct Promotion {
    // --- Settings ---
    bool livePromoConfig = false;
    std::string promoversion;
    double fadeTime = 0;  // ms
    std::string promoFont;
    double promoSize = 0;
    int iconsPerRow = 0;
    double iconSize = 0;
    double iconFontSize = 0;
    double titleFontSize = 0;
    std::string imageDir;
    bool showThankYouScene = false;
    std::string urlBase;
    std::string dlcUrlBase;
    std::string configName;
    std::string iconsFolder;
    std::string experimentIconsFolder;
    std::string backgroundsFolder;
    bool promoLocalMode = false;
    std::string localUrlBase;
    // --- State ---
    int promoLastGame = 0;
    nlohmann::json promoLastLaunch = 1;  // a number, or the two-digit day text after a download
    double promoFrequency = 1;
    bool showMoreGamesScene = false;
    nlohmann::json promoDocument = nlohmann::json::object();  // the document in memory
    std::map<std::string, nlohmann::json> promoValueCache;    // getValue's run-long cache
    std::map<std::string, engine::BaseDir> promoImagePaths;   // image file -> where found
    std::map<std::string, std::string> promoPlaceholders;     // image file -> placeholder shown
    double promoStartTime = 0;                                // loop ms at the promotion start-up (latency measure)
    bool promoRunning = false;                                // start-up found every core value
};

// What lives for this run only.
struct Session {
    // The game's random generator (seeded by CoreConfig from the time, or by a test).
    std::mt19937 random;

    // --- Start-up ---
    std::string Market = "google";
    double sessionTimeStamp = 0;  // process start, whole seconds since the epoch
    double ratingTimeStamp = 0;
    int LOG_LEVEL = Logger::LOG;
    std::string currentLocaleShort = "en";
    int DlcPacksLoaded = 0;  // 0 at the application start, 1 at each resume
    // Pack grid: seconds (system clock) of the last completed pack download; set when the grid
    // is first made in a run.
    std::optional<double> lastDownloadTime;
    double panelTimeStamp = 0;  // the process start time, set at the application start
    bool shouldPromptForIosReview = false;
    std::optional<std::string> launchImage;  // a picture that may replace the intro (CoreConfig); none in this build
    // The small-size class: set by the main menu each time it is made; unset before that.
    std::optional<bool> reduceSize;

    // --- Level grid and play screen ---
    // The current picture: the position of its level record in the open level list; unset
    // until a tile is first tapped.
    std::optional<int> levelId;
    // Set by the play screen's home button; the level grid ignores tile taps until it clears it.
    bool userInteraction = false;
    // The tiles of the last built level grid in the order they were built (each entry's `id` is
    // the position of its level record); it stays readable after the grid is torn down.
    struct TileOrderEntry {
        int id = 0;
    };
    std::vector<TileOrderEntry> items;
    // The pack configuration row (set with the level grid's pack; unset for the game's own):
    // the reward effect of each picture of the open pack, position i for picture i + 1.
    std::optional<std::vector<LevelRecord>> winParticles;

    // --- Main menu (Scenes/MenuScene.hpp) ---
    // The menu's consent prompt while a menu exists (owned by the menu's display group); null
    // once the menu is destroyed, and once the prompt is gone with its display tree even when
    // the menu got no destroy event (at the engine's end).
    engine::Handle<AdPopup> adPrompt;
    std::optional<bool> lastMutedState;  // the mute switch as the menu last saw it this run
};

struct Globals {
    Configuration config;
    PlayerRecord record;
    ConsentState consent;
    Promotion promo;
    Session session;
};

// The globals of this run.
Globals& G();
// Puts every global back to its state before start-up.
void resetGlobals();
// Every global under its own name, for the driver's `dump globals` (GlobalsDump.cpp).
nlohmann::json dumpGlobals();
