#pragma once
// The device the game believes it runs on: locale, target store, platform, model, screen and the
// rest of what a phone reports about itself. The backend fills it before the game starts (the
// desktop from the machine and the environment, the scripted driver from its `set` lines) and
// the system services answer the game's questions from it. Reach it through
// engine::current().deviceProfile(); change it only before start-up.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Strips along the screen's edges that a notch, rounded corners or system bars cover, in
// pixels of the screen; 0 each by default (the desktop has none).
struct SafeAreaPixels {
    int top = 0, left = 0, bottom = 0, right = 0;
    friend bool operator==(const SafeAreaPixels&, const SafeAreaPixels&) = default;
};

struct DeviceProfile {
    std::string locale = "en_US";    // language and region, "pt_BR" form
    std::string store = "none";      // target store: none, google, amazon, apple, samsung
    std::string platform = "linux";  // android, ios or linux
    std::string platformVersion;     // free text, "10.3.1"; empty when the system gives none
    std::string model = "desktop";
    std::string deviceId = "desktop-device";
    std::string environment = "device";  // simulator or device
    int screenWidth = 1136;              // pixels of the screen (the window on the desktop)
    int screenHeight = 640;
    std::optional<double> startTime;       // local time at start, seconds since the epoch; unset: now
    int apiLevel = 0;                      // the Android system API level; 0 elsewhere
    std::vector<std::string> permissions;  // granted permissions ("Storage", ...)
    // Package identifiers of other apps installed on the device (what an app-icon probe finds),
    // comma-separated in a script; none on the desktop.
    std::vector<std::string> installedApps;
    std::string appVersion = "1.0";
    std::string appName;                         // the application's name as the system shows it; empty: the
                                                 // launcher fills in the game's title at start
    std::string architecture;                    // processor architecture ("x86_64", "arm64"); empty: unknown
    std::optional<double> androidDisplayHeight;  // inches; only Android reports it
    SafeAreaPixels safeArea;                     // "top,left,bottom,right" in a script
    std::optional<std::uint64_t> seed;           // for the game's random generator; unset: the game's choice
    // Build settings overridden for this run, by name; the build-settings file gives the rest.
    std::map<std::string, std::string> settings;

    bool isSimulator() const { return environment == "simulator"; }
    bool hasPermission(const std::string& name) const;

    // Sets the field named `key` from its text form, as a driver script writes it
    // (`screen` as 1136x640, `time` as 2024-05-01T09:30:00, `permissions` comma-separated).
    // Returns an error message, empty on success; on error the profile is unchanged.
    std::string assign(const std::string& key, const std::string& value);
};

// Parses a local date and time "YYYY-MM-DDTHH:MM[:SS]" (a blank may stand for the T) into
// seconds since the epoch, in the machine's time zone. Empty for anything else.
std::optional<double> parseLocalTime(const std::string& text);

}  // namespace engine
