#pragma once
#include <filesystem>
#include <string>

namespace Engine {

// Keeps a second copy of the program away from a data folder that one copy is using: an
// exclusive lock on a hidden file in the folder, held while the object lives (and let go by the
// system when the process ends, however it ends). Two copies writing one folder would undo each
// other's saves.
//
//     auto lock = Engine::DataFolderLock::Take(Engine::PersistentDataFolder::Path());
//     if (lock.State() == Engine::DataFolderLock::Status::HeldElsewhere) return 1;
class DataFolderLock {
public:
    /// What became of the attempt to take the lock.
    enum class Status {
        Held,           // this process has the folder to itself
        HeldElsewhere,  // another process holds the lock
        Failed,         // the folder or the lock file could not be opened; see Error()
    };

    /// Creates the folder when it is missing, then tries the lock without waiting. Never throws:
    /// a failure is Status::Failed with the reason in Error().
    /// @warning Take it before anything in the folder is read or written: the lock says nothing
    /// about what happened in the folder before.
    static DataFolderLock Take(const std::filesystem::path& folder);

    /// Takes the lock over from `other`, which then holds no lock.
    DataFolderLock(DataFolderLock&& other) noexcept;
    /// Lets this object's lock go and takes over `other`'s.
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    /// Lets the lock go.
    ~DataFolderLock();

    /// What Take found.
    Status State() const { return _status; }
    /// Why the lock could not be taken (empty when it was, or another process holds it).
    const std::string& Error() const { return _error; }
    /// The lock file.
    const std::filesystem::path& Path() const { return _path; }

    /// Hidden, so that it is never taken for a save file; never deleted, since deleting a file
    /// another process has locked would let a third one in.
    static constexpr const char* LOCK_FILE = ".lock";

private:
    DataFolderLock(std::filesystem::path path, Status status, int descriptor, std::string error);
    void Release();

    std::filesystem::path _path;
    Status _status = Status::Failed;
    int _descriptor = -1;
    std::string _error;
};

} // namespace Engine
