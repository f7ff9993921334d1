#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// This device's identifier as this application sees it: the system's machine id, made specific
// to the application with HMAC-SHA-256 keyed by the id the application installed (UserFolders),
// so no other program sees the same value, in hexadecimal. Where the system has no machine id, a
// random id made once and kept in the data folder. Stable from run to run: the save files' keys
// depend on it.
//
// It is a secret of the save files: never log it, show it or send it anywhere.
class DeviceIdentifier {
public:
    /// The identifier, resolved once, on first use (see Resolve).
    /// @warning The first call reads files, may write the kept id, and throws what
    /// PersistentDataFolder::Path() and UserFolders::ApplicationId() throw before the application
    /// installed its id.
    static const std::string& Get();

    /// Tests fix the id.
    static void Set(std::string id);
    /// Resolves again on next use.
    static void Reset();

    /// The resolution itself: the first valid machine id among `machineIdFiles`, else the id kept
    /// in (or made in) `dataFolder`. A kept id in capitals is read as the same id in lower case.
    /// @warning A kept file that is not an id is renamed aside (Engine::KeptFile) with an error
    /// logged before a new id replaces it; when it cannot be reached or moved, a new id serves
    /// the one run and nothing is written. Either way, saves made under the old id stop reading back.
    /// Keying a machine id needs the application id installed (std::logic_error before).
    static std::string Resolve(const std::vector<std::filesystem::path>& machineIdFiles,
                               const std::filesystem::path& dataFolder);

    /// Where the system keeps its machine id, in the order they are tried.
    static const std::vector<std::filesystem::path>& SystemMachineIdFiles();
    /// The kept id's file in the data folder; hidden, so that it is never taken for a save file.
    static constexpr const char* KEPT_ID_FILE = ".device-id";
};

} // namespace Engine
