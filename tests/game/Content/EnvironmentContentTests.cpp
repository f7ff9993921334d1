// The shipped theme catalogue as the game reads it.
#include "Content/EnvironmentContent.h"
#include "Content/ThemeContent.h"
#include "GamePlay/Map/Environment/Data/EnvironmentDataService.h"

#include "engine/Json/JsonText.h"
#include "engine/Render/Sky.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Content::EnvironmentContent;
using GamePlay::Map::Environment::Data::EnvironmentType;
using Services::Currency::CurrencyType;

// Two skies are the same only if all four fields match exactly. A difference in one colour or in
// the sharpness alone is enough to make them different.
bool SameSky(const Engine::SkyGradient& a, const Engine::SkyGradient& b) {
    return a.Top == b.Top && a.Horizon == b.Horizon && a.Bottom == b.Bottom && a.Sharpness == b.Sharpness;
}

// Comparing whole vectors makes the order count too: a missing, extra or swapped theme fails.
TEST(EnvironmentContent, TheShippedCatalogueHoldsTheEightThemesInDisplayOrderWithForestFreeAndTheDefault) {
    const auto collection = EnvironmentContent::Load();
    std::vector<EnvironmentType> types;
    for (const auto& config : collection.EnvironmentConfigs) types.push_back(config->Type);
    EXPECT_EQ(types, (std::vector<EnvironmentType>{EnvironmentType::Forest, EnvironmentType::Cave, EnvironmentType::Village,
                                                   EnvironmentType::Kingdom, EnvironmentType::Desert, EnvironmentType::Winter,
                                                   EnvironmentType::Autumn, EnvironmentType::SpaceStation}));
    ASSERT_NE(collection.DefaultConfig, nullptr);
    // Compares pointers, so the default has to be the entry in the list itself; a separate config
    // with equal values would fail.
    EXPECT_EQ(collection.DefaultConfig, collection.EnvironmentConfigs.front()) << "Forest, the catalogue's own entry";
    EXPECT_TRUE(collection.EnableSharedMesh);
    EXPECT_TRUE(collection.RandomlyRotateObjects);
    EXPECT_EQ(collection.EnvironmentConfigs.front()->Cost, 0);
    // Starts at 1 because entry 0 is Forest, the free one, whose cost of 0 would fail the first
    // check.
    for (std::size_t i = 1; i < collection.EnvironmentConfigs.size(); ++i) {
        const auto& config = *collection.EnvironmentConfigs[i];
        EXPECT_GT(config.Cost, 0) << i;
        EXPECT_GT(config.RareValue, 0.0f) << i << ": a chest can draw it";
        EXPECT_FALSE(config.Sprite.empty()) << i;
    }
}

// Load has to return themes already dressed, with the floors, wall, doors and sky that a plain
// Parse does not fill in.
TEST(EnvironmentContent, EveryShippedThemeIsDressedForARoomAndASky) {
    for (const auto& config : EnvironmentContent::Load().EnvironmentConfigs) {
        // Names the theme by its enum number in a failure, since the checks below do not say which
        // theme they are looking at.
        SCOPED_TRACE(static_cast<int>(config->Type));
        EXPECT_NE(config->MainFloor, nullptr);
        EXPECT_NE(config->TerrainFloor, nullptr);
        EXPECT_TRUE(config->Wall);
        EXPECT_TRUE(config->StartDoor);
        EXPECT_TRUE(config->EndDoor);
        EXPECT_TRUE(config->SafeRoomDoor);
        // A default-built gradient stands for the engine's sky, so a theme whose sky was never set
        // fails here.
        EXPECT_FALSE(SameSky(config->SkyboxMaterial, Engine::SkyGradient{})) << "a sky of its own, not the engine's";
    }
}

// Parses the same JSON twice, first without and then with a dressing function, to show that the
// look comes from that function and not from the data.
TEST(EnvironmentContent, ReadsThemesByNameAndLeavesTheLookToTheDressing) {
    // The values are chosen so that a fallback cannot pass for a read: the default names the
    // second entry, not the first, and EnableSharedMesh is false. RandomlyRotateObjects is left
    // out on purpose to show its default.
    const auto json = Engine::JsonText::Parse(R"({
        "DefaultConfig": "Desert", "EnableSharedMesh": false,
        "EnvironmentConfigs": [
            {"Type": "Forest", "Sprite": "F", "CostType": "Coin", "Cost": 0, "RareValue": 0},
            {"Type": "Desert", "Sprite": "D", "CostType": "Crystal", "Cost": 12, "RareValue": 2.5}]})");
    const auto bare = EnvironmentContent::Parse(json);
    ASSERT_EQ(bare.EnvironmentConfigs.size(), 2u);
    const auto& desert = *bare.EnvironmentConfigs[1];
    // The name "Desert" is resolved to the list's own entry, again compared by pointer.
    EXPECT_EQ(bare.DefaultConfig, bare.EnvironmentConfigs[1]);
    EXPECT_FALSE(bare.EnableSharedMesh);
    EXPECT_TRUE(bare.RandomlyRotateObjects) << "left out: on";
    EXPECT_EQ(desert.Type, EnvironmentType::Desert);
    EXPECT_EQ(desert.Sprite, "D");
    EXPECT_EQ(desert.CostType, CurrencyType::Crystal);
    EXPECT_EQ(desert.Cost, 12);
    EXPECT_EQ(desert.RareValue, 2.5f);
    EXPECT_FALSE(desert.Wall);
    EXPECT_EQ(desert.MainFloor, nullptr);

    // Dress is passed as a function for Parse to apply. The wall that was unset in the bare result
    // is now set.
    const auto dressed = EnvironmentContent::Parse(json, Content::ThemeContent::Dress);
    EXPECT_TRUE(dressed.EnvironmentConfigs[1]->Wall);
}

} // namespace
