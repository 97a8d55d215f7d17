/*
 * Turns document numbers and ids into text; idText() sends numbers through numberText(), so 5.0
 * reads "5".
 */
#include "Promo/Classes/PromoText.hpp"

#include <cmath>

namespace promo_text {

std::string numberText(double value) {
    // The bound keeps the cast within long long; 1e15 itself goes to the JSON dump.
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return nlohmann::json(value).dump();
}

std::string idText(const nlohmann::json& id) {
    if (id.is_number()) return numberText(id.get<double>());
    if (id.is_string()) return id.get<std::string>();
    return id.dump();
}

}  // namespace promo_text
