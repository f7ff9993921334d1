/*
 * Turns spell state into the look of one button and passes presses on as events. Initialize
 * records the icon's colour, and the later state changes tint the icon with that colour or one of
 * the two template tints. The pointer handlers look only at the interactable flag, so the tint
 * alone never blocks a press.
 */
#include "UI/Screens/Battle/SpellButton.h"

#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace UI::Screens::Battle {

namespace {

// Equal within a float's rounding: a reload reported as 0.9999999 is done.
bool Approximately(float a, float b) {
    float scale = std::max(std::abs(a), std::abs(b));
    // For 1 and 0.99999 the gap of about 0.00001 exceeds the tolerance of 0.000001, so that reload
    // still counts as running.
    return std::abs(b - a) < std::max(1e-6f * std::max(scale, 1.0f), 8.0f * std::numeric_limits<float>::denorm_min());
}

} // namespace

void SpellButton::Initialize(const GamePlay::Entities::Character::Spell::Config::CharacterSpellConfig& config) {
    _characterSpellType = config.Type();
    // A spell without an icon keeps the template's picture.
    if (const std::string& sprite = config.Sprite(); !sprite.empty()) {
        if (Engine::Image* image = _image.Get()) image->SpriteName = sprite;
        if (Engine::Image* block = _blockImage.Get()) block->SpriteName = sprite;
    }
    if (Engine::Image* image = _image.Get()) _startColor = image->Color;
}

void SpellButton::ChangeButtonInteractable(bool isInteractable) {
    // The call is dropped, not remembered: after the flag goes off, the button keeps its state
    // until the next call.
    if (IsUltraBlock) return;
    _interactable = isInteractable;
    SetIconColor(isInteractable ? _startColor : _disabledButtonColor);
}

void SpellButton::TutorialChangeButtonInteractable(bool isInteractable, bool isToggle) {
    // Returns before the interactable flag is touched, so presses go on as they did.
    if (isToggle) {
        SetIconColor(isInteractable ? _activeButtonColor : _startColor);
        return;
    }
    _interactable = isInteractable;
    SetIconColor(isInteractable ? _startColor : _disabledButtonColor);
}

void SpellButton::ToggleButton(bool isActive) { SetIconColor(isActive ? _activeButtonColor : _startColor); }

void SpellButton::ReloadSpell(float progress) {
    Engine::Image* block = _blockImage.Get();
    if (!block) return;
    block->FillAmount = progress;
    block->Owner().SetActive(!Approximately(1.0f, progress));
}

void SpellButton::OnPointerDown(const Engine::PointerEventData&) {
    if (_interactable) OnButtonDown.Invoke();
}

void SpellButton::OnPointerUp(const Engine::PointerEventData&) {
    if (_interactable) OnButtonUp.Invoke();
}

void SpellButton::OnPointerClick(const Engine::PointerEventData&) {
    if (_interactable) OnButtonClick.Invoke();
}

void SpellButton::SetIconColor(glm::vec4 color) {
    if (Engine::Image* image = _image.Get()) image->Color = color;
}

} // namespace UI::Screens::Battle
