#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// For tests: while it lives, the data folder, the preference file and the device identifier
// point at a fresh temporary folder and a fixed id, so that no test touches the user's own
// files. On destruction the folder is removed, all three go back to the user's own, and the
// temporary names of atomic writes are random again.
// One at a time.
class ScopedPlatformSandbox {
public:
    static constexpr const char* DEVICE_ID = "0123456789abcdef0123456789abcdef";

    explicit ScopedPlatformSandbox(std::string deviceId = DEVICE_ID);
    ~ScopedPlatformSandbox();
    ScopedPlatformSandbox(const ScopedPlatformSandbox&) = delete;
    ScopedPlatformSandbox& operator=(const ScopedPlatformSandbox&) = delete;

    // The temporary folder holding the other two; tests may put their own files here.
    const std::filesystem::path& Root() const { return _root; }
    // Root()/"data", not created until something is saved.
    std::filesystem::path DataFolder() const { return _root / "data"; }
    // Root()/"config/preferences.json".
    std::filesystem::path PreferencesFile() const { return _root / "config" / "preferences.json"; }

private:
    std::filesystem::path _root;
};

} // namespace Engine
