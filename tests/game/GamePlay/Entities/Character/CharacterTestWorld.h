/*
 * Supplies the world that character tests run in: fakes for the services a character takes,
 * builders for its spells and animator, and a fixture that joins them with a real frame loop and
 * real physics. MakeCharacter instantiates the game's template, swaps in the animator, injects the
 * fakes and runs one step before returning the hero. Tests then change the fake input, advance
 * time with Step or StepFor, and read what the fakes recorded. Time scale and physics settings are
 * global, so the fixture sets them up and puts them back around each test.
 */
#pragma once
#include "Audio/IAudioManager.h"
#include "Content/CharacterContent.h"
#include "Content/PhysicsContent.h"
#include "GamePlay/Entities/Character/CharacterControl.h"
#include "GamePlay/Entities/Character/CharacterEffectsControl.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "GamePlay/GameModes/CheckPoints.h"
#include "Services/Coroutines/CoroutineServices.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Input/IInputService.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "Services/Storage/IStorageService.h"
#include "UI/Widgets/CurrencyCollection.h"
#include "game/Services/RecordingUIManager.h"

#include "engine/Animation/Animator.h"
#include "engine/App/Application.h"
#include "engine/Container/Container.h"
#include "engine/Core/Time.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsSettings.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace CharacterTests {

namespace Character = GamePlay::Entities::Character;
using Character::Spell::Config::CharacterSpellConfig;
using Character::Spell::Config::SpellData;
using Character::Spell::Data::CharacterSpellType;
using Character::Spell::Data::SpellDataType;

// A joystick held by the test.
class FakeInput : public Services::Input::IInputService {
public:
    // Returns whatever the test last wrote, so a deflection stays held until the test changes it.
    glm::vec2 Axis() const override { return Value; }
    glm::vec2 Value{0.0f};
};

// Remembers the sounds played and the loops muted or unmuted, as "Group/name" and
// "Group/name on|off".
class FakeAudio : public Audio::IAudioManager {
public:
    // The fake never raises this event or the next one; they exist so that callers have something
    // to subscribe to.
    Engine::Event<float>& OnMusicVolumeChanged() override { return _music; }
    Engine::Event<float>& OnSoundVolumeChanged() override { return _sounds; }
    void Play(Audio::AudioGroupType group, const std::string& name, const glm::vec3&) override {
        // The position is dropped, so tests can check what was played and in which order, but not
        // where.
        Played.push_back(Audio::AudioGroupTypeName(group) + "/" + name);
    }
    void MuteSwitcher(Audio::AudioGroupType group, const std::string& name, bool isMute) override {
        // The flag means muted, so true is written as "off" and false as "on": "Friction on" means
        // the loop can be heard.
        Muted.push_back(Audio::AudioGroupTypeName(group) + "/" + name + (isMute ? " off" : " on"));
    }
    void MuteAllEffectSounds() override {}
    // A fixed volume, because the setters below ignore what they are given.
    float GetVolume(Audio::AudioMixerGroups) override { return 1; }
    void MasterSwitcher(bool) override {}
    void MusicSwitcher(bool) override {}
    void SoundSwitcher(bool) override {}
    void ChangeMusicVolume(float) override {}
    void ChangeSoundVolume(float) override {}
    void SaveAudioSettings() override {}

    std::vector<std::string> Played;
    std::vector<std::string> Muted;

private:
    Engine::Event<float> _music;
    Engine::Event<float> _sounds;
};

// Stops and starts the game as the real sequence does (time scale 0 and 1), and counts.
class FakeSequence : public Services::Sequence::IGameplaySequence {
public:
    void StartGame() override {
        ++Started;
        Engine::Time::SetTimeScale(1);
    }
    void StopGame() override {
        ++Stopped;
        // The time scale is global and stays at 0 until StartGame or the fixture sets it back.
        Engine::Time::SetTimeScale(0);
    }
    int Started = 0;
    int Stopped = 0;
};

// Keeps saved records in a map, so nothing reaches the disk and each fixture begins without saved
// data.
class MemoryStorage : public Services::Storage::IStorageService {
public:
    void DeleteAllData() override { Records.clear(); }
    void SaveText(const std::string& key, const std::string& json) override { Records[key] = json; }
    std::optional<std::string> LoadText(const std::string& key) override {
        auto found = Records.find(key);
        // A key that was never saved gives no value, which differs from a record saved as empty
        // text.
        return found == Records.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::map<std::string, std::string> Records;
};

// Base spells with one level each.
inline std::vector<CharacterSpellConfig> BaseSpells(float speed = 4, float rotation = 360, float lives = 3,
                                                     float maxMana = 10, float regenValue = 3, float regenTime = 2) {
    // Each value list has a single entry, the value for the one level. By default the hero has
    // speed 4, rotation 360, 3 lives and 10 mana, and the tests' expected numbers rest on these.
    return {
        CharacterSpellConfig(CharacterSpellType::Speed,
                             {SpellData(SpellDataType::Speed, {speed}), SpellData(SpellDataType::Rotation, {rotation})}),
        CharacterSpellConfig(CharacterSpellType::MaxMana, {SpellData(SpellDataType::MaxMana, {maxMana})}),
        CharacterSpellConfig(CharacterSpellType::ManaRegen, {SpellData(SpellDataType::ManaRegenValue, {regenValue}),
                                                             SpellData(SpellDataType::ManaRegenTime, {regenTime})}),
        CharacterSpellConfig(CharacterSpellType::Health, {SpellData(SpellDataType::Count, {lives})}),
    };
}

// An animator as the character's: "Death" lasts `deathLength` seconds.
inline Engine::AnimatorController CharacterAnimator(float deathLength) {
    // Works on its own copy of the game's controller and alters just the clips named "Death"; with
    // no such clip the length is silently left as it was.
    Engine::AnimatorController controller = Content::CharacterContent::CharacterAnimator();
    for (auto& clip : controller.Clips) {
        if (clip.Name == "Death") clip.Length = deathLength;
    }
    return controller;
}

// A battle without a window: the frame loop, physics with the game's layers, the project-wide
// routine runner and the services the character takes, all fakes but the wallets.
class CharacterWorld : public ::testing::Test {
protected:
    CharacterWorld() {
        // Global state, so a test starts at normal speed even if the game was stopped before it.
        Engine::Time::SetTimeScale(1);
        // Installs the game's physics settings first, since Wall and the tests look up layers by
        // name.
        Content::PhysicsContent::Install();
        App.AddSystem(Physics);
        Engine::GameObject& context = Engine::GameObject::Create("ProjectContext");
        // The runner's object is kept across scene loads, as a project-wide service has to be.
        Engine::GameObject::DontDestroyOnLoad(context);
        Runner = &context.AddComponent<Services::Coroutines::CoroutineServices>();
        Currency.Init();
    }
    ~CharacterWorld() override {
        // This body runs before the members are destroyed and clears the global time scale and
        // physics settings for whatever test comes next.
        Engine::Time::SetTimeScale(1);
        Engine::Physics::Install({});
    }

    // Steps whole physics steps of 0.02 s.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) App.Tick(Engine::Time::FIXED_DELTA_TIME);
    }
    // Adding 0.5 rounds to the nearest step. Without it a float quotient slightly under 49 for
    // 0.98 s would be cut down to 48 steps.
    void StepFor(float seconds) { Step(static_cast<int>(seconds / Engine::Time::FIXED_DELTA_TIME + 0.5f)); }

    // The character from the game's template, given these base spells and death clip, and the
    // player's spell progress when there is one.
    Character::CharacterControl& MakeCharacter(std::vector<CharacterSpellConfig> baseSpells = BaseSpells(),
                                               float deathLength = 1.9f, glm::vec3 position = glm::vec3(0.0f),
                                               const Character::Spell::Data::SpellsDataService* spells = nullptr) {
        Engine::GameObject& object = Engine::Instantiate(Content::CharacterContent::CharacterTemplate(std::move(baseSpells)));
        // The controller, the position and the services all have to be in place before the first
        // Step below, which already runs the character.
        object.GetComponent<Engine::Animator>()->SetController(CharacterAnimator(deathLength));
        object.GetTransform().SetPosition(position);
        auto* control = object.GetComponent<Character::CharacterControl>();
        // The character receives references to the fixture's own members, so a test sees its
        // effects directly in them. The spell progress is optional and null by default.
        control->Construct(Input, *Runner, Sequence, CheckPoints, UIManager, Audio, Container, Currency, spells);
        object.GetComponent<Character::CharacterEffectsControl>()->Construct(Input, Audio);
        // One step runs before the caller gets the hero, so 0.02 s of game time has already
        // passed.
        Step();
        return *control;
    }

    static Engine::GameObject& Wall(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        Engine::GameObject& wall = Engine::GameObject::Create(name);
        wall.GetTransform().SetPosition(position);
        // Both the layer and the tag are set, so the wall is recognised by code that checks
        // either. The size is the full extent: centred at x = 1.5 with a width of 1, its near face
        // is at x = 1.
        wall.SetLayer(Engine::Physics::NameToLayer("Wall"));
        wall.Tag = "Wall";
        wall.AddComponent<Engine::BoxCollider>().Size = size;
        return wall;
    }

    Engine::Application App;
    Engine::PhysicsWorld Physics;
    // Null until the constructor adds the component; the scene object owns it, not this pointer.
    Services::Coroutines::CoroutineServices* Runner = nullptr;
    FakeInput Input;
    FakeAudio Audio;
    FakeSequence Sequence;
    GamePlay::GameModes::CheckPoints CheckPoints;
    ServiceTests::RecordingUIManager UIManager;
    MemoryStorage Storage;
    UI::Widgets::CurrencyCollection Collection;
    // The real service on top of fake storage. It takes Storage and Collection in its constructor,
    // so both must be declared above it.
    Services::Currency::CurrencyService Currency{Storage, Collection};
    Engine::Container Container;
};

} // namespace CharacterTests
