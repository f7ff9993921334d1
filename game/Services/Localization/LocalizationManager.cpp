/*
 * Init picks the saved language or else the default locale and selects it through SetLanguage. A
 * later SetLanguage lasts for the session until SaveLocalization writes it to the preference
 * store.
 */
#include "Services/Localization/LocalizationManager.h"

#include "Services/Storage/StorageConstants.h"

#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSystem.h"
#include "engine/Platform/PreferenceStore.h"

namespace Services::Localization {

using Storage::StorageConstants;

void LocalizationManager::Init() {
    std::string defaultCode;
    if (auto* system = Engine::LocalizationSystem::Current()) {
        // The default code counts only if a locale exists for it; otherwise, or without a
        // localization system, it stays empty.
        if (const auto* locale = system->FindLocale(system->DefaultLocaleCode())) defaultCode = locale->Code;
    }
    std::string code = Engine::PreferenceStore::HasKey(StorageConstants::LOCALIZATION_KEY)
                           ? Engine::PreferenceStore::GetString(StorageConstants::LOCALIZATION_KEY, defaultCode)
                           : defaultCode;
    CurrentLocalization = code;
    SetLanguage(code);
}

void LocalizationManager::SetLanguage(const std::string& languageCode) {
    CurrentLocalization = languageCode;
    auto* system = Engine::LocalizationSystem::Current();
    // Without a system, or with a code it cannot select, this only warns; CurrentLocalization
    // already holds the requested code.
    if (!system || !system->SelectLocale(languageCode)) {
        Engine::Log::Warning("Language code '" + languageCode + "' not found!");
    }
}

void LocalizationManager::SaveLocalization() {
    Engine::PreferenceStore::SetString(StorageConstants::LOCALIZATION_KEY, CurrentLocalization);
    Engine::PreferenceStore::Save();
}

} // namespace Services::Localization
