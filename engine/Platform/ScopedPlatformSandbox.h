#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// For tests: while it lives, the data folder, the preference file and the device identifier
// point at a fresh temporary folder and a fixed id, and a test application id is installed, so
// that no test touches the user's own files. On destruction the folder is removed, all three go
// back to the user's own, the application id that was installed before (or none) comes back, and
// the temporary names of atomic writes are random again.
//
// @warning One at a time: a second one made while the first lives would hand the first one's
// folder back to the user's own when it ends.
class ScopedPlatformSandbox {
public:
    /// The device identifier tests get unless they give their own.
    static constexpr const char* DEVICE_ID = "0123456789abcdef0123456789abcdef";
    /// The application id installed while the sandbox lives.
    static constexpr const char* APPLICATION_ID = "sandboxed-application";

    /// Makes the temporary folder and points everything at it.
    /// @warning Throws std::system_error when the temporary folder cannot be made.
    explicit ScopedPlatformSandbox(std::string deviceId = DEVICE_ID);
    /// Puts everything back and removes the folder with what tests left in it.
    ~ScopedPlatformSandbox();
    ScopedPlatformSandbox(const ScopedPlatformSandbox&) = delete;
    ScopedPlatformSandbox& operator=(const ScopedPlatformSandbox&) = delete;

    /// The temporary folder holding the other two; tests may put their own files here.
    const std::filesystem::path& Root() const { return _root; }
    /// Root()/"data", not created until something is saved.
    std::filesystem::path DataFolder() const { return _root / "data"; }
    /// Root()/"config/preferences.json".
    std::filesystem::path PreferencesFile() const { return _root / "config" / "preferences.json"; }

private:
    std::filesystem::path _root;
    std::optional<std::string> _previousApplicationId;
};

} // namespace Engine
