// Draws the texts contact sheet: a table of chosen string ids in every language, then a table of
// every pack title in every language, laid out with pango in the game's display font, so a
// person can see at a glance that every script renders (CJK and Arabic through the system's
// fallback fonts, Arabic joined and right to left) and that the texts fit the narrow places they
// are made for.
//
// Usage: texts_sheet --config <TranslationConfig.json> --font <display font file>
//                    [--fontconfig <fonts.conf>] --out <png>

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

struct Column {
    std::string heading;
    std::vector<std::string> path;  // category and key in "categories"
    std::string suffix;             // what the game appends to the text
};

constexpr double kCellWidth = 210;
constexpr double kCodeWidth = 64;
constexpr double kPadding = 8;
constexpr double kTextSize = 15;
constexpr double kTableGap = 24;

// Texts from every kind of place: buttons, toasts, captions, a bubble, an alert.
std::vector<Column> textColumns() {
    return {
        {"1 rating.title", {"rating", "title"}, ""},       {"3 / 4 yes / no", {"rating", "yes"}, ""},
        {"23 toast.back", {"toast", "back"}, ""},          {"29 toast.connection + ?", {"toast", "connection"}, "?"},
        {"30 gate.title", {"gate", "title"}, ""},          {"51 userConsent.body", {"userConsent", "body"}, ""},
        {"91 dlc.downloading", {"dlc", "downloading"}, ""}};
}

// One column per pack title (they head the pack grid's tiles), headed by the pack's id.
std::vector<Column> packColumns(const nlohmann::json& categories) {
    std::vector<Column> columns;
    if (!categories.contains("packs") || !categories["packs"].is_object()) return columns;
    for (const auto& entry : categories["packs"].items())
        columns.push_back({"pack " + entry.key(), {"packs", entry.key()}, ""});
    return columns;
}

std::string textOf(const nlohmann::json& categories, const Column& column, const std::string& code) {
    const nlohmann::json* node = &categories;
    for (const auto& key : column.path) {
        if (!node->is_object() || !node->contains(key)) return "(missing)";
        node = &(*node)[key];
    }
    if (!node->is_object() || !node->contains(code) || !(*node)[code].is_string()) return "(missing)";
    std::string text = (*node)[code].get<std::string>() + column.suffix;
    // The yes column shows the pair the alerts show.
    if (column.path == std::vector<std::string>{"rating", "yes"}) {
        const auto& no = categories["rating"]["no"];
        if (no.contains(code)) text += "  /  " + no[code].get<std::string>();
    }
    return text;
}

// Registers the display font with fontconfig and answers its family name.
std::string registerFont(const std::string& file) {
    const auto* name = reinterpret_cast<const FcChar8*>(file.c_str());
    if (!FcConfigAppFontAddFile(FcConfigGetCurrent(), name)) return {};
    std::string family;
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FILE, FcTypeString, name, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(FcConfigGetCurrent(), pattern, objects);
    FcChar8* found = nullptr;
    if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &found) == FcResultMatch)
        family = reinterpret_cast<const char*>(found);
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return family;
}

// A wrapped layout of one cell's text; the caller unrefs it.
PangoLayout* cellLayout(cairo_t* cr, const std::string& family, double size, const std::string& text, double width) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

double layoutHeight(PangoLayout* layout) {
    int w = 0, h = 0;
    pango_layout_get_size(layout, &w, &h);
    return static_cast<double>(h) / PANGO_SCALE;
}

struct Row {
    std::string code;
    std::vector<std::string> cells;
    double textSize = kTextSize;
};

// Height of a row: its tallest cell plus the padding.
double rowHeight(cairo_t* cr, const std::string& family, const Row& row) {
    double height = 0;
    for (const auto& text : row.cells) {
        PangoLayout* layout = cellLayout(cr, family, row.textSize, text, kCellWidth - 2 * kPadding);
        height = std::max(height, layoutHeight(layout));
        g_object_unref(layout);
    }
    return height + 2 * kPadding;
}

void paintGrid(cairo_t* cr, const Row& row, double y, double height, bool shaded) {
    const double total = kCodeWidth + kCellWidth * static_cast<double>(row.cells.size());
    const double fill = shaded ? 0.94 : 1.0;
    cairo_set_source_rgb(cr, fill, fill, 1.0);
    cairo_rectangle(cr, 0, y, total, height);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.75, 0.78, 0.85);
    for (std::size_t i = 0; i <= row.cells.size(); ++i)
        cairo_rectangle(cr, kCodeWidth + kCellWidth * static_cast<double>(i) - 0.5, y, 1, height);
    cairo_rectangle(cr, 0, y + height - 0.5, total, 1);
    cairo_fill(cr);
}

void paintText(cairo_t* cr, const std::string& family, double size, const std::string& text, double x, double y,
               double width) {
    PangoLayout* layout = cellLayout(cr, family, size, text, width - 2 * kPadding);
    cairo_move_to(cr, x + kPadding, y + kPadding);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void paintRow(cairo_t* cr, const std::string& family, const Row& row, double y, double height, bool shaded) {
    paintGrid(cr, row, y, height, shaded);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.2);
    paintText(cr, family, row.textSize, row.code, 0, y, kCodeWidth);
    for (std::size_t i = 0; i < row.cells.size(); ++i)
        paintText(cr, family, row.textSize, row.cells[i], kCodeWidth + kCellWidth * static_cast<double>(i), y,
                  kCellWidth);
}

// The heading row, then one row per language.
std::vector<Row> sheetRows(const nlohmann::json& config, const std::vector<Column>& columns) {
    std::vector<Row> rows;
    Row heading{"id", {}, kTextSize * 0.8};
    for (const auto& column : columns) heading.cells.push_back(column.heading);
    rows.push_back(heading);
    for (const auto& code : config["supportedLocales"]) {
        Row row{code.get<std::string>(), {}};
        for (const auto& column : columns) row.cells.push_back(textOf(config["categories"], column, row.code));
        rows.push_back(std::move(row));
    }
    return rows;
}

using Table = std::vector<Row>;

bool writeSheet(const std::string& family, const std::vector<Table>& tables, const std::string& file) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    std::vector<std::vector<double>> heights;
    double total = kTableGap * static_cast<double>(tables.size() - 1);
    std::size_t columns = 0;
    for (const auto& table : tables) {
        auto& tableHeights = heights.emplace_back();
        for (const auto& row : table) total += tableHeights.emplace_back(rowHeight(measure, family, row));
        columns = std::max(columns, table.front().cells.size());
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);

    const int width = static_cast<int>(kCodeWidth + kCellWidth * static_cast<double>(columns));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, static_cast<int>(total) + 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    double y = 0;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        for (std::size_t i = 0; i < tables[t].size(); ++i) {
            paintRow(cr, family, tables[t][i], y, heights[t][i], i % 2 == 0);
            y += heights[t][i];
        }
        y += kTableGap;
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

std::map<std::string, std::string> parseArguments(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    auto args = parseArguments(argc, argv);
    if (!args.count("--config") || !args.count("--font") || !args.count("--out")) {
        std::fprintf(stderr,
                     "usage: texts_sheet --config <json> --font <font file> [--fontconfig <fonts.conf>] "
                     "--out <png>\n");
        return 2;
    }
    std::ifstream in(args["--config"]);
    const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    if (config.is_discarded() || !config.contains("categories") || !config.contains("supportedLocales")) {
        std::fprintf(stderr, "texts_sheet: cannot read %s\n", args["--config"].c_str());
        return 1;
    }
    // The fallback order the game's renderer loads beside the font. Fontconfig reads a relative
    // name against its own directory, so the name is made absolute first.
    const std::string fallback =
        args.count("--fontconfig") ? std::filesystem::absolute(args["--fontconfig"]).string() : std::string();
    if (!fallback.empty() &&
        !FcConfigParseAndLoad(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(fallback.c_str()), FcTrue)) {
        std::fprintf(stderr, "texts_sheet: cannot load %s\n", args["--fontconfig"].c_str());
        return 1;
    }
    const std::string family = registerFont(args["--font"]);
    if (family.empty()) {
        std::fprintf(stderr, "texts_sheet: cannot load the font %s\n", args["--font"].c_str());
        return 1;
    }
    std::vector<Table> tables = {sheetRows(config, textColumns())};
    const auto packs = packColumns(config["categories"]);
    if (!packs.empty()) tables.push_back(sheetRows(config, packs));
    if (!writeSheet(family, tables, args["--out"])) {
        std::fprintf(stderr, "texts_sheet: cannot write %s\n", args["--out"].c_str());
        return 1;
    }
    return 0;
}
