#pragma once
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/RectTransform.h"

namespace UI::Managers {

// Makes a grid's cells square so that its columns fill the width of a rectangle (the grid's
// own unless another is given). Computed once, when the grid first comes up.
class GridResizer : public Engine::Component {
public:
    GridResizer() = default;
    explicit GridResizer(Engine::RectTransform* contentRect) : _contentRect(contentRect) {}

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::ObjectRef<Engine::RectTransform> _contentRect;
    Engine::ObjectRef<Engine::GridLayoutGroup> _gridLayout;
    Engine::ObjectRef<Engine::RectTransform> _rectTransform;
};

} // namespace UI::Managers
