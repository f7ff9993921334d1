#pragma once
#include <glm/glm.hpp>

#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class LocalizedString;
class LocalizedText;
class RectTransform;
class Text;
} // namespace Engine

namespace Content::UIParts {

// The small builders every window template is made of, in canvas units.

/// A new child UI object of `parent` with a rectangle.
Engine::RectTransform& Child(Engine::GameObject& parent, std::string name);
/// A child that fills `parent`, kept `inset` from each edge.
Engine::RectTransform& Stretched(Engine::GameObject& parent, std::string name, glm::vec2 inset = glm::vec2(0.0f));
/// A child pinned at `anchor` of the parent (its pivot there too), moved by `offset`.
Engine::RectTransform& Pinned(Engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 offset = glm::vec2(0.0f));
/// An image of `color` (and `sprite`, when named) on the rectangle's object.
Engine::Image& ImageOn(Engine::RectTransform& rect, glm::vec4 color, std::string sprite = {});
/// A centred, wrapping label on the rectangle's object.
Engine::Text& TextOn(Engine::RectTransform& rect, float fontSize, glm::vec4 color, std::string value = {});
/// Binds `label` to an entry of a string table, so that it follows the language.
Engine::LocalizedText& Localized(Engine::Text& label, const char* table, const char* entry);
/// Binds `label` to `string`'s entry, filled with its variables.
Engine::LocalizedText& Localized(Engine::Text& label, Engine::LocalizedString string);
/// Binds `label` to an entry with one integer place `variable`, shown as 0 until its window
/// fills in the value: an entry is never looked up without the variables its text names.
Engine::LocalizedText& Localized(Engine::Text& label, const char* table, const char* entry, const char* variable);
/// A rounded rectangle sprite of `name` for pictures shown at `size` (drawn at half that size:
/// smooth enough, and light); made once, a changed size replaces the picture in place.
void EnsureRoundedSprite(const char* name, glm::vec2 size, float radius);
/// A button over the rectangle's object; its first image is the one its states tint.
Engine::Button& ButtonOn(Engine::RectTransform& rect);

} // namespace Content::UIParts
