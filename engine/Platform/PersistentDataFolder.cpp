/*
 * Holds one resolved path for the process: Path() fills it when empty, SetPath replaces it and
 * ResetPath empties it.
 */
#include "engine/Platform/PersistentDataFolder.h"

#include "engine/Platform/UserFolders.h"

#include <optional>

namespace Engine {

namespace {

std::optional<std::filesystem::path>& Resolved() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::filesystem::path Resolve(const std::filesystem::path& folder) {
    // weakly_canonical accepts a folder that does not exist yet, as before the first Create().
    return std::filesystem::weakly_canonical(std::filesystem::absolute(folder));
}

} // namespace

const std::filesystem::path& PersistentDataFolder::Path() {
    auto& resolved = Resolved();
    if (!resolved) resolved = Resolve(UserFolders::DataHome() / UserFolders::ApplicationId());
    return *resolved;
}

const std::filesystem::path& PersistentDataFolder::Create() {
    const auto& folder = Path();
    std::filesystem::create_directories(folder);
    return folder;
}

void PersistentDataFolder::SetPath(const std::filesystem::path& folder) { Resolved() = Resolve(folder); }

// References handed out by Path() point into the stored value, so none may be used after this.
void PersistentDataFolder::ResetPath() { Resolved().reset(); }

} // namespace Engine
