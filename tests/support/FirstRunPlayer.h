#pragma once
// A new player's whole first run on the first-run driver: the joystick pushed forward with a
// finger and the spell buttons tapped where each step of the Tutorial popup asks for them, up to
// the result popup behind the end door. The first-run scenarios and pictures share it.
#include "support/FirstRunDriver.h"

#include "Content/FirstRunContent.h"
#include "Tutorial/GameTutorialManager.h"

namespace TestSupport {

class FirstRunPlayer : public FirstRunDriver {
public:
    static constexpr int TELEPORTATION_SLOT = Tutorial::GameTutorialManager::TELEPORTATION_SLOT;
    static constexpr int INVULNERABILITY_SLOT = Tutorial::GameTutorialManager::INVULNERABILITY_SLOT;
    static constexpr int DEACTIVATION_SLOT = Tutorial::GameTutorialManager::DEACTIVATION_SLOT;

    /// Forgets the tutorial's record and launches the game, until the first-run battle runs with
    /// its Loading popup closed; false where it does not.
    bool LaunchAsANewPlayer() {
        Engine::Screen::SetSize(ScreenSize.x, ScreenSize.y);
        return StartFresh() && Popup() != nullptr;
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
        // The zone takes the joystick until the teleport: the jump starts where it stopped.
        Tap(TELEPORTATION_SLOT);
        if (!Expect(HeroAt().x > Content::FirstRunContent::TRAPS_TO_X, "over the trap field")) return false;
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
        // Through the end door, where the end cutscene takes the joystick, then its result.
        WalkUntil([&] { return Result() != nullptr || Lives().HealthCount() != lives; }, 30);
        return Expect(RunUntil([&] { return Result() != nullptr || Lives().HealthCount() != lives; }, 15) &&
                          Result() != nullptr && Lives().HealthCount() == lives,
                      "the end door, without a life lost");
    }

    /// What the last failed step of the way was.
    std::string Failed;

private:
    bool Expect(bool reached, const char* what) {
        if (!reached) Failed = what;
        return reached;
    }
};

} // namespace TestSupport
