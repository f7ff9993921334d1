#pragma once
#include "engine/Animation/Animator.h"
#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"

namespace GamePlay::Map::Rooms::Components {

// A door of the start or end room: opens and closes through its animator, whose bool "IsOpen"
// is the door's state, and tells when the character walks through its trigger volume.
class Door : public Engine::Component {
public:
    static constexpr const char* IS_OPEN = "IsOpen";

    void OpenDoor();
    void CloseDoor();
    bool IsOpen() const;

    Engine::Event<> OnCharacterPassed;

    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void Start() override;

private:
    Engine::Animator* DoorAnimator() const;

    const int _isOpen = Engine::Animator::StringToHash(IS_OPEN);
};

} // namespace GamePlay::Map::Rooms::Components
