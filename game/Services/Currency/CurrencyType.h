/*
 * Defines the currencies, the array that loops use to visit them all, and their names. A new
 * currency needs an entry in all three places. The names are also the keys of the saved balances,
 * so renaming one cuts it off from what was stored under the old name.
 */
#pragma once
#include "engine/Json/EnumNames.h"

#include <cstdint>
#include <string>

namespace Services::Currency {

enum class CurrencyType : std::int32_t {
    Coin = 0,
    Crystal = 1,
    Star = 2,
};

inline constexpr CurrencyType ALL_CURRENCY_TYPES[] = {CurrencyType::Coin, CurrencyType::Crystal, CurrencyType::Star};

std::string CurrencyTypeName(CurrencyType type);

} // namespace Services::Currency

template <>
struct Engine::EnumNames<Services::Currency::CurrencyType> {
    static constexpr EnumEntry<Services::Currency::CurrencyType> ENTRIES[] = {
        {Services::Currency::CurrencyType::Coin, "Coin"},
        {Services::Currency::CurrencyType::Crystal, "Crystal"},
        {Services::Currency::CurrencyType::Star, "Star"},
    };
};
