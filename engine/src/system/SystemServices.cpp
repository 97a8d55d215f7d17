#include "engine/system/SystemServices.hpp"

#include <cstdio>
#include <optional>
#include <random>

#include "engine/core/Loop.hpp"
#include "engine/system/FakePlatform.hpp"
#include "engine/system/Uuid.hpp"

namespace engine::system {

namespace {

// Seeded at the first draw (the profile may change until start): from the run's seed where it
// has one, so that a seeded run gives the same UUIDs every time.
std::function<std::string()> seededUuidSource(const DeviceProfile& device) {
    auto random = std::make_shared<std::optional<std::mt19937_64>>();
    return [random, &device] {
        if (!*random) random->emplace(device.seed.value_or(std::random_device{}()));
        return randomUuid(**random);
    };
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

}  // namespace

SystemServices::SystemServices(Context context)
    : m_context(std::move(context)),
      m_platform(std::make_unique<FakePlatform>(m_context.loop)),
      m_alerts(std::make_unique<Alerts>(Alerts::Context{m_context.loop, m_context.input, m_context.alertLayer,
                                                        m_context.contentSize, m_context.graphics})),
      m_photos(m_context.graphics, [loop = &m_context.loop] { return loop->systemTime(); }),
      m_uuidSource(seededUuidSource(m_context.device)),
      m_logSink([](const std::string& line) {
          std::fwrite(line.data(), 1, line.size(), stdout);
          std::fputc('\n', stdout);
          std::fflush(stdout);
      }) {}

SystemServices::~SystemServices() = default;

std::string SystemServices::platformName() const {
    if (platform() == "android") return "Android";
    if (platform() == "ios") return "iOS";
    if (platform() == "linux") return "Linux";
    return platform();
}

std::string SystemServices::language() const {
    const std::string& locale = localeIdentifier();
    return locale.substr(0, locale.find_first_of("_-"));
}

void SystemServices::loadSettings(const std::filesystem::path& file,
                                  const std::map<std::string, std::string>& overrides) {
    BuildSettings settings = file.empty() ? BuildSettings{} : BuildSettings::load(file);
    settings.override(overrides);
    m_settings = std::move(settings);
    std::vector<std::string> names;
    for (const auto& [name, value] : overrides) names.push_back(name);
    const std::string origin = file.empty() ? "no settings file" : file.string();
    log("[system] build settings: " + std::to_string(m_settings.names().size()) + " from " + origin +
        (names.empty() ? "" : "; overridden: " + joined(names)));
}

bool SystemServices::openUrl(const std::string& url) {
    const bool opened = m_platform->openUrl(url);
    recordUrl(url, opened, {});
    log("[system] open URL " + url + (opened ? "" : " (not opened)"));
    return opened;
}

bool SystemServices::showStorePage(const std::string& package, const std::vector<std::string>& stores) {
    for (const std::string& store : stores) {
        if (store != "google") continue;
        const auto prefix = m_settings.get(kGoogleStorePageSetting);
        if (!prefix) continue;
        const std::string url = *prefix + package;
        const bool opened = m_platform->openUrl(url);
        recordUrl(url, opened, package);
        log("[system] store page of " + package + ": " + url + (opened ? "" : " (not opened)"));
        return opened;
    }
    log("[system] store page of " + package + ": no store page address for " + joined(stores));
    return false;
}

void SystemServices::recordUrl(const std::string& url, bool opened, const std::string& package) {
    m_urls.push_back({url, opened, package, m_context.loop.now()});
}

bool SystemServices::requestStoreReview() {
    ++m_reviewRequests;
    const bool shown = m_platform->requestReview();
    log(std::string("[system] store review prompt requested") + (shown ? "" : ": none on " + m_platform->name()));
    return shown;
}

bool SystemServices::requestImmersive() {
    ++m_immersiveRequests;
    const bool on = m_platform->requestImmersive();
    log(std::string("[system] immersive mode requested") + (on ? "" : ": none on " + m_platform->name()));
    return on;
}

void SystemServices::log(const std::string& line) const {
    if (m_logSink) m_logSink(m_settings.redact(line));
}

std::vector<std::pair<std::string, std::function<nlohmann::json()>>> SystemServices::dumpProviders() {
    return {
        {"alerts", [this] { return m_alerts->describe(); }},
        {"urls", [this] { return describeUrls(); }},
        {"system", [this] { return describe(); }},
    };
}

nlohmann::json SystemServices::describeUrls() const {
    nlohmann::json out = nlohmann::json::array();
    for (const OpenedUrl& u : m_urls) {
        nlohmann::json entry = {{"url", m_settings.redact(u.url)}, {"opened", u.opened}, {"time", u.time}};
        if (!u.package.empty()) entry["package"] = u.package;
        out.push_back(std::move(entry));
    }
    return out;
}

nlohmann::json SystemServices::describe() const {
    nlohmann::json pictures = nlohmann::json::array();
    for (const auto& p : m_photos.saved()) pictures.push_back(p.string());
    return {
        {"platform", platform()},
        {"platformName", platformName()},
        {"platformVersion", platformVersion()},
        {"model", model()},
        {"deviceId", deviceId()},
        {"locale", localeIdentifier()},
        {"language", language()},
        {"store", targetStore()},
        {"appVersion", appVersion()},
        {"environment", environment()},
        {"apiLevel", apiLevel()},
        {"permissions", grantedPermissions()},
        {"architecture", architecture()},
        {"androidDisplayHeight",
         androidDisplayHeight() ? nlohmann::json(*androidDisplayHeight()) : nlohmann::json(nullptr)},
        {"safeArea",
         {{"top", device().safeArea.top},
          {"left", device().safeArea.left},
          {"bottom", device().safeArea.bottom},
          {"right", device().safeArea.right}}},
        {"runtimeBuild", kRuntimeBuild},
        {"services", m_platform->name()},
        {"storeReviewRequests", m_reviewRequests},
        {"immersiveRequests", m_immersiveRequests},
        {"savedPictures", pictures},
        {"settings", m_settings.describe()},
    };
}

}  // namespace engine::system
