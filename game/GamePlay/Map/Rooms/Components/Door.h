#pragma once
#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"

namespace Engine {
class Animator;
}

namespace GamePlay::Map::Rooms::Components {

// A door of the start or end room: opens and closes through its animator, and tells when the
// character walks through its trigger volume.
class Door : public Engine::Component {
public:
    static constexpr const char* IS_OPEN = "IsOpen";

    void OpenDoor();
    void CloseDoor();
    bool IsOpen() const;

    Engine::Event<> OnCharacterPassed;

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::Animator* DoorAnimator() const;

    const int _isOpen = StringToHash();
    static int StringToHash();
};

} // namespace GamePlay::Map::Rooms::Components
