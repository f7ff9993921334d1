#include "Content/ContentFiles.h"
#include "Content/PhysicsContent.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"
#include "engine/Physics/Physics.h"

#include <gtest/gtest.h>

using Content::PhysicsContent;
using Engine::Physics;

namespace {

TEST(PhysicsContent, ShippedLayersKeepObstaclesOffTheImmortalCharacterOnly) {
    Engine::ScopedLogCapture log;
    Physics::Install(PhysicsContent::Load(Content::ContentFiles::Path(PhysicsContent::PHYSICS_CONFIG_FILE)));
    EXPECT_FALSE(log->Contains(Engine::LogLevel::Error, "Physics content"));

    const std::vector<std::pair<const char*, int>> names{
        {"Default", 0}, {"Wall", 1}, {"SafeZone", 2}, {"ImmortalityCharacter", 3}, {"Obstacle", 8},
        {"InactiveObstacle", 9}};
    for (const auto& [name, layer] : names) EXPECT_EQ(Physics::NameToLayer(name), layer) << name;

    int immortal = Physics::NameToLayer("ImmortalityCharacter");
    for (int layer = 0; layer < Physics::LAYER_COUNT; ++layer) {
        bool obstacle = layer == 8 || layer == 9;
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(immortal, layer), obstacle) << "layer " << layer;
        if (layer != immortal) EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, layer)) << "layer " << layer;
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

TEST(PhysicsContent, AnUnreadableFileLeavesEveryLayerTouching) {
    Engine::ScopedLogCapture log;
    auto settings = PhysicsContent::Load(Content::ContentFiles::Path("config/missing-physics.json"));
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "Physics content"));
    EXPECT_TRUE(settings.IgnoredLayerPairs.empty());
    EXPECT_EQ(settings.LayerNames[1], "");
}

} // namespace
