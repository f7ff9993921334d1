/*
 * Holds a line of UTF-8 text and tracks which field is being edited. Every change builds a whole
 * new string and passes through Apply, which cleans it, compares it with the stored value,
 * refreshes the label and placeholder, and then notifies if asked. The focused field is one
 * reference shared by all fields, so taking focus first ends another field's edit.
 */
#include "engine/UI/InputField.h"

namespace Engine {

namespace {

ObjectRef<InputField>& FocusedField() {
    static ObjectRef<InputField> focused;
    return focused;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid sequence starting at `index`, or 0 when it is broken.
std::size_t SequenceLength(std::string_view text, std::size_t index) {
    auto lead = static_cast<unsigned char>(text[index]);
    // The lead byte tells the length. 0xC0 and 0xC1 could only start overlong forms, and leads
    // above 0xF4 lie beyond the last code point, so they count as broken.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || index + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[index + i]))) return 0;
    }
    return length;
}

// Valid, printable code points only, at most `limit` of them (0: any number).
std::string Clean(std::string_view text, std::size_t limit) {
    std::string result;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = SequenceLength(text, i);
        if (length == 0) {
            // Skipping a single byte lets reading pick up again at the next good lead, so a stray
            // byte does not take the text after it along.
            ++i;
            continue;
        }
        auto lead = static_cast<unsigned char>(text[i]);
        bool control = length == 1 && (lead < 0x20 || lead == 0x7F);
        if (!control) {
            // Tested only when another printable code point is about to be added, so dropped
            // characters use up none of the limit.
            if (limit > 0 && count == limit) break;
            result.append(text.substr(i, length));
            ++count;
        }
        i += length;
    }
    return result;
}

} // namespace

std::size_t InputField::CodePointCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) {
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

InputField* InputField::Focused() { return FocusedField().Get(); }

void InputField::Focus() {
    if (IsFocused() || !IsActiveAndEnabled()) return;
    if (InputField* other = Focused()) other->Unfocus();
    FocusedField() = this;
}

void InputField::Unfocus() {
    if (!IsFocused()) return;
    // Cleared before the event, so listeners already see the edit as over and a nested Unfocus
    // does nothing.
    FocusedField().Reset();
    OnEndEdit.Invoke(_value);
}

void InputField::Apply(std::string_view value, bool notify) {
    std::string cleaned = Clean(value, CharacterLimit > 0 ? static_cast<std::size_t>(CharacterLimit) : 0);
    // Compares after cleaning, so typing past the limit or adding only control characters raises
    // no event.
    if (cleaned == _value) return;
    _value = std::move(cleaned);
    ShowValue();
    if (notify) OnValueChanged.Invoke(_value);
}

// Each call must bring whole code points: the first half of a split one is dropped as broken
// before the rest arrives.
void InputField::InsertText(std::string_view utf8) {
    if (!IsInteractable()) return;
    std::string combined = _value;
    combined.append(utf8);
    SetValue(combined);
}

void InputField::Backspace() {
    if (!IsInteractable() || _value.empty()) return;
    // Continuation bytes go first, then the lead byte, so a two-byte letter disappears in one
    // step.
    std::string shorter = _value;
    while (!shorter.empty() && IsContinuation(static_cast<unsigned char>(shorter.back()))) shorter.pop_back();
    if (!shorter.empty()) shorter.pop_back();
    SetValue(shorter);
}

void InputField::Submit() {
    if (!IsFocused()) return;
    OnSubmit.Invoke(_value);
    // If an OnSubmit listener has already ended the edit, this does nothing, so OnEndEdit is not
    // raised twice.
    Unfocus();
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Focus();
}

void InputField::ShowState() { ShowValue(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

void InputField::OnDestroy() {
    // Leaving quietly: listeners may already be gone with the window.
    if (IsFocused()) FocusedField().Reset();
}

void InputField::ShowValue() {
    if (Engine::Text* text = TextComponent.Get()) text->Value = _value;
    if (Graphic* placeholder = Placeholder.Get()) placeholder->SetEnabled(_value.empty());
}

} // namespace Engine
