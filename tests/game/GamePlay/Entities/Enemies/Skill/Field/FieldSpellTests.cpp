#include "tests/game/GamePlay/Entities/Enemies/EnemyTestWorld.h"

#include "GamePlay/Entities/Enemies/Skill/Field/AttractionFieldSpell.h"
#include "GamePlay/Entities/Enemies/Skill/Field/FasterFieldSpell.h"
#include "GamePlay/Entities/Enemies/Skill/Field/GrowUpFieldSpell.h"
#include "GamePlay/Entities/Enemies/Skill/Field/ManaEaterFieldSpell.h"
#include "GamePlay/Entities/Enemies/Skill/Field/RepulsionFieldSpell.h"
#include "GamePlay/Entities/Enemies/Skill/Field/SlowerFieldSpell.h"

#include "tests/support/CaseName.h"

#include <set>
#include <string>
#include <vector>

namespace EnemyTests {
namespace {

namespace Field = GamePlay::Entities::Enemies::Skill::Field;
using Hero = GamePlay::Entities::Character::CharacterControl;

constexpr float STEP = Engine::Time::FIXED_DELTA_TIME;
constexpr float STANDARD_SPEED = 4; // of the test character's base spells
constexpr float FULL_MANA = 10;
constexpr float ENEMY_MASS = 2;
constexpr float STRENGTH = 0.5f;
const glm::vec3 AURA_AT{0, 0, 0};
const glm::vec3 INSIDE{1, 0, 0}; // the aura's radius is 1.5 (a 0.5 sphere scaled by the field size 3)
const glm::vec3 OUTSIDE{0, 0, -20};

enum class AuraKind { Faster, Slower, GrowUp, ManaEater, Attraction, Repulsion };

const char* KindName(AuraKind kind) {
    switch (kind) {
    case AuraKind::Faster: return "Faster";
    case AuraKind::Slower: return "Slower";
    case AuraKind::GrowUp: return "GrowUp";
    case AuraKind::ManaEater: return "ManaEater";
    case AuraKind::Attraction: return "Attraction";
    case AuraKind::Repulsion: return "Repulsion";
    }
    return "";
}

const AuraKind ALL_KINDS[] = {AuraKind::Faster,    AuraKind::Slower,     AuraKind::GrowUp,
                              AuraKind::ManaEater, AuraKind::Attraction, AuraKind::Repulsion};

// An enemy with one aura as a child: a trigger sphere scaled by the aura's field size. The enemy's
// body has no collider of its own, so that only the aura meets the character.
class AuraWorld : public EnemyWorld {
protected:
    Field::BaseFieldSpell& MakeAura(AuraKind kind, const glm::vec3& position = AURA_AT) {
        Engine::GameObject& enemy = Engine::GameObject::Create(std::string(KindName(kind)) + "Enemy");
        enemy.GetTransform().SetPosition(position);
        enemy.AddComponent<Engine::Rigidbody>().Mass = ENEMY_MASS;
        Engine::GameObject& field = Engine::GameObject::Create("Field", &enemy.GetTransform());
        field.AddComponent<Engine::SphereCollider>().IsTrigger = true;
        Field::BaseFieldSpell* aura = nullptr;
        switch (kind) {
        case AuraKind::Faster: aura = &field.AddComponent<Field::FasterFieldSpell>(); break;
        case AuraKind::Slower: aura = &field.AddComponent<Field::SlowerFieldSpell>(); break;
        case AuraKind::GrowUp: aura = &field.AddComponent<Field::GrowUpFieldSpell>(); break;
        case AuraKind::ManaEater: aura = &field.AddComponent<Field::ManaEaterFieldSpell>(); break;
        case AuraKind::Attraction: aura = &field.AddComponent<Field::AttractionFieldSpell>(); break;
        case AuraKind::Repulsion: aura = &field.AddComponent<Field::RepulsionFieldSpell>(); break;
        }
        Init(*aura);
        return *aura;
    }

    // What the enemy's variant does at every spawn, with the config's default ranges.
    static void Init(Field::BaseFieldSpell& aura, glm::ivec2 percent = {50, 70}) {
        if (auto* faster = dynamic_cast<Field::FasterFieldSpell*>(&aura)) faster->Init(3, percent);
        if (auto* slower = dynamic_cast<Field::SlowerFieldSpell*>(&aura)) slower->Init(3, percent);
        if (auto* grow = dynamic_cast<Field::GrowUpFieldSpell*>(&aura)) grow->Init(3, percent);
        if (auto* eater = dynamic_cast<Field::ManaEaterFieldSpell*>(&aura)) eater->Init(3, {0.3f, 0.6f}, {1, 3});
        if (auto* pull = dynamic_cast<Field::AttractionFieldSpell*>(&aura)) pull->Init(3, STRENGTH);
        if (auto* push = dynamic_cast<Field::RepulsionFieldSpell*>(&aura)) push->Init(3, STRENGTH);
    }

    Hero& MakeHero() {
        Hero& hero = MakeCharacter(CharacterTests::BaseSpells(STANDARD_SPEED, 360, 3, FULL_MANA), 1.9f, OUTSIDE);
        _hero = &hero;
        return hero;
    }
    Engine::Rigidbody& HeroBody() const { return *_hero->Owner().GetComponent<Engine::Rigidbody>(); }
    float Speed() const { return _hero->CharacterModel()->Move().MovementSpeed(); }
    float Scale() const { return _hero->GetTransform().LocalScale.x; }
    float Mana() const { return _hero->CharacterModel()->Mana().ManaValue(); }

    void MoveHero(const glm::vec3& position) {
        _hero->GetTransform().SetPosition(position);
        HeroBody().SetVelocity(glm::vec3(0.0f));
        Step(2);
    }

    // The velocity one step gives the character's body from rest: the aura's force acts over
    // one step.
    glm::vec3 FrameKick() {
        HeroBody().SetVelocity(glm::vec3(0.0f));
        Step();
        return HeroBody().Velocity();
    }
    // The mana bites within 0.7 s (longer than the longest time between bites).
    std::vector<float> Bites() {
        std::vector<float> bites;
        float last = Mana();
        for (int i = 0; i < 35; ++i) {
            Step();
            if (Mana() < last - 1e-4f) bites.push_back(last - Mana());
            last = Mana();
        }
        return bites;
    }

    // Whether the aura acts on the character now, judged by the character alone.
    bool Acts(AuraKind kind) {
        switch (kind) {
        case AuraKind::Faster: return Speed() > STANDARD_SPEED + 1e-4f;
        case AuraKind::Slower: return Speed() < STANDARD_SPEED - 1e-4f;
        case AuraKind::GrowUp: return Scale() > 1 + 1e-4f;
        case AuraKind::ManaEater: return !Bites().empty();
        case AuraKind::Attraction:
        case AuraKind::Repulsion: {
            glm::vec3 kick = FrameKick();
            glm::vec3 toAura = AURA_AT - _hero->GetTransform().Position();
            float along = glm::dot(kick, glm::normalize(toAura));
            return kind == AuraKind::Attraction ? along > 1e-4f : along < -1e-4f;
        }
        }
        return false;
    }

private:
    Hero* _hero = nullptr;
};

// ---- Each aura's effect on the character, and what leaving it undoes

class AuraEffectTable : public AuraWorld, public ::testing::WithParamInterface<AuraKind> {};

TEST_P(AuraEffectTable, InsideTheAuraTheCharacterFeelsItsDrawnStrengthAndLeavingEndsIt) {
    AuraKind kind = GetParam();
    Hero& hero = MakeHero();
    Field::BaseFieldSpell& aura = MakeAura(kind);
    int drawn = [&]() -> int {
        if (auto* a = dynamic_cast<Field::FasterFieldSpell*>(&aura)) return a->RandomPercent();
        if (auto* a = dynamic_cast<Field::SlowerFieldSpell*>(&aura)) return a->RandomPercent();
        if (auto* a = dynamic_cast<Field::GrowUpFieldSpell*>(&aura)) return a->RandomPercent();
        return 0;
    }();
    float percent = static_cast<float>(drawn) / 100.0f;
    EXPECT_FLOAT_EQ(aura.GetTransform().LocalScale.x, 3) << "the field size is the aura's scale";

    MoveHero(INSIDE);
    ASSERT_TRUE(aura.IsActivated());
    ASSERT_EQ(aura.Character(), &hero);
    switch (kind) {
    case AuraKind::Faster: EXPECT_NEAR(Speed(), STANDARD_SPEED * (1 + percent), 1e-4f); break;
    case AuraKind::Slower: EXPECT_NEAR(Speed(), STANDARD_SPEED * (1 - percent), 1e-4f); break;
    case AuraKind::GrowUp: EXPECT_NEAR(Scale(), 1 + percent, 1e-4f); break;
    case AuraKind::ManaEater: {
        auto& eater = dynamic_cast<Field::ManaEaterFieldSpell&>(aura);
        // The first bite comes one drawn time after the entry (a frame before `MoveHero` ended),
        // then one every drawn time.
        std::vector<float> bitAt;
        float last = Mana();
        for (int frame = 1; frame <= 60 && bitAt.size() < 2; ++frame) {
            Step();
            if (Mana() < last - 1e-4f) {
                EXPECT_NEAR(last - Mana(), eater.RandomValue(), 1e-4f);
                bitAt.push_back((frame + 1) * STEP);
            }
            last = Mana();
        }
        ASSERT_EQ(bitAt.size(), 2u);
        EXPECT_NEAR(bitAt[0], eater.RandomTime(), STEP + 1e-4f);
        EXPECT_NEAR(bitAt[1] - bitAt[0], eater.RandomTime(), STEP + 1e-4f);
        break;
    }
    case AuraKind::Attraction:
    case AuraKind::Repulsion: {
        // character mass 1 x enemy mass 2 x strength 0.5, over one step of a body of mass 1
        // (its damping takes a twenty-fifth of that away)
        glm::vec3 kick = FrameKick();
        glm::vec3 toAura = glm::normalize(AURA_AT - hero.GetTransform().Position());
        float sign = kind == AuraKind::Attraction ? 1.0f : -1.0f;
        EXPECT_LT(glm::distance(kick, sign * toAura * (ENEMY_MASS * STRENGTH * STEP)), 1e-3f);
        Step(10);
        break;
    }
    }

    hero.GetTransform().SetPosition(OUTSIDE);
    Step(2);
    EXPECT_FALSE(aura.IsActivated());
    EXPECT_EQ(aura.Character(), nullptr);
    EXPECT_FLOAT_EQ(Speed(), STANDARD_SPEED);
    EXPECT_FLOAT_EQ(Scale(), 1);
    if (kind == AuraKind::ManaEater) {
        EXPECT_TRUE(Bites().empty());
    }
    if (kind == AuraKind::Attraction) {
        EXPECT_EQ(HeroBody().Velocity(), glm::vec3(0.0f)) << "let go, it stops dead";
    }
    if (kind == AuraKind::Repulsion) {
        // Let go, it slides on away from the enemy, and with nothing steering it it comes to rest.
        EXPECT_GT(HeroBody().Velocity().x, 0.1f) << "it slides on";
        StepFor(3);
        glm::vec3 resting = hero.GetTransform().Position();
        EXPECT_LT(glm::length(HeroBody().Velocity()), 0.005f);
        StepFor(10);
        EXPECT_LT(glm::distance(hero.GetTransform().Position(), resting), 0.005f) << "it stays where it stopped";
    }
}

INSTANTIATE_TEST_SUITE_P(Auras, AuraEffectTable, ::testing::ValuesIn(ALL_KINDS),
                         [](const auto& info) { return std::string(KindName(info.param)); });

// ---- A character with two colliders

class TwoColliderTable : public AuraWorld, public ::testing::WithParamInterface<AuraKind> {};

TEST_P(TwoColliderTable, IsInsideFromItsFirstColliderInToItsLastOneOut) {
    AuraKind kind = GetParam();
    Hero& hero = MakeHero();
    // A second volume trailing 1.2 behind along x; each is 0.35 across.
    hero.Owner().AddComponent<Engine::SphereCollider>().Center = {-1.2f, 0, 0};
    MakeAura(kind);
    // Walked along x through the aura (radius 1.5) a tenth at a time: the leading volume is in
    // from -1.85 to 1.85, the trailing one from -0.65 to 3.05.
    struct Stop {
        float X;
        bool Acts;
    };
    const Stop stops[] = {{-3, false}, {-1.5f, true}, {0.5f, true}, {2.5f, true}, {4, false}, {0.5f, true}, {-3, false}};
    hero.GetTransform().SetPosition({-3, 0, 0});
    Step(2);
    float x = -3;
    for (const Stop& stop : stops) {
        float direction = stop.X > x ? 1.0f : -1.0f;
        while (std::abs(stop.X - x) > 1e-3f) {
            x = std::abs(stop.X - x) < 0.1f ? stop.X : x + direction * 0.1f;
            MoveHero({x, 0, 0});
        }
        EXPECT_EQ(Acts(kind), stop.Acts) << "at x = " << stop.X;
        MoveHero({x, 0, 0});
    }
    EXPECT_FLOAT_EQ(Speed(), STANDARD_SPEED);
    EXPECT_FLOAT_EQ(Scale(), 1);
}

// The enlarging aura is left out: growing moves the trailing volume further back.
const AuraKind KINDS_THAT_KEEP_THE_SIZE[] = {AuraKind::Faster, AuraKind::Slower, AuraKind::ManaEater,
                                            AuraKind::Attraction, AuraKind::Repulsion};

INSTANTIATE_TEST_SUITE_P(Auras, TwoColliderTable, ::testing::ValuesIn(KINDS_THAT_KEEP_THE_SIZE),
                         [](const auto& info) { return std::string(KindName(info.param)); });

// ---- The pull and the push over one second, at any frame rate

struct RateCase {
    AuraKind Kind;
    glm::vec3 From; // inside the aura all along the second
    float Moved;    // toward the enemy, in one second from rest
};

// A force of 1 on a body of mass 1 with the character's damping of 2: 1/2 (1 - (1 - e^-2) / 2).
const RateCase RATE_CASES[] = {
    {AuraKind::Attraction, {1, 0, 0}, 0.284f},
    {AuraKind::Repulsion, {0.3f, 0, 0}, -0.284f},
};

class FrameRateTable : public AuraWorld, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FrameRateTable, MovesTheCharacterAsFarInASecondAt30And60And120FramesASecond) {
    const RateCase& c = GetParam();
    Hero& hero = MakeHero();
    Field::BaseFieldSpell& aura = MakeAura(c.Kind);
    MoveHero(c.From);
    ASSERT_TRUE(aura.IsActivated());
    for (int framesPerSecond : {30, 60, 120}) {
        hero.GetTransform().SetPosition(c.From);
        HeroBody().SetVelocity(glm::vec3(0.0f));
        for (int frame = 0; frame < framesPerSecond; ++frame) App.Tick(1.0f / static_cast<float>(framesPerSecond));
        ASSERT_TRUE(aura.IsActivated()) << framesPerSecond << " fps";
        float moved = c.From.x - hero.GetTransform().Position().x;
        // A step more or less in the second moves it less than 0.01.
        EXPECT_NEAR(moved, c.Moved, 0.012f) << framesPerSecond << " fps";
    }
}

INSTANTIATE_TEST_SUITE_P(Auras, FrameRateTable, ::testing::ValuesIn(RATE_CASES),
                         [](const auto& info) { return std::string(KindName(info.param.Kind)); });

// ---- The safe-zone rule, and an aura switched off with the character inside

enum class Action { StepIntoSafeZone, StepOutOfSafeZone, EnterAura, LeaveAura, SwitchOff, Respawn };

struct Beat {
    Action Do;
    bool ExpectedActs;
};

struct SafeZoneCase {
    std::string Name;
    std::vector<Beat> Beats;
};

const SafeZoneCase SAFE_ZONE_CASES[] = {
    {"ActsOutsideASafeZone", {{Action::EnterAura, true}, {Action::LeaveAura, false}}},
    {"WaitsUntilTheCharacterStepsOutOfTheSafeZoneAndThenHolds",
     {{Action::StepIntoSafeZone, false},
      {Action::EnterAura, false},
      {Action::StepOutOfSafeZone, true},
      {Action::StepIntoSafeZone, true},
      {Action::LeaveAura, false}}},
    {"ACharacterThatLeftWhileSafeIsForgotten",
     {{Action::StepIntoSafeZone, false},
      {Action::EnterAura, false},
      {Action::LeaveAura, false},
      {Action::StepOutOfSafeZone, false}}},
    {"SwitchedOffWithTheCharacterInsideItLetsGo",
     {{Action::EnterAura, true},
      {Action::SwitchOff, false},
      {Action::LeaveAura, false},
      {Action::Respawn, false},
      {Action::EnterAura, true}}},
    {"SwitchedOffWhileWaitingItDropsItsWatchOnTheSafeZone",
     {{Action::StepIntoSafeZone, false},
      {Action::EnterAura, false},
      {Action::SwitchOff, false},
      {Action::LeaveAura, false},
      {Action::StepOutOfSafeZone, false},
      {Action::Respawn, false},
      {Action::EnterAura, true}}},
};

using SafeZoneParam = std::tuple<AuraKind, SafeZoneCase>;

class SafeZoneTable : public AuraWorld, public ::testing::WithParamInterface<SafeZoneParam> {};

TEST_P(SafeZoneTable, AnAuraActsOnlyOnACharacterThatIsOrStepsOutsideSafeZonesAndAPooledOneHoldsNothing) {
    auto [kind, scenario] = GetParam();
    Hero& hero = MakeHero();
    Field::BaseFieldSpell& aura = MakeAura(kind);
    Engine::GameObject& enemy = aura.GetTransform().Parent()->Owner();
    int beat = 0;
    for (const Beat& b : scenario.Beats) {
        switch (b.Do) {
        case Action::StepIntoSafeZone:
        case Action::StepOutOfSafeZone:
            ASSERT_EQ(hero.InSafeZone(), b.Do == Action::StepOutOfSafeZone);
            hero.IsSafeZone();
            Step();
            break;
        case Action::EnterAura: MoveHero(INSIDE); break;
        case Action::LeaveAura: MoveHero(OUTSIDE); break;
        case Action::SwitchOff:
            enemy.SetActive(false);
            Step();
            EXPECT_EQ(aura.Character(), nullptr) << "beat " << beat;
            break;
        case Action::Respawn:
            enemy.SetActive(true);
            Init(aura);
            Step(2);
            break;
        }
        EXPECT_EQ(Acts(kind), b.ExpectedActs) << "beat " << beat;
        ++beat;
    }
}

INSTANTIATE_TEST_SUITE_P(Auras, SafeZoneTable,
                         ::testing::Combine(::testing::ValuesIn(ALL_KINDS), ::testing::ValuesIn(SAFE_ZONE_CASES)),
                         [](const auto& info) {
                             return TestSupport::CaseName(info.index, std::string(KindName(std::get<0>(info.param))) +
                                                                          " " + std::get<1>(info.param).Name);
                         });

// ---- Overlapping auras of one kind

struct OverlapCase {
    std::string Name;
    glm::ivec2 First;  // the per-cent range of each, to force its draw
    glm::ivec2 Second;
    bool SecondWhileSafe; // the character enters the second one while standing in a safe zone
    float SlowedWhileInBoth;
    float SlowedAfterLeavingTheSecond;
};

const OverlapCase OVERLAP_CASES[] = {
    {"TheLargerOfTwoHoldsAndLeavingItAppliesTheOther", {50, 51}, {60, 61}, false, 60, 50},
    {"LeavingTheSmallerKeepsTheLarger", {60, 61}, {50, 51}, false, 60, 60},
    // The second one never acted, so it takes back nothing: the first one's equal slow-down holds.
    {"AnAuraThatOnlyWaitedTakesNothingBackFromAnEqualOne", {55, 56}, {55, 56}, true, 55, 55},
};

class OverlapTable : public AuraWorld, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTable, TwoSlowingAurasSlowByTheLargerDrawnPercent) {
    const OverlapCase& c = GetParam();
    Hero& hero = MakeHero();
    auto& first = dynamic_cast<Field::SlowerFieldSpell&>(MakeAura(AuraKind::Slower, {0, 0, 0}));
    auto& second = dynamic_cast<Field::SlowerFieldSpell&>(MakeAura(AuraKind::Slower, {0, 0, 2.5f}));
    Init(first, c.First);
    Init(second, c.Second);
    auto slowed = [&] { return (1 - Speed() / STANDARD_SPEED) * 100; };

    MoveHero({0, 0, -1}); // in the first only
    if (c.SecondWhileSafe) hero.IsSafeZone();
    MoveHero({0, 0, 1.25f}); // in both
    EXPECT_NEAR(slowed(), c.SlowedWhileInBoth, 1e-3f);
    MoveHero({0, 0, -1}); // back in the first only
    EXPECT_NEAR(slowed(), c.SlowedAfterLeavingTheSecond, 1e-3f);
    MoveHero(OUTSIDE);
    EXPECT_NEAR(slowed(), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Slowers, OverlapTable, ::testing::ValuesIn(OVERLAP_CASES),
                         [](const auto& info) { return info.param.Name; });

// ---- What a spawn draws

TEST_F(AuraWorld, EverySpawnDrawsItsOwnPercentBelowTheRangesTopAndItsOwnBiteWithinBothEnds) {
    auto& faster = dynamic_cast<Field::FasterFieldSpell&>(MakeAura(AuraKind::Faster));
    auto& eater = dynamic_cast<Field::ManaEaterFieldSpell&>(MakeAura(AuraKind::ManaEater, {10, 0, 0}));
    std::set<int> percents;
    for (int i = 0; i < 400; ++i) {
        faster.Init(3, {50, 70});
        percents.insert(faster.RandomPercent());
        eater.Init(3, {0.3f, 0.6f}, {1, 3});
        EXPECT_GE(eater.RandomTime(), 0.3f);
        EXPECT_LE(eater.RandomTime(), 0.6f);
        EXPECT_GE(eater.RandomValue(), 1.0f);
        EXPECT_LE(eater.RandomValue(), 3.0f);
    }
    EXPECT_EQ(*percents.begin(), 50);
    EXPECT_EQ(*percents.rbegin(), 69) << "70 is never drawn";
    EXPECT_EQ(percents.size(), 20u);
}

} // namespace
} // namespace EnemyTests
