#pragma once
// The shipped campaign played with spells equipped: the Battle screen's spell buttons pressed and
// released by their paths with a finger of their own (the joystick is held by the keys), and the
// effect sounds heard. The spell scenarios share it.
#include "support/CampaignDriver.h"

#include "Audio/AudioContainer.h"
#include "Audio/ProjectAudio.h"
#include "Content/BattleUIContent.h"
#include "Services/Storage/StorageService.h"
#include "UI/Screens/Battle/BattleScreen.h"
#include "UI/Screens/Battle/SpellButton.h"

#include "engine/UI/UISystem.h"
#include "engine/UI/UITesting.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace TestSupport {

class SpellScenarioDriver : public CampaignDriver {
public:
    /// The finger on the spell buttons; the mouse and the joystick are pointer 0.
    static constexpr int SPELL_FINGER = 1;

    /// Writes the two records as the configuration screen will ("Spells", "SelectedSpecialSpells"),
    /// starts the game and plays level `level` of the campaign up to its Battle screen.
    bool PlayWithSpells(const std::string& spells, const std::string& slots, int level = 1) {
        Services::Storage::StorageService storage;
        storage.SaveText("Spells", spells);
        storage.SaveText("SelectedSpecialSpells", slots);
        if (!StartGame() || !PlayLevel(level)) return false;
        Hud = dynamic_cast<UI::Screens::Battle::BattleScreen*>(Screen(ScreenTypes::Battle));
        return Hud != nullptr;
    }

    /// The button of spell slot `slot`, found by its path on the Battle screen.
    Engine::GameObject& ButtonObject(int slot) {
        const std::string path = std::string(Content::BattleUIContent::SPELLS) + "/Slot" + std::to_string(slot) + "/Button";
        Engine::GameObject* found = Engine::UITesting::FindByPath(Hud->Owner(), path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    UI::Screens::Battle::SpellButton& Button(int slot) {
        return *ButtonObject(slot).GetComponent<UI::Screens::Battle::SpellButton>();
    }
    void Press(int slot) {
        Engine::UISystem::Current()->PointerDown(Engine::UITesting::ScreenCenter(ButtonObject(slot)), SPELL_FINGER);
    }
    void Release(int slot) {
        Engine::UISystem::Current()->PointerUp(Engine::UITesting::ScreenCenter(ButtonObject(slot)), SPELL_FINGER);
    }
    /// Pressed for a frame, then released for a frame.
    void Tap(int slot) {
        Press(slot);
        App.Tick(Frame);
        Release(slot);
        App.Tick(Frame);
    }

    /// The character's spell with id `id` (its slot among the equipped ones).
    template <typename T>
    T& Spell(std::size_t id) {
        return dynamic_cast<T&>(*Hero().CharacterModel()->Spells().at(id).Get());
    }
    void RunFor(float seconds) { RunUntil([] { return false; }, seconds); }

    /// How many effect sounds of that name are heard now: playing and not muted.
    int HeardCount(const std::string& name) {
        Audio::AudioContainer* effects =
            Project().Resolve<Audio::ProjectAudio>().FindContainer(Audio::AudioGroupType::EffectSounds);
        if (!effects) return 0;
        int heard = 0;
        for (auto& source : effects->AudioSources) {
            if (!source) continue;
            const Engine::AudioSource& audio = source->Source();
            if (audio.Clip && audio.Clip->Name() == name && audio.IsPlaying() && !audio.Mute) ++heard;
        }
        return heard;
    }
    bool Heard(const std::string& name) { return HeardCount(name) > 0; }

    UI::Screens::Battle::BattleScreen* Hud = nullptr;
};

} // namespace TestSupport
