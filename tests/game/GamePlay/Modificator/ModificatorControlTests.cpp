/*
 * Covers how modificator impacts combine, run out and are withdrawn. The first half uses recording
 * effects that write each change of a stat into a journal, which is compared with an expected
 * list, order included. The second half puts impacts on a real obstacle and ticks the game frame
 * by frame, reading scale, layer and transparency at given moments. Tables of cases drive both
 * halves. The recorders hold the journal by reference, so it has to be created before the control
 * that uses it.
 */
#include "tests/game/GamePlay/Entities/Enemies/ObstacleTestWorld.h"

#include "GamePlay/Modificator/ModificatorControl.h"

#include "engine/Core/Log.h"

#include <fmt/format.h>

#include <cstdint>

namespace ObstacleTests {
namespace {

using GamePlay::Modificator::CycleModificator;
using GamePlay::Modificator::ModificatorControl;
using GamePlay::Modificator::OneTickModificator;
using ModificatorType = GamePlay::Entities::Character::Modificator::ModificatorType;

using Journal = std::vector<std::string>;

// Writes each change as a short text, such as "on 60" or "off 60". An impact that is recorded but
// not applied leaves no line, which is how the tests tell the two apart.
class RecordingHeld : public OneTickModificator {
public:
    explicit RecordingHeld(Journal& journal) : _journal(journal) {}

protected:
    // The g format drops trailing zeros, so 60.0f reads "60" in the expected lists.
    void ChangeStat(bool isActivate, float value) override {
        _journal.push_back(fmt::format("{} {:g}", isActivate ? "on" : "off", value));
    }

private:
    Journal& _journal;
};

class RecordingCycle : public CycleModificator {
public:
    RecordingCycle(Journal& journal, Services::Coroutines::ICoroutineServices& runner)
        : CycleModificator(runner, nullptr), _journal(journal) {}

protected:
    // Puts the time before the value: "on 0.5s 2" is a value of 2 with a time of 0.5 s.
    void ChangeStat(bool isActivate, float time, float value) override {
        _journal.push_back(fmt::format("{} {:g}s {:g}", isActivate ? "on" : "off", time, value));
    }

private:
    Journal& _journal;
};

// Slow and Fast held, ManaEat as a cycle; every change is written down.
class RecordingControl : public ModificatorControl {
public:
    RecordingControl(Journal& journal, Services::Coroutines::ICoroutineServices& runner)
        : ModificatorControl(runner), _journal(journal) {}
    // Registration order matters: Reinitialize withdraws the effects kind by kind in this order,
    // Slow before Fast. It also runs this method again, so new effect objects are made on each
    // call.
    void Initialize() override {
        RegisterOneTick(ModificatorType::Slow, std::make_shared<RecordingHeld>(_journal));
        RegisterOneTick(ModificatorType::Fast, std::make_shared<RecordingHeld>(_journal));
        RegisterCycle(ModificatorType::ManaEat, std::make_shared<RecordingCycle>(_journal, CoroutineServices()));
        ++Builds;
    }
    // Times Initialize has run; 2 after one Reinitialize.
    int Builds = 0;

private:
    Journal& _journal;
};

// One call on the control: Add records an impact, otherwise it is withdrawn. The value comes
// before the time here, the reverse of the control's cycle methods.
struct Impact {
    bool Add;
    ModificatorType Type;
    float Value;
    float Time = 0;  // cycle impacts only
};

struct CombineCase {
    std::string Name;
    std::vector<Impact> Impacts;
    Journal Changes;
    // Only the last impact's kind is looked at. In KindsAreApart that is Slow, so 0 is expected
    // although Fast still applies 20.
    float Applied;  // ModificationValue of the last impact's effect afterwards
};

constexpr auto SLOW = ModificatorType::Slow;
constexpr auto FAST = ModificatorType::Fast;
constexpr auto EAT = ModificatorType::ManaEat;

// For held effects the strongest impact applies and the rest are only recorded. Adding 60 and then
// 50 writes just "on 60"; withdrawing 60 writes "off 60" and then "on 50", as 50 is the strongest
// left. Adding a stronger one writes a new "on" with no "off" before it. Equal impacts are kept
// apart: with 40 recorded twice, withdrawing one ends the effect and applies the other. Zero and
// negative values never take over.
const CombineCase COMBINATIONS[] = {
    {"OverlappingAurasApplyTheStrongest",
     {{true, SLOW, 60}, {true, SLOW, 50}, {false, SLOW, 60}, {false, SLOW, 50}},
     {"on 60", "off 60", "on 50", "off 50"}, 0},
    {"StrongerReplacesWithoutUndoingFirst", {{true, SLOW, 50}, {true, SLOW, 60}}, {"on 50", "on 60"}, 60},
    {"WeakerIsOnlyRecorded", {{true, SLOW, 60}, {true, SLOW, 50}, {false, SLOW, 50}}, {"on 60"}, 60},
    {"SameValueTwice",
     {{true, SLOW, 40}, {true, SLOW, 40}, {false, SLOW, 40}, {false, SLOW, 40}},
     {"on 40", "off 40", "on 40", "off 40"}, 0},
    {"NeverRecordedChangesNothing", {{true, SLOW, 40}, {false, SLOW, 30}}, {"on 40"}, 40},
    {"NothingPositiveTakesOver",
     {{true, SLOW, 0}, {true, SLOW, -5}, {true, SLOW, 20}, {false, SLOW, 20}}, {"on 20", "off 20"}, 0},
    {"KindsAreApart", {{true, SLOW, 30}, {true, FAST, 20}, {false, SLOW, 30}}, {"on 30", "on 20", "off 30"}, 0},
    // A second bite with another time replaces the first; leaving it resumes the first.
    {"CycleWithAnotherTimeReplaces",
     {{true, EAT, 2, 0.5f}, {true, EAT, 1, 0.3f}, {false, EAT, 1, 0.3f}, {false, EAT, 2, 0.5f}},
     {"on 0.5s 2", "on 0.3s 1", "off 0.3s 1", "on 0.5s 2", "off 0.5s 2"}, 0},
    {"CycleEqualInBothIsOnlyRecorded",
     {{true, EAT, 2, 1}, {true, EAT, 2, 1}, {false, EAT, 2, 1}},
     {"on 1s 2", "off 1s 2", "on 1s 2"}, 2},
    {"CycleResumesWithTheLargestOfEachList",
     {{true, EAT, 5, 1}, {true, EAT, 2, 3}, {true, EAT, 1, 2}, {false, EAT, 1, 2}},
     {"on 1s 5", "on 3s 2", "on 2s 1", "off 2s 1", "on 3s 5"}, 5},
    {"CycleNeverRecordedChangesNothing", {{true, EAT, 2, 1}, {false, EAT, 3, 4}}, {"on 1s 2"}, 2},
};

class Combining : public ObstacleWorld, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(Combining, AppliesTheStrongestImpactAndFallsBackWhenItIsWithdrawn) {
    Journal journal;
    RecordingControl control(journal, *Runner);
    control.Initialize();
    // No case expects -1, so a case without impacts would fail instead of passing by chance.
    float applied = -1;
    for (const Impact& impact : GetParam().Impacts) {
        // Cycles keep times and values in separate lists, and a new impact takes over if it
        // differs in either. After a withdrawal the largest of each list is used, even from
        // different impacts: with 5 for 1 s and 2 for 3 s left, the effect resumes as "on 3s 5".
        if (impact.Type == EAT) {
            impact.Add ? control.AddCycleModificatorImpact(EAT, impact.Time, impact.Value)
                       : control.RemoveCycleModificatorImpact(EAT, impact.Time, impact.Value);
            applied = control.CycleModification(EAT)->ModificationValue();
        } else {
            impact.Add ? control.AddModificatorImpact(impact.Type, impact.Value)
                       : control.RemoveModificatorImpact(impact.Type, impact.Value);
            applied = control.OneTickModification(impact.Type)->ModificationValue();
        }
    }
    EXPECT_EQ(journal, GetParam().Changes);
    EXPECT_FLOAT_EQ(applied, GetParam().Applied);
}

// Case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Impacts, Combining, ::testing::ValuesIn(COMBINATIONS),
                         [](const auto& info) { return info.param.Name; });

TEST_F(ObstacleWorld, ReinitializeWithdrawsEverythingInOrderAndBuildsFreshEffects) {
    Journal journal;
    RecordingControl control(journal, *Runner);
    control.Initialize();
    // Fast gets its impact before Slow, so the expected order below can come only from the
    // registration and not from the order of impacts.
    control.AddModificatorImpact(FAST, 10);
    control.AddModificatorImpact(SLOW, 60);
    control.AddModificatorImpact(SLOW, 50);
    control.AddCycleModificatorImpact(EAT, 0.5f, 2);
    control.AddCycleModificatorImpact(EAT, 0.3f, 1);
    // Kept for comparison only; it is not read after Reinitialize.
    OneTickModificator* before = control.OneTickModification(SLOW);
    // Drops the lines written while adding, so only the withdrawals are compared.
    journal.clear();

    // Withdrawals go through the usual path, so a weaker impact is applied for a moment on the
    // way: Slow writes "off 60", "on 50", "off 50" before nothing is left.
    control.Reinitialize();
    // Slow was registered first; the cycle goes from its last impact to its first.
    EXPECT_EQ(journal, (Journal{"off 60", "on 50", "off 50", "off 10", "off 0.3s 1", "on 0.5s 2", "off 0.5s 2"}));
    EXPECT_EQ(control.Builds, 2);
    EXPECT_NE(control.OneTickModification(SLOW), before);
    EXPECT_TRUE(control.OneTickModification(SLOW)->AllPercent().empty());
    EXPECT_TRUE(control.CycleModification(EAT)->AllCycleValue().empty());
}

TEST_F(ObstacleWorld, ReinitializeWithUnevenImpactListsSaysSoAndStillEndsTheEffect) {
    Journal journal;
    RecordingControl control(journal, *Runner);
    control.Initialize();
    control.AddCycleModificatorImpact(EAT, 1, 2);
    control.AddCycleModificatorImpact(EAT, 1, 3);
    // Matches a recorded time but no value: the value list is now one longer.
    control.RemoveCycleModificatorImpact(EAT, 1, 9);
    // The values 2 and 3 both stay, while one of the two times of 1 s is gone.
    ASSERT_EQ(control.CycleModification(EAT)->AllCycleValue().size(), 2u);
    ASSERT_EQ(control.CycleModification(EAT)->AllCycleTime().size(), 1u);
    Engine::ScopedLogCapture log;
    journal.clear();

    control.Reinitialize();
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, "holds 2 values but 1 times"));
    // The effect still ends with the time and value in force, and does so before anything else is
    // written.
    EXPECT_EQ(journal.front(), "off 1s 2");
    EXPECT_TRUE(control.CycleModification(EAT)->AllCycleValue().empty());
}

TEST_F(ObstacleWorld, ValuesLeftWithoutATimeAreLoggedAndNotApplied) {
    Journal journal;
    RecordingControl control(journal, *Runner);
    control.Initialize();
    control.AddCycleModificatorImpact(EAT, 0.5f, 1);
    // The time matches, the value does not: a value is left without its time.
    Engine::ScopedLogCapture log;
    control.RemoveCycleModificatorImpact(EAT, 0.5f, 2);
    // The "off" line carries the withdrawn pair, with the value 2, and not the value 1 that was
    // applied. No "on" follows: without a time there is nothing to resume, so value and time both
    // drop to 0.
    EXPECT_EQ(journal, (Journal{"on 0.5s 1", "off 0.5s 2"}));
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "holds 1 value(s) but no time"));
    EXPECT_FLOAT_EQ(control.CycleModification(EAT)->ModificationValue(), 0);
    EXPECT_FLOAT_EQ(control.CycleModification(EAT)->ModificationTime(), 0);
}

struct MissingCase {
    std::string Name;
    // Chooses the cycle methods or the held ones, which may be the wrong sort for the type on
    // purpose.
    bool Cycle;
    ModificatorType Type;
};

// Holds kinds the recording control never registers, and kinds registered as the other sort: Slow
// exists only as a held effect and ManaEat only as a cycle, so each is missing when asked for the
// other way.
const MissingCase MISSING[] = {
    {"None", false, ModificatorType::None},
    {"ManaRegen", true, ModificatorType::ManaRegen},
    {"HeldKindAsACycle", true, SLOW},
    {"CycleKindAsHeld", false, EAT},
    {"ObstacleKind", true, ModificatorType::Inactive},
};

class MissingKinds : public ObstacleWorld, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingKinds, AreLoggedAndChangeNothing) {
    Journal journal;
    RecordingControl control(journal, *Runner);
    control.Initialize();
    Engine::ScopedLogCapture log;
    const MissingCase& test = GetParam();
    if (test.Cycle) {
        control.AddCycleModificatorImpact(test.Type, 1, 2);
        control.RemoveCycleModificatorImpact(test.Type, 1, 2);
    } else {
        control.AddModificatorImpact(test.Type, 2);
        control.RemoveModificatorImpact(test.Type, 2);
    }
    EXPECT_TRUE(journal.empty());
    // One add and one withdrawal were tried, so each message is due exactly once.
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Can't add an impact of "), 1);
    EXPECT_EQ(log->Count(Engine::LogLevel::Error, "Can't withdraw an impact of "), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MissingKinds, ::testing::ValuesIn(MISSING),
                         [](const auto& info) { return info.param.Name; });

// ---- Expiry on an obstacle --------------------------------------------------------------------

constexpr auto INACTIVE = ModificatorType::Inactive;
constexpr auto GROW_DOWN = ModificatorType::GrowDown;

// An impact to put on the obstacle: At counts seconds from the start of the test, Time is how long
// the impact lasts, and Percent is how much a shrink takes off, so 50 leaves half. Disabling hits
// pass 0.
struct Hit {
    float At;
    ModificatorType Type;
    float Time;
    float Percent;
    // The fan it came in; 0 for none.
    std::uint64_t Volley = 0;
};

// The obstacle at a moment after the first hit.
struct Look {
    float At;
    float Scale;  // share of the start scale
    // Checked in three ways at once: the obstacle's layer, the transparency of its renderer and
    // its animator flag.
    bool Disabled;
};

// Hits and Looks must both be in rising order of At, since the test walks each list once with a
// single index.
struct ExpiryCase {
    std::string Name;
    std::vector<Hit> Hits;
    std::vector<Look> Looks;
};

// Looks lie just before and after each expected change. In the
// WeakerShrinkWithAnotherTimeTakesOver case, 60 percent for 2 s gives a scale of 0.4 until 0.5 s;
// then 50 percent for 1 s gives 0.5 until 1.5 s; then the first shrink runs its whole 2 s again,
// until 3.5 s. So 0.4 is expected at 3.4 s and the full size at 3.6 s.
const ExpiryCase EXPIRIES[] = {
    {"ShrinksForItsTimeThenRestores", {{0, GROW_DOWN, 1, 50}}, {{0.5f, 0.5f, false}, {1.1f, 1, false}}},
    {"DisabledForItsTimeThenActive", {{0, INACTIVE, 1, 0}}, {{0.5f, 1, true}, {1.1f, 1, false}}},
    // However strong, a shrink leaves a tenth of the start scale.
    {"AWholeShrinkLeavesATenth", {{0, GROW_DOWN, 1, 100}}, {{0.5f, 0.1f, false}, {1.1f, 1, false}}},
    {"MoreThanAWholeShrinkToo", {{0, GROW_DOWN, 1, 130}}, {{0.5f, 0.1f, false}, {1.1f, 1, false}}},
    // The stronger shrink takes over from the start scale (0.5 - 0.6 would be below zero); when
    // it ends the weaker one runs its whole span.
    {"StrongerShrinkTakesOverFromTheStartScale", {{0, GROW_DOWN, 2, 50}, {0.5f, GROW_DOWN, 2, 60}},
     {{0.3f, 0.5f, false}, {0.6f, 0.4f, false}, {2.4f, 0.4f, false}, {2.6f, 0.5f, false}, {4.4f, 0.5f, false},
      {4.6f, 1, false}}},
    {"WeakerShrinkWithAnotherTimeTakesOver", {{0, GROW_DOWN, 2, 60}, {0.5f, GROW_DOWN, 1, 50}},
     {{0.3f, 0.4f, false}, {0.6f, 0.5f, false}, {1.6f, 0.4f, false}, {3.4f, 0.4f, false}, {3.6f, 1, false}}},
    // Two equal hits in a row: two whole spans from the first.
    {"TwoEqualShrinksTwoSpans", {{0, GROW_DOWN, 1, 50}, {0.3f, GROW_DOWN, 1, 50}},
     {{0.5f, 0.5f, false}, {1.5f, 0.5f, false}, {2.1f, 1, false}}},
    {"TwoEqualDisablingsTwoSpans", {{0, INACTIVE, 1, 0}, {0.3f, INACTIVE, 1, 0}},
     {{0.9f, 1, true}, {1.5f, 1, true}, {2.1f, 1, false}}},
    // Several projectiles of one fan are one hit: one span.
    {"ThreeShrinksOfOneFanOneSpan", {{0, GROW_DOWN, 1, 50, 7}, {0, GROW_DOWN, 1, 50, 7}, {0.05f, GROW_DOWN, 1, 50, 7}},
     {{0.5f, 0.5f, false}, {1.1f, 1, false}, {1.5f, 1, false}}},
    {"TwoDisablingsOfOneFanOneSpan", {{0, INACTIVE, 1, 0, 7}, {0.05f, INACTIVE, 1, 0, 7}},
     {{0.9f, 1, true}, {1.1f, 1, false}, {1.5f, 1, false}}},
    // Two fans in a row are two hits.
    {"TwoFansInARowTwoSpans", {{0, GROW_DOWN, 1, 50, 7}, {0.3f, GROW_DOWN, 1, 50, 8}},
     {{0.5f, 0.5f, false}, {1.5f, 0.5f, false}, {2.1f, 1, false}}},
    // A fan of one gun leaves the other kind's fans alone.
    {"AFanOfEachKindEachRuns", {{0, INACTIVE, 2, 0, 7}, {0.5f, GROW_DOWN, 1, 50, 8}, {0.6f, GROW_DOWN, 1, 50, 8}},
     {{0.7f, 0.5f, true}, {1.6f, 1, true}, {2.1f, 1, false}}},
    // Each kind runs and ends on its own.
    {"ShrinkAndDisablingApart", {{0, INACTIVE, 2, 0}, {0.5f, GROW_DOWN, 1, 50}},
     {{0.6f, 0.5f, true}, {1.6f, 1, true}, {2.1f, 1, false}}},
};

class ObstacleEffects : public ObstacleWorld, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(ObstacleEffects, RunTheirSpansHandOverAndExpire) {
    Engine::GameObject& object = MakeObstacle(2, true, {"SwitchActivity"});
    auto& obstacle = Obstacle(object);
    const float startScale = obstacle.Size().StartScale().x;
    const int switchActivity = Engine::Animator::StringToHash("SwitchActivity");
    const auto& hits = GetParam().Hits;
    const auto& looks = GetParam().Looks;
    size_t nextHit = 0;
    size_t nextLook = 0;
    double start = Now();
    // Ends with the last look, so a hit timed after it would never be applied.
    while (nextLook < looks.size()) {
        double elapsed = Now() - start;
        // The small margin keeps a hit from slipping to the next frame when summed frame times
        // fall just short of it. Hits go in before the look of the same frame, and hits due
        // together land in one frame.
        for (; nextHit < hits.size() && hits[nextHit].At <= elapsed + 1e-4; ++nextHit) {
            const Hit& hit = hits[nextHit];
            obstacle.ModificatorControl()->AddCycleModificatorImpact(hit.Type, hit.Time, hit.Percent, hit.Volley);
        }
        // Checked on each frame and not just at the looks, because a handover between two shrinks
        // could pass through zero or below for a moment.
        ASSERT_GT(object.GetTransform().LocalScale.x, 0.0f) << "at " << elapsed;
        // At most one look is taken per frame, at the first frame that reaches its time, so looks
        // must lie more than a frame apart.
        if (elapsed + 1e-4 >= looks[nextLook].At) {
            const Look& look = looks[nextLook++];
            EXPECT_FLOAT_EQ(object.GetTransform().LocalScale.x, startScale * look.Scale) << "at " << look.At << " s";
            // Never disabled, it keeps the template's layer.
            EXPECT_EQ(object.Layer() == 9, look.Disabled) << "at " << look.At << " s";
            EXPECT_FLOAT_EQ(Renderers(object)[1]->GetMaterial().Colour.w, look.Disabled ? 0.3f : 1.0f);
            EXPECT_EQ(obstacle.Activity().Animator()->GetBool(switchActivity), look.Disabled);
        }
        App.Tick(FRAME);
    }
    // Every impact withdrew itself at the end of its span.
    StepFor(2.5f);
    // Both kinds are checked whichever the case used. Values and times must both be empty: a
    // leftover in one list alone would upset the next impact.
    for (ModificatorType type : {GROW_DOWN, INACTIVE}) {
        CycleModificator& effect = *obstacle.ModificatorControl()->CycleModification(type);
        EXPECT_TRUE(effect.AllCycleValue().empty());
        EXPECT_TRUE(effect.AllCycleTime().empty());
        EXPECT_FLOAT_EQ(effect.ModificationTime(), 0);
        EXPECT_FALSE(effect.IsRunning());
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, ObstacleEffects, ::testing::ValuesIn(EXPIRIES),
                         [](const auto& info) { return info.param.Name; });

TEST_F(ObstacleWorld, EffectsStandStillWhileTheGameIsStopped) {
    Engine::GameObject& object = MakeObstacle();
    Obstacle(object).ModificatorControl()->AddCycleModificatorImpact(INACTIVE, 1, 0);
    // The span is 1 s, so the three seconds stepped next would end it if stopped time still
    // counted. Setting the scale back to 1 matters beyond this check, as it is a global setting.
    Engine::Time::SetTimeScale(0);
    StepFor(3);
    EXPECT_EQ(object.Layer(), 9);
    Engine::Time::SetTimeScale(1);
    // Only now does the span run: 1.1 s is just past its end, and the layer goes back from 9 to 8.
    StepFor(1.1f);
    EXPECT_EQ(object.Layer(), 8);
}

// The two ways an obstacle comes to a new use: switched off and on again, or initialised anew
// while its effects still run.
enum class Reuse { BackToThePool, InitializedInPlace };

class ReusedObstacle : public ObstacleWorld, public ::testing::WithParamInterface<Reuse> {};

TEST_P(ReusedObstacle, EndsTheEffectsOfItsLastUseWholeAndNoneOfThemEndsANewOne) {
    Engine::GameObject& object = MakeObstacle();
    auto& obstacle = Obstacle(object);
    // Taken with the obstacle already made, so a later return to this count means that no routine
    // of an effect is left.
    size_t idle = App.Routines().Count();
    obstacle.ModificatorControl()->AddCycleModificatorImpact(INACTIVE, 1, 0);
    obstacle.ModificatorControl()->AddCycleModificatorImpact(GROW_DOWN, 1, 50);
    // Its other time makes it take over from the 50 percent shrink, so there is one running and
    // one waiting impact to clean up.
    obstacle.ModificatorControl()->AddCycleModificatorImpact(GROW_DOWN, 3, 40);
    StepFor(0.5f);
    ASSERT_EQ(object.Layer(), 9);
    // Only compared, never read: the next spawn frees it.
    const void* old = obstacle.ModificatorControl();

    if (GetParam() == Reuse::BackToThePool) {
        // Switching off alone must undo it all: layer, size, transparency and routines are checked
        // before the next Initialize could put them right.
        object.SetActive(false);
        EXPECT_EQ(object.Layer(), 8) << "it goes back whole";
        EXPECT_EQ(object.GetTransform().LocalScale, glm::vec3(2.0f));
        EXPECT_FLOAT_EQ(Renderers(object)[0]->GetMaterial().Colour.w, 1.0f);
        EXPECT_EQ(App.Routines().Count(), idle);
        // Time passes while the obstacle is off; nothing of the old effects may run on or come
        // back when it is switched on.
        StepFor(1);
        object.SetActive(true);
    }
    // The next spawn: a fresh registry, and the size of its config.
    obstacle.Initialize();
    // Initialize does not stand for the size, so it is set as a spawn would; the shrink below is
    // measured from this 2.
    obstacle.Size().SetSize(glm::vec3(2.0f));
    ASSERT_NE(obstacle.ModificatorControl(), old);
    EXPECT_EQ(object.Layer(), 8);
    EXPECT_EQ(object.GetTransform().LocalScale, glm::vec3(2.0f));
    EXPECT_EQ(App.Routines().Count(), idle) << "the old impacts' routines are ended";

    // New hits run their whole spans: the old ones, which would have ended now, are gone.
    obstacle.ModificatorControl()->AddCycleModificatorImpact(INACTIVE, 1, 0);
    obstacle.ModificatorControl()->AddCycleModificatorImpact(GROW_DOWN, 1, 50);
    // When initialised in place, the old 1 s impacts had 0.5 s left. At 0.6 s they would have
    // ended the new ones early, so layer 9 and half of size 2 show that they are gone.
    StepFor(0.6f);
    EXPECT_EQ(object.Layer(), 9);
    EXPECT_EQ(object.GetTransform().LocalScale, glm::vec3(1.0f));
    // Now 1.1 s into the new spans, which are over. The old 3 s shrink would still be running
    // here, so the full size shows that it did not survive either.
    StepFor(0.5f);
    EXPECT_EQ(object.Layer(), 8);
    EXPECT_EQ(object.GetTransform().LocalScale, glm::vec3(2.0f));
    EXPECT_EQ(App.Routines().Count(), idle);
}

INSTANTIATE_TEST_SUITE_P(Uses, ReusedObstacle, ::testing::Values(Reuse::BackToThePool, Reuse::InitializedInPlace),
                         [](const auto& info) {
                             return info.param == Reuse::BackToThePool ? "BackToThePool" : "InitializedInPlace";
                         });

TEST_F(ObstacleWorld, NoEffectOutlivesItsObstacle) {
    size_t idle = App.Routines().Count();
    Engine::GameObject& object = MakeObstacle();
    auto& obstacle = Obstacle(object);
    obstacle.ModificatorControl()->AddCycleModificatorImpact(GROW_DOWN, 5, 50);
    obstacle.ModificatorControl()->AddCycleModificatorImpact(INACTIVE, 5, 0);
    // One routine for each kind in effect; the obstacle itself adds none.
    EXPECT_EQ(App.Routines().Count(), idle + 2);

    Engine::GameObject::Destroy(object);
    // A short step lets the destruction take its course before the routines are counted.
    StepFor(0.1f);
    EXPECT_EQ(App.Routines().Count(), idle);
    StepFor(6);  // nothing left to touch the freed obstacle
}

TEST_F(ObstacleWorld, AnObstacleWithoutARunnerSaysSoAndTakesNoEffects) {
    Engine::ScopedLogCapture log;
    Engine::GameObject& object = Engine::GameObject::Create("Trap");
    auto& obstacle = object.AddComponent<GamePlay::Entities::BaseObstacle>();
    // Without Init there is no runner, so Initialize logs an error and leaves the control null;
    // callers must expect that null.
    obstacle.Initialize();
    EXPECT_EQ(obstacle.ModificatorControl(), nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "has no routine runner"));
    // Init only supplies the runner. The control is made by the Initialize that follows, so the
    // order matters, and the earlier failed try does not stand in the way.
    obstacle.Init(*Runner);
    obstacle.Initialize();
    EXPECT_NE(obstacle.ModificatorControl(), nullptr);
}

} // namespace
} // namespace ObstacleTests
