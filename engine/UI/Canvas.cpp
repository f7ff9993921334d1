/*
 * Finds a canvas's place in the UI tree and converts between screen pixels and canvas units.
 * Nothing is cached: each call walks up the parents and reads the current screen size, so a moved
 * canvas or resized window shows at once. The only shared state is the list that constructors join
 * and destructors leave.
 */
#include "engine/UI/Canvas.h"

#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Starts at the parent object, so a canvas never finds itself, which would make the loops below
// endless.
Canvas* ParentCanvas(const Canvas& canvas) {
    const Transform* parent = canvas.Owner().GetTransform().Parent();
    return parent ? parent->Owner().GetComponentInParent<Canvas>() : nullptr;
}

} // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

bool Canvas::IsRoot() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::RootCanvas() const {
    Canvas* current = const_cast<Canvas*>(this);
    while (Canvas* parent = ParentCanvas(*current)) current = parent;
    return current;
}

// With a 1920x1080 reference and an even match, a 3840x1080 screen gives logs 1 and 0, blended to
// 0.5, so the scale is about 1.41.
float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    glm::vec2 reference = root->ReferenceResolution;
    if (reference.x <= 0 || reference.y <= 0) return 1.0f;
    // Blending in log space keeps the scale symmetric: a screen twice as wide and half as
    // high as the reference stays at 1 with an even match.
    float match = std::clamp(root->MatchWidthOrHeight, 0.0f, 1.0f);
    float widthLog = std::log2(static_cast<float>(Screen::Width()) / reference.x);
    float heightLog = std::log2(static_cast<float>(Screen::Height()) / reference.y);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

glm::vec2 Canvas::Size() const {
    return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / ScaleFactor();
}

Rect Canvas::PixelRect() const {
    if (IsRoot()) return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (auto* rect = Owner().GetComponent<RectTransform>()) return rect->ScreenRect();
    return RootCanvas()->PixelRect();
}

bool Canvas::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    // A disabled canvas anywhere up the chain hides this one, though its own flag stays set.
    for (const Canvas* parent = ParentCanvas(*this); parent; parent = ParentCanvas(*parent)) {
        if (!parent->Enabled()) return false;
    }
    return true;
}

} // namespace Engine
