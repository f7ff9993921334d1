/*
 * Checks how the graphics quality level is restored at start-up and saved on request. Preferences
 * live in a sandbox, so each test decides whether a stored level exists before it starts the
 * manager.
 */
#include "Services/GraphicsManager.h"

#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include <gtest/gtest.h>

namespace {

class GraphicsManagerTest : public ::testing::Test {
protected:
    // The quality level is static and outlives the fixture; without the reset one test's choice
    // would leak into the next.
    void TearDown() override { Engine::QualitySettings::Reset(); }
    Engine::ScopedPlatformSandbox Sandbox;
    Engine::Application App;
    Services::GraphicsManager Graphics;
};

TEST_F(GraphicsManagerTest, FirstLaunchKeepsTheEngineLevelAndCapsTheFrameRate) {
    Graphics.Init();
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(Graphics.CurrentGraphicsQualityLevel, Engine::QualitySettings::DefaultLevel());
    EXPECT_FALSE(Engine::PreferenceStore::HasKey("GraphicsQuality"));
}

TEST_F(GraphicsManagerTest, StoredLowestLevelWinsOverTheDefaultAndSaveWritesTheChoice) {
    // Zero is a real level, so "nothing stored" has to be told by the key's presence, not by its
    // value.
    Engine::PreferenceStore::SetInt("GraphicsQuality", 0);
    Graphics.Init();
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
    Graphics.SetGraphicsQuality(1);
    Graphics.SaveGraphicsQuality();
    Engine::PreferenceStore::SetPath(Sandbox.PreferencesFile());  // read back from the file
    EXPECT_EQ(Engine::PreferenceStore::GetInt("GraphicsQuality", -1), 1);
}

} // namespace
