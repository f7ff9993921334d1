// The theme the player selected in an earlier session dresses the next battle: the real game
// from its start-up, the selection stored before it, a campaign level played from the menu.
#include "Content/BattleStageContent.h"
#include "GamePlay/Map/Environment/Data/EnvironmentCollection.h"
#include "Services/Storage/StorageService.h"

#include "engine/Render/Sky.h"

#include "tests/support/CampaignDriver.h"
#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using GamePlay::Map::Environment::Data::EnvironmentCollection;
using GamePlay::Map::Environment::Data::EnvironmentConfig;
using GamePlay::Map::Environment::Data::EnvironmentType;

// One run of the scenario: with Stored empty nothing is written before the start-up, so Theme is
// then what the game falls back on by itself; otherwise Stored is the exact text saved under the
// key.
struct SelectionCase {
    const char* Text;
    std::optional<std::string> Stored;  // "SelectedEnvironment" before the start-up
    EnvironmentType Theme;
};

class EnvironmentSelectionScenario : public TestSupport::CampaignDriver, public ::testing::TestWithParam<SelectionCase> {
protected:
    // Searches the catalogue the running game resolved, so it needs StartGame first. The pointer
    // stays owned by the collection, which lets the test compare themes by address; null means
    // that no entry has the type.
    const EnvironmentConfig* Shipped(EnvironmentType type) {
        for (const auto& config : Project().Resolve<EnvironmentCollection>().EnvironmentConfigs) {
            if (config->Type == type) return config.get();
        }
        return nullptr;
    }

    Services::Storage::StorageService Storage;
};

// Compares all four values exactly, without a tolerance, so it holds only while the theme's
// gradient reaches the sky component unaltered.
bool SameSky(const Engine::Sky& sky, const Engine::SkyGradient& gradient) {
    return sky.Top == gradient.Top && sky.Horizon == gradient.Horizon && sky.Bottom == gradient.Bottom &&
           sky.Sharpness == gradient.Sharpness;
}

TEST_P(EnvironmentSelectionScenario, TheStoredThemeGivesTheBattleItsSkyAndDressesItsRooms) {
    const SelectionCase& c = GetParam();
    // Has to come before StartGame, because the selection is loaded during the start-up; text
    // saved later would not be seen by the check on Selected below.
    if (c.Stored) Storage.SaveText("SelectedEnvironment", *c.Stored);
    ASSERT_TRUE(StartGame());
    const EnvironmentConfig* theme = Shipped(c.Theme);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(Environment().Selected(), theme) << "the start-up loaded the selection";

    ASSERT_TRUE(PlayLevel(1));
    Engine::GameObject* skyObject = Engine::GameObject::Find(Content::BattleStageContent::SKY);
    ASSERT_NE(skyObject, nullptr);
    const auto* sky = skyObject->GetComponent<Engine::Sky>();
    ASSERT_NE(sky, nullptr);
    // Finding the object by name does not show that its sky is the one in use, so the main sky
    // must be this same component.
    EXPECT_EQ(Engine::Sky::Main(), sky);
    EXPECT_TRUE(SameSky(*sky, theme->SkyboxMaterial)) << "the battle's sky is the theme's";
    // A default gradient in both the theme and an untouched sky would satisfy the check above;
    // this one rules that out.
    EXPECT_FALSE(SameSky(*sky, Engine::SkyGradient{})) << "the sky was given its colours";
    const GamePlay::Map::RoomDressing& dressing = Corridor().Dressing();
    EXPECT_EQ(dressing.Config, theme) << "every room of the level is dressed with the theme";
    EXPECT_TRUE(dressing.EnableSharedMesh) << "the shipped catalogue's switches";
    EXPECT_TRUE(dressing.RandomlyRotateObjects);
    EXPECT_FALSE(Log->Contains(Engine::LogLevel::Error, "environment"));
}

INSTANTIATE_TEST_SUITE_P(Cases, EnvironmentSelectionScenario,
                         ::testing::Values(SelectionCase{"Desert stored", "5", EnvironmentType::Desert},
                                           SelectionCase{"a fresh install plays in Forest", std::nullopt,
                                                         EnvironmentType::Forest}),
                         [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Text); });

} // namespace
