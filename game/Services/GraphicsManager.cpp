/*
 * Init caps the frame rate and restores the saved quality level. A level set later takes effect at
 * once but lasts beyond the session only if SaveGraphicsQuality is called.
 */
#include "Services/GraphicsManager.h"

#include "Services/Storage/StorageConstants.h"
#include "Services/ValueConstants.h"

#include "engine/Core/Time.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/QualitySettings.h"

namespace Services {

using Storage::StorageConstants;

void GraphicsManager::Init() {
    Engine::Time::SetTargetFrameRate(ValueConstants::TARGET_FRAME_RATE);
    // Without a saved level, the engine's current one is taken over.
    int level = Engine::PreferenceStore::GetInt(StorageConstants::GRAPHICS_QUALITY_KEY,
                                                Engine::QualitySettings::GetQualityLevel());
    SetGraphicsQuality(level);
}

void GraphicsManager::SetGraphicsQuality(int qualityLevel) {
    CurrentGraphicsQualityLevel = qualityLevel;
    ApplyGraphicsQuality(qualityLevel);
}

// Does not record the level: after calling this directly, SaveGraphicsQuality still writes the one
// last set.
void GraphicsManager::ApplyGraphicsQuality(int qualityLevel) {
    Engine::QualitySettings::SetQualityLevel(qualityLevel, true);
}

void GraphicsManager::SaveGraphicsQuality() {
    Engine::PreferenceStore::SetInt(StorageConstants::GRAPHICS_QUALITY_KEY, CurrentGraphicsQualityLevel);
    Engine::PreferenceStore::Save();
}

} // namespace Services
