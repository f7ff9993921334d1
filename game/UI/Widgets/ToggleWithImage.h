/*
 * Holds two looks for a child image, a pair of colours and a pair of sprite names, and a flag that
 * says which pair UpdateVisualState applies. The setter called last decides the flag.
 */
#pragma once
#include "UI/Widgets/BaseToggle.h"

#include <glm/glm.hpp>

namespace UI::Widgets {

// A toggle whose second image follows the state too, by colour or by picture.
class ToggleWithImage : public BaseToggle {
public:
    void UpdateVisualState(bool value) override;

    // Only stores the values: the image keeps its present look until the next UpdateVisualState.
    void SetChildrenImageColors(Engine::Image* childrenImage, glm::vec4 activeColor, glm::vec4 inactiveColor) {
        _childrenImage = childrenImage;
        _isColor = true;
        _activeImageColor = activeColor;
        _inactiveImageColor = inactiveColor;
    }
    // Colours from an earlier call stay stored but are no longer applied.
    void SetChildrenImageSprites(Engine::Image* childrenImage, std::string activeSprite, std::string inactiveSprite) {
        _childrenImage = childrenImage;
        _isColor = false;
        _activeImageSprite = std::move(activeSprite);
        _inactiveImageSprite = std::move(inactiveSprite);
    }

private:
    Engine::ObjectRef<Engine::Image> _childrenImage;
    bool _isColor = false;
    glm::vec4 _activeImageColor{1.0f};
    glm::vec4 _inactiveImageColor{1.0f};
    std::string _activeImageSprite;
    std::string _inactiveImageSprite;
};

} // namespace UI::Widgets
