#pragma once
#include "Services/Storage/IStorageService.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string_view>

namespace Engine {
class DataFolderLock;
}

namespace Services::Storage {

// Keeps each record as one encrypted file named after its key, directly in the game's data
// folder. Holds no record in memory: every load reads the file, every save rewrites it whole,
// atomically (a crash mid-save leaves the previous record). Only a file that does not exist
// (nor its folder) counts as "nothing saved"; a folder or file that is there but cannot be
// reached is a failure.
class StorageService : public IStorageService {
public:
    // Throws std::runtime_error when the file cannot be written, and for a key whose file could
    // neither be read nor kept aside this session (it is left as it is, never saved over).
    void SaveText(const std::string& key, const std::string& json) override;
    std::optional<std::string> LoadText(const std::string& key) override;
    // Deletes the save files (and any a crash left half written) in the data folder, and
    // nothing else: no folder, no link, no file of another name, no kept-aside record, not the
    // device identifier.
    void DeleteAllData() override;
    // Renames the key's file to a kept name beside it (Engine::KeptFile), byte for byte.
    void KeepAside(const std::string& key, const std::string& reason) override;
    // Keeps the key's file under a kept name (Engine::KeptFile::KeepCopy), then saves the
    // mended record over it; when it cannot be kept, the mended record is not saved then.
    void KeepMended(const std::string& key, const std::string& mendedJson, const Mendings& mendings) override;

    // Removes the temporary files of saves that never finished (the process ended mid-write)
    // from the folder of `lock`, and only while this process holds it: then no other copy of
    // the game is writing there, and this one has not begun. Call it at start-up, before the
    // first save. Logs what it removed, or could not.
    static void RemoveStaleTemporaries(const Engine::DataFolderLock& lock);

    // A key is a plain file name: not empty, no '/', '\\', NUL or "..", and not starting with
    // '.' (hidden names belong to the store's own temporary and identity files).
    static bool IsStorageKey(std::string_view key);

    // A save file larger than this is refused as unreadable without being read: no record of
    // the game comes near it, and reading one that large would stall the start-up.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;

private:
    // Throws std::invalid_argument for a key that is not a plain file name.
    static std::filesystem::path BuildPath(const std::string& key);
    static bool IsSaveFileName(std::string_view fileName);
    // A save's temporary file, as AtomicFile names it for a storage key.
    static bool IsTempFileName(std::string_view fileName);

    // Keys whose unreadable file could not be moved away: left alone until the game restarts.
    std::set<std::string> _heldKeys;
};

} // namespace Services::Storage
