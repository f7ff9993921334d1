/*
 * Describes the castable special spells as templates: each pairs a spell type with a function that
 * puts the spell component and its helper objects on a root object. Nothing is created when the
 * list is requested; the work happens when a template is applied to a root. Small helpers supply
 * the shared parts, such as the ground indicator, the field body and the muzzle, and the spell
 * functions combine them. The protective dome is a template of its own because it is pooled in the
 * battle scene instead of hanging under its spell.
 */
#include "Content/SpellContent.h"

#include "Content/RoomContent.h"

#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldControl.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/FreezeFieldSpell.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/InvulnerabilityFieldControl.h"
#include "GamePlay/Entities/Character/Spell/FieldsSpell/InvulnerabilityFieldSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/AccelerateSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/DeactivateSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/InvulnerableSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/ReductionSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/TeleportSpell.h"

#include "engine/Core/Log.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/SphereCollider.h"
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
    // The type is set as soon as the component exists, so the set-up steps that follow in each
    // template already work on a spell that knows its type.
    auto& spell = root.AddComponent<Spell>();
    spell.SetSpellType(type);
    return spell;
}

// For spells that need nothing beyond their component. The lambda captures the type by value
// because it runs after this function has returned.
template <typename Spell>
SpellTemplate Plain(CharacterSpellType type, const char* name) {
    return {type, Engine::Template{name, [type](Engine::GameObject& root) { AddSpell<Spell>(root, type); }}};
}

// A glowing disc on the ground where the jump would end.
Engine::GameObject& Indicator(Engine::GameObject& root) {
    Engine::GameObject& indicator = Engine::GameObject::Create(SpellContent::INDICATOR, &root.GetTransform());
    // Raised slightly above the root's own level, so that the disc does not flicker against a
    // floor at that same height.
    indicator.GetTransform().LocalPosition = {0.0f, 0.03f, 0.0f};
    // Each indicator gets its own material, so changing the colour of one leaves the others as
    // they are.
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
                                       // The layer number becomes a one-bit mask: layer 8, for
                                       // example, gives 1u << 8, which is 256. A missing layer
                                       // comes back negative, and shifting by a negative number is
                                       // undefined, so that case is logged and passes an empty
                                       // mask instead.
                                       const int wall = Engine::Physics::NameToLayer(SpellContent::BLOCK_LAYER);
                                       if (wall < 0) Engine::Log::Error("The physics layer \"Wall\" is missing: a teleport goes through walls");
                                       spell.SetTemplate(&Indicator(root), wall < 0 ? 0u : 1u << wall);
                                   }}};
}

namespace Fields = GamePlay::Entities::Character::Spell::FieldsSpell;

std::shared_ptr<Engine::Material> FieldMaterial(const glm::vec4& colour, const glm::vec3& emission) {
    auto material = std::make_shared<Engine::Material>();
    material->Colour = colour;
    material->EmissionColour = emission;
    material->Transparent = true;
    // A see-through surface that wrote depth would hide whatever is drawn behind it later in the
    // frame, so the field only tests depth and never writes it.
    material->DepthWrite = false;
    return material;
}

// A field's look and trigger volume, at scale 1 as wide as a size ring of scale 1 / 3.5.
void FieldBody(Engine::GameObject& field, const std::shared_ptr<Engine::Mesh>& mesh,
               std::shared_ptr<Engine::Material> material) {
    // The trigger is a sphere whatever the mesh looks like. The flat freeze disc therefore also
    // reaches up and down, while the dome's mesh and trigger have the same shape. Both use
    // FIELD_RADIUS, so look and reach stay equal in width.
    auto& renderer = field.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.SetMaterial(std::move(material));
    auto& volume = field.AddComponent<Engine::SphereCollider>();
    volume.IsTrigger = true;
    volume.Radius = SpellContent::FIELD_RADIUS;
}

// The field is a child of the spell's root, so it follows the character, unlike the pooled dome,
// which stays where it was dropped.
SpellTemplate FreezeField() {
    constexpr CharacterSpellType TYPE = CharacterSpellType::FreezingField;
    return {TYPE, Engine::Template{"FreezeFieldSpell", [](Engine::GameObject& root) {
                                       auto& spell = AddSpell<Fields::FreezeFieldSpell>(root, TYPE);
                                       Engine::GameObject& field = Engine::GameObject::Create(SpellContent::FREEZE_FIELD, &root.GetTransform());
                                       // A flat icy disc around the character's feet.
                                       field.GetTransform().LocalScale = {0.0f, 1.0f, 0.0f};
                                       // The mesh is built at full radius although the object
                                       // starts with zero width and depth. Scaling x and z from 0
                                       // to 1 opens the disc without rebuilding the mesh, and the
                                       // height stays at its final value throughout.
                                       FieldBody(field, Engine::Mesh::Cylinder(SpellContent::FIELD_RADIUS, 0.5f, 32),
                                                 FieldMaterial({0.3f, 0.65f, 1.0f, 0.5f}, {0.1f, 0.35f, 0.8f}));
                                       // The opening curve passes through 0.9 at 0.6, so nine
                                       // tenths of the size is reached in the first three fifths
                                       // of the run, and the last tenth takes the remaining two
                                       // fifths.
                                       auto& control = field.AddComponent<Fields::FreezeFieldControl>();
                                       // Quick to open, easing into full size; closing runs straight.
                                       spell.SetTemplate(&control, &Indicator(root),
                                                         Services::FloatCurve({{0, 0}, {0.6f, 0.9f}, {1, 1}}),
                                                         Services::FloatCurve::Linear(0, 0, 1, 1));
                                   }}};
}

// Only the indicator is set up here. The dome itself comes from InvulnerabilityFieldTemplate,
// which the battle scene puts in the pool handed to the factories installer.
SpellTemplate InvulnerabilityField() {
    constexpr CharacterSpellType TYPE = CharacterSpellType::InvulnerabilityField;
    return {TYPE, Engine::Template{"InvulnerabilityFieldSpell", [](Engine::GameObject& root) {
                                       auto& spell = AddSpell<Fields::InvulnerabilityFieldSpell>(root, TYPE);
                                       spell.SetTemplate(&Indicator(root));
                                   }}};
}

// A gun with its muzzle in front of the character's chest, where its projectiles leave.
template <typename Spell>
SpellTemplate Gun(CharacterSpellType type, const char* name) {
    return {type, Engine::Template{name, [type](Engine::GameObject& root) {
                                       auto& gun = AddSpell<Spell>(root, type);
                                       // The muzzle is a child of the root, so the point given to
                                       // the gun moves and turns with the character and needs no
                                       // update of its own.
                                       Engine::GameObject& muzzle = Engine::GameObject::Create(SpellContent::MUZZLE, &root.GetTransform());
                                       muzzle.GetTransform().LocalPosition = SpellContent::MUZZLE_POSITION;
                                       gun.SetPoint(muzzle.GetTransform());
                                   }}};
}

} // namespace

Engine::Template SpellContent::InvulnerabilityFieldTemplate() {
    return Engine::Template{"InvulnerabilityField", [](Engine::GameObject& root) {
                                // Room volumes' layer: it meets the character on both of its layers.
                                const int layer = Engine::Physics::NameToLayer(RoomContent::ROOM_VOLUME_LAYER);
                                // Without the layer the dome keeps the layer it already has and
                                // still gets its body and control, so it shows up but may meet
                                // other objects than intended.
                                if (layer < 0) Engine::Log::Error("The physics layer \"" + std::string(RoomContent::ROOM_VOLUME_LAYER) + "\" is missing");
                                else root.SetLayer(layer);
                                FieldBody(root, Engine::Mesh::Sphere(FIELD_RADIUS, 24),
                                          FieldMaterial({1.0f, 0.55f, 0.15f, 0.35f}, {0.5f, 0.25f, 0.05f}));
                                root.AddComponent<Fields::InvulnerabilityFieldControl>();
                            }};
}

// A special spell can be cast only if it has an entry here. The type given to Plain or Gun ends up
// both in the entry and on the component, so the two cannot drift apart.
std::vector<SpellTemplate> SpellContent::SpellTemplates() {
    return {
        Teleport(),
        FreezeField(),
        InvulnerabilityField(),
        Plain<Variants::InvulnerableSpell>(CharacterSpellType::Invulnerability, "InvulnerableSpell"),
        Plain<Variants::AccelerateSpell>(CharacterSpellType::Acceleration, "AccelerateSpell"),
        Gun<Variants::ReductionSpell>(CharacterSpellType::Reduction, "ReductionSpell"),
        Gun<Variants::DeactivateSpell>(CharacterSpellType::Deactivation, "DeactivateSpell"),
    };
}

} // namespace Content
