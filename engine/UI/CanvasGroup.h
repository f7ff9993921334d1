#pragma once
#include "engine/Scene/Component.h"

namespace Engine {

/// Settings shared by everything below an object: alpha multiplies the drawn colours,
/// `Interactable` false stops every widget and pointer handler below from reacting,
/// `BlocksRaycasts` false lets pointers pass through to what lies underneath. Groups combine
/// down the tree (alphas multiply, flags must all allow) unless `IgnoreParentGroups` starts
/// afresh here. A disabled group has no effect.
class CanvasGroup : public Component {
public:
    /// Multiplies the alpha of everything drawn below (0 hides it, while it still catches pointers).
    float Alpha = 1.0f;
    /// False: nothing below reacts to pointers.
    bool Interactable = true;
    /// False: pointers pass through everything below.
    bool BlocksRaycasts = true;
    /// True: the groups above take no part here and below.
    bool IgnoreParentGroups = false;
};

} // namespace Engine
