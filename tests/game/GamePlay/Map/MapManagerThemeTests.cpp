// What the map manager takes from the themes' keeper: the sky's colours when it first becomes
// active, and the dressing it hands to the controller it builds.
#include "MapWorld.h"

#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/Map/Environment/Data/EnvironmentCollection.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"
#include "GamePlay/Map/MapManager.h"
#include "game/Services/Timer/MemoryStorage.h"
#include "support/CaseName.h"

#include "engine/Render/Sky.h"

#include <memory>
#include <optional>

using namespace MapTesting;
using GamePlay::GameModes::GameMode;
using GamePlay::GameModes::GameModeType;
using GamePlay::Map::MapController;
using GamePlay::Map::MapControllerArguments;
using GamePlay::Map::MapManager;
using GamePlay::Map::RoomDressing;
using GamePlay::Map::Environment::Data::EnvironmentCollection;
using GamePlay::Map::Environment::Data::EnvironmentConfig;
using GamePlay::Map::Environment::Data::EnvironmentDataService;
using GamePlay::Map::Environment::Data::EnvironmentType;

namespace {

// The builder has to return some controller, but the test looks only at the arguments the builder
// was given, so empty bodies are enough.
struct IdleController : MapController {
    void Initialize() override {}
    void UpdateProgress() override {}
    void Dispose() override {}
};

struct ThemeCase {
    const char* Text;
    bool HasKeeper;
    GameModeType Mode;
};

class MapManagerTheme : public MapWorld, public ::testing::WithParamInterface<ThemeCase> {
protected:
    // The keeper was constructed over a collection that was still empty. The themes and the stored
    // choice must therefore be in place before Init, which comes last.
    MapManagerTheme() {
        auto forest = std::make_shared<EnvironmentConfig>();
        forest->Type = EnvironmentType::Forest;
        auto desert = std::make_shared<EnvironmentConfig>();
        desert->Type = EnvironmentType::Desert;
        // Only the desert gets colours here, so a sky that shows them cannot have taken them from
        // the forest, which is the default.
        desert->SkyboxMaterial = {{0.9f, 0.6f, 0.3f}, {1.0f, 0.9f, 0.7f}, {0.5f, 0.4f, 0.2f}, 2.0f};
        Collection.EnvironmentConfigs = {forest, desert};
        Collection.DefaultConfig = forest;
        // The two flags are given opposite values, so swapping them on the way to the controller
        // would show.
        Collection.EnableSharedMesh = true;
        Collection.RandomlyRotateObjects = false;
        Storage.Records["SelectedEnvironment"] = "5";
        Keeper.Init();
    }

    // Made as the battle scene makes it: injected before it first becomes active.
    MapManager& MakeManager() {
        Engine::GameObject& object = Engine::GameObject::Create("MapManager");
        object.SetActive(false);
        auto& manager = object.AddComponent<MapManager>(Anchor.GetTransform(), std::vector<const BaseRoom*>{}, &SkyOfTheScene);
        // The binding has to exist before Inject, which is when the manager can receive the
        // keeper. The case without a keeper simply leaves it out.
        if (GetParam().HasKeeper) Scope.Bind<EnvironmentDataService>().FromInstance(Keeper);
        Scope.Inject(object);
        object.SetActive(true);
        return manager;
    }

    // Index 1 follows the order in which the constructor lists the themes. It returns a reference
    // to the collection's own config, so its address can be compared below.
    const EnvironmentConfig& Desert() const { return *Collection.EnvironmentConfigs[1]; }

    Engine::GameObject& Anchor = Engine::GameObject::Create("StartSpawnPoint");
    Engine::Sky& SkyOfTheScene = Engine::GameObject::Create("Sky").AddComponent<Engine::Sky>();
    EnvironmentCollection Collection;
    TimerTests::MemoryStorage Storage;
    // Declared after the collection and the storage because members are constructed in order of
    // declaration, and the keeper is given both.
    EnvironmentDataService Keeper{Collection, Storage};
};

bool SameSky(const Engine::Sky& sky, const Engine::SkyGradient& gradient) {
    return sky.Top == gradient.Top && sky.Horizon == gradient.Horizon && sky.Bottom == gradient.Bottom &&
           sky.Sharpness == gradient.Sharpness;
}

TEST_P(MapManagerTheme, GivesTheSkyTheSelectedThemesColoursAndTheControllerItsDressing) {
    const ThemeCase& c = GetParam();
    MapManager& manager = MakeManager();
    // Checked before a mode is set or a routine started, so activation alone must have coloured
    // the sky. Without a keeper it must still equal a default gradient.
    EXPECT_TRUE(SameSky(SkyOfTheScene, c.HasKeeper ? Desert().SkyboxMaterial : Engine::SkyGradient{}))
        << "before the map is built, whatever the mode";

    // Stays empty until the builder runs, which tells a builder that was not called from one that
    // was handed a default dressing.
    std::optional<RoomDressing> handed;
    manager.SetControllerBuilder(c.Mode, [&](const MapControllerArguments& arguments) {
        handed = arguments.Dressing;
        return std::make_unique<IdleController>();
    });
    GameMode mode;
    mode.SetGameMode(c.Mode);
    manager.StartRoutine(manager.Initialize(mode));
    ASSERT_TRUE(handed);
    // Compares addresses: the controller must be handed the collection's own desert config, not an
    // equal copy, and null when there is no keeper.
    EXPECT_EQ(handed->Config, c.HasKeeper ? &Desert() : nullptr);
    EXPECT_EQ(handed->EnableSharedMesh, c.HasKeeper);
    EXPECT_FALSE(handed->RandomlyRotateObjects);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapManagerTheme,
                         ::testing::Values(ThemeCase{"a level", true, GameModeType::Level},
                                           ThemeCase{"an endless run", true, GameModeType::Endless},
                                           ThemeCase{"without the keeper the scene keeps its own sky", false,
                                                     GameModeType::Level}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Text); });

} // namespace
