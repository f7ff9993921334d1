#pragma once
#include "engine/Animation/IAnimatedPart.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/CanvasGroup.h"

namespace UI::Popups {

// Shows a popup's opening and closing clips on its window: the scale of the window's rectangle
// and the alpha of its canvas group, so that everything in the popup shrinks and fades as one.
class PopupAnimatedView : public Engine::Component, public Engine::IAnimatedPart {
public:
    void SetCanvasGroup(Engine::CanvasGroup* canvasGroup) { _canvasGroup = canvasGroup; }

    bool ShowsAnimated(Engine::AnimatedProperty property) const override;
    glm::vec4 AnimatedValue(Engine::AnimatedProperty property) const override;
    void SetAnimatedValue(Engine::AnimatedProperty property, const glm::vec4& value) override;

private:
    Engine::ObjectRef<Engine::CanvasGroup> _canvasGroup;
};

} // namespace UI::Popups
