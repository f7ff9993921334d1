#pragma once
#include "Services/Storage/IStorageService.h"

#include <filesystem>
#include <set>
#include <string_view>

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
    // As KeepAside, for an original whose mended record the game goes on with.
    void KeepMendedAside(const std::string& key, const std::string& mended) override;

    // A key is a plain file name: not empty, no '/', '\\', NUL or "..", and not starting with
    // '.' (hidden names belong to the store's own temporary and identity files).
    static bool IsStorageKey(std::string_view key);

private:
    // Throws std::invalid_argument for a key that is not a plain file name.
    static std::filesystem::path BuildPath(const std::string& key);
    static bool IsSaveFileName(std::string_view fileName);
    // Moves the key's file aside and logs `what` with where it went and `afterMoving`, or why it
    // stays and `otherwise`; a file that cannot be moved is held.
    void MoveAside(const std::string& key, const std::string& what, Engine::LogLevel level,
                   const std::string& afterMoving, const std::string& otherwise);

    // Keys whose unreadable file could not be moved away: left alone until the game restarts.
    std::set<std::string> _heldKeys;
};

} // namespace Services::Storage
