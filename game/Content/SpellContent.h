#pragma once
#include "GamePlay/Entities/Character/Spell/Config/SpellTemplate.h"

#include <vector>

namespace Content {

// The battle spells as content: one template per special spell that can be cast.
class SpellContent {
public:
    static constexpr const char* BLOCK_LAYER = "Wall";
    static constexpr const char* INDICATOR = "Indicator";
    static constexpr float INDICATOR_RADIUS = 0.45f;

    static std::vector<GamePlay::Entities::Character::Spell::Config::SpellTemplate> SpellTemplates();
};

} // namespace Content
