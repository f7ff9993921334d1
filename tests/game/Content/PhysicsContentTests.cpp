#include "Content/ContentError.h"
#include "Content/ContentFiles.h"
#include "Content/PhysicsContent.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"
#include "engine/Physics/Physics.h"

#include <gtest/gtest.h>

using Content::PhysicsContent;
using Engine::Physics;

namespace {

TEST(PhysicsContent, ShippedLayersKeepObstaclesOffTheImmortalCharacterAndEnemiesInsideTheirRooms) {
    Engine::ScopedLogCapture log;
    Physics::Install(PhysicsContent::Load(Content::ContentFiles::Path(PhysicsContent::PHYSICS_CONFIG_FILE)));
    EXPECT_FALSE(log->Contains(Engine::LogLevel::Error, ""));

    const std::vector<std::pair<const char*, int>> names{
        {"Default", 0},      {"Wall", 1},         {"SafeZone", 2},     {"ImmortalityCharacter", 3},
        {"Obstacle", 8},     {"InactiveObstacle", 9}, {"EnemyBorder", 10}, {"CharacterTrigger", 11}};
    for (const auto& [name, layer] : names) EXPECT_EQ(Physics::NameToLayer(name), layer) << name;

    // Which layers each one touches among the named ones (in the order above).
    const std::vector<std::pair<int, std::string>> touches{
        {0, "11111001"},  // the character: everything but a see-through obstacle and the enemies' border
        {3, "11110001"},  // the immortal character: as the character, but no obstacle at all
        {8, "11101110"},  // an obstacle: the character, walls, bounders, obstacles, the border
        {9, "01101110"},  // a see-through obstacle: as an obstacle, but never the character
        {10, "00001100"}, // the border: obstacles only
        {11, "10010000"}, // triggers only the character sets off: rooms, senses and auras
    };
    for (const auto& [layer, expected] : touches) {
        for (size_t i = 0; i < names.size(); ++i) {
            bool touch = !Physics::GetIgnoreLayerCollision(layer, names[i].second);
            EXPECT_EQ(touch, expected[i] == '1') << "layer " << layer << " with " << names[i].first;
        }
    }
    Physics::Install({});
}

TEST(PhysicsContent, DataThatDoesNotFitIsRefused) {
    const std::vector<std::pair<const char*, const char*>> cases{
        {"layer out of range", R"({"Layers": [{"Layer": 32, "Name": "Far"}]})"},
        {"layer without a number", R"({"Layers": [{"Name": "Nowhere"}]})"},
        {"layer named twice", R"({"Layers": [{"Layer": 1, "Name": "A"}, {"Layer": 1, "Name": "B"}]})"},
        {"pair naming an unknown layer", R"({"Layers": [{"Layer": 1, "Name": "A"}], "IgnoredCollisions": [["A", "B"]]})"},
        {"pair of one layer", R"({"Layers": [{"Layer": 1, "Name": "A"}], "IgnoredCollisions": [["A"]]})"},
        {"layers not a list", R"({"Layers": 3})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(PhysicsContent::Parse(Engine::JsonText::Parse(text)), Engine::JsonError);
    }

    auto settings = PhysicsContent::Parse(Engine::JsonText::Parse(
        R"({"Layers": [{"Layer": 4, "Name": "A"}, {"Layer": 7, "Name": "B"}], "IgnoredCollisions": [["B", "A"], ["A", "A"]]})"));
    EXPECT_EQ(settings.LayerNames[4], "A");
    EXPECT_EQ(settings.IgnoredLayerPairs, (std::vector<std::pair<int, int>>{{7, 4}, {4, 4}}));
}

TEST(PhysicsContent, AnUnreadableFileIsRefusedRatherThanLeavingEveryLayerTouching) {
    const auto file = Content::ContentFiles::Path("config/missing-physics.json");
    try {
        PhysicsContent::Load(file);
        ADD_FAILURE() << "read a missing file";
    } catch (const Content::ContentError& error) {
        EXPECT_EQ(error.Line(), file.string() + ": cannot open the file");
    }
}

} // namespace
