#include "engine/Platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace Engine {

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
    std::filesystem::path path = folder / LOCK_FILE;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return {std::move(path), Status::Failed, -1, "cannot create " + folder.string() + ": " + error.message()};
    // O_NOFOLLOW: a link planted on the name is refused rather than locked (or created) elsewhere.
    // O_CLOEXEC: a program this one starts does not inherit the lock.
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // The message is built before the path moves into the result.
        std::string why = "cannot open " + path.string() + ": " + std::strerror(errno);
        return {std::move(path), Status::Failed, -1, std::move(why)};
    }
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return {std::move(path), Status::Held, descriptor, {}};
    int lockError = errno;
    ::close(descriptor);
    if (lockError == EWOULDBLOCK) return {std::move(path), Status::HeldElsewhere, -1, {}};
    std::string why = "cannot lock " + path.string() + ": " + std::strerror(lockError);
    return {std::move(path), Status::Failed, -1, std::move(why)};
}

DataFolderLock::DataFolderLock(std::filesystem::path path, Status status, int descriptor, std::string error)
    : _path(std::move(path)), _status(status), _descriptor(descriptor), _error(std::move(error)) {}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : _path(std::move(other._path)), _status(other._status), _descriptor(std::exchange(other._descriptor, -1)),
      _error(std::move(other._error)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        _path = std::move(other._path);
        _status = other._status;
        _descriptor = std::exchange(other._descriptor, -1);
        _error = std::move(other._error);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() { Release(); }

void DataFolderLock::Release() {
    // Closing the only descriptor of the open file lets the lock go; the file itself stays.
    if (_descriptor >= 0) ::close(_descriptor);
    _descriptor = -1;
}

} // namespace Engine
