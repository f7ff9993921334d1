#pragma once
// A fresh player's first launch, played as on a phone: the start-up into the first run's battle,
// the on-screen joystick dragged with a finger (a hidden joystick takes no finger), the spell
// buttons tapped with another, the Tutorial popup's messages tapped on, and the first run's scene
// object, its zones and enemies read back. Time goes by the fixed step, one frame at a time.
#include "support/SpellScenarioDriver.h"

#include "Content/TutorialContent.h"
#include "GamePlay/Entities/Enemies/Enemy.h"
#include "GamePlay/Entities/Enemies/Move/BaseMove.h"
#include "GamePlay/GameModes/GameMode.h"
#include "GamePlay/GameModes/Tutorial/TriggerNotificator.h"
#include "GamePlay/GameModes/Tutorial/TutorialControl.h"
#include "GamePlay/GameModes/Tutorial/TutorialMapController.h"
#include "Tutorial/TutorialManager.h"
#include "UI/Popups/IPopupsManager.h"
#include "UI/Popups/Variables/Tutorial/TutorialPopup.h"

#include "support/SaveFileDecoder.h"

#include "engine/Platform/PlatformTestFiles.h"
#include "engine/UI/Joystick.h"
#include "engine/UI/UISystem.h"

#include <filesystem>
#include <optional>
#include <string>

namespace TestSupport {

class FirstRunDriver : public SpellScenarioDriver {
public:
    using StepType = UI::Popups::Variables::Tutorial::TutorialPopupStepType;
    /// The finger on the joystick.
    static constexpr int JOYSTICK_FINGER = 0;

    /// The first launch of a player with no saves: the start-up, until the first run's battle
    /// runs with its Loading popup closed.
    bool StartFresh() {
        std::filesystem::remove(Sandbox.DataFolder() / "TutorialData");
        Launch();
        if (!RunUntil([&] { return SceneName() == Content::SceneContent::GAME_PLAY; })) return false;
        if (!RunUntil([&] { return !Open(PopupTypes::Loading) && Shown(ScreenTypes::Battle); }, 10)) return false;
        Hud = dynamic_cast<UI::Screens::Battle::BattleScreen*>(Screen(ScreenTypes::Battle));
        return Hud != nullptr;
    }

    /// The save file of storage key `key`, read with the independent decoder; none when absent.
    std::optional<std::string> Saved(const std::string& key) {
        const std::filesystem::path file = Sandbox.DataFolder() / key;
        if (!std::filesystem::exists(file)) return std::nullopt;
        return DecryptIndependently(PlatformTestFiles::ReadAll(file), Engine::ScopedPlatformSandbox::DEVICE_ID, key);
    }
    /// Copies the player's files (saves and preferences) into `folder`, or back from it into
    /// this driver's sandbox before its start-up: the same player on a later launch.
    void KeepFiles(const std::filesystem::path& folder) { Copy(Sandbox.Root(), folder); }
    void TakeFiles(const std::filesystem::path& folder) { Copy(folder, Sandbox.Root()); }

    Tutorial::TutorialManager& TutorialService() { return Project().Resolve<Tutorial::TutorialManager>(); }
    GamePlay::GameModes::GameModeType Mode() { return Project().Resolve<GamePlay::GameModes::GameMode>().Type; }
    UI::Popups::Variables::Tutorial::TutorialPopup* Popup() {
        return dynamic_cast<UI::Popups::Variables::Tutorial::TutorialPopup*>(UIManager().PopupsManager().GetPopup(PopupTypes::Tutorial));
    }
    /// The popup's current step (None without a popup or a step).
    StepType Step() {
        auto* popup = Popup();
        return popup && popup->CurrentStep() ? popup->CurrentStep()->StepType : StepType::None;
    }
    int Message() { return Popup() ? Popup()->CurrentMessageIndex() : -1; }
    /// Whether the popup's full-screen panel waits for a tap.
    bool PanelWaits() {
        Engine::GameObject* panel = Popup() ? Engine::UITesting::FindByPath(Popup()->Owner(), Content::TutorialContent::TARGET_PANEL) : nullptr;
        return panel && panel->ActiveInHierarchy();
    }
    /// A tap anywhere on the screen (its centre), as the player passes a message that waits.
    void TapScreen() {
        const glm::vec2 centre{ScreenSize.x * 0.5f, ScreenSize.y * 0.5f};
        Engine::UISystem::Current()->PointerDown(centre, SPELL_FINGER);
        App.Tick(Frame);
        Engine::UISystem::Current()->PointerUp(centre, SPELL_FINGER);
        App.Tick(Frame);
    }

    GamePlay::GameModes::Tutorial::TutorialMapController& FirstRunCorridor() {
        auto* manager = Engine::GameObject::Find(Content::SceneContent::MAP_MANAGER)->GetComponent<GamePlay::Map::MapManager>();
        return dynamic_cast<GamePlay::GameModes::Tutorial::TutorialMapController&>(*manager->Controller());
    }
    GamePlay::GameModes::Tutorial::TutorialControl& Control() { return *FirstRunCorridor().TutorialControl(); }
    bool ZoneEntered(int zone) { return Control().TriggerNotificators().at(static_cast<std::size_t>(zone))->IsTriggered(); }
    float EnemySpeed(std::size_t index) {
        auto* move = dynamic_cast<GamePlay::Entities::Enemies::Move::BaseMove*>(Control().Enemies().at(index)->Move());
        return move ? move->Speed() : -1;
    }

    Engine::GameObject& JoystickObject() { return *Hud->Joystick(); }
    bool JoystickShown() { return JoystickObject().ActiveInHierarchy(); }
    bool JoystickHeld() { return JoystickObject().GetComponent<Engine::Joystick>()->IsHeld(); }
    /// The finger on the joystick pushed `axis` of the way (x along the corridor, y across it);
    /// {0, 0} lifts it. False when the joystick does not take the finger.
    bool Steer(glm::vec2 axis) {
        const glm::vec2 centre = Engine::UITesting::ScreenCenter(JoystickObject());
        if (axis == glm::vec2(0.0f)) {
            if (JoystickHeld()) Engine::UISystem::Current()->PointerUp(centre, JOYSTICK_FINGER);
            return true;
        }
        if (!JoystickHeld()) Engine::UISystem::Current()->PointerDown(centre, JOYSTICK_FINGER);
        if (!JoystickHeld()) return false;
        Engine::UISystem::Current()->PointerMove(centre + glm::vec2(axis.x, -axis.y) * JOYSTICK_REACH, JOYSTICK_FINGER);
        return true;
    }
    /// The joystick pushed forward until `done`, or until it is taken from the finger (hidden),
    /// or `seconds` went by; the finger is lifted after it. Whether `done` held.
    bool WalkUntil(const std::function<bool()>& done, float seconds = 20) {
        bool held = true;
        for (float t = 0; t < seconds && !done(); t += Frame) {
            if (!Steer({1.0f, 0.0f})) {
                held = false;
                break;
            }
            App.Tick(Frame);
            // Reached in the frame that hides the joystick (a zone's step) is reached.
            if (done()) break;
            if (!JoystickHeld()) {
                held = false;
                break;
            }
        }
        Steer({0.0f, 0.0f});
        App.Tick(Frame);
        return held && done();
    }
    bool WalkTo(float x, float seconds = 20) { return WalkUntil([&] { return HeroAt().x >= x; }, seconds); }
    /// Whether spell slot `slot`'s button takes a tap now.
    bool Usable(int slot) { return Button(slot).IsInteractable(); }

    static void Copy(const std::filesystem::path& from, const std::filesystem::path& to) {
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    /// How far the finger goes from the joystick's centre for a full push, in screen pixels.
    static constexpr float JOYSTICK_REACH = 400.0f;
};

} // namespace TestSupport
