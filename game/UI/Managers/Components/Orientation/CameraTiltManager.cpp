/*
 * Holds the current camera tilt and maps it to a camera depth and a preview angle. Init loads the
 * value through MendTilt and SetCameraTilt replaces it; both store it before raising
 * OnTiltChanged, so a handler that reads the field sees the new number. SetCameraTilt leaves
 * storage alone until SaveZOffset is called.
 */
#include "UI/Managers/Components/Orientation/CameraTiltManager.h"

#include "Services/Storage/IStorageService.h"
#include "Services/Storage/StorageConstants.h"

#include <fmt/format.h>

#include <algorithm>

namespace UI::Managers::Components::Orientation {

CameraTiltManager::CameraTiltManager(Services::Storage::IStorageService& storage) : _storage(storage) {}

void CameraTiltManager::Init() {
    CameraZOffsetValue = GetCameraZOffset();
    OnTiltChanged.Invoke(CameraZOffsetValue);
}

float CameraTiltManager::GetCameraZOffset() {
    return _storage.LoadDataMended(Services::Storage::StorageConstants::CAMERA_Z_OFFSET_KEY, CameraZOffsetValue, MendTilt);
}

void CameraTiltManager::MendTilt(float& value, Services::Storage::IStorageService::Mendings& mendings) {
    // The starting value is what a save before any choice writes; every reader takes it as 1.
    if (value == START_Z_OFFSET_VALUE) return;
    float inRange = ClampedTilt(value);
    // A value already in range adds no mending entry; 1.4 is noted and becomes 1, and -0.2 becomes
    // 0.
    if (inRange == value) return;
    mendings.push_back(fmt::format("{} brought to {}", value, inRange));
    value = inRange;
}

void CameraTiltManager::SetCameraTilt(float value) {
    CameraZOffsetValue = value;
    OnTiltChanged.Invoke(value);
}

void CameraTiltManager::SaveZOffset() {
    _storage.SaveData(Services::Storage::StorageConstants::CAMERA_Z_OFFSET_KEY, CameraZOffsetValue);
}

float CameraTiltManager::ClampedTilt(float value) { return std::clamp(value, 0.0f, 1.0f); }

float CameraTiltManager::ZOffsetFor(float value) {
    // Tilt 0.5 gives 0 + 0.5 * (-5.5 - 0) = -2.75; the starting 70 is clamped to 1 and gives -5.5.
    return ZOffsetRange.x + ClampedTilt(value) * (ZOffsetRange.y - ZOffsetRange.x);
}

float CameraTiltManager::TiltAngleFor(float value) {
    // The range runs downwards, so 0.5 gives 90 + 0.5 * (70 - 90) = 80 degrees.
    return TiltAngleRange.x + ClampedTilt(value) * (TiltAngleRange.y - TiltAngleRange.x);
}

} // namespace UI::Managers::Components::Orientation
