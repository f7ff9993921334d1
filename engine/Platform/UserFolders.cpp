/*
 * Works out the user's base folders from the environment at each call, and holds one application
 * id for the whole process. DataHome and ConfigHome take an absolute XDG variable or else a
 * default under Home, which tries HOME, then the password database, then the temporary folder. The
 * id is not joined to these paths here.
 */
#include "engine/Platform/UserFolders.h"

#include "engine/Core/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Engine {

namespace {

std::optional<std::string>& InstalledId() {
    static std::optional<std::string> id;
    return id;
}

// The id becomes one folder name: anything that would name another folder is refused.
bool IsPlainFolderName(const std::string& id) {
    // The length 2 is spelled out because the literal would otherwise end at its NUL, and just '/'
    // would be searched for.
    return !id.empty() && id != "." && id != ".." && id.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

// An unset, empty or relative value falls through: XDG_DATA_HOME=data gives ~/.local/share.
std::filesystem::path FromEnvironmentOr(const char* variable, const std::filesystem::path& underHome) {
    const char* value = std::getenv(variable);
    if (value != nullptr && std::filesystem::path(value).is_absolute()) return value;
    return UserFolders::Home() / underHome;
}

} // namespace

void UserFolders::InstallApplicationId(std::string id) {
    if (!IsPlainFolderName(id)) throw std::invalid_argument("Not a folder name for an application id: \"" + id + "\"");
    InstalledId() = std::move(id);
}

// The reference points into the stored optional, so it must not be used after
// UninstallApplicationId.
const std::string& UserFolders::ApplicationId() {
    const auto& id = InstalledId();
    if (!id) {
        throw std::logic_error("The application's folders were asked for before the application installed its id "
                               "(UserFolders::InstallApplicationId)");
    }
    return *id;
}

bool UserFolders::HasApplicationId() { return InstalledId().has_value(); }

void UserFolders::UninstallApplicationId() { InstalledId().reset(); }

std::filesystem::path UserFolders::Home() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute()) return home;
    // getpwuid_r puts the entry's strings in this buffer; the returned path copies pw_dir before
    // the buffer goes.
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
