#pragma once
#include "tests/game/GamePlay/Entities/Character/CharacterTestWorld.h"

#include "GamePlay/Entities/Enemies/Move/BaseMove.h"
#include "GamePlay/Entities/Enemies/Skill/DetectControl.h"

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Platform/Random.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"
#include "engine/Tween/TweenSystem.h"
#include "support/JoinedSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace EnemyTests {

namespace Move = GamePlay::Entities::Enemies::Move;
namespace Skill = GamePlay::Entities::Enemies::Skill;

inline glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

// A heading in degrees, -180 to 180 (0 is +z, 90 is +x).
inline float YawOf(const glm::quat& rotation) {
    glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}
inline float YawOf(const Engine::Transform& transform) { return YawOf(transform.Rotation()); }

// The difference of two headings in degrees, 0 to 180.
inline float HeadingGap(float a, float b) {
    float gap = std::fmod(std::abs(a - b), 360.0f);
    return gap > 180.0f ? 360.0f - gap : gap;
}

// A battle world with the game's physics layers, tweens and a seeded random source, the
// character's services included (see CharacterWorld), for enemies built by hand.
class EnemyWorld : public CharacterTests::CharacterWorld {
protected:
    EnemyWorld() { Engine::Random::Seed(11); }

    static int LayerOf(const char* name) { return Engine::Physics::NameToLayer(name); }
    static std::uint32_t WallMask() { return 1u << LayerOf("Wall"); }

    // A static box on a named layer with a tag.
    static Engine::GameObject& Block(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                     const char* layer = "Wall", const char* tag = "Wall") {
        Engine::GameObject& block = Engine::GameObject::Create(name);
        block.GetTransform().SetPosition(position);
        block.SetLayer(LayerOf(layer));
        block.Tag = tag;
        block.AddComponent<Engine::BoxCollider>().Size = size;
        // Queries see a new size only from the next step on; hand it over now.
        Engine::PhysicsWorld::Current().SyncTransforms();
        return block;
    }

    // An enemy body on the obstacle layer with the mover `TMove`, bouncing off walls, heading
    // `yaw` degrees at cruise speed `speed` once it starts.
    template <typename TMove>
    TMove& MakeEnemy(const glm::vec3& position, float yaw, float speed, float damping = 0.0f) {
        Engine::GameObject& enemy = Engine::GameObject::Create("Enemy");
        enemy.SetLayer(LayerOf("Obstacle"));
        enemy.GetTransform().SetPosition(position);
        auto& body = enemy.AddComponent<Engine::Rigidbody>();
        body.FixedRotation = true;
        body.LinearDamping = damping;
        enemy.AddComponent<Engine::SphereCollider>().Radius = 0.5f;
        auto& move = enemy.AddComponent<TMove>();
        move.SetBlockLayerMask(WallMask());
        move.Construct(Audio);
        move.SetRotation(Yaw(yaw));
        move.SetStartSpeed(speed);
        return move;
    }

    // The detection sphere and the glowing model of a chasing enemy, as children of `enemy`.
    struct ChaserParts {
        Skill::DetectControl* Detect = nullptr;
        Engine::MeshRenderer* Renderer = nullptr;
    };
    static ChaserParts AddChaserParts(Engine::GameObject& enemy, const glm::vec3& emission = glm::vec3(0.0f)) {
        Engine::GameObject& sphere = Engine::GameObject::Create("Detect", &enemy.GetTransform());
        sphere.AddComponent<Engine::SphereCollider>().IsTrigger = true;
        auto& detect = sphere.AddComponent<Skill::DetectControl>();
        Engine::GameObject& model = Engine::GameObject::Create("Model", &enemy.GetTransform());
        auto& renderer = model.AddComponent<Engine::MeshRenderer>();
        auto material = std::make_shared<Engine::Material>();
        material->EmissionColour = emission;
        renderer.SetMaterial(material);
        return {&detect, &renderer};
    }

    int Rebounds() const {
        return static_cast<int>(std::count(Audio.Played.begin(), Audio.Played.end(), "Effect3dSounds/Rebound"));
    }

    TestSupport::Joined<Engine::TweenSystem> Tweens{App};
};

} // namespace EnemyTests
