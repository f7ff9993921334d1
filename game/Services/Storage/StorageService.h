#pragma once
#include "Services/Storage/IStorageService.h"

#include <filesystem>
#include <string_view>

namespace Services::Storage {

// Keeps each record as one encrypted file named after its key, directly in the game's data
// folder. Holds nothing in memory: every load reads the file, every save rewrites it whole,
// atomically (a crash mid-save leaves the previous record).
class StorageService : public IStorageService {
public:
    void SaveText(const std::string& key, const std::string& json) override;
    std::optional<std::string> LoadText(const std::string& key) override;
    // Deletes the save files (and any a crash left half written) in the data folder, and
    // nothing else: no folder, no link, no file of another name, not the device identifier.
    void DeleteAllData() override;

    // A key is a plain file name: not empty, no '/', '\\', NUL or "..", and not starting with
    // '.' (hidden names belong to the store's own temporary and identity files).
    static bool IsStorageKey(std::string_view key);

private:
    // Throws std::invalid_argument for a key that is not a plain file name.
    static std::filesystem::path BuildPath(const std::string& key);
    static bool IsSaveFileName(std::string_view fileName);
};

} // namespace Services::Storage
