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
//   localized.SetEntry("GoogleSheet", "Victory");
//
// Changing the string writes at once; enabling the component writes too, so a language change
// missed while it was off shows when it comes back.
class LocalizedText : public Component {
public:
    using Target = std::function<void(const std::string&)>;

    ~LocalizedText() override;

    void SetTarget(Target target);
    // Points at another entry, with no variables.
    void SetEntry(std::string table, std::string entry);
    void SetString(LocalizedString value);
    const LocalizedString& String() const { return _string; }
    // Changes the variables; call Refresh afterwards.
    LocalizedVariables& Variables() { return _string.Variables; }

    // Looks the text up again and writes it to the target.
    void Refresh();
    // What was written last.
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
