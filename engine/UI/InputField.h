#pragma once
#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/Text.h"

#include <string>
#include <string_view>

namespace Engine {

// A one-line text entry. A click focuses it; while focused it takes typed text and the
// Backspace and Enter keys from the UI system (the caret stays at the end). Enter raises
// `OnSubmit` and then ends the edit; any end of an edit (Enter, a press elsewhere, `Unfocus`,
// the field switched off) raises `OnEndEdit`, so a submit is always followed by an end-edit but
// not the other way round. `CharacterLimit` counts code points (0: no limit), so a name in any
// script gets the same number of letters. Text is UTF-8; control characters and broken
// sequences are dropped.
class InputField : public Selectable, public IPointerClickHandler {
public:
    int CharacterLimit = 0;
    ObjectRef<Engine::Text> TextComponent;  // shows the value
    ObjectRef<Graphic> Placeholder;         // shown while the value is empty
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;
    Event<const std::string&> OnSubmit;

    const std::string& Value() const { return _value; }
    void SetValue(std::string_view value) { Apply(value, true); }
    void SetValueWithoutNotify(std::string_view value) { Apply(value, false); }

    bool IsFocused() const { return Focused() == this; }
    void Focus();
    void Unfocus();
    // The field being edited, or null.
    static InputField* Focused();

    // Keyboard entry (the UI system forwards these to the focused field).
    void InsertText(std::string_view utf8);
    void Backspace();
    void Submit();

    void OnPointerClick(const PointerEventData& pointer) override;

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
