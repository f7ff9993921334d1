#pragma once
#include "Installers/ILoadingInitialization.h"

namespace Services {

// Caps the frame rate and keeps the graphics quality level in the preference store.
class GraphicsManager : public Installers::ILoadingInitialization {
public:
    int CurrentGraphicsQualityLevel = 0;

    int Priority() const override { return 1; }
    void Init() override;
    void SetGraphicsQuality(int qualityLevel);
    void ApplyGraphicsQuality(int qualityLevel);
    void SaveGraphicsQuality();
};

} // namespace Services
