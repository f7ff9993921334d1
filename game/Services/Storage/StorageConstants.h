#pragma once

namespace Services::Storage {

// Keys of the saved records (each is also its file's name) and of the three preference entries.
struct StorageConstants {
    // Save files.
    static constexpr const char* CURRENCIES = "Currencies";
    static constexpr const char* ACCOUNT_KEY = "AccountData";
    static constexpr const char* AUDIO_SETTINGS = "AudioSettings";
    static constexpr const char* LEVELS_DATA_KEY = "LevelsData";
    static constexpr const char* ENDLESS_DATA_KEY = "EndlessData";
    static constexpr const char* ENDLESS_STARS_AVAILABLE_FOR_PICKUP = "EndlessStarsAvailableForPickup";
    static constexpr const char* TUTORIAL_DATA_KEY = "TutorialData";
    static constexpr const char* SPELLS = "Spells";
    static constexpr const char* SELECTED_SPECIAL_SPELLS = "SelectedSpecialSpells";
    static constexpr const char* COSMETICS = "Cosmetics";
    static constexpr const char* SELECTED_COSMETICS = "SelectedCosmetics";
    static constexpr const char* ENVIRONMENTS = "Environments";
    static constexpr const char* SELECTED_ENVIRONMENT = "SelectedEnvironment";
    static constexpr const char* CAMERA_Z_OFFSET_KEY = "CameraZOffset";

    // Preference entries (Engine::PreferenceStore), not files.
    static constexpr const char* ORIENTATION_KEY = "Orientation";
    static constexpr const char* GRAPHICS_QUALITY_KEY = "GraphicsQuality";
    static constexpr const char* LOCALIZATION_KEY = "Localization";
};

} // namespace Services::Storage
