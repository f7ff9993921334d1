#pragma once
#include <glm/glm.hpp>

#include <string_view>

namespace Engine {

class GameObject;

/// Pressing widgets without a window, for tests and scripted runs. Every helper goes through
/// the current UI system (UISystem::Current(), or a private one when none exists), so blockers,
/// canvas groups and press-target rules apply exactly as for a player.
namespace UITesting {

/// The object at a path of names below `root` ("Panel/PlayButton"; empty: root itself).
/// @warning Walks the children level by level, comparing names.
GameObject* FindByPath(GameObject& root, std::string_view path);
/// The centre of an object's rectangle in screen pixels (lower-left origin); an object without
/// one answers for its nearest parent that has one.
glm::vec2 ScreenCenter(const GameObject& object);

/// Presses and releases at the centre of the object at `path`. Returns whether the object was
/// found and the press landed on it or inside it (false when something covered it; the press
/// and release still happen, on whatever covers it). A missing path logs a warning.
bool Click(GameObject& root, std::string_view path);
/// The same for an object in hand.
bool Click(GameObject& object);

/// Presses at `from`, moves to `to` in `steps` even moves, releases there (screen pixels).
void Drag(glm::vec2 from, glm::vec2 to, int steps = 4, int pointerId = 0);

} // namespace UITesting

} // namespace Engine
