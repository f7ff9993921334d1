/*
 * Reads and checks the character's base spells and builds the character from code: body physics,
 * animator, visible model, particle effects and the two components that drive them. Spell data
 * goes from file to JSON to a checked list, which the template's builder keeps and hands to the
 * control component each time it runs. A bad statistic therefore throws while the list is being
 * parsed, before a builder exists. The builder makes the model and effects first, because the
 * control components receive pointers to them.
 */
#include "Content/CharacterContent.h"

#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"

#include "Content/ContentFiles.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Entities/Character/CharacterEffectsControl.h"
#include "GamePlay/Entities/Character/CharacterModel.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Json/Json.h"
#include "engine/Json/JsonFields.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Scene/GameObject.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>

namespace Content {

using GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig;

namespace {

using GamePlay::Entities::Character::Spell::Data::CharacterSpellType;
using GamePlay::Entities::Character::Spell::Data::SpellDataType;

// What the character reads from its base spells (its walk, turn, mana and lives), at its base
// level, and the values it can play with.
struct BaseStatistic {
    // Together with Statistic this picks one row of the spell data; the pair has to exist or
    // loading fails.
    CharacterSpellType Spell;
    SpellDataType Statistic;
    // Both bounds are inclusive, so a value equal to Min or Max passes.
    float Min;
    float Max;
    // Set for counts, where a fraction has no meaning: 3 passes and 2.5 is refused.
    bool Whole = false;
};

// Adding an entry here also makes that row mandatory in the data, since a missing row is an error.
// The lower bounds differ on purpose: a regeneration value of 0 is accepted, while its time must
// be at least 0.01.
constexpr BaseStatistic BASE_STATISTICS[] = {
    {CharacterSpellType::Speed, SpellDataType::Speed, 0.1f, 100.0f},
    {CharacterSpellType::Speed, SpellDataType::Rotation, 0.1f, 10000.0f},
    {CharacterSpellType::MaxMana, SpellDataType::MaxMana, 1.0f, 100000.0f},
    {CharacterSpellType::ManaRegen, SpellDataType::ManaRegenValue, 0.0f, 100000.0f},
    {CharacterSpellType::ManaRegen, SpellDataType::ManaRegenTime, 0.01f, 3600.0f},
    {CharacterSpellType::Health, SpellDataType::Count, 1.0f, 1000.0f, true},
};

// Searches for the first row that matches both the spell and the statistic and throws unless its
// base level value is in range. Only that one level is examined; values for other levels are not
// looked at here.
void CheckBaseStatistic(const std::vector<CharacterSpellConfig>& spells, const BaseStatistic& wanted) {
    // The fallback keeps the error message printable even for an enum value that has no name.
    const std::string spell(Engine::EnumToName(wanted.Spell).value_or("?"));
    const std::string statistic(Engine::EnumToName(wanted.Statistic).value_or("?"));
    for (const auto& config : spells) {
        if (config.Type() != wanted.Spell) continue;
        for (const auto& row : config.SpellData()) {
            if (row.SpellDataType() != wanted.Statistic) continue;
            // Levels count from one and the values from zero, so level 1 would sit at index 0. The
            // index is not checked here, so the row must already hold a value for the base level.
            const float value = row.Value()[GamePlay::Entities::Character::CharacterModel::BASE_LEVEL - 1];
            if (value < wanted.Min || value > wanted.Max || (wanted.Whole && value != std::floor(value))) {
                throw Engine::JsonError(fmt::format("BaseSpells: {} {} at the base level is {}; it must be {}{} to {}",
                                                    spell, statistic, value, wanted.Whole ? "a whole number " : "",
                                                    wanted.Min, wanted.Max));
            }
            // The first match settles the matter; a later duplicate of the same row is not
            // examined.
            return;
        }
    }
    // Reached both when the spell is absent and when it is present without the wanted row, so the
    // message covers the two cases.
    throw Engine::JsonError("BaseSpells: the " + spell + " spell has no " + statistic + " row");
}

} // namespace

std::vector<CharacterSpellConfig> CharacterContent::LoadBaseSpells(const std::filesystem::path& file) {
    return ContentFiles::Read(file, ParseBaseSpells);
}

// Works on JSON already in memory, so the same checks apply with or without a file. The result is
// complete or an exception is thrown; an empty list also throws, because the required statistics
// can't be found in it.
std::vector<CharacterSpellConfig> CharacterContent::ParseBaseSpells(const Engine::Json& json) {
    const Engine::Json& list = Engine::JsonFields::Required(json, "BaseSpells");
    if (!list.is_array()) throw Engine::JsonError("BaseSpells: expected a list");
    std::vector<CharacterSpellConfig> spells;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index goes into the error context, so a fault in the third entry is reported under
        // BaseSpells[2].
        spells.push_back(Engine::JsonFields::Within("BaseSpells[" + std::to_string(i) + "]",
                                                    [&] { return CharacterSpellConfig::FromJson(list[i]); }));
    }
    // The check of the list as a whole comes before the single statistics, which index straight
    // into the rows' values.
    GamePlay::Entities::Character::Spell::Config::CharacterSpellCollection::CheckBaseSpells(spells);
    for (const BaseStatistic& statistic : BASE_STATISTICS) CheckBaseStatistic(spells, statistic);
    return spells;
}

namespace {

// Makes a new, fully opaque material on each call. Without an emission argument the material gives
// off no light of its own.
std::shared_ptr<Engine::Material> Paint(glm::vec3 colour, glm::vec3 emission = glm::vec3(0.0f)) {
    auto material = std::make_shared<Engine::Material>();
    material->Colour = glm::vec4(colour, 1.0f);
    material->EmissionColour = emission;
    return material;
}

// One named part of the model, so that animations can move it by its name.
Engine::GameObject& Part(Engine::GameObject& parent, const char* name, std::shared_ptr<const Engine::Mesh> mesh,
                         const std::shared_ptr<Engine::Material>& material, glm::vec3 position) {
    // The position is relative to the parent, so a part nested under another moves along with it.
    Engine::GameObject& part = Engine::GameObject::Create(name, &parent.GetTransform());
    part.GetTransform().LocalPosition = position;
    auto& renderer = part.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetMaterial(material);
    return part;
}

} // namespace

// A small wizard, feet on the ground at the pivot and about 1.8 units tall, facing +z: a robe,
// a head with two eyes on the facing side, a pointed hat with a brim and a staff with a glowing
// tip in the right hand. Bright, flat colours read well from the follow camera above and behind.

void CharacterContent::BuildModel(Engine::GameObject& model) {
    // The materials are made once per model and shared by its parts: changing the hat's colour,
    // for example, changes the brim too, but not another character's hat.
    auto robe = Paint({0.22f, 0.36f, 0.85f});
    auto skin = Paint({0.96f, 0.80f, 0.66f});
    auto hat = Paint({0.45f, 0.20f, 0.70f});
    auto eye = Paint({0.08f, 0.08f, 0.12f});
    auto wood = Paint({0.50f, 0.32f, 0.16f});
    auto glow = Paint({1.0f, 0.85f, 0.35f}, {0.9f, 0.7f, 0.2f});

    // Belt is a child of Body and follows it. Its radius of 0.31 is slightly more than the body's
    // 0.3, which keeps it visible outside the robe.
    Engine::GameObject& body = Part(model, "Body", Engine::Mesh::Capsule(0.3f, 1.0f), robe, {0, 0.5f, 0});
    Part(body, "Belt", Engine::Mesh::Cylinder(0.31f, 0.06f), wood, {0, 0.05f, 0});
    Engine::GameObject& head = Part(model, "Head", Engine::Mesh::Sphere(0.22f), skin, {0, 1.18f, 0});
    // The eye centres lie about 0.213 from the head's centre, just inside its radius of 0.22, so
    // each eye of radius 0.035 stands out by roughly 0.03. Resizing the head means moving the eyes
    // as well.
    Part(head, "EyeLeft", Engine::Mesh::Sphere(0.035f, 8), eye, {-0.08f, 0.03f, 0.195f});
    Part(head, "EyeRight", Engine::Mesh::Sphere(0.035f, 8), eye, {0.08f, 0.03f, 0.195f});
    // The hat hangs from the model and not from Head, so an animation that moves the head has to
    // move the hat too.
    Engine::GameObject& hatObject = Part(model, "Hat", Engine::Mesh::Cone(0.24f, 0.5f), hat, {0, 1.58f, 0});
    Part(hatObject, "Brim", Engine::Mesh::Cylinder(0.36f, 0.04f), hat, {0, -0.23f, 0});
    Engine::GameObject& staff = Part(model, "Staff", Engine::Mesh::Cylinder(0.035f, 1.5f), wood, {0.4f, 0.75f, 0.08f});
    // Offsets add up through the parent: 0.75 for the staff plus 0.8 puts the tip at a height of
    // 1.55.
    Part(staff, "StaffTip", Engine::Mesh::Sphere(0.09f, 12), glow, {0, 0.8f, 0});
}

namespace {

// Creates a named child of the root with a particle system that stays idle until code starts it;
// otherwise a new character would give off dust and sparks while standing still.
Engine::ParticleSystem& Effect(Engine::GameObject& root, const char* name) {
    Engine::GameObject& object = Engine::GameObject::Create(name, &root.GetTransform());
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    particles.PlayOnAwake = false;
    return particles;
}

// Dust kicked up behind the feet while walking.
Engine::ParticleSystem& MoveEffect(Engine::GameObject& root) {
    // The model faces +z, so the negative z in the position and direction puts the dust behind the
    // feet and sends it up and backwards. At 14 particles a second living 0.5 seconds, about 7 are
    // alive at once. They double in size while their alpha falls to 0, so they thin out instead of
    // vanishing abruptly.
    auto& dust = Effect(root, "MoveParticle");
    dust.GetTransform().LocalPosition = {0, 0.05f, -0.15f};
    dust.RatePerSecond = 14;
    dust.Lifetime = 0.5f;
    dust.StartSpeed = 0.6f;
    dust.StartSize = 0.16f;
    dust.EndSize = 0.32f;
    dust.ColourStart = {0.80f, 0.74f, 0.62f, 0.7f};
    dust.ColourEnd = {0.80f, 0.74f, 0.62f, 0.0f};
    dust.Direction = {0, 1, -0.5f};
    dust.SpreadAngle = 40;
    return dust;
}

// Sparks where the body rubs along a wall; placed at the contact by the effects component.
Engine::ParticleSystem& FrictionEffect(Engine::GameObject& root) {
    // Unlike the dust, the sparks shrink and are pulled down. With 30 a second living 0.3 seconds,
    // about 9 are visible at a time.
    auto& sparks = Effect(root, "FrictionParticle");
    sparks.RatePerSecond = 30;
    sparks.Lifetime = 0.3f;
    sparks.StartSpeed = 2.0f;
    sparks.StartSize = 0.08f;
    sparks.EndSize = 0.02f;
    sparks.ColourStart = {1.0f, 0.85f, 0.4f, 1.0f};
    sparks.ColourEnd = {1.0f, 0.4f, 0.1f, 0.0f};
    sparks.SpreadAngle = 70;
    sparks.Gravity = {0, -6, 0};
    return sparks;
}

} // namespace

Engine::AnimatorController CharacterContent::CharacterAnimator() {
    return ContentFiles::Read(ContentFiles::Path(ANIMATOR_FILE), Engine::AnimationJson::ReadController);
}

// The builder owns the spell list it captured, so it doesn't depend on the caller's copy and can
// run more than once. The animator's file, by contrast, is read again on each run.
Engine::Template CharacterContent::CharacterTemplate(std::vector<CharacterSpellConfig> baseSpells) {
    return Engine::Template{"Character", [baseSpells = std::move(baseSpells)](Engine::GameObject& root) {
                                auto& rigidbody = root.AddComponent<Engine::Rigidbody>();
                                // Keeps contacts from turning the round body, which would tip over
                                // the model hanging below it.
                                rigidbody.FixedRotation = true;
                                rigidbody.LinearDamping = BODY_DAMPING;
                                auto& collider = root.AddComponent<Engine::SphereCollider>();
                                collider.Radius = BODY_RADIUS;
                                auto& animator = root.AddComponent<Engine::Animator>();
                                animator.SetController(CharacterAnimator());

                                Engine::GameObject& model = Engine::GameObject::Create("Model", &root.GetTransform());
                                BuildModel(model);
                                // The effects are children of the root, beside the model, so
                                // animating the model's parts leaves them in place.
                                auto& move = MoveEffect(root);
                                auto& friction = FrictionEffect(root);

                                auto& control = root.AddComponent<GamePlay::Entities::Character::CharacterControl>();
                                // The list is passed on without being moved out, which leaves it
                                // intact for the builder's next run.
                                control.SetTemplate(&rigidbody, &model, &animator, baseSpells);
                                auto& effects =
                                    root.AddComponent<GamePlay::Entities::Character::CharacterEffectsControl>();
                                effects.SetEffects(&move, &friction);
                            }};
}

// The spell file is read when the template is made, not when a character is built, so later edits
// to the file don't reach a template that already exists.
Engine::Template CharacterContent::CharacterTemplate() {
    return CharacterTemplate(LoadBaseSpells(ContentFiles::Path(BASE_SPELLS_FILE)));
}

} // namespace Content
