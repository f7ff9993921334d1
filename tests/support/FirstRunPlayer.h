#pragma once
// A new player's first run, played as the player plays it: the real start-up over a data folder
// without the tutorial's record, the first-run battle it loads, the joystick held forward and the
// spell buttons tapped where each step of the Tutorial popup asks for them, up to the result
// popup behind the end door. The first-run scenarios and pictures share it.
#include "support/SpellScenarioDriver.h"

#include "Content/FirstRunContent.h"
#include "Content/TutorialContent.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"

#include <filesystem>
#include <functional>

namespace TestSupport {

class FirstRunPlayer : public SpellScenarioDriver {
public:
    using StepType = UI::Popups::Variables::Tutorial::TutorialPopupStepType;

    static constexpr int TELEPORTATION_SLOT = 0;
    static constexpr int INVULNERABILITY_SLOT = 1;
    static constexpr int DEACTIVATION_SLOT = 2;

    /// Forgets the tutorial's record and launches the game, until the first-run battle runs with
    /// its Loading popup closed; false where it does not.
    bool LaunchAsANewPlayer() {
        std::filesystem::remove(Sandbox.DataFolder() / "TutorialData");
        Engine::Screen::SetSize(ScreenSize.x, ScreenSize.y);
        Engine::Input::Reset();
        Game.Start();
        if (!RunUntil([&] { return SceneName() == Content::SceneContent::GAME_PLAY && !Open(PopupTypes::Loading); }))
            return false;
        Hud = dynamic_cast<UI::Screens::Battle::BattleScreen*>(Screen(ScreenTypes::Battle));
        return Hud != nullptr && Popup() != nullptr;
    }

    UI::Popups::Variables::Tutorial::TutorialPopup* Popup() {
        return dynamic_cast<UI::Popups::Variables::Tutorial::TutorialPopup*>(UIManager().PopupsManager().GetPopup(PopupTypes::Tutorial));
    }
    StepType Step() {
        const auto* step = Popup() ? Popup()->CurrentStep() : nullptr;
        return step ? step->StepType : StepType::None;
    }

    /// Holds the joystick forward until `done`, then lets go; false where it never came.
    bool WalkUntil(const std::function<bool()>& done, float seconds = 20) {
        Hold({1, 0});
        const bool reached = RunUntil(done, seconds);
        Hold({0, 0});
        return reached;
    }

    /// From the start of the battle into the first zone, where the deactivation step shows.
    bool ReachTheFirstZone() {
        return RunUntil([&] { return Step() == StepType::Joystick; }, 10) &&
               WalkUntil([&] { return Step() == StepType::DeactivateSpell; });
    }

    /// From the first zone through the end door, each spell where its step asks for it: the
    /// deactivation at the wall, the teleportation over the trap field, the immunity while the
    /// enemies rush past and off again once they stand still; in the first safe zone its messages
    /// tapped through until the joystick is back. False at the first step that does
    /// not come, with `Failed` naming it.
    bool PlayOnToTheEndDoor() {
        Tap(DEACTIVATION_SLOT);
        if (!Expect(WalkUntil([&] { return Step() == StepType::TeleportSpell; }), "the teleportation's zone")) return false;
        if (!Expect(WalkUntil([&] { return HeroAt().x > TRAP_FIELD_TAKE_OFF_X; }), "the trap field")) return false;
        Tap(TELEPORTATION_SLOT);
        if (!Expect(WalkUntil([&] { return Step() == StepType::StartInvulnerabilitySpell; }), "the immunity's zone"))
            return false;
        Tap(INVULNERABILITY_SLOT);
        if (!Expect(Step() == StepType::InvulnerabilitySpellStarted, "the immunity's demonstration")) return false;
        // The enemies rush past for 1.6 s, then stand still and the button shows the spell running.
        RunFor(2.0f);
        Tap(INVULNERABILITY_SLOT);
        if (!Expect(WalkUntil([&] { return Step() == StepType::FirstSafeZone; }), "the first safe zone")) return false;
        // Its messages pass with a tap each on the popup; the joystick comes back after the last.
        for (int tap = 0; tap < 5 && !Hud->Joystick()->ActiveSelf(); ++tap) {
            Engine::UITesting::Click(Popup()->Owner(), Content::TutorialContent::TARGET_PANEL);
            App.Tick(Frame);
        }
        if (!Expect(Hud->Joystick()->ActiveSelf(), "the joystick back after the first safe zone's messages")) return false;
        const int lives = Lives().HealthCount();
        return Expect(WalkUntil([&] { return Result() != nullptr || Lives().HealthCount() != lives; }, 30) &&
                          Result() != nullptr,
                      "the end door, without a life lost");
    }

    /// What the last failed step of the way was.
    std::string Failed;

private:
    // Where the jump over the trap field starts, a little before its near edge.
    static constexpr float TRAP_FIELD_TAKE_OFF_X = Content::FirstRunContent::TRAPS_FROM_X - 1.5f;

    bool Expect(bool reached, const char* what) {
        if (!reached) Failed = what;
        return reached;
    }
};

} // namespace TestSupport
