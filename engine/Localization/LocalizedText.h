#pragma once
#include "engine/Core/Event.h"
#include "engine/Localization/LocalizationSystem.h"
#include "engine/Localization/LocalizedString.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <functional>
#include <string>

namespace Engine {

// Shows a string-table entry through a target callback (typically a UI text's setter) and
// writes it again whenever the selected language changes while the component is enabled.
//
//   auto& localized = object.AddComponent<LocalizedText>();
//   localized.SetTarget([&label](const std::string& text) { label.SetText(text); });
//   localized.SetEntry("Menu", "Play");
//
// Changing the string or the target writes at once; enabling the component writes too, so a
// language change missed while it was off shows when it comes back. A component with no entry
// writes nothing.
class LocalizedText : public Component {
public:
    /// Where the text goes; a throw from it is logged and contained.
    using Target = std::function<void(const std::string&)>;

    /// Stops listening for language changes.
    ~LocalizedText() override;

    /// Sets where the text goes and writes it there.
    /// @warning The target is called for as long as the component lives: whatever it captures
    /// must live as long, or be replaced first.
    void SetTarget(Target target);
    /// Points at another entry, with no variables, and writes its text.
    void SetEntry(std::string table, std::string entry);
    /// Points at another entry with its variables, and writes its text.
    void SetString(LocalizedString value);
    /// The entry shown.
    const LocalizedString& String() const { return _string; }
    /// Changes the variables; call Refresh afterwards.
    LocalizedVariables& Variables() { return _string.Variables; }

    /// Looks the text up again and writes it to the target.
    /// @warning Makes a new string each time: call it when something changed, not every frame.
    void Refresh();
    /// What was written last.
    const std::string& Text() const { return _text; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();

    LocalizedString _string;
    Target _target;
    std::string _text;
    ObjectRef<LocalizationSystem> _system;
    EventHandle _localeChanged;
};

} // namespace Engine
