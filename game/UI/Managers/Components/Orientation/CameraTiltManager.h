#pragma once
#include "Installers/ILoadingInitialization.h"

#include "engine/Core/Event.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Services::Storage {
class IStorageService;
}

namespace UI::Managers::Components::Orientation {

// The camera tilt setting: a number from 0 to 1 that the battle camera turns into its follow
// distance and the settings popup into a small preview. Changed live by the settings popup,
// saved only when the player confirms there.
class CameraTiltManager : public Installers::ILoadingInitialization {
public:
    // Preview angle in degrees at tilt 0 and at tilt 1.
    static constexpr glm::vec2 TiltAngleRange{90.0f, 70.0f};
    // Follow offset along the depth axis at tilt 0 and at tilt 1.
    static constexpr glm::vec2 ZOffsetRange{0.0f, -5.5f};

    explicit CameraTiltManager(Services::Storage::IStorageService& storage);

    // The tilt until a stored value is read; every reader clamps it to 1.
    static constexpr float START_Z_OFFSET_VALUE = 70.0f;

    // Meaningful from 0 to 1. A stored value out of that range is mended into it at start-up
    // (all but the starting value, which may have been saved before the player chose a tilt).
    float CameraZOffsetValue = START_Z_OFFSET_VALUE;
    // Raised by Init and SetCameraTilt with the new value.
    Engine::Event<float> OnTiltChanged;

    int Priority() const override { return 1; }
    void Init() override;
    float GetCameraZOffset();
    void SetCameraTilt(float value);
    void SaveZOffset();

    // The value as every reader uses it: clamped to [0, 1].
    static float ClampedTilt(float value);
    // The follow camera's depth offset for a tilt value.
    static float ZOffsetFor(float value);
    // The settings preview's angle in degrees for a tilt value.
    static float TiltAngleFor(float value);

    // The reader of "CameraZOffset" (see IStorageService::LoadDataMended): clamps a stored tilt
    // into [0, 1], all but the starting value.
    static void MendTilt(float& value, std::vector<std::string>& mendings);

private:

    Services::Storage::IStorageService& _storage;
};

} // namespace UI::Managers::Components::Orientation
