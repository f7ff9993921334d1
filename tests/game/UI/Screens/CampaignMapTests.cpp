/*
 * Drives the game modes screen and reads its campaign map back through the objects a player would
 * see: node buttons, star colours, tabs and the scroll position. A fixture binds a level
 * collection, a levels manager and a recording scene loader into the UI world's container. A test
 * may then store a level record, after which Open() loads the levels and shows the screen. Later
 * steps tap a node or leave the screen and come back, since returning is what makes the map take
 * up changed progress. Derived fixtures vary how many levels exist and are open, and two plain
 * tests cover the background strip and a single node.
 */
#include "game/UI/UIWorld.h"
#include "game/UI/Screens/EndlessTabServices.h"

#include "Content/MenuContent.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Levels/LevelCollection.h"
#include "GamePlay/GameModes/Levels/LevelsManager.h"
#include "Services/Scenes/ISceneLoader.h"
#include "Services/Storage/StorageConstants.h"
#include "UI/Screens/GameModes/CampaignSubscreen.h"
#include "UI/Screens/GameModes/DownGroundForCompany.h"
#include "UI/Screens/GameModes/EndlessSubscreen.h"
#include "UI/Screens/GameModes/GameModesScreen.h"
#include "UI/Screens/GameModes/LevelElementView.h"

#include "engine/Core/Log.h"
#include "support/CaseName.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace UITests;
using Content::MenuContent;
using Content::UIContent;
using GamePlay::GameModes::GameMode;
using GamePlay::GameModes::GameModeType;
using GamePlay::GameModes::Levels::LevelCollection;
using GamePlay::GameModes::Levels::LevelData;
using GamePlay::GameModes::Levels::LevelsManager;
using Services::Storage::StorageConstants;
using UI::Screens::ScreenTypes;
using UI::Screens::GameModes::CampaignSubscreen;
using UI::Screens::GameModes::GameModesScreen;
using UI::Screens::GameModes::LevelElementView;

namespace {

// Writes the switches down, with what had been tapped by then.
class RecordingSceneLoader : public Services::Scenes::ISceneLoader {
public:
    // One call to LoadScene with its arguments, kept so that a test can check them after the tap
    // has been handled.
    struct Load {
        Services::Scenes::SceneType Scene;
        ScreenTypes Screen;
        bool IsLoading;
        // A copy taken at the moment of the call, so taps that come later cannot change it. An
        // empty list here would mean the load ran before the tap was announced.
        std::vector<int> TappedBefore;
    };
    // Keeps a reference and not a copy, so the vector has to outlive the loader and be declared
    // before it.
    explicit RecordingSceneLoader(const std::vector<int>& tapped) : _tapped(tapped) {}
    Services::Scenes::SceneType SceneType() const override { return Services::Scenes::SceneType::MainMenu; }
    void LoadScene(Services::Scenes::SceneType sceneType, ScreenTypes nextScreen, bool isLoading) override {
        Loads.push_back({sceneType, nextScreen, isLoading, _tapped});
    }
    std::vector<Load> Loads;

private:
    const std::vector<int>& _tapped;
};

// Builds a campaign of equal levels, with star limits of 60, 45 and 30. The numbers in
// defaultOpened are counted from 1, as in the rest of these tests.
LevelCollection Campaign(int levels, std::vector<int> defaultOpened) {
    LevelCollection collection;
    collection.Levels.resize(static_cast<std::size_t>(levels));
    for (auto& level : collection.Levels) level.TimeForStar = {60, 45, 30};
    collection.DefaultOpenedLevels = std::move(defaultOpened);
    return collection;
}

// Shared set-up for the map tests. The screen, the manager and the loader all work on this
// fixture's members, so a test can change the storage or the manager directly and then look at the
// screen.
class CampaignMapTest : public ::testing::Test {
protected:
    // By default there are twenty levels with level 1 open. Derived fixtures pass other values
    // through here, because the collection has to be filled before Open() initialises the manager.
    explicit CampaignMapTest(int levels = 20, std::vector<int> defaultOpened = {1})
        : World(UIContent::Load(), MenuContent::ScreenTemplates(UIContent::Load().Style)),
          Collection(Campaign(levels, std::move(defaultOpened))) {
        // The store is bound as its concrete type and also as the interface, which makes the
        // record a test writes to World.Storage the one the screen's services see.
        World.Services.Bind<MemoryStorage>().FromInstance(World.Storage).As<Services::Storage::IStorageService>();
        World.Services.Bind<LevelCollection>().FromInstance(Collection);
        World.Services.Bind<LevelsManager>().FromInstance(Manager);
        World.Services.Bind<RecordingSceneLoader>().FromInstance(Loader).As<Services::Scenes::ISceneLoader>();
        World.Services.Bind<GameMode>().FromInstance(Mode);
        Endless.Bind(World.Services);
    }

    // Levels 1 to 3 won before, with 3, 1 and 0 stars; level 4 not yet.
    void StoreThreeOpen() {
        // Has to run before Open(), so that the record is already in storage when the manager
        // initialises and the map is first shown.
        std::vector<LevelData> stored;
        for (int n = 1; n <= static_cast<int>(Collection.Levels.size()); ++n) {
            const int stars = n == 1 ? 3 : n == 2 ? 1 : 0;
            // Levels 1 and 2 carry a time of 40. Level 3 is open as well but has the default
            // passing time and no stars, and from level 4 on the second argument is false, which
            // leaves those nodes closed.
            stored.emplace_back(n, n <= 3, n < 3 ? 40.0f : LevelData::DEFAULT_PASSING_TIME, n >= 3, stars);
        }
        World.Storage.SaveData(StorageConstants::LEVELS_DATA_KEY, stored);
    }

    // Initialises the manager before showing the screen, so the map finds the levels loaded. Call
    // it once the storage is as the test wants it.
    GameModesScreen& Open() {
        Manager.Init();
        World.Screens().ShowScreen(ScreenTypes::GameModes, false);
        auto* screen = World.Screen<GameModesScreen>(ScreenTypes::GameModes);
        // An ASSERT macro cannot be used here, because it returns without a value and this method
        // returns a reference.
        EXPECT_NE(screen, nullptr);
        // Fills the same vector the loader refers to, which is how the order of the tap and the
        // scene load becomes visible.
        screen->OnLevelClicked.Subscribe([this](int level) { Tapped.push_back(level); });
        World.Frame();
        return *screen;
    }

    // Levels count from 1 and the views from 0, so level 3 is view 2. A level outside the map
    // throws from at() and does not read past the end.
    LevelElementView& Node(GameModesScreen& screen, int level) {
        return *screen.Campaign()->LevelViews().at(static_cast<std::size_t>(level - 1)).Get();
    }
    static bool Usable(LevelElementView& node) { return node.LevelButton()->IsInteractable(); }
    // The earned stars of a node, by the colour of its slots.
    static int StarsShown(LevelElementView& node) {
        int earned = 0;
        for (int k = 0; k < 3; ++k) {
            auto* star = Engine::UITesting::FindByPath(node.Owner(), "Body/Star" + std::to_string(k))->GetComponent<Engine::Image>();
            // A slot counts as earned when its red channel is above 0.9, so the colour of an
            // unearned star has to stay at or below that.
            earned += star->Color.x > 0.9f ? 1 : 0;
        }
        return earned;
    }
    static Engine::ScrollRect& Map(GameModesScreen& screen) {
        return *Engine::UITesting::FindByPath(screen.Owner(), MenuContent::LEVEL_MAP)->GetComponent<Engine::ScrollRect>();
    }
    // Where the map's content stands when level `level`'s node is centred, within the map's ends.
    static float CentredOn(GameModesScreen& screen, LevelElementView& node) {
        // Works out the expected position independently of the screen. With a view of 1920,
        // content of 4000 and a node 200 wide at 1500, it gives 960 - 1500 - 100 = -640, which
        // lies between -2080 and 0 and is kept.
        Engine::ScrollRect& map = Map(screen);
        const float v = map.Owner().GetComponent<Engine::RectTransform>()->Size().x;
        const float c = map.Content->Size().x;
        auto* rect = node.Owner().GetComponent<Engine::RectTransform>();
        // The lower bound v - c must not be above 0, as std::clamp is undefined when its bounds
        // are reversed. This helper therefore suits only content at least as wide as the view.
        return std::clamp(v / 2 - rect->AnchoredPosition.x - rect->Size().x / 2, v - c, 0.0f);
    }

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The log capture comes first, so it covers the construction and the destruction of
    // everything below.
    Engine::ScopedLogCapture Log;
    EndlessTabServices Endless;
    UIWorld World;
    LevelCollection Collection;
    // Built from the collection and from the world's storage and currency, so it has to stay below
    // both.
    LevelsManager Manager{Collection, World.Storage, World.Currency};
    std::vector<int> Tapped;
    // Holds a reference to Tapped, which therefore has to be declared above it.
    RecordingSceneLoader Loader{Tapped};
    GameMode Mode;
};

TEST_F(CampaignMapTest, WithThreeOfTwentyOpenTheirNodesAreTappableWithTheirStarsAndTheMapShowsTheThird) {
    StoreThreeOpen();
    GameModesScreen& screen = Open();
    // Stops the test here if the count is wrong, since the loop below looks up all twenty nodes.
    ASSERT_EQ(screen.Campaign()->LevelViews().size(), 20u);
    for (int level = 1; level <= 20; ++level) {
        LevelElementView& node = Node(screen, level);
        EXPECT_EQ(node.LevelNumber(), level);
        EXPECT_EQ(Usable(node), level <= 3) << "level " << level;
        EXPECT_EQ(StarsShown(node), level == 1 ? 3 : level == 2 ? 1 : 0) << "level " << level;
    }
    // Level 3 lies left of the middle: centring it would scroll past the map's left end.
    EXPECT_FLOAT_EQ(Map(screen).Content->AnchoredPosition.x, CentredOn(screen, Node(screen, 3)));
    // The line above compares with the formula, and this one pins the clamped result itself, so an
    // error shared by the formula and the map would still show.
    EXPECT_FLOAT_EQ(Map(screen).Content->AnchoredPosition.x, 0.0f);
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, ""));
}

TEST_F(CampaignMapTest, AWonLevelOpensTheNextNodeOnTheNextShowingAndTheMapStaysWhereItWas) {
    StoreThreeOpen();
    GameModesScreen& screen = Open();
    // Stands in for a player's scroll, moving the content 500 to the left of where the first
    // showing put it.
    Map(screen).Content->AnchoredPosition.x -= 500;
    const float scrolled = Map(screen).Content->AnchoredPosition.x;
    ASSERT_FALSE(Usable(Node(screen, 4)));

    // The level is completed while another screen is up, so the new state has to come from showing
    // the map again.
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    Manager.SelectLevel(3);
    // A result of 20 is below all three limits of 60, 45 and 30, which gives level 3 the three
    // stars expected further down.
    Manager.CompleteLevel(20);
    World.Screens().ShowPreviousScreen();
    // The same screen object must come back, otherwise the reference held since Open() would no
    // longer describe what is shown.
    ASSERT_EQ(World.Screen<GameModesScreen>(ScreenTypes::GameModes), &screen);
    EXPECT_TRUE(Usable(Node(screen, 4)));
    EXPECT_EQ(StarsShown(Node(screen, 3)), 3);
    // One win opens one level, so level 5 has to stay closed.
    EXPECT_FALSE(Usable(Node(screen, 5)));
    // Compared exactly, because the position should be left untouched and not worked out again for
    // the newly opened level.
    EXPECT_EQ(Map(screen).Content->AnchoredPosition.x, scrolled);
}

TEST_F(CampaignMapTest, TappingAnOpenLevelPicksItAndLoadsItsBattleBehindTheLoadingPopup) {
    StoreThreeOpen();
    GameModesScreen& screen = Open();
    // Starts from the other mode, so that finding Level afterwards proves the tap set it.
    Mode.SetGameMode(GameModeType::Endless);
    ASSERT_TRUE(Engine::UITesting::Click(Node(screen, 2).Owner(), MenuContent::LEVEL_BUTTON));
    EXPECT_EQ(World.Audio.Played.back(), "UiSounds/Button");
    EXPECT_EQ(Mode.Type, GameModeType::Level);
    EXPECT_EQ(Manager.SelectedLevelForGame(), 2);
    // Guards the reads of Loads[0] below and also shows that a single tap loads a single scene.
    ASSERT_EQ(Loader.Loads.size(), 1u);
    EXPECT_EQ(Loader.Loads[0].Scene, Services::Scenes::SceneType::GamePlay);
    EXPECT_EQ(Loader.Loads[0].Screen, ScreenTypes::Battle);
    EXPECT_TRUE(Loader.Loads[0].IsLoading);
    EXPECT_EQ(Loader.Loads[0].TappedBefore, std::vector<int>{2}) << "the tap is told before the battle loads";

    // A closed level has nothing to tap.
    Engine::UITesting::Click(Node(screen, 9).Owner(), MenuContent::LEVEL_BUTTON);
    EXPECT_EQ(Loader.Loads.size(), 1u);
    EXPECT_EQ(Manager.SelectedLevelForGame(), 2);
}

TEST_F(CampaignMapTest, TheTutorialLeavesOnlyItsLevelUsableAndStopsTheScrollingUntilItEnds) {
    StoreThreeOpen();
    GameModesScreen& screen = Open();
    auto* back = Engine::UITesting::FindByPath(screen.Owner(), MenuContent::BACK_BUTTON)->GetComponent<Engine::Button>();
    // With 0 as the second argument it is level 1 that stays usable. Level 2 is open in the stored
    // record, so finding it closed shows that the tutorial overrides the progress.
    screen.TutorialState(true, 0);
    EXPECT_TRUE(Usable(Node(screen, 1)));
    EXPECT_FALSE(Usable(Node(screen, 2)));
    EXPECT_FALSE(back->IsInteractable());
    EXPECT_FALSE(Map(screen).Horizontal);

    // Ending the tutorial has to bring back the stored progress, so level 2 is usable again along
    // with the back button and the scrolling.
    screen.TutorialState(false, 0);
    EXPECT_TRUE(Usable(Node(screen, 1)));
    EXPECT_TRUE(Usable(Node(screen, 2)));
    EXPECT_TRUE(back->IsInteractable());
    EXPECT_TRUE(Map(screen).Horizontal);
}

TEST_F(CampaignMapTest, AnUnreadableRecordShowsTheStarsTheLevelsServiceHolds) {
    StoreThreeOpen();
    GameModesScreen& screen = Open();
    // Spoils the record after Open(), when the manager has already loaded the levels. The stars
    // below can then come from the manager even though the stored text is unreadable.
    World.Storage.Records[StorageConstants::LEVELS_DATA_KEY] = "not a record";
    // Leaving and returning makes the map read the record again, which is when the error is
    // logged.
    World.Screens().ShowScreen(ScreenTypes::MainMenu, false);
    World.Screens().ShowPreviousScreen();
    EXPECT_TRUE(Log->Contains(Engine::LogLevel::Error, "The campaign map cannot read the level record"));
    EXPECT_EQ(StarsShown(Node(screen, 1)), 3);
    EXPECT_EQ(StarsShown(Node(screen, 2)), 1);
}

TEST_F(CampaignMapTest, TheCampaignTabIsLitFirstAndTheEndlessTabSwapsTheMapForTheCards) {
    GameModesScreen& screen = Open();
    // Looks the toggle up by its path at each call, so both tabs are checked through the same
    // route.
    auto tab = [&](const char* path) {
        return Engine::UITesting::FindByPath(screen.Owner(), path)->GetComponent<Engine::Toggle>();
    };
    EXPECT_TRUE(tab(MenuContent::CAMPAIGN_TAB)->IsOn());
    EXPECT_FALSE(tab(MenuContent::ENDLESS_TAB)->IsOn());
    // The tabs switch the canvases on and off, so exactly one of the two subscreens should be
    // enabled at each step.
    EXPECT_TRUE(screen.Campaign()->Canvas()->Enabled());
    EXPECT_FALSE(screen.Endless()->Canvas()->Enabled());

    ASSERT_TRUE(Engine::UITesting::Click(screen.Owner(), MenuContent::ENDLESS_TAB));
    EXPECT_TRUE(tab(MenuContent::ENDLESS_TAB)->IsOn());
    EXPECT_FALSE(tab(MenuContent::CAMPAIGN_TAB)->IsOn());
    EXPECT_TRUE(screen.Endless()->Canvas()->Enabled());
    EXPECT_FALSE(screen.Campaign()->Canvas()->Enabled());

    ASSERT_TRUE(Engine::UITesting::Click(screen.Owner(), MenuContent::CAMPAIGN_TAB));
    EXPECT_TRUE(screen.Campaign()->Canvas()->Enabled());
    EXPECT_FALSE(screen.Endless()->Canvas()->Enabled());
}

class ClosedCampaignMapTest : public CampaignMapTest {
protected:
    // Nothing is opened by default and the test stores no record, so there is no open level for
    // the map to centre on.
    ClosedCampaignMapTest() : CampaignMapTest(20, {}) {}
};

TEST_F(ClosedCampaignMapTest, WithNoLevelOpenEveryNodeIsClosedAndTheMapStartsAtLevelOne) {
    GameModesScreen& screen = Open();
    for (int level = 1; level <= 20; ++level) EXPECT_FALSE(Usable(Node(screen, level))) << "level " << level;
    // With no open level the map falls back to the first node, and centring that one is clamped to
    // the left end.
    EXPECT_FLOAT_EQ(Map(screen).Content->AnchoredPosition.x, CentredOn(screen, Node(screen, 1)));
    EXPECT_FLOAT_EQ(Map(screen).Content->AnchoredPosition.x, 0.0f);
}

// Gives the numbers 1 to count, so 3 yields 1, 2, 3. A count of zero yields an empty list.
std::vector<int> FirstLevels(int count) {
    std::vector<int> levels;
    for (int n = 1; n <= count; ++n) levels.push_back(n);
    return levels;
}

// With that many of twenty levels open.
class ScrolledCampaignMapTest : public CampaignMapTest, public ::testing::WithParamInterface<int> {
protected:
    // The parameter can be read this early because googletest sets it before it constructs the
    // fixture.
    ScrolledCampaignMapTest() : CampaignMapTest(20, FirstLevels(GetParam())) {}
};

TEST_P(ScrolledCampaignMapTest, TheMapCentresTheLastOpenLevelOrStopsAtItsRightEnd) {
    GameModesScreen& screen = Open();
    Engine::ScrollRect& map = Map(screen);
    const float view = map.Owner().GetComponent<Engine::RectTransform>()->Size().x;
    auto* node = Node(screen, GetParam()).Owner().GetComponent<Engine::RectTransform>();
    const float content = map.Content->AnchoredPosition.x;
    // Makes sure the map has really scrolled. Otherwise a position left at 0 could not be told
    // from one that was never set.
    EXPECT_LT(content, 0.0f);
    EXPECT_FLOAT_EQ(content, CentredOn(screen, Node(screen, GetParam())));
    if (GetParam() < 20) {
        // The node's centre sits in the middle of the view.
        EXPECT_NEAR(content + node->AnchoredPosition.x + node->Size().x / 2, view / 2, 0.01f);
    } else {
        // The last node lies too near the right end to be centred, so the content stops where its
        // right edge meets the view's. With a view of 1920 and content of 5000 that is -3080.
        EXPECT_FLOAT_EQ(content, view - map.Content->Size().x);
    }
}

// Level 9 lies far enough inside the map to be centred, and level 20 is the last one and reaches
// the right end. The text has a space, which googletest does not accept in a case name, so it goes
// through CaseName.
INSTANTIATE_TEST_SUITE_P(Opened, ScrolledCampaignMapTest, ::testing::Values(9, 20), [](const auto& info) {
    return TestSupport::CaseName(info.index, std::to_string(info.param) + " open");
});

class ShortCampaignMapTest : public CampaignMapTest {
protected:
    // Two levels make the content narrower than the view, the case CentredOn() cannot handle
    // because its bounds would be reversed.
    ShortCampaignMapTest() : CampaignMapTest(2, {1, 2}) {}
};

TEST_F(ShortCampaignMapTest, AMapNarrowerThanItsViewStaysAtItsLeftEnd) {
    GameModesScreen& screen = Open();
    // Checks the premise first: if the nodes grew wider than the view, the test below would no
    // longer cover a short map.
    EXPECT_LT(Map(screen).Content->Size().x, Map(screen).Owner().GetComponent<Engine::RectTransform>()->Size().x);
    EXPECT_EQ(Map(screen).Content->AnchoredPosition.x, 0.0f);
}

TEST(DownGroundForCompany, FollowsTheMapAtAFractionOfItsSpeedAndJumpsAWidthWhenItLeaves) {
    UIWorld world;
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& content = Engine::RectTransform::Create("Content", &canvas.GetTransform());
    auto& strip = Engine::RectTransform::Create("Strip", &canvas.GetTransform());
    // The second argument divides the content's movement, so 2 makes the strip travel half as far.
    strip.Owner().AddComponent<UI::Screens::GameModes::DownGroundForCompany>().SetContent(&content, 2);
    world.Frame();
    const float width = strip.Owner().GetComponent<UI::Screens::GameModes::DownGroundForCompany>()->ScreenWidth();
    // The expected positions below are worked out for a width of 1920, so a different width has to
    // fail here first.
    EXPECT_FLOAT_EQ(width, 1920.0f);

    struct Case {
        float Content;
        float Strip;
    };
    // Half the content's way; past one width off it jumps back by a width (in content units,
    // so by half a width on the strip).
    const Case cases[] = {{-1000, -500}, {-3840, -1920}, {-3900, -990}, {0, 960},
                          {3840, 2880},  {3900, 1950},   {3900, 990}};
    // The cases run in order and build on each other, because the jumps add up and take effect on
    // the frame after the strip reaches a width off. Content at -3840 leaves the strip at -1920,
    // so the next frame gives -1950 + 960 = -990. That shift remains, which is why content at 0
    // gives 960 and 3840 gives 2880. The next two frames each take 960 off again, giving 1950 and
    // then 990.
    for (const Case& c : cases) {
        content.AnchoredPosition.x = c.Content;
        world.Frame();
        EXPECT_FLOAT_EQ(strip.AnchoredPosition.x, c.Strip) << "content at " << c.Content;
    }
}

} // namespace

namespace {

TEST(LevelElementView, DrawsItsNumberStarsAndRiseAndOnlyAnOpenNodeTellsItsTap) {
    UIWorld world;
    Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
    canvas.AddComponent<Engine::RectTransform>().Stretch();
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& object = Engine::Instantiate(MenuContent::LevelNodeTemplate(UIContent::Load().Style), &canvas.GetTransform());
    auto& node = *object.GetComponent<LevelElementView>();
    auto* body = Engine::UITesting::FindByPath(object, "Body")->GetComponent<Engine::RectTransform>();
    // Read before Initialize(), because the rise is added to the height the template gives the
    // body.
    const float restY = body->AnchoredPosition.y;
    std::vector<int> taps;
    node.OnLevelClicked.Subscribe([&](int level) { taps.push_back(level); });

    // An open node for level 5 with two stars, raised by 40.
    node.Initialize(true, 5, 2, 40.0f);
    EXPECT_EQ(Engine::UITesting::FindByPath(object, "Body/LevelButton/Number")->GetComponent<Engine::Text>()->Value, "5");
    EXPECT_FLOAT_EQ(body->AnchoredPosition.y, restY + 40.0f);
    auto starColour = [&](int k) {
        return Engine::UITesting::FindByPath(object, "Body/Star" + std::to_string(k))->GetComponent<Engine::Image>()->Color;
    };
    // Compares the slots with one another and not with fixed colours, so the test holds for any
    // style: two earned stars look alike and the third differs.
    EXPECT_EQ(starColour(0), starColour(1));
    EXPECT_NE(starColour(1), starColour(2));
    world.Frame();
    ASSERT_TRUE(Engine::UITesting::Click(object, MenuContent::LEVEL_BUTTON));
    EXPECT_EQ(taps, std::vector<int>{5});

    node.SetLevelState(false);
    EXPECT_FALSE(node.LevelButton()->IsInteractable());
    EXPECT_EQ(node.LevelButton()->OnClick.Count(), 0u) << "a closed node has no handler";
    node.SetLevelState(true);
    // The repeated call is intended. If each call added a handler, one tap would be reported
    // twice.
    node.SetLevelState(true);
    EXPECT_EQ(node.LevelButton()->OnClick.Count(), 1u) << "opening again does not add a second handler";
}

} // namespace
