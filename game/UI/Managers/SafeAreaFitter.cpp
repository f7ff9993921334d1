#include "UI/Managers/SafeAreaFitter.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"

namespace UI::Managers {

void SafeAreaFitter::FitToSafeArea() {
    Engine::Canvas* canvas = Owner().GetComponentInParent<Engine::Canvas>();
    auto* rect = Owner().GetComponent<Engine::RectTransform>();
    if (!canvas || !rect) return;

    Engine::Rect safeArea = Engine::Screen::SafeArea();
    // A window's own canvas is nested and sized by the very anchors set here; measuring the
    // root canvas (the screen) keeps repeated fits from drifting.
    Engine::Rect pixels = canvas->RootCanvas()->PixelRect();
    // A collapsed canvas has no shares to speak of; keep the anchors.
    if (_isHorizontalControl && pixels.Width > 0) {
        rect->AnchorMin.x = safeArea.X / pixels.Width;
        rect->AnchorMax.x = (safeArea.X + safeArea.Width) / pixels.Width;
    }
    if (_isVerticalControl && pixels.Height > 0) {
        rect->AnchorMin.y = safeArea.Y / pixels.Height;
        rect->AnchorMax.y = (safeArea.Y + safeArea.Height) / pixels.Height;
    }
}

} // namespace UI::Managers
