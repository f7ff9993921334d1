#include "Services/Storage/StorageService.h"

#include "Services/DataProtection/DataProtectionManager.h"
#include "engine/Core/Log.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/PersistentDataFolder.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace Services::Storage {

using DataProtection::DataProtectionManager;

bool StorageService::IsStorageKey(std::string_view key) {
    return !key.empty() && key.front() != '.' && key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           key.find("..") == std::string_view::npos;
}

bool StorageService::IsSaveFileName(std::string_view fileName) {
    if (IsStorageKey(fileName)) return true;
    // A temporary file a crash left behind: ".<key>.<unique>.tmp" (or ".<key>.tmp" from older builds).
    if (!Engine::AtomicFile::IsTempName(fileName)) return false;
    fileName.remove_prefix(Engine::AtomicFile::TEMP_PREFIX.size());
    fileName.remove_suffix(Engine::AtomicFile::TEMP_SUFFIX.size());
    return IsStorageKey(fileName);
}

std::filesystem::path StorageService::BuildPath(const std::string& key) {
    // The keys are the game's constants; this only makes sure none can reach outside the folder.
    if (!IsStorageKey(key)) throw std::invalid_argument("Storage key [" + key + "] is not a plain file name");
    return Engine::PersistentDataFolder::Path() / key;
}

void StorageService::SaveText(const std::string& key, const std::string& json) {
    std::filesystem::path path = BuildPath(key);
    std::string fileText = DataProtectionManager::Encode(json, key);
    Engine::PersistentDataFolder::Create();
    Engine::AtomicFile::Write(path, fileText);
}

std::optional<std::string> StorageService::LoadText(const std::string& key) {
    std::filesystem::path path = BuildPath(key);
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!std::filesystem::is_regular_file(status) || !file.is_open()) {
        throw std::runtime_error("Saved data by key [" + key + "] cannot be read: not a readable file");
    }
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) throw std::runtime_error("Saved data by key [" + key + "] cannot be read from its file");
    return DataProtectionManager::Decode(text, key);
}

void StorageService::DeleteAllData() {
    const std::filesystem::path& folder = Engine::PersistentDataFolder::Path();
    auto folderStatus = std::filesystem::symlink_status(folder);
    if (std::filesystem::is_symlink(folderStatus)) {
        // It was resolved as a real folder; a link put there since leads somewhere that is not ours.
        Engine::Log::Warning("Save files not deleted: the data folder has been replaced by a link");
        return;
    }
    if (!std::filesystem::is_directory(folderStatus)) return;
    std::vector<std::filesystem::path> saveFiles;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // symlink_status: a link named like a save file is left alone, and so is what it points to.
        if (!std::filesystem::is_regular_file(entry.symlink_status())) continue;
        if (IsSaveFileName(entry.path().filename().string())) saveFiles.push_back(entry.path());
    }
    // Removed after the listing, which is not promised to be stable while entries go.
    for (const auto& path : saveFiles) std::filesystem::remove(path);
}

} // namespace Services::Storage
