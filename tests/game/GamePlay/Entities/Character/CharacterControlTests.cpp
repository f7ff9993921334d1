/*
 * Follows the character through hits, death, revival and restarts, and through smaller duties such
 * as pickups, the safe zone and effects. The tests work on a character built from the game's
 * template in CharacterWorld. They push it with fake input or direct calls, advance time in fixed
 * steps, and read the outcome from its model, its layer, the routine count and what the fakes
 * recorded. The times matter: many checks sit just before or just after the end of a one-second
 * wait.
 */
#include "tests/game/GamePlay/Entities/Character/CharacterTestWorld.h"

#include "Services/ObjectPool/IDestroyable.h"

#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"

#include <string>
#include <vector>

namespace CharacterTests {
namespace {

// A pooled thing that counts how often it was sent back.
struct Returnable : Engine::Component, Services::ObjectPool::IDestroyable {
    int Returned = 0;
    void DestroyObject() override { ++Returned; }
};

// The hero is made by a member initialiser, which runs after the CharacterWorld constructor has
// set up physics and the routine runner.
class CharacterControlTest : public CharacterWorld {
protected:
    // A death clip of 1.9 s: the hit and the restart each wait 1 s.
    Character::CharacterControl& Hero = MakeCharacter();
    Character::Health& Lives() { return Hero.CharacterModel()->Health(); }
    int Layer() { return Hero.Owner().Layer(); }
    static int ImmortalLayer() { return Engine::Physics::NameToLayer("ImmortalityCharacter"); }
};

TEST_F(CharacterControlTest, AHitMakesItImmortalThenRespawnsItAtTheCheckpointAfterTheDeathClip) {
    int startLayer = Layer();
    CheckPoints.SetCheckPoint({0, 0, -4});
    Input.Value = {0, 1};
    // Ten steps with the joystick held carry the hero off its start. The speed and size boosts
    // that follow give the respawn something to undo.
    Step(10);
    Hero.CharacterModel()->Move().AccelerateActivate(Character::AccelerationType::Spell, 50);
    Hero.CharacterModel()->Size().IncreaseSize(50);
    Input.Value = {0, 0};

    // The argument is not a number of lives: Damage(3) takes the count from 3 to 2.
    Hero.Damage(3);
    EXPECT_EQ(Layer(), ImmortalLayer());
    // 0.98 s is 49 steps, just short of the one-second wait, so the life must not be gone yet. The
    // two steps further down bring it to 1.02 s, past the end.
    StepFor(0.98f);
    EXPECT_EQ(Layer(), ImmortalLayer());
    EXPECT_EQ(Lives().HealthCount(), 3);
    StepFor(0.04f);
    EXPECT_EQ(Lives().HealthCount(), 2);
    EXPECT_EQ(Layer(), startLayer);
    EXPECT_EQ(Hero.GetTransform().Position(), glm::vec3(0, 0, -4));
    // Back to the base speed of 4 from BaseSpells, with the spell's boost gone.
    EXPECT_FLOAT_EQ(Hero.CharacterModel()->Move().MovementSpeed(), 4);
    EXPECT_EQ(Hero.GetTransform().LocalScale, glm::vec3(1.0f));
    EXPECT_TRUE(Hero.IsRestarting());
    EXPECT_EQ(Hero.Animator()->CurrentState(), "Jump");
    StepFor(1.02f);
    EXPECT_FALSE(Hero.IsRestarting());
}

TEST_F(CharacterControlTest, OneHitCostsOneLifeHoweverManyContactsComeWhileItPlaysOut) {
    Hero.Damage(1);
    // Half a second falls inside the first hit's wait, so both later contacts must be ignored: one
    // life lost and one death sound.
    StepFor(0.5f);
    Hero.Damage(1);
    Hero.Damage(1);
    StepFor(3.0f);
    EXPECT_EQ(Lives().HealthCount(), 2);
    EXPECT_EQ(Audio.Played, (std::vector<std::string>{"EffectSounds/Die"}));
}

TEST_F(CharacterControlTest, ADeadCharacterIgnoresHitsUntilItIsRevived) {
    // With a single life left, the next hit is fatal and ends in StopGame instead of a respawn.
    Lives().SetTutorialHealth(1);
    Hero.Damage(1);
    StepFor(1.1f);
    EXPECT_EQ(Sequence.Stopped, 1);
    Hero.Damage(1);
    // The count is still 1, from the fatal hit; a hit on the dead character must not play the
    // sound again.
    EXPECT_EQ(Audio.Played.size(), 1u);
    EXPECT_EQ(Layer(), ImmortalLayer());

    glm::vec3 deathPlace = Hero.GetTransform().Position();
    Lives().HealByAds();
    EXPECT_EQ(Lives().HealthCount(), 1);
    EXPECT_TRUE(Hero.IsRestarting());
    // An ad revival restarts the hero where it died, not at a checkpoint.
    EXPECT_EQ(Hero.GetTransform().Position(), deathPlace);
    StepFor(1.1f);
    EXPECT_FALSE(Hero.IsRestarting());
    // Immortality outlasts the restart: it is still on 1.1 s after the revival and must be off by
    // 2.6 s.
    EXPECT_EQ(Layer(), ImmortalLayer());
    StepFor(1.5f);
    EXPECT_NE(Layer(), ImmortalLayer());
}

TEST_F(CharacterControlTest, ARestartStillPlayingGivesWayToTheNewOne) {
    Lives().OnCharacterMustReset.Invoke();
    StepFor(0.6f);
    size_t running = App.Routines().Count();
    Lives().OnCharacterMustReset.Invoke();
    // An unchanged count shows that the second restart replaced the first routine instead of
    // running beside it.
    EXPECT_EQ(App.Routines().Count(), running);
    // The first would have ended here and taken the second's handle with it.
    StepFor(0.6f);
    EXPECT_TRUE(Hero.IsRestarting());
    // 1.1 s after the second restart began, so its own one-second wait is over.
    StepFor(0.5f);
    EXPECT_FALSE(Hero.IsRestarting());
}

TEST_F(CharacterControlTest, NoRoutineOfAHitOrARestartOutlivesTheCharacter) {
    size_t idle = App.Routines().Count();
    Lives().SetTutorialHealth(1);
    Lives().OnCharacterMustReset.Invoke();
    Hero.Damage(1);
    // One routine for the restart and one for the hit. Both have to be running, or the return to
    // the idle count below would prove nothing.
    EXPECT_EQ(App.Routines().Count(), idle + 2);
    Engine::GameObject::Destroy(Hero.Owner());
    StepFor(2.0f);
    EXPECT_EQ(App.Routines().Count(), idle);
    // The hit was fatal, so a surviving routine would have stopped the game during these two
    // seconds.
    EXPECT_EQ(Sequence.Stopped, 0);
}

TEST_F(CharacterControlTest, TheSafeZoneFlagTogglesAndItsExitIsRaisedOnce) {
    int exits = 0;
    Hero.OnSafeZoneExited.Subscribe([&](Character::CharacterControl& who) {
        EXPECT_EQ(&who, &Hero);
        ++exits;
    });
    // Despite its name this call flips the flag and returns nothing used here. The first call
    // enters, the second leaves and raises the event, and the third enters again without raising
    // it.
    Hero.IsSafeZone();
    EXPECT_TRUE(Hero.InSafeZone());
    Hero.IsSafeZone();
    EXPECT_FALSE(Hero.InSafeZone());
    EXPECT_EQ(exits, 1);
    Hero.IsSafeZone();
    EXPECT_EQ(exits, 1);
}

TEST_F(CharacterControlTest, APooledObjectThatBumpsIntoItGoesBackToItsPool) {
    Engine::GameObject& thing = Engine::GameObject::Create("Enemy");
    thing.GetTransform().SetPosition({2, 0, 0});
    thing.AddComponent<Engine::Rigidbody>();
    thing.AddComponent<Engine::SphereCollider>().Radius = 0.5f;
    auto& returnable = thing.AddComponent<Returnable>();
    // The sphere starts 2 units away and could cover 4 units in 20 steps (10 per second for 0.4
    // s), so it reaches the hero at the origin well in time.
    thing.GetComponent<Engine::Rigidbody>()->SetVelocity({-10, 0, 0});
    Step(20);
    EXPECT_EQ(returnable.Returned, 1);
}

TEST_F(CharacterControlTest, PickupsAreCreditedAndTheModelCanBeHidden) {
    Hero.EarnCurrency(Services::Currency::CurrencyType::Crystal, 7);
    EXPECT_EQ(Currency.GetCurrencyByType(Services::Currency::CurrencyType::Crystal).Currency(), 7);
    Engine::GameObject* model = Hero.GetTransform().Find("Model") ? &Hero.GetTransform().Find("Model")->Owner() : nullptr;
    ASSERT_NE(model, nullptr);
    for (const char* part : {"Body", "Head", "Hat", "Staff"}) {
        Engine::Transform* found = model->GetTransform().Find(part);
        // Stops the test before the next line dereferences a missing part.
        ASSERT_NE(found, nullptr) << part;
        EXPECT_NE(found->Owner().GetComponent<Engine::MeshRenderer>(), nullptr) << part;
    }
    Hero.ChangeModelActivity(false);
    EXPECT_FALSE(model->ActiveSelf());
    Hero.ChangeModelActivity(true);
    EXPECT_TRUE(model->ActiveSelf());
}

class CharacterEffectsTest : public CharacterControlTest {
protected:
    Engine::ParticleSystem& Effect(const char* name) {
        // Nothing is checked for null here, so the name must belong to a child that carries a
        // particle system.
        return *Hero.GetTransform().Find(name)->Owner().GetComponent<Engine::ParticleSystem>();
    }
};

TEST_F(CharacterEffectsTest, TheMoveEffectPlaysWhileTheJoystickIsOffRestInAnyDirection) {
    EXPECT_FALSE(Effect("MoveParticle").IsEmitting());
    Input.Value = {-0.5f, 0};
    Step();
    EXPECT_TRUE(Effect("MoveParticle").IsEmitting());
    Input.Value = {0, 0};
    Step();
    EXPECT_FALSE(Effect("MoveParticle").IsEmitting());
    // Even a deflection of 0.01 counts as moving, and a negative one as much as a positive one.
    Input.Value = {0, -0.01f};
    Step();
    EXPECT_TRUE(Effect("MoveParticle").IsEmitting());
}

TEST_F(CharacterEffectsTest, FrictionPlaysOnlyWhilePressingIntoAWall) {
    Wall("Wall", {1.5f, 0, 0}, {1, 1, 10});  // its face at x = 1
    Engine::ParticleSystem& friction = Effect("FrictionParticle");
    Hero.GetTransform().SetPosition({1 - Content::CharacterContent::BODY_RADIUS, 0, 0});  // touching, at rest
    Step(5);
    EXPECT_FALSE(friction.IsEmitting());
    EXPECT_TRUE(Audio.Muted.empty());

    Input.Value = {1, 0};
    Step(3);
    EXPECT_TRUE(friction.IsEmitting());
    // Three steps against the wall give a single entry, so the loop is switched when the state
    // changes and not on every step.
    EXPECT_EQ(Audio.Muted, (std::vector<std::string>{"EffectSounds/Friction on"}));
    // The effect has to sit at the contact point on the wall's face, not at the hero's centre.
    EXPECT_NEAR(friction.GetTransform().Position().x, 1, 0.02f);

    Input.Value = {0, 0};
    Step(2);
    EXPECT_FALSE(friction.IsEmitting());
    EXPECT_EQ(Audio.Muted, (std::vector<std::string>{"EffectSounds/Friction on", "EffectSounds/Friction off"}));
}

} // namespace
} // namespace CharacterTests
