#include "Content/CharacterContent.h"

#include "Content/ContentFiles.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Entities/Character/CharacterEffectsControl.h"

#include "engine/Json/Json.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Scene/GameObject.h"

namespace Content {

using GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig;

std::vector<CharacterSpellConfig> CharacterContent::LoadBaseSpells(const std::filesystem::path& file) {
    Engine::Json json = ContentFiles::ReadJson(file);
    std::vector<CharacterSpellConfig> spells;
    try {
        for (const auto& spell : json.at("BaseSpells")) spells.push_back(CharacterSpellConfig::FromJson(spell));
    } catch (const nlohmann::json::exception& error) {
        throw Engine::JsonError(file.string() + ": " + error.what());
    }
    return spells;
}

Engine::AnimatorController CharacterContent::CharacterAnimator() {
    using Engine::AnimatorParameterType;
    Engine::AnimatorController controller;
    // The hit and the respawn wait the death clip's whole seconds, so 1.2 s gives them 1 s.
    controller.Clips = {{"Idle", 1.0f}, {"Walk", 0.8f}, {"Death", 1.2f}, {"Jump", 0.6f}};
    controller.Parameters = {{"IsMoving", AnimatorParameterType::Bool},
                             {"Jump", AnimatorParameterType::Trigger},
                             {"Death", AnimatorParameterType::Trigger}};
    controller.DefaultState = "Idle";
    controller.TriggerStates = {{"Death", "Death"}, {"Jump", "Jump"}};
    return controller;
}

Engine::Template CharacterContent::CharacterTemplate(std::vector<CharacterSpellConfig> baseSpells) {
    return Engine::Template{"Character", [baseSpells = std::move(baseSpells)](Engine::GameObject& root) {
                                auto& rigidbody = root.AddComponent<Engine::Rigidbody>();
                                rigidbody.FixedRotation = true;
                                auto& collider = root.AddComponent<Engine::SphereCollider>();
                                collider.Radius = BODY_RADIUS;
                                auto& animator = root.AddComponent<Engine::Animator>();
                                animator.SetController(CharacterAnimator());

                                Engine::GameObject& model = Engine::GameObject::Create("Model", &root.GetTransform());
                                Engine::GameObject& move = Engine::GameObject::Create("MoveParticle", &root.GetTransform());
                                move.SetActive(false);
                                Engine::GameObject& friction =
                                    Engine::GameObject::Create("FrictionParticle", &root.GetTransform());
                                friction.SetActive(false);

                                auto& control = root.AddComponent<GamePlay::Entities::Character::CharacterControl>();
                                control.SetTemplate(&rigidbody, &model, &animator, baseSpells);
                                auto& effects =
                                    root.AddComponent<GamePlay::Entities::Character::CharacterEffectsControl>();
                                effects.SetEffects(&move, &friction);
                            }};
}

Engine::Template CharacterContent::CharacterTemplate() {
    return CharacterTemplate(LoadBaseSpells(ContentFiles::Path(BASE_SPELLS_FILE)));
}

} // namespace Content
