// The settings screen's dormant parts, each switched on by a build setting and off in this build:
// the speed and size sliders (showSlidersOnSettingsMenu), the card-flip delay slider
// (cardFlipTimes) and a random level picture as the background (dynamicMenuBG). See
// settingScene.hpp.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/Translation.hpp"
#include "Configs/EngineConfig.hpp"
#include "Configs/GameConfig.hpp"
#include "Globals.hpp"
#include "Scenes/MenuScene.hpp"
#include "Scenes/settingScene.hpp"
#include "engine/Engine.hpp"
#include "engine/widgets/Gui.hpp"

namespace {

constexpr int kFlipDelayId = 77;  // settings.flip_delay
constexpr int kManualId = 78;     // settings.manual
constexpr int kSecondsId = 79;    // settings.seconds

// Slider rows are lower than the switch rows, so that seven rows fit a phone's height.
constexpr float kSliderHeight = 24;
constexpr float kSliderLabelWidth = 106;
constexpr float kSliderLabelSize = 15;
constexpr float kFlipSliderWidth = 140;

struct Step {
    double below;  // the name holds for values below this
    const char* name;
};

// The name of the first step whose bound lies above `value`; the last name otherwise. Values come
// from a slider in steps of a fraction, so a hair below a bound counts as the bound.
std::string stepName(double value, std::initializer_list<Step> steps, const char* otherwise) {
    for (const Step& step : steps)
        if (value < step.below - 1e-9) return step.name;
    return otherwise;
}

std::string secondsText(double ms) {
    char out[32];
    std::snprintf(out, sizeof out, "%g", std::round(ms / 10) / 100);
    return out;
}

engine::widgets::Label* addSliderLabel(engine::widgets::WindowRow& row, const char* name, const std::string& caption,
                                       float width) {
    engine::widgets::LabelOptions o{.name = name, .text = caption, .width = width, .size = kSliderLabelSize};
    return row.insert(engine::current().gui().newLabel(std::move(o)));
}

}  // namespace

// --- What the rows show ---

std::string settingScene::speedLabel(double speed) {
    return "Speed: " + stepName(speed, {{-50, "Very Slow"}, {0, "Slow"}, {50, "Normal"}}, "Fast");
}

std::string settingScene::sizeLabel(double size) {
    return "Size: " + stepName(size, {{0.4, "Tiny"}, {0.6, "Normal"}, {0.8, "Large"}, {1, "Very Large"}}, "BIG!");
}

std::string settingScene::cardFlipLabel(int choice, const std::vector<double>& delays) {
    const std::size_t index = static_cast<std::size_t>(std::clamp(choice, 1, static_cast<int>(delays.size())) - 1);
    const std::string picked = index == 0 ? textOf(kManualId) : secondsText(delays[index]) + " " + textOf(kSecondsId);
    return textOf(kFlipDelayId) + " (" + picked + ")";
}

int settingScene::dormantRowCount() {
    return (G().config.showSlidersOnSettingsMenu ? 1 : 0) + (EngineConfig::load().cardFlipTimes ? 1 : 0);
}

// --- The rows ---

void settingScene::addDormantRows(engine::widgets::Window& window) {
    if (G().config.showSlidersOnSettingsMenu) addSliderRow(window);
    if (const auto& delays = EngineConfig::load().cardFlipTimes) addCardFlipRow(window, *delays);
}

// Speed and size side by side, each slider after its label.
void settingScene::addSliderRow(engine::widgets::Window& window) {
    auto& gui = engine::current().gui();
    engine::widgets::WindowRow& row = window.addRow(engine::widgets::RowArrangement::spread);
    const float spacing = gui.theme().sizes.itemSpacing;
    const float sliderWidth = (window.innerWidth() - 2 * kSliderLabelWidth - 3 * spacing) / 2;
    auto* speedText = addSliderLabel(row, "speedSliderLabel", speedLabel(G().record.speedSetting), kSliderLabelWidth);
    row.insert(gui.newSlider({.name = "speedSlider",
                              .range = {.min = -100, .max = 50, .step = 50, .value = G().record.speedSetting},
                              .width = sliderWidth,
                              .height = kSliderHeight,
                              .onChange = [speedText](double value) {
                                  G().record.speedSetting = value;
                                  speedText->setText(speedLabel(value));
                              }}));
    auto* sizeText = addSliderLabel(row, "sizeSliderLabel", sizeLabel(G().record.sizeSetting), kSliderLabelWidth);
    row.insert(gui.newSlider({.name = "sizeSlider",
                              .range = {.min = 0.2, .max = 1, .step = 0.2, .value = G().record.sizeSetting},
                              .width = sliderWidth,
                              .height = kSliderHeight,
                              .onChange = [sizeText](double value) {
                                  G().record.sizeSetting = value;
                                  sizeText->setText(sizeLabel(value));
                              }}));
}

// The delay choice 1 (manual) to 4, its label on the left and the slider on the right.
void settingScene::addCardFlipRow(engine::widgets::Window& window, std::vector<double> delays) {
    auto& gui = engine::current().gui();
    engine::widgets::WindowRow& row = window.addRow(engine::widgets::RowArrangement::spread);
    const int choice = static_cast<int>(std::lround(std::clamp(G().record.cardFlipDelaySetting, 1.0, 4.0)));
    const float labelWidth = window.innerWidth() - kFlipSliderWidth - gui.theme().sizes.itemSpacing;
    auto* label = addSliderLabel(row, "cardFlipLabel", cardFlipLabel(choice, delays), labelWidth);
    row.insert(gui.newSlider({.name = "cardFlipSlider",
                              .range = {.min = 1, .max = 4, .step = 1, .value = static_cast<double>(choice)},
                              .width = kFlipSliderWidth,
                              .height = kSliderHeight,
                              .onChange = [label, delays](double value) {
                                  G().record.cardFlipDelaySetting = value;
                                  label->setText(cardFlipLabel(static_cast<int>(std::lround(value)), delays));
                              }}));
}

// --- Background ---

// The splash, or with dynamicMenuBG a random picture of the pack the parameters name (from where
// its files lie: the application for a built-in pack, else the documents) or of the game's own.
settingScene::Picture settingScene::backgroundPicture() const {
    if (!GameConfig::load().dynamicMenuBG) return {kBackground, engine::BaseDir::resource};
    const auto appID = m_params.find("appID");
    if (appID == m_params.end() || !appID->is_string())
        return {MenuScene::randomLevelPicture(std::nullopt, GameConfig::load().levelCount), engine::BaseDir::resource};
    const auto levels = m_params.find("levels");
    const bool bundled = m_params.value("isBundled", nlohmann::json(false)) == true;
    const std::size_t count =
        levels != m_params.end() && levels->is_array() ? levels->size() : G().record.levels.size();
    return {MenuScene::randomLevelPicture(appID->get<std::string>(), static_cast<int>(count)),
            bundled ? engine::BaseDir::resource : engine::BaseDir::documents};
}
