#pragma once
#include "GamePlay/Entities/Character/Spell/Config/CharacterSpellConfig.h"
#include "GamePlay/Entities/Character/Spell/Data/CharacterSpellType.h"

#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Image.h"
#include "engine/UI/PointerHandlers.h"

#include <glm/glm.hpp>

#include <string>

namespace UI::Screens::Battle {

// One spell button of the battle HUD. The icon's colour tells the state (ready, running,
// unusable) and an overlay with the same icon fills up while the spell reloads. Presses reach
// the spell only while the button is interactable.
class SpellButton : public Engine::Component,
                    public Engine::IPointerDownHandler,
                    public Engine::IPointerUpHandler,
                    public Engine::IPointerClickHandler {
public:
    using CharacterSpellType = GamePlay::Entities::Character::Spell::Data::CharacterSpellType;

    /// Raised from the pointer's down, up and click on the button, only while it is interactable.
    Engine::Event<> OnButtonDown;
    Engine::Event<> OnButtonUp;
    Engine::Event<> OnButtonClick;

    /// Set by the in-battle tutorial: while on, `ChangeButtonInteractable` changes nothing.
    bool IsUltraBlock = false;

    /// Shows the spell: its type and its icon on the button and the overlay (a spell without an
    /// icon keeps the template's picture); the icon's colour now becomes
    /// the button's start colour.
    void Initialize(const GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig& config);
    /// Usable or not, with the start or the disabled colour; ignored while `IsUltraBlock`.
    void ChangeButtonInteractable(bool isInteractable);
    /// The tutorial's own switch, whatever `IsUltraBlock` says: a toggle look (`isToggle`) only
    /// recolours (running or start colour); otherwise as `ChangeButtonInteractable`.
    void TutorialChangeButtonInteractable(bool isInteractable, bool isToggle);
    /// A toggle spell shows that it is running (or, off, its start colour).
    void ToggleButton(bool isActive);
    /// The overlay's fill (0 to 1); it goes away once the reload is done (within a float's rounding of 1).
    void ReloadSpell(float progress);

    void OnPointerDown(const Engine::PointerEventData& pointer) override;
    void OnPointerUp(const Engine::PointerEventData& pointer) override;
    void OnPointerClick(const Engine::PointerEventData& pointer) override;

    CharacterSpellType SpellType() const { return _characterSpellType; }
    bool IsInteractable() const { return _interactable; }
    Engine::Image* Icon() const { return _image.Get(); }
    Engine::Image* BlockImage() const { return _blockImage.Get(); }

    /// Template pieces: the icon and the overlay, the running and disabled tints.
    void SetImages(Engine::Image* image, Engine::Image* blockImage) {
        _image = image;
        _blockImage = blockImage;
    }
    void SetColors(glm::vec4 activeButtonColor, glm::vec4 disabledButtonColor) {
        _activeButtonColor = activeButtonColor;
        _disabledButtonColor = disabledButtonColor;
    }

private:
    void SetIconColor(glm::vec4 color);

    Engine::ObjectRef<Engine::Image> _image;
    Engine::ObjectRef<Engine::Image> _blockImage;
    glm::vec4 _activeButtonColor{0.45f, 1.0f, 0.55f, 1.0f};
    glm::vec4 _disabledButtonColor{0.4f, 0.4f, 0.4f, 1.0f};
    glm::vec4 _startColor{1.0f};
    bool _interactable = true;
    CharacterSpellType _characterSpellType = CharacterSpellType::Nothing;
};

} // namespace UI::Screens::Battle
