/*
 * Gives a currency its listed name, or its number as text when it has none: 7 becomes "7".
 */
#include "Services/Currency/CurrencyType.h"

namespace Services::Currency {

std::string CurrencyTypeName(CurrencyType type) {
    auto name = Engine::EnumToName(type);
    return name ? std::string(*name) : std::to_string(static_cast<int>(type));
}

} // namespace Services::Currency
