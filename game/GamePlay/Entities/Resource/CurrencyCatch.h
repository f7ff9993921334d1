#pragma once
#include "GamePlay/Entities/ICatcheable.h"
#include "Services/Currency/CurrencyType.h"

#include "engine/Scene/Component.h"

namespace Audio {
class IAudioManager;
}

namespace GamePlay::Entities::Resource {

// A pickup's currency: the catcher earns `Value` of `Type`, with the sound named after the currency.
class CurrencyCatch : public Engine::Component, public ICatcheable {
public:
    explicit CurrencyCatch(Services::Currency::CurrencyType type, int value = 1) : _type(type), _value(value) {}

    void Inject(Engine::Container& container) override;
    // Null plays no sound.
    void Construct(Audio::IAudioManager* audioManager) { _audioManager = audioManager; }

    void Catch(Character::ICatchHandler& catchHandler) override;

    Services::Currency::CurrencyType Type() const { return _type; }
    int Value() const { return _value; }

private:
    Services::Currency::CurrencyType _type;
    int _value;
    Audio::IAudioManager* _audioManager = nullptr;
};

} // namespace GamePlay::Entities::Resource
