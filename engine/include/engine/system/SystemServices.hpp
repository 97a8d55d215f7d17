#pragma once
// The system services as the game sees them (engine::current().system()):
//   - the device: platform, version, model, identifier, locale and language, target store,
//     application version, simulator or device, Android API level, granted permissions; all
//     answered from the Engine's DeviceProfile (the desktop's own answers, or a driver
//     script's `set` lines);
//   - the build settings (BuildSettings.hpp), read at start;
//   - opening a URL, and the store-page popup for an app package; each request is recorded for
//     the "urls" dump;
//   - native alerts (Alerts.hpp), shown in the alert layer; the "alerts" dump;
//   - the store's in-app review prompt, immersive mode, the mute switch, hidden web views:
//     handed to the installed Platform (Platform.hpp; FakePlatform until the backend installs
//     its own);
//   - the photo library (PhotoLibrary.hpp) and UUIDs.
// The core's unhandled-error event is Engine::systemEvents().addErrorListener.
//
// Every line the services log goes through the build settings' redact(), so no secret setting
// reaches the log. The "system" dump gives the device answers, the request counts, the saved
// pictures and the settings (secrets hidden).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Types.hpp"
#include "engine/system/Alerts.hpp"
#include "engine/system/BuildSettings.hpp"
#include "engine/system/DeviceProfile.hpp"
#include "engine/system/PhotoLibrary.hpp"
#include "engine/system/Platform.hpp"
#include "engine/system/WebView.hpp"

namespace engine {
class Graphics;
class Group;
class Input;
class Loop;
}  // namespace engine

namespace engine::system {

// One request to open a URL, as the "urls" dump shows it.
struct OpenedUrl {
    std::string url;
    bool opened = false;  // the system took it
    std::string package;  // the app package, for a store-page request; empty otherwise
    double time = 0;      // loop time of the request, ms
};

class SystemServices {
public:
    // The build number of this engine, reported as the runtime's build number.
    static constexpr int kRuntimeBuild = 1;
    // The build setting that gives the store's web page address for a package on the desktop
    // (the package identifier is appended), per target store.
    static constexpr const char* kGoogleStorePageSetting = "googlePlayWebUrl";

    struct Context {
        Loop& loop;
        Input& input;
        Group& alertLayer;
        const DeviceProfile& device;  // read at every question, so it may change before start
        std::function<Vec2()> contentSize;
        std::function<Graphics*()> graphics;  // null while none is installed
    };

    explicit SystemServices(Context context);
    ~SystemServices();
    SystemServices(const SystemServices&) = delete;
    SystemServices& operator=(const SystemServices&) = delete;

    // --- The device ---
    const DeviceProfile& device() const { return m_context.device; }
    // "android", "ios" or "linux".
    const std::string& platform() const { return device().platform; }
    // The system's own name for it: "Android", "iOS", "Linux".
    std::string platformName() const;
    const std::string& platformVersion() const { return device().platformVersion; }
    const std::string& model() const { return device().model; }
    const std::string& deviceId() const { return device().deviceId; }
    // "pt_BR" form.
    const std::string& localeIdentifier() const { return device().locale; }
    // The language part of the locale: "pt" for "pt_BR".
    std::string language() const;
    // "none", "google", "amazon", "apple" or "samsung".
    const std::string& targetStore() const { return device().store; }
    const std::string& appVersion() const { return device().appVersion; }
    bool isSimulator() const { return device().isSimulator(); }
    // "simulator" or "device".
    const std::string& environment() const { return device().environment; }
    // The Android system API level; 0 on other platforms.
    int apiLevel() const { return device().apiLevel; }
    const std::vector<std::string>& grantedPermissions() const { return device().permissions; }
    bool hasPermission(const std::string& name) const { return device().hasPermission(name); }
    // The processor architecture ("x86_64"); empty when unknown.
    const std::string& architecture() const { return device().architecture; }
    // The display height in inches, where Android reports one.
    std::optional<double> androidDisplayHeight() const { return device().androidDisplayHeight; }

    // --- Build settings ---
    const BuildSettings& settings() const { return m_settings; }
    // Reads `file` (none when empty) and applies `overrides` over it, then logs how many
    // settings were read and which were overridden (names only). Throws std::runtime_error when
    // the file cannot be read or parsed or an override is refused; the settings stay as they were.
    void loadSettings(const std::filesystem::path& file, const std::map<std::string, std::string>& overrides);
    void setSettings(BuildSettings settings) { m_settings = std::move(settings); }

    // --- URLs ---
    // Hands `url` to the system; true when it took it. Every request is recorded.
    bool openUrl(const std::string& url);
    // The store's page for app `package`, limited to `stores` (target-store names). On a
    // desktop this opens the first of those stores' web pages whose address setting is set
    // (google: googlePlayWebUrl + package), recorded like a URL with its package. False when
    // none is set or the system refused the page.
    bool showStorePage(const std::string& package, const std::vector<std::string>& stores = {"google"});
    const std::vector<OpenedUrl>& openedUrls() const { return m_urls; }

    // --- Alerts ---
    Alerts& alerts() { return *m_alerts; }

    // --- Platform requests ---
    // Each is counted and logged, then handed to the platform; the answer is the platform's
    // (false on the desktop, which has neither). What the platform throws comes through, so a
    // caller that must not stop makes the request a protected call.
    bool requestStoreReview();
    bool requestImmersive();
    int storeReviewRequests() const { return m_reviewRequests; }
    int immersiveRequests() const { return m_immersiveRequests; }
    bool isMuted() { return m_platform->isMuted(); }
    // A hidden web view; null where the platform has none (the desktop).
    std::unique_ptr<WebView> createWebView(Rect frame) { return m_platform->createWebView(frame); }
    // The platform in use; the backend installs its own (a null one is ignored).
    Platform& platformServices() { return *m_platform; }
    void setPlatform(std::unique_ptr<Platform> platform) {
        if (platform) m_platform = std::move(platform);
    }

    // --- Photos and UUIDs ---
    PhotoLibrary& photos() { return m_photos; }
    // A new random UUID in the standard textual form (UuidSource of the backend: libuuid; by
    // default, and in a seeded headless run, a generator seeded from the device profile's seed).
    std::string newUuid() { return m_uuidSource(); }
    void setUuidSource(std::function<std::string()> source) {
        if (source) m_uuidSource = std::move(source);
    }

    // --- Log ---
    // Writes one line (a newline is added), with the secrets hidden. Default: standard output.
    void log(const std::string& line) const;
    void setLogSink(std::function<void(const std::string& line)> sink) { m_logSink = std::move(sink); }

    // The dumps these services answer, by name, for the Engine to register: "alerts" (the
    // alerts showing, topmost first), "urls" (every URL request, oldest first: url, opened,
    // time, package) and "system" (describe()). Each provider lives as long as the services.
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumpProviders();
    nlohmann::json describeUrls() const;
    nlohmann::json describe() const;

private:
    void recordUrl(const std::string& url, bool opened, const std::string& package);

    Context m_context;
    BuildSettings m_settings;
    std::unique_ptr<Platform> m_platform;
    std::unique_ptr<Alerts> m_alerts;
    PhotoLibrary m_photos;
    std::function<std::string()> m_uuidSource;
    std::function<void(const std::string&)> m_logSink;
    std::vector<OpenedUrl> m_urls;
    int m_reviewRequests = 0;
    int m_immersiveRequests = 0;
};

}  // namespace engine::system
