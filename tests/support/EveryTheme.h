#pragma once
#include "GamePlay/Map/Environment/Data/EnvironmentType.h"

#include <vector>

namespace TestSupport {

// Every theme a battle can be dressed in, in the enum's order: each named member but None, so a
// theme added to the game joins every test that walks them.
inline const std::vector<GamePlay::Map::Environment::Data::EnvironmentType>& EveryTheme() {
    using Type = GamePlay::Map::Environment::Data::EnvironmentType;
    static const std::vector<Type> themes = [] {
        std::vector<Type> found;
        for (const auto& entry : Engine::EnumNames<Type>::ENTRIES) {
            if (entry.Value != Type::None) found.push_back(entry.Value);
        }
        return found;
    }();
    return themes;
}

} // namespace TestSupport
