#pragma once
#include "GamePlay/Entities/Character/Spell/Config/SpellTemplate.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Content {

// The battle spells as content: one template per special spell that can be cast.
class SpellContent {
public:
    static constexpr const char* BLOCK_LAYER = "Wall";
    static constexpr const char* INDICATOR = "Indicator";
    static constexpr float INDICATOR_RADIUS = 0.45f;
    static constexpr const char* MUZZLE = "Muzzle";
    // In the character's units: ahead of its body, at chest height.
    static constexpr glm::vec3 MUZZLE_POSITION{0.0f, 0.0f, 0.5f};

    static std::vector<GamePlay::Entities::Character::Spell::Config::SpellTemplate> SpellTemplates();
};

} // namespace Content
