/*
 * Checks how the endless map is built ahead of the hero, filled with enemies and stars, scored and
 * cleared away behind. The fixture builds a controller over real rooms of known length, so room
 * centres and scores can be worked out by hand. Make places the first rooms, and each entry into
 * the last room then asks for more, which drives most of the tests here. Settings in Config must
 * be in place before Make, because the first rooms are already built from them. Table cases cover
 * the room sequence and the enemy purchases, and the final test cuts star scores to a daily limit
 * without a map.
 */
#include "../../Map/MapWorld.h"

#include "GamePlay/Entities/Enemies/Configs/BaseEnemyConfig.h"
#include "GamePlay/GameModes/Endless/EndlessConfig.h"
#include "GamePlay/GameModes/Endless/EndlessMapController.h"
#include "GamePlay/Map/MapManager.h"
#include "GamePlay/Map/Rooms/Components/SafeDoor.h"
#include "GamePlay/Map/Rooms/Variables/DangerousRoom.h"
#include "GamePlay/Map/Rooms/Variables/SafeRoom.h"

#include "engine/Core/Log.h"
#include "engine/Platform/Random.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace MapTesting;
using GamePlay::Entities::Enemies::EnemyType;
using GamePlay::Entities::Enemies::Configs::BaseEnemyConfig;
using GamePlay::GameModes::Endless::EndlessConfig;
using GamePlay::GameModes::Endless::EndlessMapController;
using GamePlay::GameModes::Endless::EndlessProgressView;
using GamePlay::GameModes::Endless::EnemyConfig;
using GamePlay::GameModes::Endless::EnemyGroup;
using GamePlay::GameModes::Endless::EnemyGroups;
using GamePlay::Map::Rooms::Variables::DangerousRoom;
using Services::FloatCurve;

namespace {

// One-letter names let an expected map read as a string of rooms, such as {B, D, S}.
constexpr RoomType S = RoomType::Safe;
constexpr RoomType D = RoomType::Dangerous;
constexpr RoomType B = RoomType::Start;

// The shipped rooms: start and safe rooms 20 long, dangerous rooms 30, a view of 60.
class EndlessMapControllerTest : public MapWorld {
protected:
    EndlessMapControllerTest() {
        for (RoomType type : ALL_TYPES) {
            Engine::GameObject& copy = Engine::Instantiate(Content::RoomContent::RoomTemplate(type), &Templates.GetTransform());
            TemplateRooms.push_back(copy.GetComponent<BaseRoom>());
        }
        // The copies serve only as patterns. Switching off their parent keeps them from acting as
        // rooms of the battle.
        Templates.SetActive(false);
        // No growth unless a case asks for it, and a room of one enemy.
        Config.CountSpawnedDangerousRoomForMultiple = FloatCurve::Constant(1000);
        Config.CurrencyForBuyEnemies = FloatCurve::Constant(1);
        // Each entry pairs the room index it applies from with the number of variants to draw.
        Config.CountEnemiesVariantInRoom = {{0, 1}};
        Config.Enemies = {EnemyGroups({Group({0, 1000}, {EnemyConfig(&Striker)})})};
        Config.ScoreBy1Scale = 1;
        // A fixed seed makes the random draws the same in each run.
        Engine::Random::Seed(11);
    }

    // The range includes its first room index and leaves out its last: {3, 8} covers 3 to 7.
    static EnemyGroup Group(glm::ivec2 range, std::vector<EnemyConfig> variants) {
        EnemyGroup group(std::move(variants));
        group.RangePassedRoomToSpawn = range;
        return group;
    }

    // Builds and starts the controller, with callbacks that record what it reports to the panel.
    // The final argument is the view of 60 ahead of the hero that the expected rooms are worked
    // out from.
    EndlessMapController& Make(std::vector<int> stars = {}) {
        EndlessProgressView view{[this] { ++PanelsSetUp; }, [this](int score) { Scores.push_back(score); }};
        Controller = std::make_unique<EndlessMapController>(Spawner(), Config, GamePlay::Map::RoomDressing{&MapTesting::BaseLook()}, view,
                                                            Anchor.GetTransform(), TemplateRooms, &Hero.GetTransform(),
                                                            std::move(stars), 2, 60);
        // Placing the first rooms raises nothing here, so Streamed counts room entries alone.
        Controller->OnChangeRoomsActivity.Subscribe([this](BaseRoom&) { ++Streamed; });
        Controller->Initialize();
        return *Controller;
    }

    // Every room handed out in this battle, in order: its type and centre.
    std::vector<RoomType> Types() {
        std::vector<RoomType> types;
        // This list keeps rooms that have gone back to their pool, unlike RoomHandler, which holds
        // the live ones.
        for (BaseRoom* room : Spawner().AllObject()) types.push_back(room->RoomType());
        return types;
    }
    std::vector<float> Centres() {
        std::vector<float> centres;
        for (BaseRoom* room : Spawner().AllObject()) centres.push_back(room->GetTransform().Position().x);
        return centres;
    }
    // Enters the last room placed, which a call for more rooms always ends with.
    void EnterLast() { Controller->OnRoomEntered(*Controller->RoomHandler().back()); }
    static bool InPool(BaseRoom& room) {
        return !room.Owner().GetComponent<Services::ObjectPool::PoolDestroyable>()->IsHandedOut();
    }

    // Configs point to these three by address, and tests compare those addresses to tell which
    // enemy was chosen.
    BaseEnemyConfig Striker{EnemyType::Striker};
    BaseEnemyConfig Patrol{EnemyType::Patrol};
    BaseEnemyConfig Just{EnemyType::Just};
    Engine::GameObject& Anchor = Engine::GameObject::Create("StartSpawnPoint");
    Engine::GameObject& Hero = Engine::GameObject::Create("Hero");
    Engine::GameObject& Templates = Engine::GameObject::Create("RoomTemplates");
    std::vector<const BaseRoom*> TemplateRooms;
    EndlessConfig Config;
    // Declared after the Config and TemplateRooms it is built from, so it is destroyed before
    // them.
    std::unique_ptr<EndlessMapController> Controller;
    int PanelsSetUp = 0;
    int Streamed = 0;
    std::vector<int> Scores;
};

TEST_F(EndlessMapControllerTest, TheInitialRoomsReachTheViewAndEveryCallEndsWithASafeRoom) {
    Make();
    // Start (10 of it ahead), dangerous (to 40), safe (to 60): the view is reached.
    EXPECT_EQ(Types(), (std::vector<RoomType>{B, D, S}));
    EXPECT_EQ(Centres(), (std::vector<float>{0, 25, 50}));
    EXPECT_EQ(PanelsSetUp, 1);
    // The hero enters the safe room centred at 50, so the rooms must reach 110. A dangerous room
    // from 60 to 90 and a safe one from 90 to 110 do so exactly.
    EnterLast();
    EXPECT_EQ(Types(), (std::vector<RoomType>{B, D, S, D, S}));
    EXPECT_EQ(Centres(), (std::vector<float>{0, 25, 50, 75, 100}));
}

// The run of dangerous rooms, as the chance and the growth make it.
struct SequenceCase {
    const char* Name;
    // Both chances are percentages: 100 makes each roll succeed and 0 makes each fail.
    float StartChance;
    float MaxChance;
    // How many dangerous rooms must be placed before the run and the chance grow.
    float Growth;
    // Rooms entered after the start. Make has already placed one run, so 3 entries give four runs.
    int Entries;
    std::vector<RoomType> Expected;
};

// With a sure chance and growth at every second dangerous room, the runs are 1, 2, 4 and 8 long.
// The 2nd dangerous room raises the limit to 2, so the 3rd still fits. The 4th and 6th raise it to
// 3 and 4, so that run ends with the 7th. The 8th, 10th, 12th and 14th raise it to 8, and the run
// ends with the 15th.
const SequenceCase SEQUENCES[] = {
    // Until the first growth the run limit is 1: dangerous and safe rooms alternate.
    {"alternating before any growth", 100, 100, 1000, 3, {B, D, S, D, S, D, S, D, S}},
    // Growth after every second dangerous room placed; a sure chance fills each run to its limit,
    // and the limit grows within the run as it is placed.
    {"sure chance fills every run", 100, 100, 2, 3, {B, D, S, D, D, S, D, D, D, D, S, D, D, D, D, D, D, D, D, S}},
    // A failed roll gives a safe room but keeps the count, so the next run ends at the limit sooner.
    {"failed rolls keep the count", 0, 0, 2, 4, {B, D, S, D, S, D, S, D, S, D, S}},
    // Growth after every dangerous room with a sure chance: runs grow without end, and a step
    // stops at its bound instead of stalling.
    {"endless growth stops at the bound", 100, 100, 0, 0, {}},
};

class EndlessSequences : public EndlessMapControllerTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(EndlessSequences, FollowTheChanceAndTheGrowth) {
    const SequenceCase& c = GetParam();
    Config.StartMultipleDangerousRoomsChance = c.StartChance;
    Config.MaxMultipleDangerousRoomsChance = c.MaxChance;
    Config.CountSpawnedDangerousRoomForMultiple = FloatCurve::Constant(c.Growth);
    Engine::ScopedLogCapture log;
    Make();
    for (int i = 0; i < c.Entries; ++i) EnterLast();
    // An empty list marks the case stopped by the bound. Its step ends without a safe room, so the
    // map is the start room plus the largest number of dangerous ones.
    if (c.Expected.empty()) {
        EXPECT_EQ(Types().size(), static_cast<std::size_t>(1 + EndlessMapController::MAX_DANGEROUS_ROOMS_IN_ONE_STEP));
        EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, "dangerous rooms in a row without a safe room"));
        return;
    }
    EXPECT_EQ(Types(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Runs, EndlessSequences, ::testing::ValuesIn(SEQUENCES),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

// What one dangerous room buys.
struct PurchaseCase {
    const char* Name;
    float Budget;
    // One variant is made for each cost, and all of them share the same enemy.
    std::vector<float> Costs;
    std::vector<glm::ivec2> VariantCounts;
    // Room indexes the group may appear in. The purchase is made for index 3, so {50, 100} leaves
    // nothing to draw.
    glm::ivec2 Range;
    std::size_t Bought;
    // Null means the log is not checked.
    const char* Warning;
};

// Buying goes on while the budget covers the cost, an exact match included: 3 buys three at 1, and
// 3.5 buys two at 1.5 with 0.5 left over. A cost of 0 or less would never use the budget up, so
// drawing one ends the purchase with a warning.
const PurchaseCase PURCHASES[] = {
    {"budget 3.5 buys three", 3.5f, {1}, {{0, 1}}, {0, 100}, 3, nullptr},
    {"budget 3 buys three", 3, {1}, {{0, 1}}, {0, 100}, 3, nullptr},
    {"budget 0 buys none", 0, {1}, {{0, 1}}, {0, 100}, 0, nullptr},
    {"a budget below 0 buys none", -2, {1}, {{0, 1}}, {0, 100}, 0, nullptr},
    {"costs of 1.5 from 3.5 buy two", 3.5f, {1.5f}, {{0, 1}}, {0, 100}, 2, nullptr},
    {"a cost of 0 keeps what was bought", 5, {0}, {{0, 1}}, {0, 100}, 0, "drew a variant costing 0"},
    {"a negative cost keeps what was bought", 5, {-1}, {{0, 1}}, {0, 100}, 0, "drew a variant costing -1"},
    {"no drawable variant", 5, {1}, {{0, 1}}, {50, 100}, 0, "has no variant to draw"},
    {"no variant count", 5, {1}, {}, {0, 100}, 0, "has no variant count"},
    {"a variant count of 0", 5, {1}, {{0, 0}}, {0, 100}, 0, "has no variant to draw"},
};

class EndlessPurchases : public EndlessMapControllerTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(EndlessPurchases, SpendTheRoomsBudget) {
    const PurchaseCase& c = GetParam();
    std::vector<EnemyConfig> variants;
    for (float cost : c.Costs) {
        EnemyConfig variant(&Patrol);
        variant.Cost = cost;
        variants.push_back(variant);
    }
    Config.Enemies = {EnemyGroups({Group(c.Range, variants)})};
    Config.CountEnemiesVariantInRoom = c.VariantCounts;
    Config.CurrencyForBuyEnemies = FloatCurve::Constant(c.Budget);
    Engine::ScopedLogCapture log;
    EndlessMapController& controller = Make();
    // Asked for directly, so the result does not depend on which rooms Make has placed.
    const auto bought = controller.GetEnemiesForCurrentRoom(3);
    EXPECT_EQ(bought.size(), c.Bought);
    for (const auto* enemy : bought) EXPECT_EQ(enemy, &Patrol);
    if (c.Warning) {
        EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, c.Warning)) << c.Warning;
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, EndlessPurchases, ::testing::ValuesIn(PURCHASES),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Name); });

TEST_F(EndlessMapControllerTest, AVariantAppliesWithinItsGroupsRangeFromItsOwnMinimum) {
    EnemyConfig late(&Patrol);
    // The minimum counts from the start of the group's range, not from the first room of the map:
    // 3 + 2 = 5. That is why Patrol is absent at index 3 and present at 5.
    late.MinPassedRoomToSpawn = 2;
    Config.Enemies = {EnemyGroups({Group({3, 8}, {EnemyConfig(&Striker), late})}),
                      EnemyGroups({Group({0, 4}, {EnemyConfig(&Just)})})};
    EndlessMapController& controller = Make();
    auto drawable = [&](int index) {
        std::set<const BaseEnemyConfig*> seen;
        // One draw gives one variant, so many are needed to collect the whole set. An index that
        // no group covers gives an empty result each time.
        for (int i = 0; i < 200; ++i) {
            if (auto variant = controller.GetRandomEnemy(index)) seen.insert(variant->Enemy);
        }
        return seen;
    };
    EXPECT_EQ(drawable(0), (std::set<const BaseEnemyConfig*>{&Just}));
    EXPECT_EQ(drawable(3), (std::set<const BaseEnemyConfig*>{&Striker, &Just}));
    EXPECT_EQ(drawable(5), (std::set<const BaseEnemyConfig*>{&Striker, &Patrol}));
    // 8 is the end of the first group's range and is already outside it.
    EXPECT_EQ(drawable(8), (std::set<const BaseEnemyConfig*>{}));
}

TEST_F(EndlessMapControllerTest, TheVariantCountIsTheFirstEntryReachedInListOrderElseTheFirst) {
    // One group of three distinct variants: a room drawing n variants buys among at most n.
    Config.Enemies = {EnemyGroups({Group({0, 100}, {EnemyConfig(&Striker), EnemyConfig(&Patrol), EnemyConfig(&Just)})})};
    // The budget allows many purchases, so the number of kinds is limited by the variants drawn
    // and not by the money.
    Config.CurrencyForBuyEnemies = FloatCurve::Constant(60);
    // List order decides, not the larger x: index 7 has reached both 5 and 2 but takes the count 1
    // of the first entry. Index 3 has reached only 2 and takes 3.
    Config.CountEnemiesVariantInRoom = {{5, 1}, {2, 3}};
    EndlessMapController& controller = Make();
    auto kinds = [&](int index) {
        std::set<const BaseEnemyConfig*> seen;
        for (const auto* enemy : controller.GetEnemiesForCurrentRoom(index)) seen.insert(enemy);
        return seen.size();
    };
    EXPECT_EQ(kinds(7), 1u) << "x 5 is reached first";
    EXPECT_EQ(kinds(0), 1u) << "no entry reached: the first entry's count";
    std::size_t most = 0;
    // The draws can repeat a variant, so one room may show fewer than three kinds. The best of 20
    // tries has to show at least two.
    for (int i = 0; i < 20; ++i) most = std::max(most, kinds(3));
    EXPECT_GE(most, 2u) << "x 2 reached: three variants drawn";
}

TEST_F(EndlessMapControllerTest, StarsGoToTheFirstDangerousRoomBeyondEachScoreInListOrder) {
    Config.ScoreBy1Scale = 5;
    // The order is deliberate. 300 heads the list and holds back the 100 behind it, so the first
    // dangerous room, ending at score 200, gets no star although 100 is passed. The second ends at
    // 450 and takes both.
    Make({300, 100});
    // The first dangerous room ends 40 ahead (200), the second 90 ahead (450).
    EnterLast();
    std::vector<int> stars;
    for (BaseRoom* room : Spawner().AllObject()) {
        if (auto* dangerous = dynamic_cast<DangerousRoom*>(room)) {
            int count = 0;
            for (const auto& [key, value] : dangerous->Resources()) count += key == "Star" ? value : 0;
            stars.push_back(count);
        }
    }
    EXPECT_EQ(stars, (std::vector<int>{0, 2}));
}

TEST_F(EndlessMapControllerTest, TheScoreIsWholeGrowsOnlyAheadOfTheStartAndIsTheRunsBest) {
    Config.ScoreBy1Scale = 0.5f;
    EndlessMapController& controller = Make();
    struct Step {
        glm::vec3 Position;
        // The whole list of scores pushed so far, not just this step's, so a repeated push of the
        // same best would fail too.
        std::vector<int> Pushed;
    };
    const Step steps[] = {
        {{-30, 0, 0}, {}},           // behind the start: not counted
        {{0, 0, 20}, {}},            // sideways at the start's x: not counted
        {{9, 0, 0}, {4}},            // 4.5 shown whole
        {{5, 0, 0}, {4}},            // back: the best stays
        {{21, 0, 0}, {4, 10}},
    };
    // The steps build on one another. At a scale of 0.5, x 9 gives 4.5 and shows 4, going back to
    // 5 gives 2.5 and pushes nothing, and 21 gives 10.5 and shows 10.
    for (const Step& step : steps) {
        Hero.GetTransform().SetPosition(step.Position);
        controller.UpdateProgress();
        EXPECT_EQ(Scores, step.Pushed) << step.Position.x;
    }
    EXPECT_EQ(controller.GetCurrentScoreRecord(), 10);
}

TEST_F(EndlessMapControllerTest, ReenteringARoomWithTheViewAheadBuildsNothingButStillStreams) {
    EndlessMapController& controller = Make();
    EnterLast();
    const std::size_t placed = Spawner().AllObject().size();
    // The start room lies at 0, and the rooms already reach past 60, so no new one is needed. The
    // event still fires, which makes two with the entry before it.
    controller.OnRoomEntered(*controller.RoomHandler().front());
    EXPECT_EQ(Spawner().AllObject().size(), placed);
    EXPECT_EQ(Streamed, 2);
}

TEST_F(EndlessMapControllerTest, RoomsFarBehindGoBackToTheirPoolsBehindALockedSafeRoomAndTheLiveCountStaysBounded) {
    EndlessMapController& controller = Make();
    std::size_t most = 0;
    float entered = 0;
    for (int i = 0; i < 40; ++i) {
        // Read before the entry, because entering places new rooms and changes which one is last.
        entered = controller.RoomHandler().back()->GetTransform().Position().x;
        EnterLast();
        most = std::max(most, controller.RoomHandler().size());
    }
    EXPECT_LE(most, 12u);
    // The nearest safe room at least 60 behind the entered room is locked; it and the room behind
    // it stay, everything further back is in its pool.
    BaseRoom* locked = nullptr;
    for (BaseRoom* room : controller.RoomHandler()) {
        const float x = room->GetTransform().Position().x;
        // Rooms alternate here, with safe ones at multiples of 50. The last entry is at 2000, so
        // the nearest safe room at or below 1940 is the one at 1900.
        if (room->RoomType() == S && x <= entered - 60 && (!locked || x > locked->GetTransform().Position().x)) locked = room;
    }
    ASSERT_NE(locked, nullptr);
    // The cast to a reference throws if the room is of another class, which fails the test instead
    // of skipping the door check.
    EXPECT_TRUE(dynamic_cast<GamePlay::Map::Rooms::Variables::SafeRoom&>(*locked).BounderDoor()->IsLocked());
    for (BaseRoom* room : controller.RoomHandler()) {
        // The dangerous room behind is centred 25 back and passes, while the next safe room is 50
        // back and would not.
        EXPECT_GE(room->GetTransform().Position().x, locked->GetTransform().Position().x - 30) << "at most one room behind it";
    }
    int pooled = 0;
    for (BaseRoom* room : Spawner().AllObject()) pooled += InPool(*room) ? 1 : 0;
    EXPECT_GT(pooled, 0);
}

TEST_F(EndlessMapControllerTest, DisposingTakesEveryHandlerOff) {
    EndlessMapController& controller = Make();
    BaseRoom& last = *controller.RoomHandler().back();
    controller.Dispose();
    // Raises the room's own event instead of calling OnRoomEntered, so the subscription itself is
    // tested. A handler left on the room would raise Streamed to 1.
    last.OnHaveCharacter.Invoke(last);
    EXPECT_EQ(Streamed, 0);
}

struct LimitCase {
    std::vector<int> Scores;
    int Stars;
    std::vector<int> Expected;
};

// The cut keeps the front of the list and does not pick the lowest scores: two stars from {300,
// 100, 200} give {300, 100}. A limit above the list's length keeps it whole, and a negative one
// counts as 0.
TEST(EndlessStarScores, AreCutToTheStarsLeftTodayInTheirOrder) {
    const LimitCase cases[] = {
        {{300, 100, 200}, 2, {300, 100}},
        {{300, 100, 200}, 5, {300, 100, 200}},
        {{300, 100, 200}, 0, {}},
        {{300, 100, 200}, -1, {}},
        {{}, 3, {}},
    };
    for (const LimitCase& c : cases) {
        EXPECT_EQ(GamePlay::Map::MapManager::GetLimitedScoresToStar(c.Scores, c.Stars), c.Expected) << c.Stars;
    }
}

} // namespace
