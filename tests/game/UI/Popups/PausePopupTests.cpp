/*
 * Clicks the pause popup's buttons and switches and checks what happens and in which order. The
 * fake scene loader and gameplay sequence are bound as services before the popup opens; they and
 * the popup's own event write to one shared list, so a single comparison proves the order across
 * all three. Sound is checked through the world's audio, which records switches, saved volumes and
 * played clips. Effects of a click are visible at once, but the popup itself leaves only after
 * World.Run has covered its close.
 */
#include "game/UI/UIWorld.h"

#include "Services/Scenes/ISceneLoader.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "UI/Popups/Variables/PausePopup.h"

#include "engine/Core/Log.h"
#include "engine/UI/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace UITests;
using Audio::AudioMixerGroups;
using Content::UIContent;
using UI::Popups::PopupTypes;
using UI::Popups::Variables::PausePopup;
using UI::Screens::ScreenTypes;

namespace {

// One list for every call of the loader, the sequence and the popup's event, in order.
struct Calls {
    std::vector<std::string> List;
};

class RecordingLoader : public Services::Scenes::ISceneLoader {
public:
    explicit RecordingLoader(Calls& calls) : _calls(calls) {}
    Services::Scenes::SceneType SceneType() const override { return Services::Scenes::SceneType::GamePlay; }
    void LoadScene(Services::Scenes::SceneType scene, ScreenTypes screen, bool isLoading) override {
        // GamePlay, Battle and true give "Load GamePlay Battle loading"; with false the last word
        // is left out.
        _calls.List.push_back("Load " + Services::Scenes::SceneTypeName(scene) + " " + UI::Screens::ScreenTypeName(screen) +
                              (isLoading ? " loading" : ""));
    }

private:
    Calls& _calls;
};

class RecordingSequence : public Services::Sequence::IGameplaySequence {
public:
    explicit RecordingSequence(Calls& calls) : _calls(calls) {}
    void StartGame() override { _calls.List.push_back("StartGame"); }
    void StopGame() override { _calls.List.push_back("StopGame"); }

private:
    Calls& _calls;
};

// Gives the world a main menu screen to show, which the main menu test looks up after its click.
UIContent::ScreenTemplates MenuStandIn() { return {{ScreenTypes::MainMenu, ScreenTemplate("MainMenuScreen")}}; }

class PausePopupTest : public ::testing::Test {
protected:
    // The fakes are members, so they already exist when this body binds them, and the bindings are
    // in place before a test calls Open.
    PausePopupTest() {
        World.Services.Bind<RecordingLoader>().FromInstance(Loader).As<Services::Scenes::ISceneLoader>();
        World.Services.Bind<RecordingSequence>().FromInstance(Sequence).As<Services::Sequence::IGameplaySequence>();
    }

    PausePopup& Open() {
        World.Popups().ShowPopup(PopupTypes::Pause);
        auto* popup = dynamic_cast<PausePopup*>(World.Popups().GetPopup(PopupTypes::Pause));
        EXPECT_NE(popup, nullptr);
        // The event belongs to the popup instance, so it can be subscribed only after ShowPopup
        // has made one.
        popup->OnMainMenu.Subscribe([this] { Log.List.push_back("OnMainMenu"); });
        World.Run(0.3f);
        return *popup;
    }

    // Returns whether the click landed, so callers assert it before they judge its effects.
    bool Press(PausePopup& popup, const char* control) {
        return Engine::UITesting::Click(popup.Owner(), std::string(UIContent::PANEL) + "/" + control);
    }
    Engine::Toggle& Switch(PausePopup& popup, const char* control) {
        return *Engine::UITesting::FindByPath(popup.Owner(), std::string(UIContent::PANEL) + "/" + control)
                    ->GetComponent<Engine::Toggle>();
    }
    // A popup that is still closing counts as open, which is why tests run 0.6 seconds before they
    // expect false.
    bool IsOpen() { return World.Popups().GetPopup(PopupTypes::Pause) != nullptr; }

    Engine::ScopedLogCapture Captured;
    UIWorld World{UIContent::Load(), MenuStandIn()};
    // Has to stand above Loader and Sequence, which take a reference to it as they are built.
    Calls Log;
    RecordingLoader Loader{Log};
    RecordingSequence Sequence{Log};
};

TEST_F(PausePopupTest, ContinueStartsTheGameAndCloses) {
    PausePopup& popup = Open();
    ASSERT_TRUE(Press(popup, UIContent::CONTINUE_BUTTON));
    EXPECT_EQ(Log.List, std::vector<std::string>{"StartGame"});
    EXPECT_EQ(World.Audio.Played.back(), "UiSounds/Button");
    World.Run(0.6f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PausePopupTest, RestartReloadsTheBattleThenStartsTheGameOnceMoreAsItCloses) {
    PausePopup& popup = Open();
    ASSERT_TRUE(Press(popup, UIContent::RESTART_BUTTON));
    // One StartGame comes from the restart and one from the close that follows it. Both are in the
    // list before any time has passed, since the close starts the game when it begins, not when it
    // ends.
    EXPECT_EQ(Log.List, (std::vector<std::string>{"Load GamePlay Battle loading", "StartGame", "StartGame"}));
    World.Run(0.6f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PausePopupTest, TheMainMenuButtonTellsFirstThenLoadsTheMenuShowsItAndCloses) {
    PausePopup& popup = Open();
    ASSERT_TRUE(Press(popup, UIContent::MAIN_MENU_BUTTON));
    // OnMainMenu has to come first, so that its listeners run before the scene load is requested.
    EXPECT_EQ(Log.List,
              (std::vector<std::string>{"OnMainMenu", "Load MainMenu MainMenu loading", "StartGame", "StartGame"}));
    EXPECT_EQ(World.Audio.Played.back(), "UiSounds/CloseButton");
    EXPECT_NE(World.Screen(ScreenTypes::MainMenu), nullptr);
    World.Run(0.6f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PausePopupTest, SettingsOpensOnTopAndThePauseStays) {
    PausePopup& popup = Open();
    ASSERT_TRUE(Press(popup, UIContent::SETTINGS_BUTTON));
    // No settings popup is registered in this world, so this error is the proof that the button
    // asked for one.
    EXPECT_TRUE(Captured->Contains(Engine::LogLevel::Error, "Not filled page by type: Settings"));
    // A close would have added StartGame, so an empty list shows that none has begun.
    EXPECT_TRUE(Log.List.empty());
    World.Run(0.6f);
    EXPECT_TRUE(IsOpen());
}

TEST_F(PausePopupTest, AClosingPopupStartsTheGameOnlyOnce) {
    PausePopup& popup = Open();
    popup.CloseTrigger();
    popup.CloseTrigger();
    // The button still takes the press, but the close is already under way and StartGame stays at
    // one entry for three attempts.
    ASSERT_TRUE(Press(popup, UIContent::CONTINUE_BUTTON));
    EXPECT_EQ(Log.List, std::vector<std::string>{"StartGame"});
}

TEST_F(PausePopupTest, TheSwitchesShowTheVolumesAndSwitchThemWithAClick) {
    // The volumes are set before Open because the switches take their first position from them:
    // 0.0 shows as off, 0.4 as on.
    World.Audio.Volumes[AudioMixerGroups::Music] = 0.0f;
    World.Audio.Volumes[AudioMixerGroups::Sounds] = 0.4f;
    PausePopup& popup = Open();
    EXPECT_FALSE(Switch(popup, UIContent::MUSIC_TOGGLE).IsOn());
    EXPECT_TRUE(Switch(popup, UIContent::SOUND_TOGGLE).IsOn());
    // Showing the volumes at opening switches nothing.
    EXPECT_TRUE(World.Audio.Switches.empty());

    // Earlier sounds are counted first, so that exactly one new sound can be tied to the click.
    const std::size_t sounds = World.Audio.Played.size();
    ASSERT_TRUE(Press(popup, UIContent::MUSIC_TOGGLE));
    EXPECT_EQ(World.Audio.Switches, std::vector<std::string>{"Music on"});
    EXPECT_TRUE(Switch(popup, UIContent::MUSIC_TOGGLE).IsOn());
    EXPECT_EQ(World.Audio.Played.size(), sounds + 1);
    ASSERT_TRUE(Press(popup, UIContent::SOUND_TOGGLE));
    EXPECT_EQ(World.Audio.Switches, (std::vector<std::string>{"Music on", "Sounds off"}));
    ASSERT_EQ(World.Audio.Saved.size(), 2u);
    // Each of the two clicks saved once, and switching the sounds off is saved as volume 0.
    EXPECT_EQ(World.Audio.Saved.back().at(AudioMixerGroups::Sounds), 0.0f);
}

TEST_F(PausePopupTest, AVolumeChangedElsewhereMovesItsSwitchQuietlyAndIsSavedAtOnce) {
    PausePopup& popup = Open();
    ASSERT_TRUE(Switch(popup, UIContent::MUSIC_TOGGLE).IsOn());
    const std::size_t sounds = World.Audio.Played.size();

    World.Audio.ChangeMusicVolume(0.0f);
    EXPECT_FALSE(Switch(popup, UIContent::MUSIC_TOGGLE).IsOn());
    World.Audio.ChangeMusicVolume(0.3f);
    EXPECT_TRUE(Switch(popup, UIContent::MUSIC_TOGGLE).IsOn());
    // The switch's own handlers did not run: no switching, no click.
    EXPECT_TRUE(World.Audio.Switches.empty());
    EXPECT_EQ(World.Audio.Played.size(), sounds);
    // Two changes make two saves, in order: 0.0, then 0.3. They happen while the popup is open,
    // without waiting for its close.
    ASSERT_EQ(World.Audio.Saved.size(), 2u);
    EXPECT_EQ(World.Audio.Saved[0].at(AudioMixerGroups::Music), 0.0f);
    EXPECT_EQ(World.Audio.Saved[1].at(AudioMixerGroups::Music), 0.3f);
}

TEST_F(PausePopupTest, AClosedPopupNoLongerHearsTheVolumes) {
    PausePopup& popup = Open();
    ASSERT_TRUE(Press(popup, UIContent::CONTINUE_BUTTON));
    World.Run(0.6f);
    ASSERT_FALSE(IsOpen());
    World.Audio.ChangeSoundVolume(0.2f);
    // It is the open popup that saves on a volume change, so an empty list shows that its
    // subscription ended with it.
    EXPECT_TRUE(World.Audio.Saved.empty());
}

} // namespace
