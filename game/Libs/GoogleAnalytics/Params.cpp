/*
 * Turns JSON hit parameters into form text and merges parameter sets, with "no value" expressed as
 * empty text that the encoder leaves out.
 */
#include "Libs/GoogleAnalytics/Params.hpp"

#include <cstdio>

#include "engine/net/UrlEscape.hpp"

namespace analytics {

namespace {

std::string numberText(double number) {
    char buffer[40];
    // Fourteen digits hide binary rounding (0.1 + 0.2 gives "0.3"), but integers of 15 or more
    // digits switch to exponent form and can lose digits.
    std::snprintf(buffer, sizeof buffer, "%.14g", number);
    return buffer;
}

}  // namespace

std::string valueText(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string: return value.get_ref<const std::string&>();
        case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return numberText(value.get<double>());
        default: return "";
    }
}

std::string escape(std::string_view text) {
    return engine::net::percentEncode(text, {.keep = "_", .hex = engine::net::HexCase::lower});
}

std::string paramsToString(const Params& params) {
    std::string out;
    if (!params.is_object()) return out;
    for (const auto& [name, value] : params.items()) {
        const std::string escaped = escape(valueText(value));
        // Zero has the text "0" and is sent, so {"el": "", "exf": 0} gives "exf=0&". The closing
        // "&" lets two results be joined directly.
        if (escaped.empty()) continue;
        out += name;
        out += '=';
        out += escaped;
        out += '&';
    }
    return out;
}

void mergeInto(Params& target, const Params& extra) {
    if (target.is_null()) target = Params::object();
    if (!extra.is_object()) return;
    // Null and false are copied too, so `extra` can remove a parameter from the encoded text.
    for (const auto& [name, value] : extra.items()) target[name] = value;
}

bool hasValue(const Params& params, const std::string& name) {
    if (!params.is_object()) return false;
    const auto it = params.find(name);
    // Zero and "" count as values here, although "" produces no text.
    return it != params.end() && !it->is_null() && *it != false;
}

}  // namespace analytics
