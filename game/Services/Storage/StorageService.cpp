#include "Services/Storage/StorageService.h"

#include "Services/DataProtection/DataProtectionManager.h"
#include "engine/Core/Log.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/DataFolderLock.h"
#include "engine/Platform/KeptFile.h"
#include "engine/Platform/PersistentDataFolder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace Services::Storage {

using DataProtection::DataProtectionManager;

bool StorageService::IsStorageKey(std::string_view key) {
    return !key.empty() && key.front() != '.' && key.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           key.find("..") == std::string_view::npos;
}

bool StorageService::IsSaveFileName(std::string_view fileName) {
    // A damaged record kept aside is the player's, to look at or recover; a reset leaves it.
    if (Engine::KeptFile::IsKeptName(fileName)) return false;
    return IsStorageKey(fileName) || IsTempFileName(fileName);
}

bool StorageService::IsTempFileName(std::string_view fileName) {
    // ".<key>.<unique>.tmp" (or ".<key>.tmp" from older builds).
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
    if (_heldKeys.contains(key)) {
        throw std::runtime_error("Saved data by key [" + key + "] is not saved: its file " + path.string() +
                                 " could not be read or kept aside, so it is left as it is until the game restarts");
    }
    std::string fileText = DataProtectionManager::Encode(json, key);
    try {
        Engine::PersistentDataFolder::Create();
        Engine::AtomicFile::Write(path, fileText);
    } catch (const std::system_error& error) {
        // The file system's message names a file; the player's report must name the record too.
        throw std::runtime_error("Saved data by key [" + key + "] cannot be saved to " + path.string() + ": " +
                                 error.what());
    }
}

std::optional<std::string> StorageService::LoadText(const std::string& key) {
    std::filesystem::path path = BuildPath(key);
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    // Only a missing file is "nothing saved". A folder that cannot be searched, or a file where
    // the folder should be, hides whatever is saved: answering with defaults would show the
    // player an empty game and let the next save replace the real record.
    if (error == std::errc::no_such_file_or_directory) return std::nullopt;
    const std::string failure = "Saved data by key [" + key + "] cannot be read: " + path.string();
    if (error) throw std::runtime_error(failure + " cannot be reached: " + error.message());
    if (!std::filesystem::is_regular_file(status)) throw std::runtime_error(failure + " is not a file");
    std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw std::runtime_error(failure + ": " + error.message());
    if (size > MAX_FILE_BYTES) {
        throw std::runtime_error(failure + " holds " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(MAX_FILE_BYTES) + " a record may");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) throw std::runtime_error(failure + ": " + std::strerror(errno));
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) throw std::runtime_error("Saved data by key [" + key + "] cannot be read from its file");
    return DataProtectionManager::Decode(text, key);
}

void StorageService::KeepAside(const std::string& key, const std::string& reason) {
    std::filesystem::path path = BuildPath(key);
    // The store's own errors name the key already.
    const bool named = reason.find("[" + key + "]") != std::string::npos;
    const std::string failure = named ? reason : "Saved data by key [" + key + "]: " + reason;
    const std::string file = ". The file " + path.string();
    try {
        std::filesystem::path kept = Engine::KeptFile::KeepAside(path);
        Engine::Log::Error(failure + file + " is kept as " + kept.string() +
                           "; the game goes on from the defaults and the next save writes a fresh record");
    } catch (const std::system_error& moveFailure) {
        if (moveFailure.code() == std::errc::no_such_file_or_directory) {
            Engine::Log::Error(failure + ". There is no file at " + path.string() +
                               " to keep; the game goes on from the defaults");
            return;
        }
        _heldKeys.insert(key);
        Engine::Log::Error(failure + file + " cannot be kept aside (" + moveFailure.code().message() +
                           "), so nothing is moved or saved over it until the game restarts; "
                           "the game goes on from the defaults");
    }
}

void StorageService::KeepMended(const std::string& key, const std::string& mendedJson, const Mendings& mendings) {
    std::filesystem::path path = BuildPath(key);
    const std::string mended = DescribeMendings(key, mendings) + ". The file " + path.string();
    std::filesystem::path kept;
    try {
        kept = Engine::KeptFile::KeepCopy(path);
    } catch (const std::system_error& failure) {
        Engine::Log::Warning(mended + " cannot be kept aside (" + failure.code().message() +
                             "), so the mended record is not saved in its place; the mended values serve this session");
        return;
    }
    try {
        SaveText(key, mendedJson);
    } catch (const std::runtime_error& failure) {
        Engine::Log::Warning(mended + " is kept as " + kept.string() + "; the mended record cannot be saved (" +
                             failure.what() + "), so it serves this session and the next start mends it again");
        return;
    }
    Engine::Log::Warning(mended + " is kept as " + kept.string() + " and the mended record is saved in its place");
}

void StorageService::RemoveStaleTemporaries(const Engine::DataFolderLock& lock) {
    if (lock.State() != Engine::DataFolderLock::Status::Held) return;
    const std::filesystem::path folder = lock.Path().parent_path();
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (auto entry = std::filesystem::directory_iterator(folder, error); !error && entry != std::filesystem::directory_iterator();
         entry.increment(error)) {
        // symlink_status: a link under such a name is not the store's, nor is what it points to.
        std::error_code statusError;
        if (!std::filesystem::is_regular_file(entry->symlink_status(statusError))) continue;
        if (IsTempFileName(entry->path().filename().string())) stale.push_back(entry->path());
    }
    if (error) {
        Engine::Log::Warning("Unfinished saves not removed: " + folder.string() + " cannot be listed: " + error.message());
        return;
    }
    std::size_t removed = 0;
    for (const auto& path : stale) {
        std::error_code removeError;
        if (std::filesystem::remove(path, removeError)) {
            ++removed;
        } else if (removeError) {
            Engine::Log::Warning("Unfinished save " + path.string() + " not removed: " + removeError.message());
        }
    }
    if (removed > 0) Engine::Log::Info("Removed " + std::to_string(removed) + " unfinished saves from " + folder.string());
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
