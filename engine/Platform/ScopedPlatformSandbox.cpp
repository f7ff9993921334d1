/*
 * Points process-wide settings at a fresh temporary folder in the constructor and undoes that in
 * the destructor. The object keeps just the folder's path and the application id found beforehand;
 * the rest of the state sits in the static classes it calls.
 */
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/DeviceIdentifier.h"
#include "engine/Platform/PersistentDataFolder.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/UserFolders.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace Engine {

namespace {

std::filesystem::path MakeTemporaryFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern is a writable string and holds the
    // real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "platform-sandbox-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "Cannot create a temporary folder");
    }
    return std::filesystem::weakly_canonical(pattern);
}

} // namespace

// The folder is made before the body runs, so a throw leaves every setting untouched.
ScopedPlatformSandbox::ScopedPlatformSandbox(std::string deviceId) : _root(MakeTemporaryFolder()) {
    PersistentDataFolder::SetPath(DataFolder());
    PreferenceStore::SetPath(PreferencesFile());
    DeviceIdentifier::Set(std::move(deviceId));
    if (UserFolders::HasApplicationId()) _previousApplicationId = UserFolders::ApplicationId();
    UserFolders::InstallApplicationId(APPLICATION_ID);
}

ScopedPlatformSandbox::~ScopedPlatformSandbox() {
    PersistentDataFolder::ResetPath();
    PreferenceStore::ResetPath();
    DeviceIdentifier::Reset();
    AtomicFile::ResetTempNames();
    if (_previousApplicationId) {
        UserFolders::InstallApplicationId(*_previousApplicationId);
    } else {
        UserFolders::UninstallApplicationId();
    }
    // remove_all takes links away without following them.
    std::error_code ignored;
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_root, ignored);
}

} // namespace Engine
