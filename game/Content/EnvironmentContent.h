#pragma once
#include "GamePlay/Map/Environment/Data/EnvironmentCollection.h"
#include "GamePlay/Map/Environment/Data/EnvironmentConfig.h"

#include "engine/Json/Json.h"

#include <filesystem>

namespace Content {

// The theme catalogue as content: each theme's price, chest weight and icon, the default theme
// and the decoration switches, read from content/config/environments.json; how each theme looks
// is dressed onto it as it is read.
class EnvironmentContent {
public:
    static constexpr const char* CONTENT_FILE = "config/environments.json";

    using Dress = void (*)(GamePlay::Map::Environment::Data::EnvironmentConfig&);

    /// The catalogue the data gives, each theme passed through `dress` (when given) before it is
    /// shared. What the game needs of it is checked: at least one theme, the base theme among
    /// them, no theme twice nor None, no negative price or weight, a default that is a theme of
    /// the catalogue.
    /// @warning Throws Engine::JsonError naming the member that does not fit.
    static GamePlay::Map::Environment::Data::EnvironmentCollection Parse(const Engine::Json& json, Dress dress = nullptr);
    /// The content file, parsed, checked and dressed.
    /// @warning Throws Content::ContentError naming the file and the key.
    static GamePlay::Map::Environment::Data::EnvironmentCollection Load(const std::filesystem::path& file);
    /// The shipped catalogue.
    /// @warning Throws Content::ContentError as the other Load does.
    static GamePlay::Map::Environment::Data::EnvironmentCollection Load();
};

} // namespace Content
