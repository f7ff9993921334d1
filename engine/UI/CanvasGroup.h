#pragma once
#include "engine/Scene/Component.h"

namespace Engine {

// Settings shared by everything below an object: alpha multiplies the drawn colours,
// `Interactable` false stops every widget and pointer handler below from reacting,
// `BlocksRaycasts` false lets pointers pass through to what lies underneath. Groups combine
// down the tree (alphas multiply, flags must all allow) unless `IgnoreParentGroups` starts
// afresh here. A disabled group has no effect.
class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;
};

} // namespace Engine
