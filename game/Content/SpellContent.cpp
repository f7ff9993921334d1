#include "Content/SpellContent.h"

#include "GamePlay/Entities/Character/Spell/Variants/AccelerateSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/DeactivateSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/InvulnerableSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/ReductionSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/TeleportSpell.h"

#include "engine/Core/Log.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <memory>

namespace Content {

namespace {

using GamePlay::Entities::Character::Spell::Config::SpellTemplate;
using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
namespace Variants = GamePlay::Entities::Character::Spell::Variants;

// The spell component of type `Spell` on the root, told its own type.
template <typename Spell>
Spell& AddSpell(Engine::GameObject& root, CharacterSpellType type) {
    auto& spell = root.AddComponent<Spell>();
    spell.SetSpellType(type);
    return spell;
}

template <typename Spell>
SpellTemplate Plain(CharacterSpellType type, const char* name) {
    return {type, Engine::Template{name, [type](Engine::GameObject& root) { AddSpell<Spell>(root, type); }}};
}

// A glowing disc on the ground where the jump would end.
Engine::GameObject& Indicator(Engine::GameObject& root) {
    Engine::GameObject& indicator = Engine::GameObject::Create(SpellContent::INDICATOR, &root.GetTransform());
    indicator.GetTransform().LocalPosition = {0.0f, 0.03f, 0.0f};
    auto material = std::make_shared<Engine::Material>();
    material->Colour = glm::vec4(0.45f, 0.85f, 1.0f, 0.6f);
    material->EmissionColour = glm::vec3(0.3f, 0.7f, 1.0f);
    material->Transparent = true;
    auto& renderer = indicator.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(Engine::Mesh::Cylinder(SpellContent::INDICATOR_RADIUS, 0.04f, 24));
    renderer.SetMaterial(material);
    return indicator;
}

SpellTemplate Teleport() {
    constexpr CharacterSpellType TYPE = CharacterSpellType::Teleportation;
    return {TYPE, Engine::Template{"TeleportSpell", [](Engine::GameObject& root) {
                                       auto& spell = AddSpell<Variants::TeleportSpell>(root, TYPE);
                                       const int wall = Engine::Physics::NameToLayer(SpellContent::BLOCK_LAYER);
                                       if (wall < 0) Engine::Log::Error("The physics layer \"Wall\" is missing: a teleport goes through walls");
                                       spell.SetTemplate(&Indicator(root), wall < 0 ? 0u : 1u << wall);
                                   }}};
}

// A gun with its muzzle in front of the character's chest, where its projectiles leave.
template <typename Spell>
SpellTemplate Gun(CharacterSpellType type, const char* name) {
    return {type, Engine::Template{name, [type](Engine::GameObject& root) {
                                       auto& gun = AddSpell<Spell>(root, type);
                                       Engine::GameObject& muzzle = Engine::GameObject::Create(SpellContent::MUZZLE, &root.GetTransform());
                                       muzzle.GetTransform().LocalPosition = SpellContent::MUZZLE_POSITION;
                                       gun.SetPoint(muzzle.GetTransform());
                                   }}};
}

} // namespace

std::vector<SpellTemplate> SpellContent::SpellTemplates() {
    return {
        Teleport(),
        Plain<Variants::InvulnerableSpell>(CharacterSpellType::Invulnerability, "InvulnerableSpell"),
        Plain<Variants::AccelerateSpell>(CharacterSpellType::Acceleration, "AccelerateSpell"),
        Gun<Variants::ReductionSpell>(CharacterSpellType::Reduction, "ReductionSpell"),
        Gun<Variants::DeactivateSpell>(CharacterSpellType::Deactivation, "DeactivateSpell"),
    };
}

} // namespace Content
