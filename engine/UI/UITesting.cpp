/*
 * Drives the UI from code by finding objects, working out their screen centres and feeding
 * presses, moves and releases to the UI system. Input is sent synchronously, so the handlers have
 * run by the time a helper returns.
 */
#include "engine/UI/UITesting.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UISystem.h"

#include <algorithm>
#include <string>

namespace Engine::UITesting {

namespace {

UISystem& System() {
    if (UISystem* current = UISystem::Current()) return *current;
    // Kept for the rest of the process; a system made later takes over while it lives.
    static UISystem fallback;
    return fallback;
}

// A hit on a descendant counts too, such as a label that covers the centre of its button.
bool IsInside(const GameObject* hit, const GameObject& target) {
    return hit && (hit == &target || hit->GetTransform().IsChildOf(target.GetTransform()));
}

} // namespace

GameObject* FindByPath(GameObject& root, std::string_view path) {
    Transform* found = root.GetTransform().Find(path);
    return found ? &found->Owner() : nullptr;
}

// Climbs parent by parent until a rectangle is found; with none up to the top, the answer is (0,
// 0).
glm::vec2 ScreenCenter(const GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return rect->ScreenRect().Center();
    Transform* parent = object.GetTransform().Parent();
    return parent ? ScreenCenter(parent->Owner()) : glm::vec2(0.0f);
}

bool Click(GameObject& root, std::string_view path) {
    GameObject* target = FindByPath(root, path);
    if (!target) {
        Log::Warning("No UI object at path '" + std::string(path) + "' under '" + root.Name + "'");
        return false;
    }
    return Click(*target);
}

bool Click(GameObject& object) {
    UISystem& system = System();
    glm::vec2 centre = ScreenCenter(object);
    // Tested before the press, because the handlers may hide, move or destroy what was hit.
    bool landed = IsInside(system.Raycast(centre), object);
    system.PointerDown(centre);
    system.PointerUp(centre);
    return landed;
}

void Drag(glm::vec2 from, glm::vec2 to, int steps, int pointerId) {
    UISystem& system = System();
    // Zero or negative counts become one step, which also keeps the division below valid.
    steps = std::max(1, steps);
    system.PointerDown(from, pointerId);
    for (int i = 1; i <= steps; ++i) {
        // From x = 0 to x = 100 in 4 steps, the moves go to 25, 50, 75 and 100, so the last one
        // reaches `to` before the release.
        system.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), pointerId);
    }
    system.PointerUp(to, pointerId);
}

} // namespace Engine::UITesting
