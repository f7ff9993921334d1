#pragma once
#include "GamePlay/Entities/Character/AfkMonitor.h"
#include "GamePlay/Entities/Character/Health.h"
#include "GamePlay/Entities/Character/Mana.h"
#include "GamePlay/Entities/Character/Move.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "GamePlay/Entities/Enemies/Skill/Size.h"

#include "engine/Container/Disposable.h"
#include "engine/Core/Object.h"

#include <memory>
#include <vector>

namespace Audio {
class IAudioManager;
}
namespace GamePlay::Entities::Character::Spell {
class BaseSpell;
}
namespace GamePlay::Entities::Character::Spell::Data {
class SpellsDataService;
}
namespace Engine {
class Animator;
class Container;
class Rigidbody;
class Transform;
} // namespace Engine

namespace GamePlay::Entities::Character {

// The character's gameplay state, built when the character first becomes active: the idle
// monitor, movement, size, lives, mana and one spell object per equipped spell. The base
// statistics are read at the levels the player's spell progress holds; without that progress
// (a bare battle) they are read at level 1 from the character's own base spells and no spell
// is equipped.
class CharacterModel : public Engine::IDisposable {
public:
    static constexpr int BASE_LEVEL = 1;

    CharacterModel(Services::Input::IInputService& inputService,
                   Services::Coroutines::ICoroutineServices& coroutineServices,
                   Services::Sequence::IGameplaySequence& gameplaySequence, GameModes::CheckPoints& checkPoints,
                   Audio::IAudioManager& audioManager, const Spell::Data::SpellsDataService* spellsDataService,
                   const std::vector<Spell::Config::CharacterSpellConfig>& baseSpells, Engine::Container& container,
                   Engine::Transform& transform, Engine::Rigidbody& rigidbody, Engine::Animator& animator);
    ~CharacterModel() override;

    Character::AfkMonitor& AfkMonitor() { return *_afkMonitor; }
    Character::Move& Move() { return *_move; }
    Enemies::Skill::Size& Size() { return _size; }
    Character::Health& Health() { return *_health; }
    Character::Mana& Mana() { return *_mana; }
    // The spell objects in button order: entry i is the spell with id i. One destroyed with the
    // character reads as null.
    const std::vector<Engine::ObjectRef<Spell::BaseSpell>>& Spells() const { return _spells; }
    // One entry per equipped spell, in button order; the battle screen builds its buttons from it.
    const std::vector<Spell::Config::CharacterSpellConfig>& SpellsConfig() const { return _spellsConfig; }

    // Stops the routines of the lives, then of the mana.
    void Dispose() override;

private:
    const Spell::Config::CharacterSpellConfig& BaseSpell(Spell::Data::CharacterSpellType type) const;
    int SpellLevel(Spell::Data::CharacterSpellType type) const;
    // One spell object per equipped spell that has a template, ids counting the ones made.
    void MakeSpells();

    Services::Input::IInputService& _inputService;
    Services::Coroutines::ICoroutineServices& _coroutineServices;
    Services::Sequence::IGameplaySequence& _gameplaySequence;
    GameModes::CheckPoints& _checkPoints;
    Audio::IAudioManager& _audioManager;
    const Spell::Data::SpellsDataService* _spellsDataService;
    const std::vector<Spell::Config::CharacterSpellConfig> _baseSpells;
    Engine::Container& _container;
    Engine::Transform& _transform;
    Engine::Rigidbody& _rigidbody;
    Engine::Animator& _animator;

    std::vector<Engine::ObjectRef<Spell::BaseSpell>> _spells;
    std::vector<Spell::Config::CharacterSpellConfig> _spellsConfig;
    std::unique_ptr<Character::AfkMonitor> _afkMonitor;
    std::unique_ptr<Character::Move> _move;
    Enemies::Skill::Size _size;
    std::unique_ptr<Character::Health> _health;
    std::unique_ptr<Character::Mana> _mana;
};

} // namespace GamePlay::Entities::Character
