// Level 1 of the shipped campaign with three spells equipped, as the configuration screen will
// save them: the player holds the joystick and presses and releases the spell buttons of the
// Battle screen by their paths, with a second finger.
#include "support/SpellScenarioDriver.h"

#include "Content/CharacterContent.h"
#include "GamePlay/Entities/Character/Spell/BaseSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/AccelerateSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/InvulnerableSpell.h"
#include "GamePlay/Entities/Character/Spell/Variants/TeleportSpell.h"
#include "UI/Screens/Battle/SpellsPanel.h"
#include "UI/Widgets/Hint.h"

#include "engine/Physics/Physics.h"
#include "engine/Physics/RaycastHit.h"
#include "engine/UI/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Variants = GamePlay::Entities::Character::Spell::Variants;

// Each test plays level 1 through on-screen input: the first finger steers with Hold, while Press,
// Release and Tap work a spell button, and RunFor or RunUntil let frames pass. Results are then
// read from the hero's model, the spell objects and the button widgets. A spell is addressed by
// its slot index, which is the same number for its button and its place in the hero's spell list,
// so the tests depend on the order equipped in SetUp.
class SpellCastScenario : public ::testing::Test, public TestSupport::SpellScenarioDriver {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayWithSpells(R"([{"Type": 5, "IsUnlocked": true, "Level": 1},
                                       {"Type": 11, "IsUnlocked": true, "Level": 1},
                                       {"Type": 6, "IsUnlocked": true, "Level": 1}])",
                                   "[5, 11, 6]"));
        // The tests index spells 0 to 2 directly, so a record that failed to load has to stop the
        // test here.
        ASSERT_EQ(Hero().CharacterModel()->Spells().size(), 3u);
    }

    GamePlay::Entities::Character::Mana& Mana() { return Hero().CharacterModel()->Mana(); }
    GamePlay::Entities::Character::Move& Walk() { return Hero().CharacterModel()->Move(); }
};

TEST_F(SpellCastScenario, EachEquippedSpellShowsItsCataloguesIconOnItsButton) {
    const char* icons[] = {"Teleport", "Acceleration", "Invulnerability"};
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(ButtonObject(slot).ActiveInHierarchy()) << slot;
        EXPECT_EQ(Button(slot).Icon()->SpriteName, icons[slot]) << slot;
    }
}

// Press without a release keeps the marker up, and the jump happens only on Release. The marker's
// place is read from the spell's own transform.
TEST_F(SpellCastScenario, TheTeleportMarkerRunsAheadWhileHeldAndTheReleaseJumpsThere) {
    auto& teleport = Spell<Variants::TeleportSpell>(0);
    Hold({1.0f, 0.0f});
    RunFor(0.5f);
    Press(0);
    RunFor(0.3f);
    ASSERT_TRUE(teleport.Indicator()->ActiveSelf()) << "the joystick's finger does not keep the other from the button";
    const float firstMark = teleport.GetTransform().Position().x;
    EXPECT_GT(firstMark, HeroAt().x + 1.0f) << "ahead of the character";
    RunFor(0.3f);
    const float secondMark = teleport.GetTransform().Position().x;
    EXPECT_GT(secondMark, firstMark) << "it runs ahead as the character walks";
    // The joystick is let go a frame before the jump, so that the distance measured below comes
    // from the teleport and not from walking.
    Hold({0.0f, 0.0f});
    App.Tick(Frame);
    const glm::vec3 before = HeroAt();
    const float mana = Mana().ManaValue();
    Release(0);
    App.Tick(Frame);
    const glm::vec3 after = HeroAt();
    EXPECT_GT(after.x - before.x, 3.0f);
    // The length is an upper bound because something in the way may shorten the jump; the
    // tolerance covers float rounding.
    EXPECT_LE(after.x - before.x, 6.0f + 1e-3f) << "no further than its length";
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_FALSE(teleport.Indicator()->ActiveSelf());
    EXPECT_FLOAT_EQ(Mana().ManaValue(), mana - teleport.ManaCost());
    EXPECT_FALSE(Button(0).IsInteractable()) << "grey while it reloads";
    EXPECT_TRUE(Button(0).BlockImage()->Owner().ActiveSelf()) << "the reload shows";
    ASSERT_TRUE(RunUntil([&] { return Button(0).IsInteractable(); }, 10));
    EXPECT_FLOAT_EQ(Button(0).BlockImage()->FillAmount, 0.0f) << "the overlay has drained away";
}

TEST_F(SpellCastScenario, ATeleportOfSixTowardASideWallFourAwayLandsShortOfIt) {
    // Walk across the start room into its side wall, facing it.
    Hold({0.0f, 1.0f});
    const glm::vec3 entry = HeroAt();
    glm::vec3 last = entry;
    // Stopped means less than 1e-5 moved since the previous check. The first condition is needed
    // because last starts equal to entry: without it the character would count as stopped before
    // its first step.
    ASSERT_TRUE(RunUntil([&] {
        const glm::vec3 now = HeroAt();
        const bool stopped = glm::length(now - entry) > 1.0f && glm::length(now - last) < 1e-5f;
        last = now;
        return stopped;
    }, 10)) << "the wall stops it";
    Hold({0.0f, 0.0f});
    RunFor(0.5f);
    // Back from the wall's face, still facing it, so that the face is 4 ahead.
    const glm::vec3 facing = Hero().GetTransform().Forward();
    Engine::RaycastHit face;
    // The mask has only the Wall layer's bit set, so the ray passes over other colliders, the
    // character's own layer included unless it is Wall. A range of 2 is enough because the
    // character already stands against the wall.
    ASSERT_TRUE(Engine::Physics::Raycast(HeroAt(), facing, 2.0f, 1u << Engine::Physics::NameToLayer("Wall"), face));
    const glm::vec3 start = face.Point - facing * 4.0f;
    Hero().GetTransform().SetPosition(start);
    App.Tick(Frame);
    // The length has to exceed the 4 to the wall, or the landing would prove nothing: an
    // unshortened jump of 6 would end 2 behind the face.
    ASSERT_FLOAT_EQ(Spell<Variants::TeleportSpell>(0).TeleportationLength(), 6.0f) << "level 1 of the catalogue";
    Press(0);
    App.Tick(Frame);
    Release(0);
    // Read straight after the release with no frame between, before physics can shift the body: 4
    // to the face less 0.1 gives 3.9.
    EXPECT_NEAR(glm::length(HeroAt() - start), 3.9f, 1e-3f) << "0.1 short of the wall";
    // The projection on the facing equals the full distance only if there was no sideways part.
    EXPECT_NEAR(glm::dot(HeroAt() - start, facing), 3.9f, 1e-3f) << "straight ahead";
    // The body reaches past its centre: the wall's contact then sets it against the wall's face,
    // never into or through it.
    RunFor(0.2f);
    // Signed distance from the body's centre to the face: it would turn negative if the character
    // had ended up behind the wall.
    const float left = glm::dot(face.Point - HeroAt(), facing);
    EXPECT_GT(left, Content::CharacterContent::BODY_RADIUS - 0.02f);
    EXPECT_LT(left, Content::CharacterContent::BODY_RADIUS + 0.15f);
}

// Draining the whole current value leaves no mana, so the release is refused. IsReady concerns the
// reload alone, which is why it must still be true afterwards: a refused cast starts no reload.
TEST_F(SpellCastScenario, WithoutManaTheTeleportShowsWhatIsMissingAndNothingMoves) {
    Mana().ManaReduction(Mana().ManaValue());
    App.Tick(Frame);
    const glm::vec3 before = HeroAt();
    Tap(0);
    EXPECT_TRUE(Heard("Teleport")) << "it sounds on every release";
    EXPECT_EQ(HeroAt(), before);
    ASSERT_NE(Hud->Hint(), nullptr);
    EXPECT_TRUE(Hud->Hint()->Owner().ActiveInHierarchy()) << "the missing-mana hint";
    EXPECT_TRUE(Spell<Variants::TeleportSpell>(0).IsReady()) << "nothing was cast";
}

TEST_F(SpellCastScenario, AccelerationSpeedsTheCharacterUpAndGoesOffByItselfWhenTheManaRunsOut) {
    auto& acceleration = Spell<Variants::AccelerateSpell>(1);
    // Taken before the toggle, as the base for both the raised speed and the return to normal.
    const float standard = Walk().StandardSpeed();
    const glm::vec4 start = Button(1).Icon()->Color;
    Tap(1);
    ASSERT_TRUE(acceleration.IsActive());
    // Level 1 of the shipped catalogue: 25 % on the standard speed.
    EXPECT_FLOAT_EQ(Walk().MovementSpeed(), standard * 1.25f);
    EXPECT_NE(Button(1).Icon()->Color, start) << "the button shows it running";
    EXPECT_TRUE(Heard("Wind"));
    // 15 mana a second against 5 regained: the drain fails within 100 / 10 s.
    ASSERT_TRUE(RunUntil([&] { return !acceleration.IsActive(); }, 12));
    EXPECT_GT(Mana().ManaValue(), 0.0f) << "the unpaid tick takes nothing";
    EXPECT_FLOAT_EQ(Walk().MovementSpeed(), standard);
    EXPECT_EQ(Button(1).Icon()->Color, start);
    EXPECT_FALSE(Heard("Wind"));
}

// The joystick stays held to the end. Standing still is therefore the spell's doing, and the
// second tap, which switches it off, is enough to set the character walking again without new
// input.
TEST_F(SpellCastScenario, InvulnerabilityHoldsTheCharacterAgainstTheJoystick) {
    Hold({1.0f, 0.0f});
    RunFor(0.3f);
    Tap(2);
    ASSERT_TRUE(Spell<Variants::InvulnerableSpell>(2).IsActive());
    const glm::vec3 held = HeroAt();
    RunFor(0.5f);
    EXPECT_NEAR(HeroAt().x, held.x, 1e-4f);
    Tap(2);
    RunFor(0.5f);
    EXPECT_GT(HeroAt().x, held.x + 1.0f) << "it walks again";
}

TEST_F(SpellCastScenario, AHitWithBothTogglesOnCostsOneLifeAndSwitchesBothOff) {
    auto& acceleration = Spell<Variants::AccelerateSpell>(1);
    auto& invulnerability = Spell<Variants::InvulnerableSpell>(2);
    const float standard = Walk().StandardSpeed();
    Tap(1);
    Tap(2);
    ASSERT_TRUE(acceleration.IsActive() && invulnerability.IsActive());
    ASSERT_TRUE(Heard("Wind"));
    const int lives = Lives().HealthCount();
    // An obstacle's touch: its contact handler hits the character.
    Hero().Damage(1);
    EXPECT_FALSE(acceleration.IsActive());
    EXPECT_FALSE(invulnerability.IsActive());
    EXPECT_FLOAT_EQ(Walk().MovementSpeed(), standard);
    EXPECT_TRUE(Walk().IsCanMove());
    EXPECT_FALSE(Heard("Wind")) << "the wind is muted";
    // The switched-off invulnerability ends immortality during the death clip; a second touch
    // then still costs nothing more.
    RunFor(0.3f);
    Hero().Damage(1);
    ASSERT_TRUE(RunUntil([&] { return Lives().CanTakeHit(); }, 6));
    // Two calls of Damage(1) but one life gone: the count is compared once hits count again, so a
    // late loss from the second touch would show.
    EXPECT_EQ(Lives().HealthCount(), lives - 1);
    EXPECT_TRUE(RunUntil([&] { return Button(1).IsInteractable() && !Hero().IsRestarting(); }, 5));
}

} // namespace
