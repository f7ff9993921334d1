/*
 * Reads one spell's configuration from JSON and answers questions about its levels and prices.
 * FromJson takes the members in turn and throws at the first that does not fit, so a configuration
 * it returns is complete. The number of upgrade prices fixes the number of levels, and each
 * statistics row must match it, which is why the prices are read before the rows. The lookups, by
 * contrast, do not throw: they log a request outside the data and return 0.
 */
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonFields.h"

#include <fmt/format.h>

#include <string>

namespace GamePlay::Entities::Character::Spell::Config {

namespace {

using Engine::Json;
using Engine::JsonFields;

// The empty list is refused here, so members that may be empty, such as UpgradeCost, are read
// without this helper.
const Json& List(const Json& object, std::string_view name) {
    const Json& member = JsonFields::Required(object, name);
    if (!member.is_array() || member.empty()) throw Engine::JsonError(std::string(name) + ": expected a list that is not empty");
    return member;
}

// Statistics are speeds, times, amounts and counts: never negative.
std::vector<float> Values(const Json& row) {
    const Json& values = List(row, "Value");
    std::vector<float> read;
    for (std::size_t i = 0; i < values.size(); ++i) {
        read.push_back(JsonFields::Within("Value[" + std::to_string(i) + "]",
                                          [&] { return JsonFields::Number(values[i], 0.0f); }));
    }
    return read;
}

std::string Text(const Json& value) {
    // The type test has to come first, because a string reference can only be taken from a value
    // that holds a string.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        throw Engine::JsonError("expected a text that is not empty");
    }
    return value.get<std::string>();
}

// The member `name` read by `read`, an error naming it once whether it is missing or does not fit.
template <typename Reader>
auto Member(const Json& object, std::string_view name, Reader read) {
    const Json& member = JsonFields::Required(object, name);
    return JsonFields::Within(name, [&] { return read(member); });
}

} // namespace

CharacterSpellConfig CharacterSpellConfig::FromJson(const Json& json) {
    const auto type =
        Member(json, "Type", [](const Json& value) { return JsonFields::EnumNumber<Data::CharacterSpellType>(value); });
    std::string sprite = Member(json, "Sprite", Text);
    std::string description = Member(json, "Description", Text);
    const int cost = Member(json, "Cost", [](const Json& value) { return JsonFields::Integer(value, 0); });
    // An empty list is valid and means the spell has a single level.
    const Json& prices = JsonFields::Required(json, "UpgradeCost");
    if (!prices.is_array()) throw Engine::JsonError("UpgradeCost: expected a list");
    std::vector<int> upgradeCost;
    for (std::size_t i = 0; i < prices.size(); ++i) {
        upgradeCost.push_back(JsonFields::Within("UpgradeCost[" + std::to_string(i) + "]",
                                                 [&] { return JsonFields::Integer(prices[i], 0); }));
    }
    // The empty slot is never cast, so it reads no statistics.
    const Json& data = type == Data::CharacterSpellType::Nothing ? JsonFields::Required(json, "SpellData")
                                                                  : List(json, "SpellData");
    // Matters for the empty slot, whose member was only checked for presence above. Its list may
    // be empty, but rows that are given still go through the same checks below.
    if (!data.is_array()) throw Engine::JsonError("SpellData: expected a list");
    // Three prices lead from level 1 to level 4, so each row must then hold four values.
    const std::size_t levels = upgradeCost.size() + 1;
    std::vector<Config::SpellData> rows;
    for (std::size_t i = 0; i < data.size(); ++i) {
        rows.push_back(JsonFields::Within("SpellData[" + std::to_string(i) + "]", [&] {
            const Json& row = data[i];
            const auto statistic = JsonFields::Within("SpellDataType", [&] {
                return JsonFields::EnumNumber<Data::SpellDataType>(JsonFields::Required(row, "SpellDataType"));
            });
            std::vector<float> values = Values(row);
            // The configuration screen offers as many levels as there are prices plus one.
            if (values.size() != levels) {
                throw Engine::JsonError(fmt::format("Value: {} values for {} levels", values.size(), levels));
            }
            return Config::SpellData(statistic, std::move(values));
        }));
    }
    return CharacterSpellConfig(type, std::move(sprite), std::move(description), cost, std::move(upgradeCost),
                                std::move(rows));
}

// Levels count from 1 and entries from 0: level 1 reads entry 0, and in a row of four values level
// 4 reads entry 3. Level 0 or 5 falls through to the log. The search stops at the first row of the
// statistic, so a later row of the same kind is not consulted.
float CharacterSpellConfig::GetValueByType(Data::SpellDataType spellDataType, int level) const {
    for (const auto& row : _spellData) {
        if (row.SpellDataType() != spellDataType) continue;
        if (level >= 1 && level <= static_cast<int>(row.Value().size())) return row.Value()[level - 1];
        break;
    }
    Engine::Log::Error(fmt::format("Spell - {0}: spellDataType - {1}/ Level - {2} NOT FOUND!!!",
                                   Engine::EnumToName(_type).value_or("?"),
                                   Engine::EnumToName(spellDataType).value_or("?"), level));
    return 0;
}

int CharacterSpellConfig::GetLevelCount() const { return static_cast<int>(_upgradeCost.size()) + 1; }

// The index is the current level minus one. With three prices, index 0 pays for going from level 1
// to 2 and index 2 from level 3 to 4; index 3, asked at the top level, is logged and gives 0. Use
// GetLevelCount first to tell the top level from a free upgrade.
int CharacterSpellConfig::GetUpgradeCostByLevel(int index) const {
    if (index >= 0 && index < static_cast<int>(_upgradeCost.size())) return _upgradeCost[index];
    Engine::Log::Error(
        fmt::format("UpgradeCost array is null or its length is less than the specified level {0}!", index));
    return 0;
}

} // namespace GamePlay::Entities::Character::Spell::Config
