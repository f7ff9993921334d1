// First of all: the aura headers name the shared effect registry by a namespace that the
// enemies' own effect namespace would otherwise hide.
#include "GamePlay/Entities/Enemies/Skill/Field/AttractionFieldSpell.h"
#include "GamePlay/Entities/Enemies/Skill/Field/FasterFieldSpell.h"
#include "GamePlay/Entities/Enemies/Skill/Field/GrowUpFieldSpell.h"
#include "GamePlay/Entities/Enemies/Skill/Field/ManaEaterFieldSpell.h"
#include "GamePlay/Entities/Enemies/Skill/Field/RepulsionFieldSpell.h"
#include "GamePlay/Entities/Enemies/Skill/Field/SlowerFieldSpell.h"

#include "Content/EnemyContent.h"

#include "Content/ContentFiles.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/AttractionEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/FasterEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/GrowUpEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/ManaEaterEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/RepulsionEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Fields/SlowerEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/GrowUpDownEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/JustEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/PatrolEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/SometimesEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/StopperEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Configs/Standards/StrikerEnemyConfig.h"
#include "GamePlay/Entities/Enemies/Move/MoveAttraction.h"
#include "GamePlay/Entities/Enemies/Move/MoveBounce.h"
#include "GamePlay/Entities/Enemies/Move/MoveForward.h"
#include "GamePlay/Entities/Enemies/Move/MoveIndestructible.h"
#include "GamePlay/Entities/Enemies/Move/MoveStopper.h"
#include "GamePlay/Entities/Enemies/Skill/Activity.h"
#include "GamePlay/Entities/Enemies/Skill/DetectControl.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/AttractionEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/FasterEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/GrowUpEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/ManaEaterEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/RepulsionEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Fields/SlowerFieldEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/GrowUpDownEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/JustEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/PatrolEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/SometimesEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/StopperEnemy.h"
#include "GamePlay/Entities/Enemies/Variants/Standards/StrikerEnemy.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Core/Log.h"
#include "engine/Json/JsonFields.h"
#include "engine/Json/NameMatch.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace Content {

using GamePlay::Entities::Enemies::EnemyType;
using GamePlay::Entities::Enemies::Configs::BaseEnemyConfig;
namespace Enemies = GamePlay::Entities::Enemies;
namespace Configs = GamePlay::Entities::Enemies::Configs;
namespace Variants = GamePlay::Entities::Enemies::Variants;
namespace Move = GamePlay::Entities::Enemies::Move;
namespace Field = GamePlay::Entities::Enemies::Skill::Field;

// --- Configurations and layouts

std::unique_ptr<BaseEnemyConfig> EnemyContent::MakeConfig(EnemyType type) {
    // A type without a row in KINDS gives null, so a caller that may hold such a type has to test
    // the result.
    const Kind* kind = FindKind(type);
    return kind ? kind->MakeConfig() : nullptr;
}

namespace {

// The type is settled first because it decides which config class reads the rest: an entry with
// "Type": "Striker" makes a StrikerEnemyConfig, and that object then reads the same entry.
std::unique_ptr<BaseEnemyConfig> ParseConfig(const Engine::Json& entry) {
    const Engine::Json& type = Engine::JsonFields::Required(entry, "Type");
    // Tested before get, so that a number or a list here is refused in words that name the key.
    if (!type.is_string()) throw Engine::JsonError("Type: not a text");
    const EnemyContent::Kind* kind = EnemyContent::FindKind(type.get<std::string>());
    // The lookup falls back to ignoring case, so "striker" is accepted as well; the display key
    // "Sentinel" is not, since only the stored name is compared.
    if (!kind) throw Engine::JsonError("Type: no enemy of the type '" + type.get<std::string>() + "'");
    std::unique_ptr<BaseEnemyConfig> config = kind->MakeConfig();
    config->Read(entry);
    // Rooms name the configs they hold.
    if (config->Name().empty()) throw Engine::JsonError(entry.contains("Name") ? "Name: empty" : "Name: missing");
    return config;
}

} // namespace

// Configs keep the order of the file, and that order has a meaning: Find by type returns the first
// one that fits. One bad entry refuses the whole list, as the exception leaves before the
// catalogue is returned.
EnemyContent::Catalogue EnemyContent::Parse(const Engine::Json& json) {
    const Engine::Json& list = Engine::JsonFields::Required(json, "Enemies");
    if (!list.is_array()) throw Engine::JsonError("Enemies: not a list");
    Catalogue catalogue;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The place in the list goes in front of whatever the entry is refused for, counted from
        // 0: the third entry is Enemies[2]. The name check below runs outside Within and so writes
        // the same prefix itself.
        auto config = Engine::JsonFields::Within("Enemies[" + std::to_string(i) + "]", [&] { return ParseConfig(list[i]); });
        // The insert is both test and record: second is false when the name was there already.
        // Names are compared exactly, so two that differ only in case are two names. This has to
        // come before the move below, which leaves config null.
        if (!names.insert(config->Name()).second) {
            throw Engine::JsonError("Enemies[" + std::to_string(i) + "]: Name: '" + config->Name() +
                                    "' is the name of an earlier config");
        }
        catalogue.Configs.push_back(std::move(config));
    }
    return catalogue;
}

// Parse speaks only of places within the JSON; Read adds the file's name to its refusals.
EnemyContent::Catalogue EnemyContent::Load(const std::filesystem::path& enemiesFile) {
    return ContentFiles::Read(enemiesFile, Parse);
}

const EnemyContent::Catalogue& EnemyContent::Shipped() {
    // Read at the first call and kept until the program ends, so references and config pointers
    // taken from it stay good. Were the load to throw, the static would stay unset and the next
    // call would read the file again.
    static const Catalogue catalogue = Load(ContentFiles::Path(ENEMIES_FILE));
    return catalogue;
}

// The match is exact, case included, unlike the lookup of a kind's name. The pointer belongs to
// the catalogue and lasts no longer than it does. In this function Configs is the catalogue's
// list, not the namespace alias of the same name.
const BaseEnemyConfig* EnemyContent::Catalogue::Find(const std::string& name) const {
    for (const auto& config : Configs) {
        if (config->Name() == name) return config.get();
    }
    // A miss is logged here and returned as null; it does not throw, so the caller decides how to
    // go on.
    Engine::Log::Error("No enemy config is named '" + name + "'");
    return nullptr;
}

// Several configs may share a type, as only names have to differ. With two Strikers in the file,
// the earlier one is returned.
const BaseEnemyConfig* EnemyContent::Catalogue::Find(EnemyType type) const {
    for (const auto& config : Configs) {
        if (config->Type() == type) return config.get();
    }
    Engine::Log::Error("No enemy config is of the type '" + Enemies::EnemyTypeName(type) + "'");
    return nullptr;
}

const std::shared_ptr<const Engine::AnimatorController>& EnemyContent::EnemyAnimator() {
    // One controller for all enemies: the file is read at the first call and each enemy's animator
    // is handed the same object. It is const, so no enemy can alter the clips of the others.
    static const std::shared_ptr<const Engine::AnimatorController> controller = std::make_shared<const Engine::AnimatorController>(
        ContentFiles::Read(ContentFiles::Path(ANIMATOR_FILE), Engine::AnimationJson::ReadController));
    return controller;
}

// A type without a row starts with an empty pool and not with an error.
int EnemyContent::PoolStartCount(EnemyType type) {
    const Kind* kind = FindKind(type);
    return kind ? kind->PoolStartCount : 0;
}

// --- Templates

namespace {

// Undoes the root's scale for what hangs under it: MODEL_SIZE x (1 / MODEL_SIZE) = 1. Model parts
// can therefore be written in world units, as they look on an enemy of the default size.
constexpr float MODEL_SCALE = 1.0f / EnemyContent::MODEL_SIZE;
// How far above the floor a dangerous room places an enemy's root.
constexpr float SPAWN_HEIGHT = 0.5f;

// Each call makes a new material. Parts meant to share one have to be given the same pointer, as
// the builders do by keeping it in a local. The alpha is fixed at 1; see-through parts use Glass.
std::shared_ptr<Engine::Material> Paint(const glm::vec3& colour, const glm::vec3& emission = glm::vec3(0.0f)) {
    auto material = std::make_shared<Engine::Material>();
    material->Colour = glm::vec4(colour, 1.0f);
    material->EmissionColour = emission;
    return material;
}

std::shared_ptr<Engine::Material> Glass(const glm::vec4& colour) {
    auto material = std::make_shared<Engine::Material>();
    material->Colour = colour;
    // Glows with 35 % of its own colour, the alpha left out: the Magnet's blue (0.25, 0.45, 1.0)
    // emits about (0.09, 0.16, 0.35).
    material->EmissionColour = glm::vec3(colour) * 0.35f;
    material->Transparent = true;
    // If it wrote depth, a see-through surface would hide whatever is drawn behind it later.
    material->DepthWrite = false;
    return material;
}

// Every enemy of a type is built of the same shapes: each is made once and shared, so that the
// renderer draws one shape of all the enemies in one call.
struct Shapes {
    static std::shared_ptr<const Engine::Mesh> Box(glm::vec3 size) { return Shared('b', size, 0); }
    // The sizes a shape does not use are passed as 0, so that equal spheres give equal keys.
    static std::shared_ptr<const Engine::Mesh> Sphere(float radius, int segments = 16) {
        return Shared('s', {radius, 0, 0}, segments);
    }
    static std::shared_ptr<const Engine::Mesh> Cylinder(float radius, float height, int segments = 16) {
        return Shared('y', {radius, height, 0}, segments);
    }
    static std::shared_ptr<const Engine::Mesh> Capsule(float radius, float height, int segments = 16) {
        return Shared('c', {radius, height, 0}, segments);
    }
    static std::shared_ptr<const Engine::Mesh> Cone(float radius, float height, int segments = 16) {
        return Shared('o', {radius, height, 0}, segments);
    }

private:
    // The key is the shape's letter, its exact sizes and its segments, so a sphere of radius 0.07
    // with 8 segments and one with 10 are two meshes. The map keeps a share in each mesh, so none
    // is freed when the last enemy using it goes.
    static std::shared_ptr<const Engine::Mesh> Shared(char shape, glm::vec3 size, int segments) {
        static std::map<std::tuple<char, float, float, float, int>, std::shared_ptr<const Engine::Mesh>> made;
        // Indexing adds an empty entry for a new key, and the reference lets the switch fill that
        // entry in place. Should a maker throw, the entry stays empty and the next request tries
        // again.
        std::shared_ptr<const Engine::Mesh>& mesh = made[{shape, size.x, size.y, size.z, segments}];
        if (mesh) return mesh;
        switch (shape) {
        case 'b': mesh = Engine::Mesh::Box(size); break;
        case 's': mesh = Engine::Mesh::Sphere(size.x, segments); break;
        case 'y': mesh = Engine::Mesh::Cylinder(size.x, size.y, segments); break;
        case 'c': mesh = Engine::Mesh::Capsule(size.x, size.y, segments); break;
        // The cone ('o') is the default, so a new letter needs a case of its own above it or it
        // would come out as a cone.
        default: mesh = Engine::Mesh::Cone(size.x, size.y, segments); break;
        }
        return mesh;
    }
};

// Angles are in degrees, about x, y and z. The turn about x is applied first, then y, then z; the
// spikes and fins rely on this to be tilted before they are turned around the body.
glm::quat Euler(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }

} // namespace

// What a model is built into: the parts that switch between the active and inactive look.
struct EnemyContent::ModelParts {
    // Has to be set before a builder runs: the shorter Part and Eyes use it without a test.
    Engine::GameObject* Body = nullptr;
    // In the order the parts were made. BuildEnemy hands the list to the Activity, so a renderer
    // that is to switch looks with the rest has to be made through Part.
    std::vector<Engine::MeshRenderer*> Renderers;
    // The part that glows while the enemy rushes or chases.
    Engine::MeshRenderer* Main = nullptr;

    // Takes any parent, so a part can hang under another part and follow it. The renderer is
    // recorded whichever parent is given.
    Engine::GameObject& Part(Engine::GameObject& parent, const char* name, std::shared_ptr<const Engine::Mesh> mesh,
                             std::shared_ptr<Engine::Material> material, const glm::vec3& position,
                             const glm::vec3& rotation = glm::vec3(0.0f)) {
        Engine::GameObject& part = Engine::GameObject::Create(name, &parent.GetTransform());
        part.GetTransform().LocalPosition = position;
        part.GetTransform().LocalRotation = Euler(rotation);
        auto& renderer = part.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        renderer.SetMaterial(std::move(material));
        Renderers.push_back(&renderer);
        // The first part made becomes the main one, so a builder's order matters: the part that
        // should glow goes first, as the Sentinel's Core and the Stalker's Cone do.
        if (!Main) Main = &renderer;
        return part;
    }
    Engine::GameObject& Part(const char* name, std::shared_ptr<const Engine::Mesh> mesh,
                             std::shared_ptr<Engine::Material> material, const glm::vec3& position,
                             const glm::vec3& rotation = glm::vec3(0.0f)) {
        // Hangs the part directly under the body, which is what the builders use throughout.
        return Part(*Body, name, std::move(mesh), std::move(material), position, rotation);
    }
    // Two eyes on the facing (+z) side.
    void Eyes(float spacing, float height, float depth, float size, const glm::vec3& colour,
              const glm::vec3& emission = glm::vec3(0.0f)) {
        // One material for both eyes, so a change made to it shows on both.
        auto eye = Paint(colour, emission);
        Part("EyeLeft", Shapes::Sphere(size, 10), eye, {-spacing, height, depth});
        Part("EyeRight", Shapes::Sphere(size, 10), eye, {spacing, height, depth});
    }
};

namespace {

using ModelParts = EnemyContent::ModelParts;

// The model shares the sizes of its row in KINDS only by agreement: this core of 0.42 sits inside
// a body radius of 0.5, while the spikes reach beyond it. Changing the shapes does not change the
// collider.
void BuildSentinel(ModelParts& m) {
    // A red spiked ball with angry yellow eyes.
    // Its glow while it rushes keeps the hue of its emission.
    auto red = Paint({0.85f, 0.12f, 0.10f}, {0.3f, 0.02f, 0.02f});
    auto spike = Paint({0.35f, 0.05f, 0.05f});
    m.Part("Core", Shapes::Sphere(0.42f), red, {0, 0, 0});
    // Six spikes, 60 degrees apart, make the full circle.
    for (int i = 0; i < 6; ++i) {
        float yaw = 60.0f * static_cast<float>(i);
        // The same yaw places and turns the spike. At 60 degrees the offset (0, 0, 0.45) becomes
        // about (0.39, 0, 0.225).
        glm::vec3 out = Euler({0, yaw, 0}) * glm::vec3(0, 0, 0.45f);
        // A cone points up as made: the 90 degrees about x lay it along +z, then the yaw turns it
        // outwards to match its place.
        m.Part("Spike", Shapes::Cone(0.11f, 0.3f, 8), spike, out, {90, yaw, 0});
    }
    m.Part("SpikeTop", Shapes::Cone(0.11f, 0.34f, 8), spike, {0, 0.5f, 0});
    m.Eyes(0.14f, 0.12f, 0.36f, 0.07f, {1.0f, 0.9f, 0.1f}, {0.8f, 0.7f, 0.0f});
}

// The block is first and so becomes the main part, though this kind's behaviour does not read it.
void BuildWanderer(ModelParts& m) {
    // A friendly green block with big eyes.
    auto green = Paint({0.25f, 0.72f, 0.28f});
    m.Part("Block", Shapes::Box({0.8f, 0.8f, 0.8f}), green, {0, 0, 0});
    // Wider than the block by 0.03 on each side (0.86 against 0.8), so the lid stands out as an
    // edge.
    m.Part("Lid", Shapes::Box({0.86f, 0.12f, 0.86f}), Paint({0.15f, 0.45f, 0.18f}), {0, 0.42f, 0});
    // Centred on the block's front face (0.8 / 2 = 0.4), so that half of each eye is sunk into it.
    m.Eyes(0.18f, 0.1f, 0.4f, 0.12f, {1, 1, 1});
    auto pupil = Paint({0.05f, 0.05f, 0.05f});
    // The pupils have to reach past the eyes to be seen: 0.5 + 0.06 = 0.56 against 0.4 + 0.12 =
    // 0.52.
    m.Part("PupilLeft", Shapes::Sphere(0.06f, 8), pupil, {-0.18f, 0.1f, 0.5f});
    m.Part("PupilRight", Shapes::Sphere(0.06f, 8), pupil, {0.18f, 0.1f, 0.5f});
}

// Main goes to this kind's chasing mover, so the cone has to stay the first part.
void BuildStalker(ModelParts& m) {
    // A tall purple cone with one big eye and a glowing antenna.
    auto purple = Paint({0.52f, 0.18f, 0.78f}, {0.2f, 0.05f, 0.3f});
    m.Part("Cone", Shapes::Cone(0.46f, 1.3f), purple, {0, 0.1f, 0});
    m.Part("Eye", Shapes::Sphere(0.16f, 12), Paint({1, 0.95f, 0.3f}, {0.6f, 0.5f, 0.1f}), {0, 0.05f, 0.3f});
    // Its front is at 0.44 + 0.07 = 0.51, before the eye's at 0.3 + 0.16 = 0.46; moved back by
    // more than 0.05 it would vanish inside the eye.
    m.Part("Pupil", Shapes::Sphere(0.07f, 8), Paint({0.05f, 0.02f, 0.08f}), {0, 0.05f, 0.44f});
    m.Part("Antenna", Shapes::Sphere(0.1f, 10), Paint({0.95f, 0.4f, 1.0f}, {0.6f, 0.2f, 0.7f}), {0, 0.82f, 0});
}

void BuildGhost(ModelParts& m) {
    // A pale ghost, round on top with a pointed tail.
    auto pale = Paint({0.86f, 0.88f, 0.98f});
    m.Part("Sheet", Shapes::Capsule(0.4f, 1.0f), pale, {0, 0.1f, 0});
    // Half a turn about x points the cone down.
    m.Part("Tail", Shapes::Cone(0.34f, 0.4f), pale, {0, -0.5f, 0}, {180, 0, 0});
    m.Eyes(0.14f, 0.3f, 0.34f, 0.08f, {0.05f, 0.05f, 0.15f});
    m.Part("Mouth", Shapes::Sphere(0.07f, 8), Paint({0.05f, 0.05f, 0.15f}), {0, 0.08f, 0.37f});
}

void BuildMassive(ModelParts& m) {
    // A wide, heavy grey drum with an orange band and headlamp.
    auto iron = Paint({0.32f, 0.33f, 0.36f});
    auto orange = Paint({1.0f, 0.55f, 0.1f}, {0.4f, 0.2f, 0.0f});
    // The radius equals the body radius in this kind's row (0.78), so contacts happen at the
    // drum's visible side. Change both together.
    m.Part("Drum", Shapes::Cylinder(0.78f, 0.9f, 20), iron, {0, 0, 0});
    // Slightly wider than the drum (0.8 against 0.78): at the same radius the two surfaces would
    // coincide and flicker.
    m.Part("Band", Shapes::Cylinder(0.8f, 0.16f, 20), orange, {0, 0.18f, 0});
    m.Part("Cap", Shapes::Cylinder(0.5f, 0.2f, 16), iron, {0, 0.54f, 0});
    m.Part("Lamp", Shapes::Box({0.36f, 0.16f, 0.1f}), Paint({1, 0.95f, 0.6f}, {0.9f, 0.8f, 0.4f}), {0, -0.1f, 0.78f});
}

void BuildMetamorph(ModelParts& m) {
    // A lime ball wearing a magenta ring, with a magenta bud on top.
    auto lime = Paint({0.65f, 0.92f, 0.18f});
    auto magenta = Paint({0.92f, 0.15f, 0.62f});
    m.Part("Ball", Shapes::Sphere(0.44f), lime, {0, 0, 0});
    // Reaches 0.18 beyond the ball (0.62 against 0.44), so it reads as a ring although it is a
    // solid disc through the middle.
    m.Part("Ring", Shapes::Cylinder(0.62f, 0.08f, 20), magenta, {0, 0, 0});
    m.Part("Bud", Shapes::Sphere(0.14f, 10), magenta, {0, 0.5f, 0});
    m.Eyes(0.13f, 0.14f, 0.38f, 0.07f, {0.1f, 0.1f, 0.1f});
}

void BuildMagnet(ModelParts& m) {
    // A red horseshoe magnet with silver tips, standing upright.
    auto red = Paint({0.9f, 0.1f, 0.12f});
    auto silver = Paint({0.85f, 0.87f, 0.92f});
    m.Part("Base", Shapes::Box({0.9f, 0.25f, 0.3f}), red, {0, -0.3f, 0});
    m.Part("ArmLeft", Shapes::Box({0.25f, 0.6f, 0.3f}), red, {-0.33f, 0.1f, 0});
    m.Part("ArmRight", Shapes::Box({0.25f, 0.6f, 0.3f}), red, {0.33f, 0.1f, 0});
    // The tips overlap the arms and are 0.01 larger in width and depth, so that the silver covers
    // the red instead of sharing its surface.
    m.Part("TipLeft", Shapes::Box({0.26f, 0.18f, 0.31f}), silver, {-0.33f, 0.48f, 0});
    m.Part("TipRight", Shapes::Box({0.26f, 0.18f, 0.31f}), silver, {0.33f, 0.48f, 0});
}

void BuildRocket(ModelParts& m) {
    // A white rocket with a red nose and orange fins, pointing up.
    auto white = Paint({0.95f, 0.95f, 0.95f});
    auto red = Paint({0.95f, 0.2f, 0.1f});
    auto orange = Paint({1.0f, 0.6f, 0.1f}, {0.5f, 0.25f, 0.0f});
    m.Part("Hull", Shapes::Cylinder(0.26f, 0.8f), white, {0, 0, 0});
    m.Part("Nose", Shapes::Cone(0.26f, 0.4f), red, {0, 0.6f, 0});
    m.Part("Window", Shapes::Sphere(0.1f, 10), Paint({0.3f, 0.7f, 1.0f}), {0, 0.12f, 0.22f});
    // Three fins, 120 degrees apart.
    for (int i = 0; i < 3; ++i) {
        float yaw = 120.0f * static_cast<float>(i);
        // The yaw turns the offset around the hull: at 120 degrees (0, 0, 0.32) becomes about
        // (0.28, 0, -0.16). The drop of 0.3 is added after the turn and is the same for the three.
        glm::vec3 out = Euler({0, yaw, 0}) * glm::vec3(0, 0, 0.32f);
        // The fin is 0.2 deep along z, which the yaw points outwards. It starts at 0.32 - 0.1 =
        // 0.22, inside the hull's radius of 0.26, so no gap shows.
        m.Part("Fin", Shapes::Box({0.05f, 0.34f, 0.2f}), orange, out + glm::vec3(0, -0.3f, 0), {0, yaw, 0});
    }
    m.Part("Flame", Shapes::Cone(0.18f, 0.3f, 10), orange, {0, -0.55f, 0}, {180, 0, 0});
}

void BuildColossal(ModelParts& m) {
    // A big amber stack of blocks: body, head and two fists.
    auto amber = Paint({0.82f, 0.55f, 0.18f});
    auto brown = Paint({0.45f, 0.28f, 0.1f});
    m.Part("Torso", Shapes::Box({1.1f, 0.8f, 0.9f}), amber, {0, -0.1f, 0});
    m.Part("Head", Shapes::Box({0.6f, 0.45f, 0.55f}), amber, {0, 0.52f, 0});
    // Each fist begins where the torso ends: 0.7 - 0.15 = 0.55, half of the torso's width of 1.1.
    m.Part("FistLeft", Shapes::Box({0.3f, 0.3f, 0.3f}), brown, {-0.7f, -0.2f, 0.1f});
    m.Part("FistRight", Shapes::Box({0.3f, 0.3f, 0.3f}), brown, {0.7f, -0.2f, 0.1f});
    m.Eyes(0.13f, 0.56f, 0.28f, 0.06f, {0.1f, 0.05f, 0.0f});
}

void BuildVampire(ModelParts& m) {
    // A dark violet ball with bat wings, red eyes and two white fangs.
    auto violet = Paint({0.28f, 0.08f, 0.35f});
    auto wing = Paint({0.18f, 0.04f, 0.22f});
    auto fang = Paint({1, 1, 1});
    m.Part("Head", Shapes::Sphere(0.42f), violet, {0, 0, 0});
    // The two wings mirror each other, so the signs of x and of the roll go together: +25 on the
    // left and -25 on the right both lower the outer tip.
    m.Part("WingLeft", Shapes::Box({0.5f, 0.3f, 0.06f}), wing, {-0.6f, 0.12f, -0.05f}, {0, 0, 25});
    m.Part("WingRight", Shapes::Box({0.5f, 0.3f, 0.06f}), wing, {0.6f, 0.12f, -0.05f}, {0, 0, -25});
    // Turned over, so that the points of the fangs hang down.
    m.Part("FangLeft", Shapes::Cone(0.05f, 0.18f, 6), fang, {-0.08f, -0.2f, 0.36f}, {180, 0, 0});
    m.Part("FangRight", Shapes::Cone(0.05f, 0.18f, 6), fang, {0.08f, -0.2f, 0.36f}, {180, 0, 0});
    m.Eyes(0.14f, 0.1f, 0.36f, 0.07f, {1.0f, 0.1f, 0.1f}, {0.9f, 0.0f, 0.0f});
}

void BuildBarrier(ModelParts& m) {
    // A teal dome with a round white shield on its face.
    auto teal = Paint({0.1f, 0.62f, 0.6f});
    m.Part("Base", Shapes::Cylinder(0.5f, 0.5f, 20), teal, {0, -0.15f, 0});
    m.Part("Dome", Shapes::Sphere(0.46f), teal, {0, 0.12f, 0});
    // A quarter turn about x makes the cylinder's flat side face forward (+z).
    m.Part("Shield", Shapes::Cylinder(0.34f, 0.08f, 20), Paint({0.92f, 0.96f, 0.96f}), {0, 0.05f, 0.48f}, {90, 0, 0});
    // Sits further forward than the shield and reaches 0.64, so it shows in front of the disc.
    m.Part("Boss", Shapes::Sphere(0.1f, 10), Paint({0.1f, 0.85f, 0.75f}, {0.0f, 0.4f, 0.35f}), {0, 0.05f, 0.54f});
}

void BuildSkatingRink(ModelParts& m) {
    // A flat six-sided slab of ice with a white snowflake on top.
    auto ice = Paint({0.62f, 0.85f, 1.0f}, {0.1f, 0.18f, 0.25f});
    auto snow = Paint({1, 1, 1}, {0.3f, 0.3f, 0.3f});
    // Six segments make the round shape a hexagon; the crystal uses the same count to match.
    m.Part("Slab", Shapes::Cylinder(0.62f, 0.32f, 6), ice, {0, -0.2f, 0});
    m.Part("Crystal", Shapes::Cone(0.3f, 0.5f, 6), ice, {0, 0.2f, 0});
    // Each bar passes through the middle, so three of them at 0, 60 and 120 degrees give the six
    // arms.
    for (int i = 0; i < 3; ++i) {
        m.Part("Flake", Shapes::Box({0.9f, 0.04f, 0.08f}), snow, {0, -0.02f, 0}, {0, 60.0f * static_cast<float>(i), 0});
    }
}

// A negative number means that no layer has the name. The fallback then keeps the object on a
// valid layer.
int LayerOr(const char* name, int fallback) {
    int layer = Engine::Physics::NameToLayer(name);
    return layer >= 0 ? layer : fallback;
}

// One bit for each layer that stops an enemy's walk. With Wall on layer 3 and EnemyBorder on layer
// 5 the mask is 8 + 32 = 40; with neither named it is 0.
std::uint32_t BlockMask() {
    std::uint32_t mask = 0;
    for (const char* name : {"Wall", "EnemyBorder"}) {
        int layer = Engine::Physics::NameToLayer(name);
        // An unknown layer is skipped, since a shift by a negative number is undefined in C++.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

// The detection sphere of a rusher or a chaser, in the enemy's own units (its config sets it).
GamePlay::Entities::Enemies::Skill::DetectControl& AddDetect(Engine::GameObject& root) {
    // An object of its own, so that the trigger can be on the sensing layer while the root, with
    // the solid collider, stays on the enemy's.
    Engine::GameObject& sphere = Engine::GameObject::Create(EnemyContent::DETECT, &root.GetTransform());
    sphere.SetLayer(LayerOr(EnemyContent::SENSE_LAYER, 0));
    auto& collider = sphere.AddComponent<Engine::SphereCollider>();
    // A trigger reports what enters it without pushing; a solid sphere here would shove the
    // character away.
    collider.IsTrigger = true;
    collider.Radius = 0.15f;
    auto& detect = sphere.AddComponent<GamePlay::Entities::Enemies::Skill::DetectControl>();
    detect.SetCollider(&collider);
    return detect;
}

// The aura: a trigger and a see-through disc on the floor, under a holder that undoes the
// enemy's size, so that the config's field size alone scales it.
template <typename TAura>
TAura& AddAura(Engine::GameObject& root, const glm::vec4& colour) {
    Engine::GameObject& holder = Engine::GameObject::Create("AuraHolder", &root.GetTransform());
    // The holder's scale and the root's multiply to 1 at the default size, so the aura below it is
    // measured in world units.
    holder.GetTransform().LocalScale = glm::vec3(MODEL_SCALE);
    // On the floor: the enemy's root stands SPAWN_HEIGHT above it.
    holder.GetTransform().LocalPosition = {0, -SPAWN_HEIGHT * MODEL_SCALE, 0};
    Engine::GameObject& aura = Engine::GameObject::Create(EnemyContent::AURA, &holder.GetTransform());
    aura.SetLayer(LayerOr(EnemyContent::SENSE_LAYER, 0));
    // A starting size. It scales the trigger and both discs together, as all of them are on this
    // object or under it; what is seen and what is felt stay the same size.
    aura.GetTransform().LocalScale = glm::vec3(Configs::Fields::FieldEnemyConfig::DEFAULT_FIELD_SIZE);
    auto& trigger = aura.AddComponent<Engine::SphereCollider>();
    trigger.IsTrigger = true;
    trigger.Radius = EnemyContent::AURA_RADIUS;
    // Radius and height are in the aura's own units, before the field size scales them. Only the
    // colour's first three parts are taken from the row; each disc brings its own alpha.
    auto disc = [&](const char* name, float radius, float height, float alpha) {
        Engine::GameObject& part = Engine::GameObject::Create(name, &aura.GetTransform());
        part.GetTransform().LocalPosition = {0, height, 0};
        auto& renderer = part.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(Shapes::Cylinder(radius, 0.02f, 40));
        renderer.SetMaterial(Glass(glm::vec4(glm::vec3(colour), alpha)));
        // A shadow from a disc this close to the floor would darken the very area it should tint.
        renderer.CastShadows = false;
    };
    // A see-through disc with a stronger rim, so that its edge reads from the follow camera.
    disc("Rim", EnemyContent::AURA_RADIUS, 0.02f, std::min(1.0f, colour.w * 2.0f));
    // Smaller by 0.08, which leaves the rim visible around it, and 0.015 higher, so the two do not
    // lie in one plane. With an alpha of 0.28 the rim gets 0.56 and this disc 0.28; the doubling
    // stops at 1.
    disc("Disc", EnemyContent::AURA_RADIUS - 0.08f, 0.035f, colour.w);
    // The aura goes on the object that carries the trigger, not on the holder or the root.
    return aura.AddComponent<TAura>();
}

template <typename TMove>
TMove& AddMover(Engine::GameObject& root) {
    // Layer names are turned into the mask here, while the enemy is built, so they have to be
    // registered before then.
    auto& move = root.AddComponent<TMove>();
    move.SetBlockLayerMask(BlockMask());
    return move;
}

// The behaviours a row picks from. A rusher or a chaser glows while it senses the character.
template <typename TEnemy, typename TMove>
Enemies::Enemy& Senser(Engine::GameObject& root, const ModelParts& model, const EnemyContent::Kind&) {
    // Needs a finished model: model.Main is handed to the mover below as the part to light up,
    // together with a new detection sphere.
    auto& enemy = root.AddComponent<TEnemy>();
    auto& move = AddMover<TMove>(root);
    move.SetTemplate(model.Main, &AddDetect(root));
    enemy.SetTemplate(&move);
    return enemy;
}

// A variant that drives its mover itself.
template <typename TEnemy, typename TMove>
Enemies::Enemy& Driver(Engine::GameObject& root, const ModelParts&, const EnemyContent::Kind&) {
    // The variant receives its mover; in Walker below it is added to the object but not handed
    // over.
    auto& enemy = root.AddComponent<TEnemy>();
    enemy.SetTemplate(&AddMover<TMove>(root));
    return enemy;
}

// A variant that leaves its mover to itself.
template <typename TEnemy, typename TMove>
Enemies::Enemy& Walker(Engine::GameObject& root, const ModelParts&, const EnemyContent::Kind&) {
    auto& enemy = root.AddComponent<TEnemy>();
    AddMover<TMove>(root);
    return enemy;
}

template <typename TEnemy, typename TAura>
Enemies::Enemy& AuraBearer(Engine::GameObject& root, const ModelParts&, const EnemyContent::Kind& kind) {
    // The one behaviour that reads its row, for the aura's colour. The mover is the plain forward
    // one for all auras and, as in Walker, is not handed to the variant.
    auto& enemy = root.AddComponent<TEnemy>();
    AddMover<Move::MoveForward>(root);
    enemy.SetTemplate(&AddAura<TAura>(root, kind.AuraColour));
    return enemy;
}

template <typename TConfig>
std::unique_ptr<BaseEnemyConfig> Make() {
    // Gives the config classes one common signature, so that a row can hold the function. TConfig
    // has to derive from BaseEnemyConfig and be constructible without arguments.
    return std::make_unique<TConfig>();
}

// Runs in a set order: the root's physics and animator, the model, the frost, then the behaviour
// and last its Activity. The later steps use pointers that the earlier ones made, so they cannot
// be swapped freely.
void BuildEnemy(Engine::GameObject& root, const EnemyContent::Kind& kind) {
    // Should the active layer's name be unknown, its fixed number is used instead.
    root.SetLayer(LayerOr(GamePlay::Entities::Enemies::Skill::Activity::ACTIVE_LAYER_NAME,
                          GamePlay::Entities::Enemies::Skill::Activity::ACTIVE_LAYER_ID));
    // The size is on the root, so it scales whatever hangs below; the model and the aura holder
    // each undo it for their own parts.
    root.GetTransform().LocalScale = glm::vec3(EnemyContent::MODEL_SIZE);
    auto& body = root.AddComponent<Engine::Rigidbody>();
    // Without this a contact could spin the enemy and tip its model over.
    body.FixedRotation = true;
    // Zero for all kinds but the Massive, whose 6.0 makes a push die out quickly.
    body.LinearDamping = kind.LinearDamping;
    // The row gives the radius in world units, the collider is in the root's: 0.5 is divided by
    // MODEL_SIZE here and multiplied by it again through the root's scale.
    root.AddComponent<Engine::SphereCollider>().Radius = kind.BodyRadius * MODEL_SCALE;
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.SetController(EnemyContent::EnemyAnimator());

    Engine::GameObject& model = Engine::GameObject::Create(EnemyContent::MODEL, &root.GetTransform());
    model.GetTransform().LocalScale = glm::vec3(MODEL_SCALE);
    ModelParts parts;
    // Body is a level below Model, beside the frost, so the two can be moved or scaled apart.
    parts.Body = &Engine::GameObject::Create(EnemyContent::BODY, &model.GetTransform());
    // Fills Renderers and Main, which the last two steps depend on.
    kind.BuildModel(parts);
    // Shown (by the animator's alpha) only while frozen.
    Engine::GameObject& frost = Engine::GameObject::Create(EnemyContent::FROST, &model.GetTransform());
    auto& frostRenderer = frost.AddComponent<Engine::MeshRenderer>();
    // The radius comes from the row and is larger than the body's, so that the shell encloses the
    // model: 0.78 around a body of 0.5 for the Sentinel.
    frostRenderer.SetMesh(Shapes::Sphere(kind.FrostRadius, 20));
    // Starts with an alpha of 0, so the shell is there but not seen. It is not made through Part
    // and so is missing from Renderers: switching the enemy's look leaves it alone.
    frostRenderer.SetMaterial(Glass({0.7f, 0.9f, 1.0f, 0.0f}));
    frostRenderer.CastShadows = false;

    // Comes after BuildModel because Senser reads parts.Main, which is null until the first part
    // is made.
    Enemies::Enemy& enemy = kind.AddBehaviour(root, parts, kind);
    // Called through the base reference, so Enemy's own SetTemplate is the one looked up, whatever
    // the variant declares. The list is passed on here because parts ends with this function; the
    // renderers it points to belong to the new objects.
    enemy.SetTemplate(GamePlay::Entities::Enemies::Skill::Activity(parts.Renderers, &animator));
}

namespace StandardConfigs = Configs::Standards;
namespace FieldConfigs = Configs::Fields;
namespace Standards = Variants::Standards;
namespace Fields = Variants::Fields;

// The twelve kinds. Names are stored in content and saves: they never change.
// The commonest kinds fill the most rooms, so their pools start the largest.
// The wanderer's mover looks behind itself, so that it never stays pinned to a wall.
// Columns: type, stored name, display key, pool start, config, body radius, frost radius,
// damping, model, aura colour, behaviour.
const EnemyContent::Kind KINDS[] = {
    {EnemyType::Striker, "Striker", "Sentinel", 6, Make<StandardConfigs::StrikerEnemyConfig>, 0.5f, 0.78f, 0.0f,
     BuildSentinel, glm::vec4(0.0f), Senser<Standards::StrikerEnemy, Move::MoveBounce>},
    {EnemyType::Just, "Just", "Wanderer", 6, Make<StandardConfigs::JustEnemyConfig>, 0.5f, 0.75f, 0.0f, BuildWanderer,
     glm::vec4(0.0f), Walker<Standards::JustEnemy, Move::MoveIndestructible>},
    {EnemyType::Patrol, "Patrol", "Stalker", 4, Make<StandardConfigs::PatrolEnemyConfig>, 0.46f, 0.8f, 0.0f, BuildStalker,
     glm::vec4(0.0f), Senser<Standards::PatrolEnemy, Move::MoveAttraction>},
    {EnemyType::Sometimes, "Sometimes", "Ghost", 4, Make<StandardConfigs::SometimesEnemyConfig>, 0.42f, 0.75f, 0.0f,
     BuildGhost, glm::vec4(0.0f), Walker<Standards::SometimesEnemy, Move::MoveForward>},
    {EnemyType::Stopper, "Stopper", "Massive", 4, Make<StandardConfigs::StopperEnemyConfig>, 0.78f, 1.0f, 6.0f,
     BuildMassive, glm::vec4(0.0f), Driver<Standards::StopperEnemy, Move::MoveStopper>},
    {EnemyType::GrowUpDown, "GrowUpDown", "Metamorph", 4, Make<StandardConfigs::GrowUpDownEnemyConfig>, 0.46f, 0.78f, 0.0f,
     BuildMetamorph, glm::vec4(0.0f), Walker<Standards::GrowUpDownEnemy, Move::MoveForward>},
    {EnemyType::Attraction, "Attraction", "Magnet", 4, Make<FieldConfigs::AttractionEnemyConfig>, 0.46f, 0.75f, 0.0f,
     BuildMagnet, {0.25f, 0.45f, 1.0f, 0.28f}, AuraBearer<Fields::AttractionEnemy, Field::AttractionFieldSpell>},
    {EnemyType::Faster, "Faster", "Rocket", 4, Make<FieldConfigs::FasterEnemyConfig>, 0.34f, 0.75f, 0.0f, BuildRocket,
     {1.0f, 0.55f, 0.1f, 0.28f}, AuraBearer<Fields::FasterEnemy, Field::FasterFieldSpell>},
    {EnemyType::GrowUp, "GrowUp", "Colossal", 4, Make<FieldConfigs::GrowUpEnemyConfig>, 0.66f, 0.95f, 0.0f, BuildColossal,
     {0.65f, 0.9f, 0.2f, 0.28f}, AuraBearer<Fields::GrowUpEnemy, Field::GrowUpFieldSpell>},
    {EnemyType::ManaEater, "ManaEater", "Vampire", 4, Make<FieldConfigs::ManaEaterEnemyConfig>, 0.44f, 0.8f, 0.0f,
     BuildVampire, {0.8f, 0.15f, 0.85f, 0.28f}, AuraBearer<Fields::ManaEaterEnemy, Field::ManaEaterFieldSpell>},
    {EnemyType::Repulsion, "Repulsion", "Barrier", 4, Make<FieldConfigs::RepulsionEnemyConfig>, 0.5f, 0.78f, 0.0f,
     BuildBarrier, {0.1f, 0.9f, 0.75f, 0.28f}, AuraBearer<Fields::RepulsionEnemy, Field::RepulsionFieldSpell>},
    {EnemyType::Slower, "Slower", "Skating rink", 4, Make<FieldConfigs::SlowerEnemyConfig>, 0.62f, 0.85f, 0.0f,
     BuildSkatingRink, {0.75f, 0.92f, 1.0f, 0.34f}, AuraBearer<Fields::SlowerFieldEnemy, Field::SlowerFieldSpell>},
};

} // namespace

// A view of the table, in its order. The table lasts as long as the program, so rows may be kept
// by pointer.
std::span<const EnemyContent::Kind> EnemyContent::Kinds() { return KINDS; }

// Null when no row has the type; MakeConfig and PoolStartCount turn that into their own empty
// answers.
const EnemyContent::Kind* EnemyContent::FindKind(EnemyType type) {
    for (const Kind& kind : KINDS) {
        if (kind.Type == type) return &kind;
    }
    return nullptr;
}

// Compares the stored name, never the display key: "Slower" is found, "Skating rink" is not.
const EnemyContent::Kind* EnemyContent::FindKind(std::string_view name) {
    for (const Kind& kind : KINDS) {
        if (kind.Name == name) return &kind;
    }
    // A second pass, so that an exact match anywhere in the table wins over one that differs in
    // case.
    for (const Kind& kind : KINDS) {
        if (Engine::EqualsIgnoringCase(kind.Name, name)) return &kind;
    }
    return nullptr;
}

Engine::Template EnemyContent::EnemyTemplate(const Kind& kind) {
    // Nothing is built here: the function runs when the template is used. It holds the row by
    // reference, so the row has to outlive the template, as those of KINDS do; a Kind made on the
    // stack would not. The Striker's template is named "EnemyStriker".
    return Engine::Template{"Enemy" + std::string(kind.Name), [&kind](Engine::GameObject& root) { BuildEnemy(root, kind); }};
}

} // namespace Content
