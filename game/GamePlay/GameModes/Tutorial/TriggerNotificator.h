#pragma once
#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"

namespace GamePlay::GameModes::Tutorial {

// A trigger zone of the first run: tells when the character walks into it, by default only the
// first time until it is reset.
class TriggerNotificator : public Engine::Component {
public:
    explicit TriggerNotificator(bool triggeredOnce = true) : _triggeredOnce(triggeredOnce) {}

    /// The zone reports the character's next entry again.
    void ResetTrigger() { _isTriggered = false; }
    /// Whether the zone has reported an entry since it was last reset.
    bool IsTriggered() const { return _isTriggered; }

    /// Only a collider that is the character's counts.
    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Event<> OnCharacterTriggered;

private:
    bool _triggeredOnce;
    bool _isTriggered = false;
};

} // namespace GamePlay::GameModes::Tutorial
