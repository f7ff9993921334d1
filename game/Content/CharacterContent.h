#pragma once
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"

#include "engine/Animation/Animator.h"
#include "engine/Scene/Template.h"

#include <filesystem>
#include <vector>

namespace Content {

// The battle character as content: its template and the base statistics it walks, lives and
// casts with.
class CharacterContent {
public:
    static constexpr const char* BASE_SPELLS_FILE = "config/base_spells.json";
    static constexpr const char* ANIMATOR_FILE = "animation/character.json";
    // About as wide as the model with its staff. Whether the character stands in a dome is
    // judged by a core square of half extents scale / 2.5 (Services::ColliderService); the body's
    // circle holds that square, corners included (0.4 x sqrt 2), so the body's leaving a dome is
    // its leaving for that test too.
    static constexpr float BODY_RADIUS = 0.57f;
    // The character walks by moving its transform; its body only carries what pushes it (the
    // auras' forces, contacts). This damping lets such a push die out, in about a second, once
    // nothing pushes any more.
    static constexpr float BODY_DAMPING = 2.0f;

    // The base spells of a data file; throws ContentError naming the file and the key when it
    // cannot be read or does not fit.
    static std::vector<GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig> LoadBaseSpells(
        const std::filesystem::path& file);
    // {"BaseSpells": [spell config, ...]}; throws Engine::JsonError naming the member that does not
    // fit, and when a statistic the character walks, turns, casts or lives with is missing or out
    // of its range at the base level.
    static std::vector<GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig> ParseBaseSpells(
        const Engine::Json& json);
    // The animator of the content folder: idle, walk, jump and death clips on the model's parts.
    static Engine::AnimatorController CharacterAnimator();
    // The character's looks, built under `model` (also the end cutscene's stand-in).
    static void BuildModel(Engine::GameObject& model);
    static Engine::Template CharacterTemplate(
        std::vector<GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig> baseSpells);
    // The template with the base spells of the content folder.
    static Engine::Template CharacterTemplate();
};

} // namespace Content
