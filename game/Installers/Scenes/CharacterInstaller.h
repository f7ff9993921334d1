#pragma once
#include "Installers/IInstaller.h"

#include "engine/Core/Object.h"
#include "engine/Scene/Template.h"

namespace Engine {
class GameObject;
}

namespace Installers::Scenes {

// The battle scene's movement input and its character. The character is made and injected while
// the scene's bindings are installed, so `CheckPoints` must be bound before this installer runs.
class CharacterInstaller : public IInstaller {
public:
#if defined(__ANDROID__)
    static constexpr bool KEYBOARD_BY_DEFAULT = false;
#else
    static constexpr bool KEYBOARD_BY_DEFAULT = true;
#endif

    // `container` is the holder the character is put under; `keyboardFallback` lets the keys
    // move the character while the joystick rests (the desktop program), else the joystick only.
    CharacterInstaller(Engine::Template characterControl, Engine::GameObject& container,
                       bool keyboardFallback = KEYBOARD_BY_DEFAULT);

    void InstallBindings(Engine::Container& container) override;

private:
    void Input(Engine::Container& container);
    void CharacterControl(Engine::Container& container);

    Engine::Template _characterControl;
    Engine::ObjectRef<Engine::GameObject> _container;
    bool _keyboardFallback;
};

} // namespace Installers::Scenes
