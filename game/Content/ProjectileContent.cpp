/*
 * Builds the templates of the character's projectiles, one per kind. ProjectileTemplate picks the
 * component type, name and colour, and Make wraps them in a builder that sets up a trigger body,
 * gives the component its layer masks and adds the glowing bolt with its trail through Glow. Kinds
 * lists the values that ProjectileTemplate accepts.
 */
#include "Content/ProjectileContent.h"

#include "GamePlay/Entities/Character/Projectiles/DeactivateProjectile.h"
#include "GamePlay/Entities/Character/Projectiles/ReductionProjectile.h"

#include "engine/Core/Log.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Content {

namespace {

namespace Projectiles = GamePlay::Entities::Character::Projectiles;
using Projectiles::ProjectileType;

// Bolts fly at about the character's chest.
constexpr float FLIGHT_HEIGHT = 0.9f;

// Turns a layer name into a one-bit mask: layer 8 gives 1 << 8 = 256. A missing layer gives 0, a
// mask that matches nothing, so the game goes on with a logged error.
std::uint32_t LayerBit(const char* name) {
    const int layer = Engine::Physics::NameToLayer(name);
    if (layer < 0) {
        Engine::Log::Error(std::string("The physics layer \"") + name + "\" is missing: projectiles ignore it");
        return 0;
    }
    return 1u << layer;
}

// Only the visuals are raised to flight height; the collider stays at the root. The trail hangs
// below the bolt and so inherits that height.
void Glow(Engine::GameObject& root, const glm::vec3& colour) {
    Engine::GameObject& bolt = Engine::GameObject::Create("Bolt", &root.GetTransform());
    bolt.GetTransform().LocalPosition = {0.0f, FLIGHT_HEIGHT, 0.0f};
    auto material = std::make_shared<Engine::Material>();
    material->Colour = glm::vec4(colour, 1.0f);
    material->EmissionColour = colour;
    auto& renderer = bolt.AddComponent<Engine::MeshRenderer>();
    renderer.SetMesh(Engine::Mesh::Sphere(ProjectileContent::RADIUS, 12));
    renderer.SetMaterial(material);

    Engine::GameObject& trail = Engine::GameObject::Create("Trail", &bolt.GetTransform());
    auto& particles = trail.AddComponent<Engine::ParticleSystem>();
    // At 60 particles a second living 0.3 seconds, about 18 are alive at once, which fits the
    // limit of 24 below. Raising the rate or the lifetime means raising that limit too.
    particles.RatePerSecond = 60;
    particles.Lifetime = 0.3f;
    particles.StartSpeed = 0.3f;
    particles.StartSize = 0.22f;
    particles.EndSize = 0.04f;
    particles.ColourStart = glm::vec4(colour, 0.9f);
    particles.ColourEnd = glm::vec4(colour, 0.0f);
    particles.Direction = {0, 0, -1};
    particles.SpreadAngle = 20;
    // Room for a full trail, so that a flight never grows it.
    particles.MaxParticles = 24;
}

// Projectile must be a component with SetTemplate and SetEffect, both taking a layer mask.
template <typename Projectile>
Engine::Template Make(const char* name, const glm::vec3& colour) {
    // The colour is captured by value because the builder outlives this call, and the callers pass
    // temporaries.
    return Engine::Template{name, [colour](Engine::GameObject& root) {
                                root.SetLayer(std::max(0, Engine::Physics::NameToLayer(ProjectileContent::LAYER)));
                                auto& body = root.AddComponent<Engine::Rigidbody>();
                                body.FixedRotation = true;
                                auto& collider = root.AddComponent<Engine::SphereCollider>();
                                collider.Radius = ProjectileContent::RADIUS;
                                collider.IsTrigger = true;
                                auto& projectile = root.AddComponent<Projectile>();
                                projectile.SetTemplate(LayerBit(ProjectileContent::BLOCK_LAYER));
                                projectile.SetEffect(LayerBit(ProjectileContent::TARGET_LAYER));
                                Glow(root, colour);
                            }};
}

} // namespace

// A new kind needs an entry here and a case in ProjectileTemplate. None is left out because asking
// for its template throws.
std::vector<ProjectileType> ProjectileContent::Kinds() { return {ProjectileType::Reduction, ProjectileType::Deactivate}; }

Engine::Template ProjectileContent::ProjectileTemplate(ProjectileType type) {
    switch (type) {
    case ProjectileType::Reduction: return Make<Projectiles::ReductionProjectile>("ReductionProjectile", {0.75f, 0.35f, 1.0f});
    case ProjectileType::Deactivate: return Make<Projectiles::DeactivateProjectile>("DeactivateProjectile", {1.0f, 0.8f, 0.25f});
    case ProjectileType::None: break;
    }
    // Reached by None and by any value outside the enumeration, so a caller never gets an empty
    // template.
    throw std::invalid_argument("No projectile of kind " + Projectiles::ProjectileTypeName(type));
}

} // namespace Content
