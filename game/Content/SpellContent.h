#pragma once
#include "GamePlay/Entities/Character/Spell/Config/SpellTemplate.h"
#include "Services/ValueConstants.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Content {

// The battle spells as content: one template per special spell that can be cast.
class SpellContent {
public:
    static constexpr const char* BLOCK_LAYER = "Wall";
    static constexpr const char* INDICATOR = "Indicator";
    static constexpr float INDICATOR_RADIUS = 0.45f;
    static constexpr const char* FREEZE_FIELD = "FreezeField";
    // A field of scale 1 covers its size ring of scale 1 / 3.5: the ring shows the field.
    static constexpr float FIELD_RADIUS = INDICATOR_RADIUS * Services::ValueConstants::INDICATOR_TO_FIELD_SIZE;
    // Pooled domes: a few casts' worth out at once.
    static constexpr int FIELD_POOL_COUNT = 4;
    static constexpr const char* MUZZLE = "Muzzle";
    // In the character's units: ahead of its body, at chest height.
    static constexpr glm::vec3 MUZZLE_POSITION{0.0f, 0.0f, 0.5f};

    static std::vector<GamePlay::Entities::Character::Spell::Config::SpellTemplate> SpellTemplates();
    // The pooled protective dome.
    static Engine::Template InvulnerabilityFieldTemplate();
};

} // namespace Content
