#include "engine/Platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace Engine {

namespace {

[[noreturn]] void Fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

void WriteAll(int descriptor, std::string_view content, const std::filesystem::path& temp) {
    while (!content.empty()) {
        ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) Fail(errno, "Cannot write " + temp.string());
        if (written == 0) Fail(EIO, "Cannot write " + temp.string());
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

// The rename itself is only durable once the folder's entry is on disk; a failure here is not
// worth failing a save that already took its place.
void SyncFolder(const std::filesystem::path& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& target) {
    std::string name(TEMP_PREFIX);
    name += target.filename().string();
    name += TEMP_SUFFIX;
    return target.parent_path() / name;
}

bool AtomicFile::IsTempName(std::string_view fileName) {
    return fileName.size() > TEMP_PREFIX.size() + TEMP_SUFFIX.size() && fileName.starts_with(TEMP_PREFIX) &&
           fileName.ends_with(TEMP_SUFFIX);
}

void AtomicFile::Write(const std::filesystem::path& target, std::string_view content) {
    std::filesystem::path temp = TempPathFor(target);
    // No O_EXCL: a temporary file left by a crash is simply reused. O_NOFOLLOW: never write
    // through a link planted under the temporary name.
    int descriptor = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) Fail(errno, "Cannot create " + temp.string());
    try {
        WriteAll(descriptor, content, temp);
        if (::fsync(descriptor) != 0) Fail(errno, "Cannot flush " + temp.string());
    } catch (...) {
        ::close(descriptor);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(descriptor) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Fail(error, "Cannot close " + temp.string());
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        Fail(error, "Cannot replace " + target.string());
    }
    SyncFolder(target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path());
}

} // namespace Engine
