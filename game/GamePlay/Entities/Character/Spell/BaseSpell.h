#pragma once
#include "GamePlay/Entities/Character/Spell/Data/CharacterSpellType.h"
#include "GamePlay/Entities/Character/Spell/Data/SpellDataType.h"

#include "engine/Core/Event.h"
#include "engine/Routines/Routine.h"
#include "engine/Scene/Component.h"

namespace Audio {
class IAudioManager;
}
namespace GamePlay::Entities::Character {
class CharacterModel;
}
namespace GamePlay::Entities::Character::Spell::Config {
class CharacterSpellConfig;
}

namespace GamePlay::Entities::Character::Spell {

// One equipped battle spell, a child of the character made from its type's template. Spell
// button `ID` drives it; after a cast it reloads for `Cooldown` seconds of game time and then
// waits until the mana pays for the next cast before its button comes back.
class BaseSpell : public Engine::Component {
public:
    /// Raised once per frame of the reload with the share of it still to go (just below 1 down to 0).
    Engine::Event<int, float> OnReloadProgress;
    /// Whether the spell's button should be usable.
    Engine::Event<int, bool> OnInteractability;

    /// Called by the character right after making the spell, before it wakes up.
    void Initialize(const Config::CharacterSpellConfig& characterSpellConfig, CharacterModel& characterModel, int id,
                    int level, Audio::IAudioManager& audioManager);

    /// Template piece: which spell this is.
    void SetSpellType(Data::CharacterSpellType spellType) { _spellType = spellType; }
    Data::CharacterSpellType SpellType() const { return _spellType; }
    int ID() const { return _id; }
    int Level() const { return _level; }
    bool IsReady() const { return _isReady; }
    float ManaCost() const { return _manaCost; }
    float Cooldown() const { return _cooldown; }

    /// Levels are fixed for a battle; nothing upgrades a spell while it is cast.
    virtual void Upgrade() = 0;
    virtual void SpellPointerDown() = 0;
    virtual void SpellPointerUp() = 0;
    virtual void SpellPointerClick() = 0;
    /// Starts the reload (when none runs); the spells add their cast.
    virtual void ActivateSpell();

    /// The share of the reload still to go; 0 without a positive cooldown.
    static float ReloadProgress(float progressTime, float cooldown);

protected:
    /// Reads the statistics at `Level`; a spell reads its own and then calls this.
    void Start() override;
    void OnDestroy() override;
    /// The statistic at the spell's level.
    float Statistic(Data::SpellDataType type) const;
    void StartReload();

    const Config::CharacterSpellConfig* _characterSpellConfig = nullptr;
    CharacterModel* _characterModel = nullptr;
    Audio::IAudioManager* _audioManager = nullptr;
    float _manaCost = 0;
    float _cooldown = 0;
    bool _isReady = true;

private:
    Engine::Routine ReloadRoutine();

    Data::CharacterSpellType _spellType = Data::CharacterSpellType::Nothing;
    float _progressTime = 0;
    Engine::RoutineHandle _reloadRoutine;
    // The reload proper is under way (the routine may go on to wait for mana after it).
    bool _isReloading = false;
    int _id = 0;
    int _level = 1;
};

} // namespace GamePlay::Entities::Character::Spell
