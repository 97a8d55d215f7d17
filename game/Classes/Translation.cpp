/*
 * Settles one language when the object is built, then answers text lookups from a shared JSON
 * document. A lookup first turns its numeric id into a list of keys, follows those keys down the
 * category tree, and takes the wanted language's text from the node it reaches. Each step checks
 * the JSON type before going deeper, so a malformed entry ends in a logged warning and a fallback
 * text instead of an exception. Lookups change nothing in the object, so the language stays the
 * same for its whole life.
 */
#include "Classes/Translation.hpp"

#include <algorithm>
#include <cctype>

#include "Classes/Logger.hpp"
#include "Services/Texts.hpp"
#include "engine/core/Directories.hpp"
#include "engine/storage/Files.hpp"

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 would be where char is signed.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::vector<std::string> stringList(const nlohmann::json& v) {
    std::vector<std::string> out;
    if (!v.is_array()) return out;
    for (const auto& item : v)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

// The text for `language` in a language-to-text map, when there is one.
std::optional<std::string> textIn(const nlohmann::json& texts, const std::string& language) {
    if (!texts.is_object()) return std::nullopt;
    auto it = texts.find(language);
    if (it == texts.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

Translation::Translation(Texts config, const std::string& systemLocale, Logger& logger,
                         std::optional<std::vector<std::string>> supportedAudioLocales)
    : m_config(config ? std::move(config) : std::make_shared<const nlohmann::json>(nlohmann::json::object())),
      m_audioLocales(std::move(supportedAudioLocales)),
      m_logger(logger) {
    // value() throws on JSON that is not an object, so a non-null config must hold one;
    // loadConfig() sees to that.
    m_supported = stringList(m_config->value("supportedLocales", nlohmann::json::array()));
    m_current = detect(systemLocale, m_supported, &m_logger);
}

Translation::Texts Translation::loadConfig() {
    auto document = engine::storage::readJson(engine::directories().resolve("Configs/TranslationConfig.json"));
    return std::make_shared<const nlohmann::json>(document && document->is_object() ? std::move(*document)
                                                                                    : nlohmann::json::object());
}

std::string Translation::detect(const std::string& systemLocale, const std::vector<std::string>& supported,
                                Logger* logger) {
    if (logger) logger->dump("System", "Locale:", systemLocale);
    const std::string full = lower(systemLocale);
    std::string shortCode = full.substr(0, 2);
    if (logger) logger->dump("System", "Short locale:", shortCode);
    // Characters 3 and 4 follow the separator, whichever it is: "pt_BR" becomes "pt_br", giving
    // "pt" and "br", so the short code turns into "br".
    const std::string region = full.size() >= 5 ? full.substr(3, 2) : "";
    if (shortCode == "pt" && region == "br") shortCode = "br";
    if (shortCode == "in" && region == "id") shortCode = "id";
    if (logger) logger->dump("System", "Short locale:", shortCode);
    for (const std::string& entry : supported) {
        if (entry.substr(0, 2) != shortCode) continue;
        // The first fit in list order wins, so a two-letter entry hides a longer one with the same
        // start that stands after it.
        if (entry.size() == 2 || entry == full) {
            if (logger) logger->debug("System", "Language: " + entry);
            return entry;
        }
    }
    return "en";
}

// With "1" mapped to ["rating", "title"], the walk ends at categories.rating.title, a
// language-to-text map. The pointer leads into m_config and is not a copy; null means the path is
// missing, empty or broken.
const nlohmann::json* Translation::entry(int id) const {
    const auto strings = m_config->find("strings");
    if (strings == m_config->end() || !strings->is_object()) return nullptr;
    const auto path = strings->find(std::to_string(id));
    if (path == strings->end() || !path->is_array() || path->empty()) return nullptr;
    const auto categories = m_config->find("categories");
    if (categories == m_config->end()) return nullptr;
    const nlohmann::json* node = &*categories;
    for (const auto& key : *path) {
        if (!node->is_object() || !key.is_string()) return nullptr;
        const auto next = node->find(key.get<std::string>());
        if (next == node->end()) return nullptr;
        node = &*next;
    }
    return node;
}

std::string Translation::getString(int id, const std::optional<std::string>& altLocaleShort) const {
    std::string language = altLocaleShort.value_or(m_current);
    // Only the detected language is switched; an explicit "br" from the caller is looked up as
    // given.
    if (!altLocaleShort && language == "br") language = "pt";
    const nlohmann::json* texts = entry(id);
    if (texts)
        if (auto text = textIn(*texts, language)) return *text;
    m_logger.warning("Localization", "Warning: Translation not found at index: " + std::to_string(id));
    if (texts)
        if (auto english = textIn(*texts, "en")) return *english;
    return "";
}

std::string Translation::getStringFromPackage(const std::string& package,
                                              const std::optional<std::string>& altLocaleShort) const {
    // Id 100 leads to the table of all packs, keyed by package, rather than to a single text.
    const nlohmann::json* packs = entry(100);
    if (!packs || !packs->is_object() || !packs->contains(package)) {
        m_logger.warning("Localization", "Package name not found!");
        return "???";
    }
    const nlohmann::json& titles = (*packs)[package];
    if (auto title = textIn(titles, altLocaleShort.value_or(m_current))) return *title;
    m_logger.warning("Localization", "Warning: Translation not found for pack: " + package);
    // Without an English title either, the package identifier itself is shown.
    return textIn(titles, "en").value_or(package);
}

std::string Translation::getDefaultAudioLocale() const {
    if (!m_audioLocales) return "en";
    const auto& list = *m_audioLocales;
    return std::find(list.begin(), list.end(), m_current) != list.end() ? m_current : "en";
}

std::string textOf(int id) { return services::translation() ? services::translation()->getString(id) : std::string(); }
