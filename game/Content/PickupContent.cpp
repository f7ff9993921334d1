/*
 * Builds the star pickup and supplies the animator controller that drives it. The template's root
 * carries the trigger, the animator and the pickup components, while the visible star is a child
 * raised above it, made of a core and a ring of points. The gold material, the two meshes and the
 * controller are function-local statics, created on first use and shared by the stars built
 * afterwards.
 */
#include "Content/PickupContent.h"

#include "Content/ContentFiles.h"
#include "GamePlay/Entities/Resource/CurrencyCatch.h"
#include "GamePlay/Entities/Resource/Resource.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/Material.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Content {

namespace {

// Above the spawn point (itself 0.5 above the floor): about the character's chest.
constexpr float STAR_HEIGHT = 0.5f;
constexpr int STAR_POINTS = 5;

// The same material object is returned on every call, so changing it through one renderer
// recolours all the stars.
std::shared_ptr<Engine::Material> Gold() {
    static const std::shared_ptr<Engine::Material> gold = [] {
        auto material = std::make_shared<Engine::Material>();
        material->Colour = {1.0f, 0.82f, 0.2f, 1.0f};
        material->EmissionColour = {0.6f, 0.45f, 0.05f};
        return material;
    }();
    return gold;
}

// Five points around a core, upright, so that the spin about the vertical shows its face.
void BuildStar(Engine::GameObject& star) {
    static const std::shared_ptr<Engine::Mesh> point = Engine::Mesh::Box({0.22f, 0.56f, 0.1f});
    static const std::shared_ptr<Engine::Mesh> core = Engine::Mesh::Sphere(0.2f, 12);
    auto& coreRenderer = star.AddComponent<Engine::MeshRenderer>();
    coreRenderer.SetMesh(core);
    coreRenderer.SetMaterial(Gold());
    for (int i = 0; i < STAR_POINTS; ++i) {
        // Points are spaced 360 / 5 = 72 degrees apart, starting straight up. For i = 1 the centre
        // lands at about (-0.32, 0.11). The minus on the sine matches a positive turn about z, so
        // the same angle in LocalRotation aims the box's long side outwards; changing one sign
        // alone would twist the points.
        float angle = glm::radians(360.0f * static_cast<float>(i) / STAR_POINTS);
        Engine::GameObject& part = Engine::GameObject::Create("Point" + std::to_string(i), &star.GetTransform());
        part.GetTransform().LocalPosition = {-std::sin(angle) * 0.34f, std::cos(angle) * 0.34f, 0.0f};
        part.GetTransform().LocalRotation = glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f));
        auto& renderer = part.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(point);
        renderer.SetMaterial(Gold());
    }
}

} // namespace

const Engine::AnimatorController& PickupContent::PickupAnimator() {
    // If the read throws, the static stays uninitialised and the next call tries again.
    static const Engine::AnimatorController controller =
        ContentFiles::Read(ContentFiles::Path(ANIMATOR_FILE), Engine::AnimationJson::ReadController);
    return controller;
}

Engine::Template PickupContent::StarTemplate() {
    return Engine::Template{STAR, [](Engine::GameObject& root) {
                                // A negative result means the name is unknown; the clamp then puts
                                // the pickup on layer 0 rather than passing an invalid number.
                                root.SetLayer(std::max(0, Engine::Physics::NameToLayer(LAYER)));
                                auto& collider = root.AddComponent<Engine::SphereCollider>();
                                collider.Radius = RADIUS;
                                collider.IsTrigger = true;
                                // The collider stays on the root, so neither the raised height nor
                                // a turn of this child moves the area that catches the character.
                                Engine::GameObject& star = Engine::GameObject::Create(STAR, &root.GetTransform());
                                star.GetTransform().LocalPosition = {0.0f, STAR_HEIGHT, 0.0f};
                                BuildStar(star);
                                root.AddComponent<Engine::Animator>().SetController(PickupAnimator());
                                // The effect first: the pickup gathers its effects when it first comes out.
                                root.AddComponent<GamePlay::Entities::Resource::CurrencyCatch>(
                                    Services::Currency::CurrencyType::Star);
                                root.AddComponent<GamePlay::Entities::Resource::Resource>();
                            }};
}

} // namespace Content
