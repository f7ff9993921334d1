#include "engine/Platform/UserFolders.h"

#include "engine/Core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace Engine {

namespace {

std::filesystem::path FromEnvironmentOr(const char* variable, const std::filesystem::path& underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && std::filesystem::path(value).is_absolute()) return value;
    return UserFolders::Home() / underHome;
}

} // namespace

std::filesystem::path UserFolders::Home() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && std::filesystem::path(found->pw_dir).is_absolute()) {
        return found->pw_dir;
    }
    // Without a home the game still runs; its data just does not outlive the machine's temp folder.
    Log::Warning("No home folder found; keeping the game's data in the temporary folder");
    return std::filesystem::temp_directory_path();
}

std::filesystem::path UserFolders::DataHome() { return FromEnvironmentOr("XDG_DATA_HOME", ".local/share"); }

std::filesystem::path UserFolders::ConfigHome() { return FromEnvironmentOr("XDG_CONFIG_HOME", ".config"); }

} // namespace Engine
