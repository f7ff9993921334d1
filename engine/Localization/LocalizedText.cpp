/*
 * Keeps a target callback supplied with an entry's text in the selected language. Every change of
 * string or target, enabling, and the locale event all lead to Refresh, which looks the text up
 * and passes it on. _system records where the component is subscribed.
 */
#include "engine/Localization/LocalizedText.h"

#include "engine/Core/Guard.h"

namespace Engine {

LocalizedText::~LocalizedText() { Unsubscribe(); }

void LocalizedText::SetTarget(Target target) {
    _target = std::move(target);
    Refresh();
}

void LocalizedText::SetEntry(std::string table, std::string entry) {
    SetString(LocalizedString(std::move(table), std::move(entry)));
}

void LocalizedText::SetString(LocalizedString value) {
    _string = std::move(value);
    Refresh();
}

void LocalizedText::Refresh() {
    if (_string.IsEmpty()) return;
    // A system made after this component was enabled still reaches it.
    if (IsActiveAndEnabled() && !_system) Subscribe();
    _text = _string.GetLocalizedString();
    // _text is already updated, so Text() gives the new text even if the target throws.
    if (_target) Contain("localized text", [&] { _target(_text); });
}

void LocalizedText::OnEnable() {
    Subscribe();
    Refresh();
}

void LocalizedText::OnDisable() { Unsubscribe(); }

void LocalizedText::Subscribe() {
    // Keeps it to one subscription, since both OnEnable and Refresh may come here.
    if (_system) return;
    LocalizationSystem* system = LocalizationSystem::Current();
    if (!system) return;
    _system = ObjectRef<LocalizationSystem>(system);
    _localeChanged = system->OnSelectedLocaleChanged.Subscribe([this](const Locale&) { Refresh(); });
}

void LocalizedText::Unsubscribe() {
    if (LocalizationSystem* system = _system.Get()) system->OnSelectedLocaleChanged.Unsubscribe(_localeChanged);
    _system.Reset();
    _localeChanged = {};
}

} // namespace Engine
