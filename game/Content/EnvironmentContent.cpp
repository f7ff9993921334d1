/*
 * Turns the JSON catalogue of environment themes into an EnvironmentCollection, or throws a
 * JsonError that says where the data does not fit. Load without arguments picks the content
 * folder's file, Load with a path reads it through ContentFiles::Read, and Parse does the checking
 * with ThemeContent::Dress as its dressing step. Parse builds the list of themes first, because
 * the base theme check and the default theme are both looked up in it.
 */
#include "Content/EnvironmentContent.h"

#include "Content/ThemeContent.h"

#include "Content/ContentFiles.h"
#include "Content/RoomContent.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"

#include "engine/Json/EnumNames.h"
#include "engine/Json/JsonFields.h"

#include <memory>
#include <string>
#include <string_view>

namespace Content {

namespace {

using Engine::Json;
using Engine::JsonError;
using Engine::JsonFields;
using GamePlay::Map::Environment::Data::EnvironmentCollection;
using GamePlay::Map::Environment::Data::EnvironmentConfig;
using GamePlay::Map::Environment::Data::EnvironmentDataService;
using GamePlay::Map::Environment::Data::EnvironmentType;

// Index is zero-based: At("EnvironmentConfigs", 2) gives "EnvironmentConfigs[2]".
std::string At(std::string_view list, std::size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// For error messages only; a value without a name becomes "?" instead of failing while the error
// is being built.
std::string NameOf(EnvironmentType type) { return std::string(Engine::EnumToName(type).value_or("?")); }

template <Engine::NamedEnum E>
E RequiredEnum(const Json& object, std::string_view name, const char* what) {
    return JsonFields::Within(name, [&] { return JsonFields::EnumName<E>(JsonFields::Required(object, name), what); });
}

// Every field is mandatory: a false return from a Read call becomes a "missing" error, so no theme
// silently keeps a default cost or sprite.
EnvironmentConfig ParseConfig(const Json& json) {
    if (!json.is_object()) throw JsonError("a theme is an object");
    EnvironmentConfig config;
    config.Type = RequiredEnum<EnvironmentType>(json, "Type", "theme");
    // None is a value of the enum but stands for no theme, so it needs its own refusal after the
    // name is read.
    if (config.Type == EnvironmentType::None) throw JsonError("Type: None is no theme");
    if (!JsonFields::Read(json, "Sprite", config.Sprite)) throw JsonError("Sprite: missing");
    config.CostType = RequiredEnum<Services::Currency::CurrencyType>(json, "CostType", "currency");
    if (!JsonFields::ReadInteger(json, "Cost", config.Cost, 0)) throw JsonError("Cost: missing");
    if (!JsonFields::ReadNumber(json, "RareValue", config.RareValue, 0.0f)) throw JsonError("RareValue: missing");
    return config;
}

} // namespace

EnvironmentCollection EnvironmentContent::Parse(const Json& json, Dress dress) {
    if (!json.is_object()) throw JsonError("the environment catalogue is an object");
    EnvironmentCollection collection;
    const Json& configs = JsonFields::Required(json, "EnvironmentConfigs");
    if (!configs.is_array()) throw JsonError("EnvironmentConfigs: expected an array");
    if (configs.empty()) throw JsonError("EnvironmentConfigs: no theme");
    for (std::size_t i = 0; i < configs.size(); ++i) {
        auto config = JsonFields::Within(At("EnvironmentConfigs", i), [&] { return ParseConfig(configs[i]); });
        // Types must be unique, since find below returns the first match and would hide a second
        // entry. This runs outside Within, so the message spells out its own position.
        for (const auto& earlier : collection.EnvironmentConfigs) {
            if (earlier->Type == config.Type) {
                throw JsonError(At("EnvironmentConfigs", i) + ": Type: " + NameOf(config.Type) + " is given twice");
            }
        }
        // Last chance to change the config: the next line moves it into a shared pointer to const.
        // An empty dress leaves the theme as parsed.
        if (dress) dress(config);
        collection.EnvironmentConfigs.push_back(std::make_shared<const EnvironmentConfig>(std::move(config)));
    }
    auto find = [&](EnvironmentType type) -> std::shared_ptr<const EnvironmentConfig> {
        for (const auto& config : collection.EnvironmentConfigs) {
            if (config->Type == type) return config;
        }
        return nullptr;
    };
    if (!find(EnvironmentDataService::BASE)) {
        throw JsonError("EnvironmentConfigs: no theme " + NameOf(EnvironmentDataService::BASE) + ", which a first start owns");
    }
    const EnvironmentType defaultType = RequiredEnum<EnvironmentType>(json, "DefaultConfig", "theme");
    // Shares the list's own object rather than making a second copy of the theme.
    collection.DefaultConfig = find(defaultType);
    if (!collection.DefaultConfig) throw JsonError("DefaultConfig: " + NameOf(defaultType) + " is no theme of EnvironmentConfigs");
    // Both switches are optional: the results are ignored, so an absent one raises no error here.
    JsonFields::Read(json, "EnableSharedMesh", collection.EnableSharedMesh);
    JsonFields::Read(json, "RandomlyRotateObjects", collection.RandomlyRotateObjects);
    return collection;
}

EnvironmentCollection EnvironmentContent::Load(const std::filesystem::path& file) {
    return ContentFiles::Read(file, [](const Json& json) { return Parse(json, ThemeContent::Dress); });
}

EnvironmentCollection EnvironmentContent::Load() { return Load(ContentFiles::Path(CONTENT_FILE)); }

} // namespace Content
