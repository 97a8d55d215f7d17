/*
 * Checks how a device locale is turned into one of the supported language codes, and how texts,
 * pack titles and the audio locale are then looked up with their fallbacks. The detection cases
 * call the static function on a table of locales. The lookup cases build a Translation over a
 * small JSON configuration and a logger whose lines the fixture keeps, so a test can assert the
 * text returned together with the warning it caused.
 */
#include "Classes/Translation.hpp"

#include <gtest/gtest.h>

#include "Classes/Logger.hpp"

namespace {

const std::vector<std::string> kSupported{"en", "ja", "es", "ko", "de", "ru", "zh_tw", "fr", "pt", "br",
                                          "ar", "it", "nl", "tr", "da", "cs", "zh_cn", "pl", "sv", "id"};

struct Detection {
    const char* locale;
    const char* language;
};

class LanguageDetection : public testing::TestWithParam<Detection> {};

TEST_P(LanguageDetection, picksTheFirstMatchingSupportedLanguage) {
    EXPECT_EQ(Translation::detect(GetParam().locale, kSupported), GetParam().language);
}

// The region matters for some languages: pt_BR gives br while pt_PT gives pt. The codes in and id
// both lead to id. There is no plain zh among the supported codes, so zh_SG ends at en, as nb_NO
// does.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageDetection,
                         testing::Values(Detection{"en_US", "en"}, Detection{"pt_BR", "br"}, Detection{"pt_PT", "pt"},
                                         Detection{"in_ID", "id"}, Detection{"id_ID", "id"},
                                         Detection{"zh_TW", "zh_tw"}, Detection{"zh_CN", "zh_cn"},
                                         Detection{"zh_SG", "en"}, Detection{"nb_NO", "en"}, Detection{"ja", "ja"},
                                         Detection{"", "en"}));

struct Lookups : testing::Test {
    Logger logger;
    std::vector<std::string> lines;
    // Languages are missing in places, which makes the fallbacks reachable: the title has English
    // alone and org.example.none has no title at all. The strings table maps a numeric id to a
    // path of keys, so 29 leads to toast, then connection.
    nlohmann::json config = {
        {"supportedLocales", kSupported},
        {"categories",
         {{"toast", {{"connection", {{"en", "No connection"}, {"pt", "Sem conexão"}, {"zh_tw", "沒有網路"}}}}},
          {"rating", {{"title", {{"en", "Rate us"}}}}},
          {"packs",
           {{"org.example.farm", {{"en", "Farm"}, {"pt", "Fazenda"}}},
            {"org.example.none", nlohmann::json::object()}}}}},
        {"strings", {{"1", {"rating", "title"}}, {"29", {"toast", "connection"}}, {"100", {"packs"}}}}};
    void SetUp() override {
        logger.setSink([this](const std::string& t) { lines.push_back(t); });
    }
    Translation make(const char* locale) {
        return Translation(std::make_shared<const nlohmann::json>(config), locale, logger);
    }
    bool warned(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Lookups, brazilianPortugueseReadsPortugueseTextsButNotPortuguesePackTitles) {
    const Translation t = make("pt_BR");
    EXPECT_EQ(t.currentLocaleShort(), "br");
    EXPECT_EQ(t.getString(29), "Sem conexão");
    EXPECT_EQ(t.getStringFromPackage("org.example.farm"), "Farm");
    EXPECT_TRUE(warned("Warning: Translation not found for pack: org.example.farm"));
}

TEST_F(Lookups, aMissingTextFallsBackToEnglishWithAWarningNamingTheId) {
    const Translation t = make("zh_TW");
    EXPECT_EQ(t.getString(29), "沒有網路");
    EXPECT_EQ(t.getString(1), "Rate us");
    EXPECT_TRUE(warned("/WARN:  [Localization] Warning: Translation not found at index: 1 "));
    // An explicit language takes the place of the detected one for this lookup.
    EXPECT_EQ(t.getString(29, std::string("en")), "No connection");
}

TEST_F(Lookups, packTitlesFallBackToEnglishThenTheIdentifierThenQuestionMarks) {
    const Translation t = make("de_DE");
    EXPECT_EQ(t.getStringFromPackage("org.example.farm", std::string("pt")), "Fazenda");
    // A pack that is listed without titles gives its identifier back, while one that is not listed
    // at all gives the question marks.
    EXPECT_EQ(t.getStringFromPackage("org.example.none"), "org.example.none");
    EXPECT_EQ(t.getStringFromPackage("org.example.unknown"), "???");
    EXPECT_TRUE(warned("Package name not found!"));
}

TEST_F(Lookups, audioLocaleIsEnglishUnlessVoicesExistForTheLanguage) {
    EXPECT_EQ(make("de_DE").getDefaultAudioLocale(), "en");
    const Translation withVoices(std::make_shared<const nlohmann::json>(config), "de_DE", logger,
                                 std::vector<std::string>{"en", "de"});
    EXPECT_EQ(withVoices.getDefaultAudioLocale(), "de");
}

}  // namespace
