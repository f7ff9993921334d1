/*
 * Replaces a file's content in one step: the bytes go to a temporary file beside the target, are
 * flushed, and the temporary is renamed over the target. A failure before the rename leaves the
 * old content in place. Failed writes, flushes, closes and renames throw once the temporary is
 * unlinked. The unique part of its name is random unless a fixed one was set, which all threads
 * share behind a mutex.
 */
#include "engine/Platform/AtomicFile.h"

#include "engine/Crypto/Bytes.h"
#include "engine/Crypto/RandomBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <system_error>

namespace Engine {

namespace {

constexpr std::size_t UNIQUE_BYTES = 8;

std::mutex& FixedNameMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& FixedName() {
    static std::string unique;
    return unique;
}

std::string NextUniquePart() {
    {
        // Held until the fixed name is copied out, and released before random bytes are drawn. An
        // empty name means none is fixed.
        std::lock_guard lock(FixedNameMutex());
        if (!FixedName().empty()) return FixedName();
    }
    return ToHex(RandomBytes::Generate(UNIQUE_BYTES));
}

[[noreturn]] void Fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

void WriteAll(int descriptor, std::string_view content, const std::filesystem::path& temp) {
    while (!content.empty()) {
        ssize_t written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) Fail(errno, "Cannot write " + temp.string());
        // No progress and no `errno` to report: going round again could loop forever.
        if (written == 0) Fail(EIO, "Cannot write " + temp.string());
        // A write may take only part of the content: 4 bytes of 10 leave 6 for the next round.
        content.remove_prefix(static_cast<std::size_t>(written));
    }
}

// O_EXCL: never reuse a file someone else is writing, nor one a crash left behind (the store's
// cleanup takes those). O_NOFOLLOW: never write through a link planted under the name.
int CreateTemp(const std::filesystem::path& target, std::filesystem::path& temp) {
    int error = EEXIST;
    // Only a name already taken is tried again, with a new random part; with a fixed name each
    // attempt meets the same file.
    for (int attempt = 0; attempt < AtomicFile::CREATE_ATTEMPTS && error == EEXIST; ++attempt) {
        temp = AtomicFile::TempPathFor(target, NextUniquePart());
        int descriptor = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor >= 0) return descriptor;
        error = errno;
    }
    Fail(error, "Cannot create " + temp.string());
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

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& target, std::string_view unique) {
    std::string name(TEMP_PREFIX);
    name += target.filename().string();
    name += '.';
    name += unique;
    name += TEMP_SUFFIX;
    // Staying in the target's folder keeps the rename within one file system, which it needs.
    return target.parent_path() / name;
}

bool AtomicFile::IsTempName(std::string_view fileName) {
    // Strictly longer, so the prefix and suffix cannot overlap and something must stand between
    // them.
    return fileName.size() > TEMP_PREFIX.size() + TEMP_SUFFIX.size() && fileName.starts_with(TEMP_PREFIX) &&
           fileName.ends_with(TEMP_SUFFIX);
}

void AtomicFile::FixTempNames(std::string unique) {
    std::lock_guard lock(FixedNameMutex());
    FixedName() = std::move(unique);
}

void AtomicFile::ResetTempNames() { FixTempNames({}); }

void AtomicFile::Write(const std::filesystem::path& target, std::string_view content) {
    std::filesystem::path temp;
    int descriptor = CreateTemp(target, temp);
    try {
        WriteAll(descriptor, content, temp);
        // Flushed before the rename, or a crash could leave the target's name on incomplete
        // content.
        if (::fsync(descriptor) != 0) Fail(errno, "Cannot flush " + temp.string());
    } catch (...) {
        ::close(descriptor);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(descriptor) != 0) {
        // Saved first, because `unlink` may overwrite `errno`.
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
