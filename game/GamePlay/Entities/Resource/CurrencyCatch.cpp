/*
 * Credits a caught pickup's currency to its catcher, after playing the sound for that currency.
 */
#include "GamePlay/Entities/Resource/CurrencyCatch.h"

#include "Audio/IAudioManager.h"
#include "GamePlay/Entities/Character/ICatchHandler.h"

#include "engine/Container/Container.h"

namespace GamePlay::Entities::Resource {

// The audio manager is optional: without one, `Catch` still gives the currency, only silently.
void CurrencyCatch::Inject(Engine::Container& container) { Construct(container.TryResolve<Audio::IAudioManager>()); }

void CurrencyCatch::Catch(Character::ICatchHandler& catchHandler) {
    if (_audioManager) {
        _audioManager->Play(Audio::AudioGroupType::EffectSounds, Services::Currency::CurrencyTypeName(_type));
    }
    catchHandler.EarnCurrency(_type, _value);
}

} // namespace GamePlay::Entities::Resource
