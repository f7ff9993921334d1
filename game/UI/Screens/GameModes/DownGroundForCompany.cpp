#include "UI/Screens/GameModes/DownGroundForCompany.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UITree.h"

namespace UI::Screens::GameModes {

void DownGroundForCompany::Start() {
    _rectTransform = Owner().GetComponent<Engine::RectTransform>();
    // The screen's width in the units the strip moves in (canvas units), so that the jump
    // matches the pattern at any window size.
    Engine::RectTransform* rect = _rectTransform.Get();
    Engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    auto* canvasRect = canvas ? canvas->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    _widthScreen = canvasRect ? canvasRect->Size().x : Engine::Canvas::REFERENCE_RESOLUTION.x;
}

void DownGroundForCompany::Update() {
    Engine::RectTransform* rect = _rectTransform.Get();
    Engine::RectTransform* content = _rectTransformContent.Get();
    if (!rect || !content || _moveSpeed == 0 || _widthScreen <= 0) return;
    // The campaign map waits hidden on the back stack during a battle.
    if (!Engine::UITree::IsShown(Owner())) return;
    const float x = (content->AnchoredPosition.x + _numberPlusLenght) / static_cast<float>(_moveSpeed);
    rect->AnchoredPosition.x = x;
    if (x <= -_widthScreen) {
        _numberPlusLenght += _widthScreen;
    } else if (x >= _widthScreen) {
        _numberPlusLenght -= _widthScreen;
    }
}

} // namespace UI::Screens::GameModes
