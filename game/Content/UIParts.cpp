/*
 * Builds the pieces of UI windows: objects with a rectangle first, then an image, a label or a
 * button put on them. The rectangle helpers return the reference that the component helpers take,
 * and a label can then be bound to a string table, whose text replaces its value. Rounded pictures
 * are kept by name in the shared default sprite registry.
 */
#include "Content/UIParts.h"

#include "engine/Localization/LocalizedText.h"
#include "engine/Scene/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/SpriteRegistry.h"
#include "engine/UI/Text.h"

#include <algorithm>

namespace Content::UIParts {

Engine::RectTransform& Child(Engine::GameObject& parent, std::string name) {
    return Engine::RectTransform::Create(std::move(name), &parent.GetTransform());
}

Engine::RectTransform& Stretched(Engine::GameObject& parent, std::string name, glm::vec2 inset) {
    auto& rect = Child(parent, std::move(name));
    rect.Stretch();
    // With the anchors at the parent's edges the size is a difference from the parent's: an inset
    // of 20 gives -40, which is 20 off each side.
    rect.SizeDelta = -2.0f * inset;
    return rect;
}

Engine::RectTransform& Pinned(Engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                              glm::vec2 offset) {
    auto& rect = Child(parent, std::move(name));
    rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
    rect.SizeDelta = size;
    rect.AnchoredPosition = offset;
    return rect;
}

Engine::Image& ImageOn(Engine::RectTransform& rect, glm::vec4 color, std::string sprite) {
    auto& image = rect.Owner().AddComponent<Engine::Image>();
    image.Color = color;
    image.SpriteName = std::move(sprite);
    return image;
}

Engine::Text& TextOn(Engine::RectTransform& rect, float fontSize, glm::vec4 color, std::string value) {
    auto& text = rect.Owner().AddComponent<Engine::Text>();
    text.FontSize = fontSize;
    text.Color = color;
    text.Value = std::move(value);
    text.Align = Engine::Alignment::MiddleCenter;
    text.Wrap = true;
    return text;
}

Engine::LocalizedText& Localized(Engine::Text& label, Engine::LocalizedString string) {
    auto& localized = label.Owner().AddComponent<Engine::LocalizedText>();
    // The callback holds an object reference instead of a plain pointer, so a text that arrives
    // after the label is gone is dropped. It is in place before the string is set, so a text
    // delivered at once still reaches the label.
    localized.SetTarget([target = Engine::ObjectRef<Engine::Text>(&label)](const std::string& text) {
        if (Engine::Text* live = target.Get()) live->Value = text;
    });
    localized.SetString(std::move(string));
    return localized;
}

Engine::LocalizedText& Localized(Engine::Text& label, const char* table, const char* entry) {
    return Localized(label, Engine::LocalizedString(table, entry));
}

Engine::LocalizedText& Localized(Engine::Text& label, const char* table, const char* entry, const char* variable) {
    Engine::LocalizedString string(table, entry);
    string.Variables.SetInt(variable, 0);
    return Localized(label, std::move(string));
}

void EnsureRoundedSprite(const char* name, glm::vec2 size, float radius) {
    constexpr float SPRITE_SCALE = 0.5f;
    auto& sprites = Engine::SpriteRegistry::Default();
    // Half the shown size, cut to whole pixels and never below 4: 300 by 112 becomes 150 by 56,
    // while a side of 5 becomes 4 and not 2.
    int width = std::max(4, static_cast<int>(size.x * SPRITE_SCALE));
    int height = std::max(4, static_cast<int>(size.y * SPRITE_SCALE));
    Engine::Sprite* existing = sprites.Find(name);
    if (existing && existing->Width == width && existing->Height == height) return;
    sprites.AddRoundedRect(name, width, height, radius * SPRITE_SCALE);
}

Engine::Button& ButtonOn(Engine::RectTransform& rect) { return rect.Owner().AddComponent<Engine::Button>(); }

} // namespace Content::UIParts
