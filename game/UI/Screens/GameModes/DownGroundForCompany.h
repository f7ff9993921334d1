#pragma once
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

namespace Engine {
class RectTransform;
}

namespace UI::Screens::GameModes {

// The strip under the campaign map: it follows the scrolled map at a fraction of its speed
// and jumps by one screen width whenever it has moved a whole width off, so that a pattern
// repeating with that width never runs out.
class DownGroundForCompany : public Engine::Component {
public:
    /// The map's scrolled content and the divisor of its movement (parallax; 1 moves with it).
    void SetContent(Engine::RectTransform* content, int moveSpeed = 1) {
        _rectTransformContent = content;
        _moveSpeed = moveSpeed;
    }
    /// The width of one jump, in the strip's canvas units.
    float ScreenWidth() const { return _widthScreen; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::ObjectRef<Engine::RectTransform> _rectTransformContent;
    int _moveSpeed = 1;
    Engine::ObjectRef<Engine::RectTransform> _rectTransform;
    float _numberPlusLenght = 0;
    float _widthScreen = 0;
};

} // namespace UI::Screens::GameModes
