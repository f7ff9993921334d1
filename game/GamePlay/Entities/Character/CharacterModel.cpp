#include "GamePlay/Entities/Character/CharacterModel.h"

#include "Services/ValueConstants.h"

namespace GamePlay::Entities::Character {

using Spell::Data::CharacterSpellType;

CharacterModel::CharacterModel(Services::Input::IInputService& inputService,
                               Services::Coroutines::ICoroutineServices& coroutineServices,
                               Services::Sequence::IGameplaySequence& gameplaySequence,
                               GameModes::CheckPoints& checkPoints, Audio::IAudioManager& audioManager,
                               const std::vector<Spell::Config::CharacterSpellConfig>& baseSpells,
                               Engine::Container& container, Engine::Transform& transform,
                               Engine::Rigidbody& rigidbody, Engine::Animator& animator)
    : _inputService(inputService), _coroutineServices(coroutineServices), _gameplaySequence(gameplaySequence),
      _checkPoints(checkPoints), _audioManager(audioManager), _baseSpells(baseSpells), _container(container),
      _transform(transform), _rigidbody(rigidbody), _animator(animator) {
    _afkMonitor = std::make_unique<Character::AfkMonitor>(Services::ValueConstants::AFK_TIME_THRESHOLD);
    _move = std::make_unique<Character::Move>(_inputService, _transform, _rigidbody, _checkPoints, *_afkMonitor,
                                              _animator);
    _move->Initialize(BaseSpell(CharacterSpellType::Speed), BASE_LEVEL);
    _size.Initialize(_transform);
    _health = std::make_unique<Character::Health>(_gameplaySequence, _audioManager, _animator, _coroutineServices);
    _health->Initialize(BaseSpell(CharacterSpellType::Health), BASE_LEVEL);
    _mana = std::make_unique<Character::Mana>(_coroutineServices);
    _mana->Initialize(BaseSpell(CharacterSpellType::MaxMana), BaseSpell(CharacterSpellType::ManaRegen), BASE_LEVEL,
                      BASE_LEVEL);
}

CharacterModel::~CharacterModel() { Dispose(); }

const Spell::Config::CharacterSpellConfig& CharacterModel::BaseSpell(CharacterSpellType type) const {
    for (const auto& config : _baseSpells) {
        if (config.Type() == type) return config;
    }
    // Reads as 0 everywhere, with an error logged for each statistic asked for.
    static const Spell::Config::CharacterSpellConfig EMPTY;
    return EMPTY;
}

void CharacterModel::Dispose() {
    _health->Dispose();
    _mana->Dispose();
}

} // namespace GamePlay::Entities::Character
