/*
 * Lets animations drive the popup's local scale and its canvas group's alpha, reading and writing
 * both as a vec4. Alpha counts as animated only while there is a canvas group; without one it
 * reads as 1 and writes to it are dropped.
 */
#include "UI/Popups/PopupAnimatedView.h"

#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

namespace UI::Popups {

using Engine::AnimatedProperty;

bool PopupAnimatedView::ShowsAnimated(AnimatedProperty property) const {
    return property == AnimatedProperty::Scale || (property == AnimatedProperty::Alpha && _canvasGroup);
}

glm::vec4 PopupAnimatedView::AnimatedValue(AnimatedProperty property) const {
    if (property == AnimatedProperty::Scale) return glm::vec4(GetTransform().LocalScale, 0.0f);
    const Engine::CanvasGroup* group = _canvasGroup.Get();
    // The one number fills all four components; the setter takes it back from x.
    return glm::vec4(group ? group->Alpha : 1.0f);
}

void PopupAnimatedView::SetAnimatedValue(AnimatedProperty property, const glm::vec4& value) {
    if (property == AnimatedProperty::Scale) {
        GetTransform().LocalScale = glm::vec3(value);
    } else if (property == AnimatedProperty::Alpha) {
        if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->Alpha = value.x;
    }
}

} // namespace UI::Popups
