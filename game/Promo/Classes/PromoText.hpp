#pragma once
// Small readings of document values shared by the promotion modules.

#include <string>

#include <nlohmann/json.hpp>

namespace promo_text {

// A flag of the document is on only when it holds the number 1.
inline bool isOne(const nlohmann::json& value) { return value.is_number() && value.get<double>() == 1; }

// A number as it appears in a link or a log line: whole numbers without a fraction.
std::string numberText(double value);
// An app id as the log lines show it: a number as numberText, a text as it stands, else its JSON.
std::string idText(const nlohmann::json& id);

}  // namespace promo_text
