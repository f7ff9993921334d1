/*
 * Sizes square grid cells from a rectangle's width: Awake finds the grid and picks the rectangle,
 * and Start does the sum once, so later width changes leave the cells as they are.
 */
#include "UI/Managers/GridResizer.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/GridLayoutGroup.h"
#include "engine/UI/RectTransform.h"

namespace UI::Managers {

void GridResizer::Awake() {
    _gridLayout = Owner().GetComponent<Engine::GridLayoutGroup>();
    _rectTransform = _contentRect
                         ? _contentRect
                         : Engine::ObjectRef<Engine::RectTransform>(Owner().GetComponent<Engine::RectTransform>());
}

void GridResizer::Start() {
    Engine::GridLayoutGroup* grid = _gridLayout.Get();
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!grid || !rect || grid->ConstraintCount <= 0) return;

    // The constraint count is taken as the column count whatever the grid's constraint mode.
    float columns = static_cast<float>(grid->ConstraintCount);
    // Three columns have two gaps: width 480, side paddings of 10 and spacing 20 leave 480 - 10 -
    // 10 - 40 = 420, so cells of 140.
    float width = rect->Size().x - grid->Padding.Left - grid->Padding.Right - grid->Spacing.x * (columns - 1.0f);
    float cell = width / columns;
    grid->CellSize = {cell, cell};
}

} // namespace UI::Managers
