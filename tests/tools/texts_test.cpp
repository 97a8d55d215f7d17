// Checks the generated translation texts and the display font from the files the game reads:
// Configs/TranslationConfig.json and Resource/Fonts/, against the shared pack list
// tools/content/packs.json.
//
// Sections: loading; the string-id table; the texts; the pack titles; the fonts (copied, glyph
// coverage with fallback); fitting (button captions and one-line toasts, measured with pango).

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

const std::vector<std::string> kLocales{"en", "ja", "es", "ko", "de", "ru", "zh_tw", "fr", "pt", "br",
                                        "ar", "it", "nl", "tr", "da", "cs", "zh_cn", "pl", "sv", "id"};

const std::string kFontFile = std::string(JIGSAW_RESOURCE_DIR) + "/Resource/Fonts/ComicNeue-Bold.otf";
const std::string kFontLicence = std::string(JIGSAW_RESOURCE_DIR) + "/Resource/Fonts/ComicNeue-LICENSE.txt";
const std::string kFontConfig = std::string(JIGSAW_RESOURCE_DIR) + "/Resource/Fonts/fonts.conf";

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json& config() {
    static const nlohmann::json document =
        readJson(std::string(JIGSAW_RESOURCE_DIR) + "/Configs/TranslationConfig.json");
    return document;
}

// The shared pack list with its ids as the game looks them up: an id written "$<setting>" stands
// for that build setting (the game's own package, the licensor's pack).
nlohmann::json resolvedPackList() {
    nlohmann::json document = readJson(std::string(JIGSAW_SOURCE_DIR) + "/tools/content/packs.json");
    std::ifstream in(std::string(JIGSAW_SOURCE_DIR) + "/settings/build.json");
    const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false, /*ignore_comments=*/true);
    if (document.is_discarded() || settings.is_discarded() || !document.contains("packs")) return document;
    for (auto& pack : document["packs"]) {
        const std::string id = pack.value("id", "");
        if (id.empty() || id.front() != '$' || !settings.contains(id.substr(1))) continue;
        const auto& value = settings[id.substr(1)];
        pack["id"] = value.is_object() ? value["value"] : value;
    }
    return document;
}

const nlohmann::json& packList() {
    static const nlohmann::json document = resolvedPackList();
    return document;
}

// The language-to-text map of a string id, as the game finds it; null when the path is broken.
const nlohmann::json* textsOf(int id) {
    const auto& strings = config()["strings"];
    const std::string key = std::to_string(id);
    if (!strings.contains(key) || !strings[key].is_array()) return nullptr;
    const nlohmann::json* node = &config()["categories"];
    for (const auto& part : strings[key]) {
        if (!node->is_object() || !part.is_string() || !node->contains(part.get<std::string>())) return nullptr;
        node = &(*node)[part.get<std::string>()];
    }
    return node;
}

std::string textOf(int id, const std::string& code) {
    const nlohmann::json* texts = textsOf(id);
    if (!texts || !texts->contains(code) || !(*texts)[code].is_string()) return {};
    return (*texts)[code].get<std::string>();
}

// --- The string-id table ---

struct IdPath {
    int id;
    std::vector<std::string> path;
};

// Every id the game asks for, with the entry it must lead to.
const std::vector<IdPath> kIds{{1, {"rating", "title"}},
                               {2, {"rating", "text"}},
                               {3, {"rating", "yes"}},
                               {4, {"rating", "no"}},
                               {5, {"rating", "later"}},
                               {23, {"toast", "back"}},
                               {24, {"toast", "config"}},
                               {25, {"toast", "home"}},
                               {27, {"toast", "backportrait"}},
                               {28, {"toast", "savedToPhotos"}},
                               {29, {"toast", "connection"}},
                               {30, {"gate", "title"}},
                               {31, {"alphabet", "characters"}},
                               {32, {"numbers", "characters"}},
                               {40, {"promo", "moregames"}},
                               {41, {"promo", "advertisement"}},
                               {50, {"userConsent", "header"}},
                               {51, {"userConsent", "body"}},
                               {52, {"userConsent", "agree"}},
                               {53, {"userConsent", "learn"}},
                               {54, {"userConsent", "zembrikurl"}},
                               {55, {"userConsent", "datapolicy"}},
                               {70, {"settings", "configuration"}},
                               {71, {"settings", "music"}},
                               {72, {"settings", "sound"}},
                               {73, {"settings", "hcmode"}},
                               {75, {"settings", "rate"}},
                               {76, {"settings", "disable_rewards"}},
                               {77, {"settings", "flip_delay"}},
                               {78, {"settings", "manual"}},
                               {79, {"settings", "seconds"}},
                               {80, {"errorMessage", "header"}},
                               {81, {"errorMessage", "body"}},
                               {82, {"errorMessage", "button"}},
                               {90, {"dlc", "downloadFailed"}},
                               {91, {"dlc", "downloading"}},
                               {92, {"dlc", "morePuzzles"}},
                               {93, {"dlc", "alertTitle"}},
                               {94, {"dlc", "alertText"}},
                               {98, {"dlc", "toastpleasewait"}},
                               {100, {"packs"}},
                               {110, {"permissions", "photoTitle"}},
                               {111, {"permissions", "photoBody"}},
                               {120, {"toast", "disableRewards"}},
                               {130, {"generalAlerts", "mutedHeader"}},
                               {131, {"generalAlerts", "mutedBody"}}};

TEST(TranslationTexts, documentParsesAndListsTheLanguagesInMatchingOrder) {
    ASSERT_FALSE(config().is_discarded());
    ASSERT_TRUE(config().is_object());
    EXPECT_EQ(config()["supportedLocales"].get<std::vector<std::string>>(), kLocales);
    EXPECT_TRUE(config()["categories"].is_object());
}

TEST(TranslationTexts, everyStringIdLeadsToItsEntry) {
    const auto& strings = config()["strings"];
    for (const auto& [id, path] : kIds) {
        const std::string key = std::to_string(id);
        ASSERT_TRUE(strings.contains(key)) << "id " << id;
        EXPECT_EQ(strings[key].get<std::vector<std::string>>(), path) << "id " << id;
        EXPECT_NE(textsOf(id), nullptr) << "id " << id;
    }
    EXPECT_EQ(strings.size(), kIds.size()) << "ids beyond the table";
}

// --- The texts ---

TEST(TranslationTexts, everyIdHasATextInEveryLanguage) {
    for (const auto& [id, path] : kIds) {
        if (id == 100) continue;  // pack titles are keyed by pack, below
        const nlohmann::json* texts = textsOf(id);
        ASSERT_NE(texts, nullptr) << "id " << id;
        for (const auto& code : kLocales) {
            ASSERT_TRUE(texts->contains(code) && (*texts)[code].is_string()) << "id " << id << " " << code;
            const std::string text = (*texts)[code].get<std::string>();
            ASSERT_FALSE(text.empty()) << "id " << id << " " << code;
            EXPECT_TRUE(text.front() != ' ' && text.back() != ' ' && text.find('\n') == std::string::npos)
                << "id " << id << " " << code << ": stray blanks in '" << text << "'";
        }
    }
}

TEST(TranslationTexts, languagesReallyDiffer) {
    // A copy of the English table under another code would pass every presence check.
    for (const auto& code : kLocales) {
        if (code == "en") continue;
        int sameAsEnglish = 0;
        for (int id : {1, 2, 23, 28, 30, 51, 70, 81, 94, 111, 120})
            sameAsEnglish += textOf(id, code) == textOf(id, "en");
        EXPECT_EQ(sameAsEnglish, 0) << code;
    }
}

TEST(TranslationTexts, connectionToastIsAQuestionWithoutItsMark) {
    // The pack grid shows it followed by "?".
    for (const auto& code : kLocales) {
        const std::string text = textOf(29, code);
        ASSERT_FALSE(text.empty()) << code;
        for (const std::string mark : {"?", "\xD8\x9F" /* ؟ */, "\xEF\xBC\x9F" /* ？ */})
            EXPECT_FALSE(text.size() >= mark.size() && text.compare(text.size() - mark.size(), mark.size(), mark) == 0)
                << code << ": " << text;
    }
}

TEST(TranslationTexts, dataPolicyAddressIsASecureAddressInEveryLanguage) {
    for (const auto& code : kLocales) {
        const std::string address = textOf(54, code);
        EXPECT_EQ(address.rfind("https://", 0), 0u) << code << ": " << address;
        EXPECT_EQ(address.find(' '), std::string::npos) << code;
    }
}

// --- The pack titles ---

TEST(PackTitles, packListHasOneBundledOneLicensorAndDownloadablePacks) {
    ASSERT_FALSE(packList().is_discarded());
    const auto& packs = packList()["packs"];
    ASSERT_TRUE(packs.is_array());
    int bundled = 0, licensor = 0, downloadable = 0;
    std::set<std::string> ids;
    for (const auto& pack : packs) {
        EXPECT_TRUE(ids.insert(pack["id"].get<std::string>()).second) << "twice: " << pack["id"];
        EXPECT_GT(pack["pictures"].get<int>(), 0) << pack["id"];
        if (pack["bundled"].get<bool>()) {
            ++bundled;
            EXPECT_EQ(pack["pictures"].get<int>(), 24);
        } else {
            ++downloadable;
        }
        if (pack["licensor"].get<bool>()) {
            ++licensor;
            EXPECT_EQ(pack["pictures"].get<int>(), 18);
        }
    }
    EXPECT_EQ(bundled, 1);
    EXPECT_EQ(licensor, 1);
    EXPECT_GE(downloadable, 5);
}

TEST(PackTitles, everyPackHasATitleInEveryLanguage) {
    const nlohmann::json* titles = textsOf(100);
    ASSERT_NE(titles, nullptr);
    for (const auto& pack : packList()["packs"]) {
        const std::string id = pack["id"].get<std::string>();
        ASSERT_TRUE(titles->contains(id)) << "no titles for " << id << " (the pack grid would show \"?\?\?\")";
        const auto& byLanguage = (*titles)[id];
        ASSERT_TRUE(byLanguage.contains("en") && byLanguage["en"].is_string()) << id;
        EXPECT_FALSE(byLanguage["en"].get<std::string>().empty()) << id;
        for (const auto& code : kLocales)
            EXPECT_TRUE(byLanguage.contains(code) && !byLanguage[code].get<std::string>().empty()) << id << " " << code;
    }
}

// --- The fonts ---

// Unicode code points of a UTF-8 text.
std::vector<FcChar32> codePoints(const std::string& text) {
    std::vector<FcChar32> out;
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 c = 0;
        const int used = FcUtf8ToUcs4(bytes, &c, left);
        if (used <= 0) break;
        out.push_back(c);
        bytes += used;
        left -= used;
    }
    return out;
}

// Every text of a language: the string ids and the pack titles.
std::vector<std::string> textsIn(const std::string& code) {
    std::vector<std::string> out;
    for (const auto& [id, path] : kIds)
        if (id != 100 && id != 54) out.push_back(textOf(id, code));
    for (const auto& [pack, titles] : textsOf(100)->items())
        if (titles.contains(code)) out.push_back(titles[code].get<std::string>());
    return out;
}

// The display font added to fontconfig with the fallback order shipped beside it (as the game's
// renderer loads them), its character set, and the fallback chain that the renderer walks for
// characters the font lacks.
class Fonts : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(
            FcConfigParseAndLoad(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kFontConfig.c_str()), FcTrue))
            << kFontConfig;
        const auto* file = reinterpret_cast<const FcChar8*>(kFontFile.c_str());
        ASSERT_TRUE(FcConfigAppFontAddFile(FcConfigGetCurrent(), file)) << kFontFile;
        FcPattern* query = FcPatternBuild(nullptr, FC_FILE, FcTypeString, file, nullptr);
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, nullptr);
        FcFontSet* found = FcFontList(FcConfigGetCurrent(), query, objects);
        ASSERT_TRUE(found && found->nfont > 0);
        FcChar8* family = nullptr;
        FcPatternGetString(found->fonts[0], FC_FAMILY, 0, &family);
        s_family = reinterpret_cast<const char*>(family);
        FcCharSet* charset = nullptr;
        FcPatternGetCharSet(found->fonts[0], FC_CHARSET, 0, &charset);
        s_charset = FcCharSetCopy(charset);
        FcFontSetDestroy(found);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(query);

        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>((s_family + ":bold").c_str()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        s_chain = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
    }
    static void TearDownTestSuite() {
        if (s_chain) FcFontSetDestroy(s_chain);
        if (s_charset) FcCharSetDestroy(s_charset);
    }

    static bool inDisplayFont(FcChar32 c) { return FcCharSetHasChar(s_charset, c); }

    // The family of the first font of the fallback chain that has the character; "" for none.
    static std::string fallbackFor(FcChar32 c) {
        for (int i = 0; s_chain && i < s_chain->nfont; ++i) {
            FcCharSet* charset = nullptr;
            if (FcPatternGetCharSet(s_chain->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) continue;
            if (!FcCharSetHasChar(charset, c)) continue;
            FcChar8* family = nullptr;
            FcPatternGetString(s_chain->fonts[i], FC_FAMILY, 0, &family);
            return reinterpret_cast<const char*>(family);
        }
        return {};
    }

    static inline std::string s_family;
    static inline FcCharSet* s_charset = nullptr;
    static inline FcFontSet* s_chain = nullptr;
};

TEST_F(Fonts, displayFontIsCopiedWithItsFreeLicence) {
    std::ifstream font(kFontFile, std::ios::binary);
    char magic[4] = {};
    font.read(magic, 4);
    EXPECT_EQ(std::string(magic, 4), "OTTO") << "not an OpenType font";
    std::ifstream licence(kFontLicence);
    std::stringstream text;
    text << licence.rdbuf();
    EXPECT_NE(text.str().find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
    EXPECT_EQ(s_family, "Comic Neue");
}

TEST_F(Fonts, latinScriptTextsRenderInTheDisplayFontItself) {
    // Turkish and Russian are left out: the display font has no Cyrillic and lacks Turkish ğ and
    // İ, which fall back like the scripts below.
    for (const std::string code : {"en", "es", "de", "fr", "pt", "br", "it", "nl", "da", "cs", "pl", "sv", "id"})
        for (const auto& text : textsIn(code))
            for (FcChar32 c : codePoints(text))
                EXPECT_TRUE(inDisplayFont(c)) << code << ": U+" << std::hex << c << " in " << text;
}

TEST_F(Fonts, whatTheDisplayFontLacksComesFromNotoFonts) {
    // Japanese, Korean, Chinese and Arabic entirely; Cyrillic and Turkish ğ and İ too.
    for (const std::string code : {"ja", "ko", "zh_tw", "zh_cn", "ar", "ru", "tr"}) {
        std::set<FcChar32> checked;
        for (const auto& text : textsIn(code))
            for (FcChar32 c : codePoints(text)) {
                if (inDisplayFont(c) || !checked.insert(c).second) continue;
                const std::string family = fallbackFor(c);
                EXPECT_EQ(family.rfind("Noto", 0), 0u) << code << ": U+" << std::hex << c << " from '" << family << "'";
            }
    }
}

TEST_F(Fonts, everyCharacterOfEveryLanguageHasAFont) {
    for (const auto& code : kLocales) {
        std::set<FcChar32> checked;
        for (const auto& text : textsIn(code))
            for (FcChar32 c : codePoints(text))
                if (checked.insert(c).second && !inDisplayFont(c)) {
                    EXPECT_FALSE(fallbackFor(c).empty()) << code << ": no font has U+" << std::hex << c;
                }
    }
}

// --- Fitting ---

// Measures texts with pango as the game lays them out: the display font, or the system font.
class TextFit : public Fonts {
protected:
    void SetUp() override {
        m_fontMap = pango_cairo_font_map_new();
        m_context = pango_font_map_create_context(m_fontMap);
    }
    void TearDown() override {
        g_object_unref(m_context);
        g_object_unref(m_fontMap);
    }
    // Size of a text in content units; `wrapWidth` 0 lays it out on one line.
    std::pair<double, double> extent(const std::string& text, const std::string& family, double size,
                                     double wrapWidth = 0) {
        PangoLayout* layout = pango_layout_new(m_context);
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, family.c_str());
        pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);
        if (wrapWidth > 0) {
            pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
        pango_layout_set_text(layout, text.c_str(), -1);
        int width = 0, height = 0;
        pango_layout_get_size(layout, &width, &height);
        g_object_unref(layout);
        return {static_cast<double>(width) / PANGO_SCALE, static_cast<double>(height) / PANGO_SCALE};
    }
    double lineWidth(const std::string& text, const std::string& family, double size) {
        return extent(text, family, size).first;
    }

    PangoFontMap* m_fontMap = nullptr;
    PangoContext* m_context = nullptr;
};

TEST_F(TextFit, buttonCaptionsFitTheirButtons) {
    // Yes, No, agree and learn more sit on 100-unit buttons; keep a little room at each end.
    for (const auto& code : kLocales)
        for (int id : {3, 4, 52, 53})
            EXPECT_LE(lineWidth(textOf(id, code), s_family, 12), 92)
                << "id " << id << " " << code << ": " << textOf(id, code);
}

TEST_F(TextFit, toastsFitOnOneLine) {
    // Toasts are one line of the system font at size 20 across the content width: at least 480
    // on a landscape screen, and 320 for the short back-key hint of narrow screens.
    struct Toast {
        int id;
        std::string suffix;
        double width;
    };
    for (const Toast& toast : {Toast{23, "", 480}, Toast{27, "", 320}, Toast{28, "", 480}, Toast{29, "?", 480},
                               Toast{98, "", 480}, Toast{120, "", 480}, Toast{24, "", 480}, Toast{25, "", 480}})
        for (const auto& code : kLocales) {
            const std::string text = textOf(toast.id, code) + toast.suffix;
            EXPECT_LE(lineWidth(text, "sans-serif", 20), toast.width - 10)
                << "id " << toast.id << " " << code << ": " << text;
        }
}

TEST_F(TextFit, speechBubbleTextsLeaveRoomForTheButtons) {
    // Size 10 in the display font, wrapped to 0.74 of the 371-unit bubble; the rate bubble is
    // 118.6 units high and the consent bubble 139.5, each with a row of 25-unit buttons.
    const double wrap = 0.74 * 371.025;
    for (const auto& code : kLocales) {
        const std::string rating = textOf(1, code) + " " + textOf(2, code);
        EXPECT_LE(extent(rating, s_family, 10, wrap).second, 60) << code << ": " << rating;
        EXPECT_LE(extent(textOf(51, code), s_family, 10, wrap).second, 75) << code << ": " << textOf(51, code);
    }
}

}  // namespace
