#include "tests/game/GamePlay/Entities/Character/CharacterTestWorld.h"

#include "Content/ContentFiles.h"
#include "Content/PhysicsContent.h"
#include "GamePlay/Entities/Enemies/Move/MoveForward.h"
#include "GamePlay/Entities/Enemies/Move/MoveIndestructible.h"

#include "engine/Tween/TweenSystem.h"

#include <cmath>

namespace EnemyMoveTests {
namespace {

using GamePlay::Entities::Enemies::Move::BaseMove;
using GamePlay::Entities::Enemies::Move::MoveForward;
using GamePlay::Entities::Enemies::Move::MoveIndestructible;

// Physics with the game's layers, tweens and a listening sound service; frames of 0.02 s, one
// physics step each.
class EnemyMoveWorld : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.02f;

    EnemyMoveWorld() {
        Engine::Time::SetTimeScale(1);
        Engine::Physics::Install(Content::PhysicsContent::Load(
            Content::ContentFiles::Path(Content::PhysicsContent::PHYSICS_CONFIG_FILE)));
        App.AddSystem(Physics);
    }
    ~EnemyMoveWorld() override {
        App.RemoveSystem(Physics);
        Engine::Physics::Install({});
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) App.Tick(FRAME);
    }
    static int Layer(const char* name) { return Engine::Physics::NameToLayer(name); }
    static std::uint32_t Mask(const char* name) { return 1u << Layer(name); }

    static Engine::GameObject& Wall(const glm::vec3& position, const glm::vec3& size, const char* layer = "Wall") {
        Engine::GameObject& wall = Engine::GameObject::Create("Wall");
        wall.GetTransform().SetPosition(position);
        wall.SetLayer(Layer(layer));
        wall.Tag = "Wall";
        wall.AddComponent<Engine::BoxCollider>().Size = size;
        return wall;
    }

    // An enemy of radius 0.5 on the obstacle layer, heading `yaw` degrees at `speed`, blocked by
    // walls.
    template <typename Mover>
    Mover& Enemy(const glm::vec3& position, float yaw, float speed) {
        Engine::GameObject& enemy = Engine::GameObject::Create("Enemy");
        enemy.GetTransform().SetPosition(position);
        enemy.SetLayer(Layer("Obstacle"));
        enemy.AddComponent<Engine::Rigidbody>();
        enemy.AddComponent<Engine::SphereCollider>().Radius = 0.5f;
        Mover& mover = enemy.AddComponent<Mover>();
        mover.SetBlockLayerMask(Mask("Wall"));
        mover.AudioManager = &Audio;
        mover.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
        mover.SetStartSpeed(speed);
        return mover;
    }

    static float Yaw(const Engine::Component& component) {
        glm::vec3 forward = component.GetTransform().Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }

    Engine::Application App;
    Engine::PhysicsWorld Physics;
    Engine::TweenSystem Tweens;
    CharacterTests::FakeAudio Audio;
};

// ---- The backward probe ------------------------------------------------------------------------

struct TurnCase {
    std::string Name;
    float WallZ;  // centre of a wide wall 0.2 thick; the enemy stands at the origin heading +z
    const char* WallLayer;
    float TurnAngle;
    float Yaw;       // after the probe has looked once, in degrees
    float LaterYaw;  // after it has looked a few more times
};

const TurnCase TURNS[] = {
    {"WallWithinReachBehindTurnsIt", -1.0f, "Wall", MoveIndestructible::TURN_ANGLE, 90, 90},
    {"WallAtTheEdgeOfReach", -1.45f, "Wall", MoveIndestructible::TURN_ANGLE, 90, 90},
    {"WallOutOfReach", -1.6f, "Wall", MoveIndestructible::TURN_ANGLE, 0, 0},
    {"NotABlockingLayer", -1.0f, "SafeZone", MoveIndestructible::TURN_ANGLE, 0, 0},
    {"WallAheadIsNotBehind", 1.0f, "Wall", MoveIndestructible::TURN_ANGLE, 0, 0},
    // Half turned, the wall is still behind it within reach: it turns again, then no more.
    {"TurnsUntilNothingIsBehind", -1.0f, "Wall", -45, -45, -90},
};

class IndestructibleTurn : public EnemyMoveWorld, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(IndestructibleTurn, TurnsWhileSomethingBlockingIsJustBehind) {
    const TurnCase& test = GetParam();
    Wall({0, 0, test.WallZ}, {10, 1, 0.2f}, test.WallLayer);
    Step();
    auto& mover = Enemy<MoveIndestructible>({0, 0, 0}, 0, 0);
    mover.SetTurn(MoveIndestructible::LENGTH_FOR_TURN, test.TurnAngle);
    Step();
    EXPECT_NEAR(Yaw(mover), test.Yaw, 1e-3f);
    Step(5);
    EXPECT_NEAR(Yaw(mover), test.LaterYaw, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Probes, IndestructibleTurn, ::testing::ValuesIn(TURNS),
                         [](const auto& info) { return info.param.Name; });

// ---- Speed, freezing and reflection ----------------------------------------------------------

TEST_F(EnemyMoveWorld, SpeedChangesTweenAndAreAnnouncedAtTheirStart) {
    auto& mover = Enemy<MoveForward>({0, 0, 0}, 90, 3);
    std::vector<float> targets;
    mover.OnMoveSpeedChanged().Subscribe([&](float target) { targets.push_back(target); });
    Step(8);
    EXPECT_FLOAT_EQ(mover.Speed(), 3) << "cruise speed within 0.1 s of starting";
    EXPECT_NEAR(Yaw(mover), 90, 1e-3f);
    EXPECT_GT(mover.GetTransform().Position().x, 0.2f);

    mover.FrostSwitch(true);
    EXPECT_TRUE(mover.IsFrozen());
    Step(7);
    EXPECT_FLOAT_EQ(mover.Speed(), 0);
    float stoodAt = mover.GetTransform().Position().x;
    Step(5);
    EXPECT_NEAR(mover.GetTransform().Position().x, stoodAt, 1e-4f);

    mover.FrostSwitch(false);
    Step(7);
    EXPECT_FLOAT_EQ(mover.Speed(), 3);
    mover.ChangeSpeed(1, 0.5f);
    Step(10);
    EXPECT_GT(mover.Speed(), 1);
    Step(20);
    EXPECT_FLOAT_EQ(mover.Speed(), 1);
    EXPECT_EQ(targets, (std::vector<float>{3, 0, 3, 1}));
}

TEST_F(EnemyMoveWorld, AWallItRunsIntoSendsItBackWithARebound) {
    Wall({2.5f, 0, 0}, {0.2f, 1, 10});
    auto& mover = Enemy<MoveForward>({0, 0, 0}, 90, 3);
    Step(60);
    EXPECT_NEAR(Yaw(mover), -90, 1e-2f);
    EXPECT_LT(mover.GetTransform().Position().x, 1.5f);
    EXPECT_EQ(Audio.Played, (std::vector<std::string>{"Effect3dSounds/Rebound"}));
}

TEST_F(EnemyMoveWorld, ALastingContactReflectsAtMostOncePerCooldownAndANewOneAlways) {
    Engine::GameObject& wall = Wall({0, 0, 5}, {10, 1, 0.2f});
    auto& mover = Enemy<MoveForward>({0, 0, 0}, 0, 0);
    Step(10);
    Engine::Collision contact;
    contact.Other = wall.GetComponent<Engine::Collider>();
    contact.Normal = {0, 0, -1};
    contact.Points = {{0, 0, 4.9f}};

    mover.OnCollisionStay(contact);
    EXPECT_NEAR(std::abs(Yaw(mover)), 180, 1e-2f);
    Step(3);
    mover.OnCollisionStay(contact);
    EXPECT_NEAR(std::abs(Yaw(mover)), 180, 1e-2f) << "0.06 s later: no second reflection";
    Step(3);
    mover.OnCollisionStay(contact);
    EXPECT_NEAR(Yaw(mover), 0, 1e-2f) << "0.12 s later it reflects again";
    mover.OnCollisionEnter(contact);
    EXPECT_NEAR(std::abs(Yaw(mover)), 180, 1e-2f) << "a new contact reflects at once";
    EXPECT_EQ(Audio.Played.size(), 3u);
}

} // namespace
} // namespace EnemyMoveTests
