#pragma once
#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/Text.h"

#include <string>
#include <string_view>

namespace Engine {

/// A one-line text entry. A click focuses it; while focused it takes typed text and the
/// Backspace and Enter keys from the UI system (the caret stays at the end). Enter raises
/// `OnSubmit` and then ends the edit; any end of an edit (Enter, a press elsewhere, `Unfocus`,
/// the field switched off) raises `OnEndEdit`, so a submit is always followed by an end-edit but
/// not the other way round. `CharacterLimit` counts code points (0: no limit), so a name in any
/// script gets the same number of letters. Text is UTF-8; control characters and broken
/// sequences are dropped.
class InputField : public Selectable, public IPointerClickHandler {
public:
    /// The most code points the value holds; 0: no limit.
    int CharacterLimit = 0;
    /// The label that shows the value.
    ObjectRef<Engine::Text> TextComponent;
    /// Shown while the value is empty.
    ObjectRef<Graphic> Placeholder;
    /// Raised with the new value whenever it changes (typing, `SetValue`).
    Event<const std::string&> OnValueChanged;
    /// Raised with the value when an edit ends, however it ends.
    Event<const std::string&> OnEndEdit;
    /// Raised with the value on Enter, before `OnEndEdit`.
    Event<const std::string&> OnSubmit;

    /// The text, cleaned and within the limit.
    const std::string& Value() const { return _value; }
    /// Sets the text (cleaned and cut to the limit), raising `OnValueChanged` if it changed.
    void SetValue(std::string_view value) { Apply(value, true); }
    /// Sets the text without raising `OnValueChanged`.
    void SetValueWithoutNotify(std::string_view value) { Apply(value, false); }

    /// Whether this field is the one being edited.
    bool IsFocused() const { return Focused() == this; }
    /// Starts editing here (ending another field's edit first); nothing while switched off.
    void Focus();
    /// Ends the edit, raising `OnEndEdit`; nothing when not focused.
    void Unfocus();
    /// The field being edited, or null.
    static InputField* Focused();

    /// Appends typed text at the end (the UI system forwards it to the focused field).
    void InsertText(std::string_view utf8);
    /// Removes the last code point.
    void Backspace();
    /// What Enter does: raises `OnSubmit`, then ends the edit; nothing when not focused.
    void Submit();

    /// Focuses the field if it is interactable (the UI system calls it).
    void OnPointerClick(const PointerEventData& pointer) override;

    /// The code points in a UTF-8 string.
    static std::size_t CodePointCount(std::string_view utf8);

protected:
    void ShowState() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply(std::string_view value, bool notify);
    void ShowValue();

    std::string _value;
};

} // namespace Engine
