/*
 * Checks lives apart from a whole character. The fixture writes the events the lives raise into
 * one list of words, so a test can compare the order of different events as well as their number.
 * Tests hit, heal, revive or dispose and then let time pass with StepFor, because a hit takes its
 * life after a wait and not inside the Damage call.
 */
#include "tests/game/GamePlay/Entities/Character/CharacterTestWorld.h"

#include "GamePlay/Entities/Character/Health.h"

#include <string>
#include <vector>

namespace CharacterTests {
namespace {

// Lives on their own, with an animator whose "Death" clip lasts 1.9 s.
class HealthTest : public CharacterWorld {
protected:
    HealthTest() {
        Lives.Initialize(BaseSpells(4, 360, 3)[3], 1);
        Lives.OnHealthChanged.Subscribe([this](int count) { Heard.push_back("Health " + std::to_string(count)); });
        Lives.OnCharacterImmortality.Subscribe([this](bool on) { Heard.push_back(on ? "Immortal" : "Mortal"); });
        Lives.OnDie.Subscribe([this] { Heard.push_back("Die"); });
        Lives.OnCharacterMustReset.Subscribe([this] { Heard.push_back("Reset"); });
        Lives.OnCharacterResetByAds.Subscribe([this] { Heard.push_back("ResetByAds"); });
    }

    static Engine::Animator& MakeBody() {
        auto& animator = Engine::GameObject::Create("Body").AddComponent<Engine::Animator>();
        animator.SetController(CharacterAnimator(1.9f));
        return animator;
    }
    Engine::Animator& Animator() { return BodyAnimator; }

    // Member order matters: BodyAnimator is made first, because Body and Lives are initialised
    // from it.
    Engine::Animator& BodyAnimator = MakeBody();
    Engine::GameObject& Body = BodyAnimator.Owner();
    Character::Health Lives{Sequence, Audio, BodyAnimator, *Runner};
    std::vector<std::string> Heard;
};

using Heard = std::vector<std::string>;

TEST_F(HealthTest, ThreeHitsTakeThreeLivesAndTheLastStopsTheGame) {
    EXPECT_EQ(Lives.MaxHealth(), 3);
    Lives.Damage(5);
    EXPECT_EQ(Heard, (::CharacterTests::Heard{"Immortal"}));
    // The trigger may still be set, or the animator may already have entered the state; either
    // shows that the clip was asked for.
    EXPECT_TRUE(Animator().IsTriggerSet(Engine::Animator::StringToHash("Death")) ||
                Animator().CurrentState() == "Death");
    EXPECT_EQ(Audio.Played, (std::vector<std::string>{"EffectSounds/Die"}));
    // A death clip of 1.9 s is waited as 1 s.
    StepFor(0.98f);
    EXPECT_EQ(Lives.HealthCount(), 3);
    StepFor(0.04f);
    EXPECT_EQ(Heard, (::CharacterTests::Heard{"Immortal", "Health 2", "Mortal", "Reset"}));

    Heard.clear();
    Lives.Damage(1);
    StepFor(1.1f);
    Lives.Damage(100);
    StepFor(1.1f);
    // The hit for 100 also takes one life, 1 to 0. The last life is reported twice and ends in
    // Die, with no Mortal or Reset after it.
    EXPECT_EQ(Heard, (::CharacterTests::Heard{"Immortal", "Health 1", "Mortal", "Reset", "Immortal", "Health 0",
                                             "Health 0", "Die"}));
    EXPECT_EQ(Sequence.Stopped, 1);
    EXPECT_EQ(Engine::Time::TimeScale(), 0);
}

TEST_F(HealthTest, AHitWhileTheLastOnePlaysOutOrWhileDeadDoesNothing) {
    Lives.Damage(1);
    StepFor(0.5f);
    Lives.Damage(1);
    StepFor(2.0f);
    EXPECT_EQ(Lives.HealthCount(), 2);
    EXPECT_EQ(Audio.Played.size(), 1u);

    Lives.SetTutorialHealth(1);
    Lives.Damage(1);
    StepFor(1.1f);
    EXPECT_EQ(Lives.HealthCount(), 0);
    Heard.clear();
    Lives.Damage(1);
    // The death left the time scale at 0. With it back at 1, a hit that had started by mistake
    // could play out and be heard.
    Engine::Time::SetTimeScale(1);
    StepFor(1.1f);
    EXPECT_TRUE(Heard.empty());
    EXPECT_EQ(Lives.HealthCount(), 0);
}

TEST_F(HealthTest, AReviveAtNoLivesGivesOneAndEndsImmortalityTwoAndAHalfSecondsLater) {
    Lives.SetTutorialHealth(1);
    Lives.Damage(1);
    StepFor(1.1f);
    Heard.clear();
    Lives.HealByAds();
    EXPECT_EQ(Heard, (::CharacterTests::Heard{"Health 1", "Immortal", "ResetByAds"}));
    EXPECT_EQ(Sequence.Started, 1);
    EXPECT_EQ(Engine::Time::TimeScale(), 1);
    // The two waits bracket the end of immortality: 2.48 s is just short of 2.5 s, and 2.52 s is
    // just past it.
    StepFor(2.48f);
    EXPECT_EQ(Heard.back(), "ResetByAds");
    StepFor(0.04f);
    EXPECT_EQ(Heard.back(), "Mortal");
    EXPECT_TRUE(Lives.CanTakeHit());
}

TEST_F(HealthTest, HealAddsOnlyBelowTheMaximumAndWithoutClamping) {
    Lives.Heal(1);
    EXPECT_EQ(Lives.HealthCount(), 3);
    Lives.Damage(1);
    StepFor(1.1f);
    // Two lives are below the maximum of 3, so all five are added: 2 + 5 = 7.
    Lives.Heal(5);
    EXPECT_EQ(Lives.HealthCount(), 7);
    EXPECT_EQ(Heard.back(), "Health 7");
}

TEST_F(HealthTest, DisposeStopsTheHitSoNoneOfItHappensLater) {
    Lives.Damage(1);
    Lives.Dispose();
    Heard.clear();
    StepFor(2.0f);
    EXPECT_TRUE(Heard.empty());
    EXPECT_EQ(Lives.HealthCount(), 3);
}

TEST_F(HealthTest, AHitRoutineEndsWithTheCharacterItBelongsTo) {
    Lives.Damage(1);
    // Counted after the hit, so its routine is included; destroying the body must end that one and
    // no other.
    size_t running = App.Routines().Count();
    Engine::GameObject::Destroy(Body);
    StepFor(2.0f);
    EXPECT_EQ(App.Routines().Count(), running - 1);
    EXPECT_EQ(Heard, (::CharacterTests::Heard{"Immortal"}));
}

} // namespace
} // namespace CharacterTests
