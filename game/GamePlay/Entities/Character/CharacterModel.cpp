/*
 * Assembles the character's state in one constructor and keeps it until disposal. Base statistics
 * and levels come through BaseSpell and SpellLevel, which both switch on whether a spells data
 * service was given. The movement, size, lives and mana parts are set up first, and MakeSpells
 * then instantiates the equipped spells and hands each one this model. Dispose ends the lives and
 * the mana, and the destructor calls it too.
 */
#include "GamePlay/Entities/Character/CharacterModel.h"

#include "GamePlay/Entities/Character/Spell/BaseSpell.h"
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellCollection.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellsDataService.h"
#include "Services/ValueConstants.h"

#include "engine/Container/Container.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Template.h"

#include <string>

namespace GamePlay::Entities::Character {

using Spell::Data::CharacterSpellType;

CharacterModel::CharacterModel(Services::Input::IInputService& inputService,
                               Services::Coroutines::ICoroutineServices& coroutineServices,
                               Services::Sequence::IGameplaySequence& gameplaySequence,
                               GameModes::CheckPoints& checkPoints, Audio::IAudioManager& audioManager,
                               const Spell::Data::SpellsDataService* spellsDataService,
                               const std::vector<Spell::Config::CharacterSpellConfig>& baseSpells,
                               Engine::Container& container, Engine::Transform& transform,
                               Engine::Rigidbody& rigidbody, Engine::Animator& animator)
    : _inputService(inputService), _coroutineServices(coroutineServices), _gameplaySequence(gameplaySequence),
      _checkPoints(checkPoints), _audioManager(audioManager), _spellsDataService(spellsDataService),
      _baseSpells(baseSpells), _container(container), _transform(transform), _rigidbody(rigidbody),
      _animator(animator) {
    // Made before the movement, whose constructor takes a reference to it.
    _afkMonitor = std::make_unique<Character::AfkMonitor>(Services::ValueConstants::AFK_TIME_THRESHOLD);
    _move = std::make_unique<Character::Move>(_inputService, _transform, _rigidbody, _checkPoints, *_afkMonitor,
                                              _animator);
    _move->Initialize(BaseSpell(CharacterSpellType::Speed), SpellLevel(CharacterSpellType::Speed));
    // Gives the size its transform, which users of Size() can then read back.
    _size.Initialize(_transform);
    _health = std::make_unique<Character::Health>(_gameplaySequence, _audioManager, _animator, _coroutineServices);
    _health->Initialize(BaseSpell(CharacterSpellType::Health), SpellLevel(CharacterSpellType::Health));
    _mana = std::make_unique<Character::Mana>(_coroutineServices);
    // Mana draws on two base spells, each read at its own level: one for the maximum and one for
    // the regeneration.
    _mana->Initialize(BaseSpell(CharacterSpellType::MaxMana), BaseSpell(CharacterSpellType::ManaRegen),
                      SpellLevel(CharacterSpellType::MaxMana), SpellLevel(CharacterSpellType::ManaRegen));
    // Comes last because each spell receives this model, and accessors such as Health() and Mana()
    // dereference pointers that must already be filled.
    MakeSpells();
}

// The body runs before the members are destroyed, so the lives and mana still exist when Dispose
// reaches them.
CharacterModel::~CharacterModel() { Dispose(); }

const Spell::Config::CharacterSpellConfig& CharacterModel::BaseSpell(CharacterSpellType type) const {
    // With the service present the character's own base spells are not consulted.
    if (_spellsDataService) return _spellsDataService->CharacterSpellCollection().GetSpellByType(type, true);
    // The first entry of the type wins. The reference points into the model's own copy of the
    // list, so it lives as long as the model.
    for (const auto& config : _baseSpells) {
        if (config.Type() == type) return config;
    }
    // Reads as 0 everywhere, with an error logged for each statistic asked for.
    static const Spell::Config::CharacterSpellConfig EMPTY;
    // Static, so the returned reference stays valid after the call.
    return EMPTY;
}

int CharacterModel::SpellLevel(CharacterSpellType type) const {
    return _spellsDataService ? _spellsDataService->GetSpellDataByType(type).Level : BASE_LEVEL;
}

void CharacterModel::MakeSpells() {
    if (!_spellsDataService) return;
    const auto& collection = _spellsDataService->CharacterSpellCollection();
    for (const Spell::Config::CharacterSpellConfig* config : _spellsDataService->EquippedSpells()) {
        const std::string name(Engine::EnumToName(config->Type()).value_or("?"));
        const Engine::Template* spellTemplate = collection.GetSpellTemplateByType(config->Type());
        // A spell that cannot be made is skipped and the loop goes on, so one bad entry does not
        // cost the player the others.
        if (!spellTemplate) {
            Engine::Log::Error("The equipped " + name + " spell has no template: it is left out of the battle");
            continue;
        }
        // The spell object becomes a child of the character's transform.
        Engine::GameObject& object = _container.Instantiate(*spellTemplate, &_transform);
        auto* spell = object.GetComponent<Spell::BaseSpell>();
        if (!spell) {
            Engine::Log::Error("The " + name + " spell's template makes no spell: it is left out of the battle");
            // The object already exists in the scene at this point, so it has to be removed before
            // skipping.
            Engine::GameObject::Destroy(object);
            continue;
        }
        // Counts the spells made, not those equipped: if the second of three has no template, the
        // first gets id 0 and the third gets id 1.
        const int id = static_cast<int>(_spells.size());
        spell->Initialize(*config, *this, id, SpellLevel(spell->SpellType()), _audioManager);
        _spells.emplace_back(spell);
        // Added together with the spell object, and only on success, so that entry i in both lists
        // is the same spell.
        _spellsConfig.push_back(*config);
    }
}

void CharacterModel::Dispose() {
    _health->Dispose();
    _mana->Dispose();
}

} // namespace GamePlay::Entities::Character
