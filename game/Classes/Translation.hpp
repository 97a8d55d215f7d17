#pragma once
// Every text the game shows comes from numbered string ids with one text per language. The
// language is picked once, when the module loads, from the system's locale identifier; lookups
// then answer in that language and fall back to English.
//
// The texts come from the TranslationConfig document (made with the game's assets):
//   {"supportedLocales": ["en", "ja", ...],
//    "categories": {"rating": {"title": {"en": "...", "ja": "..."}, ...}, "packs": {...}},
//    "strings": {"1": ["rating", "title"], "100": ["packs"], ...}}

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Logger;

// The text of string id `id` in the current language (Translation::getString); empty while
// start-up has not loaded the module.
std::string textOf(int id);

class Translation {
public:
    // The document, read-only: modules made one after another (a headless game made fresh for
    // each run) share one read of it.
    using Texts = std::shared_ptr<const nlohmann::json>;

    // Detects the language from `systemLocale` (for example "pt_BR") and logs as it goes. A null
    // document counts as empty tables.
    Translation(Texts config, const std::string& systemLocale, Logger& logger,
                std::optional<std::vector<std::string>> supportedAudioLocales = std::nullopt);

    // Reads the document from the resources ("Configs/TranslationConfig.json"); an unreadable
    // document gives empty tables, so every lookup falls back and warns. Never null.
    static Texts loadConfig();

    // The text of a string id in `altLocaleShort` when given, else in the current language
    // ("br" reads the Portuguese texts); English, with a warning, when that language has none.
    std::string getString(int id, const std::optional<std::string>& altLocaleShort = std::nullopt) const;
    // The title of a picture pack by its identifier; "???" when the pack has no entry.
    std::string getStringFromPackage(const std::string& package,
                                     const std::optional<std::string>& altLocaleShort = std::nullopt) const;
    // The current language when voices exist for it, else "en".
    std::string getDefaultAudioLocale() const;

    const std::string& currentLocaleShort() const { return m_current; }
    const std::vector<std::string>& supportedLocales() const { return m_supported; }
    const std::optional<std::vector<std::string>>& supportedAudioLocales() const { return m_audioLocales; }

    // The language chosen for a locale identifier among `supported` (exposed for tests).
    static std::string detect(const std::string& systemLocale, const std::vector<std::string>& supported,
                              Logger* logger = nullptr);

private:
    const nlohmann::json* entry(int id) const;

    Texts m_config;
    std::vector<std::string> m_supported;
    std::optional<std::vector<std::string>> m_audioLocales;
    std::string m_current = "en";
    Logger& m_logger;
};
