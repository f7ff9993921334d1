#pragma once
#include "GamePlay/Entities/Character/AfkMonitor.h"
#include "GamePlay/Entities/Character/Health.h"
#include "GamePlay/Entities/Character/Mana.h"
#include "GamePlay/Entities/Character/Move.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "GamePlay/Entities/Enemies/Skill/Size.h"

#include "engine/Container/Disposable.h"

#include <memory>
#include <vector>

namespace Audio {
class IAudioManager;
}
namespace Engine {
class Animator;
class Container;
class Rigidbody;
class Transform;
} // namespace Engine

namespace GamePlay::Entities::Character {

// The character's gameplay state, built when the character first becomes active: the idle
// monitor, movement, size, lives and mana. Every base statistic is read at level 1 and no spell
// is equipped yet.
class CharacterModel : public Engine::IDisposable {
public:
    static constexpr int BASE_LEVEL = 1;

    CharacterModel(Services::Input::IInputService& inputService,
                   Services::Coroutines::ICoroutineServices& coroutineServices,
                   Services::Sequence::IGameplaySequence& gameplaySequence, GameModes::CheckPoints& checkPoints,
                   Audio::IAudioManager& audioManager,
                   const std::vector<Spell::Config::CharacterSpellConfig>& baseSpells, Engine::Container& container,
                   Engine::Transform& transform, Engine::Rigidbody& rigidbody, Engine::Animator& animator);
    ~CharacterModel() override;

    Character::AfkMonitor& AfkMonitor() { return *_afkMonitor; }
    Character::Move& Move() { return *_move; }
    Enemies::Skill::Size& Size() { return _size; }
    Character::Health& Health() { return *_health; }
    Character::Mana& Mana() { return *_mana; }
    // One entry per equipped spell, in button order; the battle screen builds its buttons from it.
    const std::vector<Spell::Config::CharacterSpellConfig>& SpellsConfig() const { return _spellsConfig; }

    // Stops the routines of the lives, then of the mana.
    void Dispose() override;

private:
    const Spell::Config::CharacterSpellConfig& BaseSpell(Spell::Data::CharacterSpellType type) const;

    Services::Input::IInputService& _inputService;
    Services::Coroutines::ICoroutineServices& _coroutineServices;
    Services::Sequence::IGameplaySequence& _gameplaySequence;
    GameModes::CheckPoints& _checkPoints;
    Audio::IAudioManager& _audioManager;
    const std::vector<Spell::Config::CharacterSpellConfig> _baseSpells;
    // Handed over with the rest of the character; no part of the model makes anything through it yet.
    [[maybe_unused]] Engine::Container& _container;
    Engine::Transform& _transform;
    Engine::Rigidbody& _rigidbody;
    Engine::Animator& _animator;

    std::vector<Spell::Config::CharacterSpellConfig> _spellsConfig;
    std::unique_ptr<Character::AfkMonitor> _afkMonitor;
    std::unique_ptr<Character::Move> _move;
    Enemies::Skill::Size _size;
    std::unique_ptr<Character::Health> _health;
    std::unique_ptr<Character::Mana> _mana;
};

} // namespace GamePlay::Entities::Character
