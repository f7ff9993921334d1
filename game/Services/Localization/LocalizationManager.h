#pragma once
#include "Installers/ILoadingInitialization.h"

#include <string>

namespace Services::Localization {

// Keeps the chosen language as a locale code in the preference store and selects it in the
// localization system. The choice is written only when the player confirms the settings.
class LocalizationManager : public Installers::ILoadingInitialization {
public:
    std::string CurrentLocalization;

    int Priority() const override { return 1; }
    void Init() override;
    // Selects the language now, without saving it.
    void SetLanguage(const std::string& languageCode);
    void SaveLocalization();
};

} // namespace Services::Localization
