#include "engine/Platform/KeptFile.h"

#include "engine/Core/Clock.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

namespace Engine {

namespace {

// "20261227T163300Z": sorts by time and holds no character a file name could trip on.
std::string UtcStamp() {
    using namespace std::chrono;
    auto now = floor<seconds>(Clock::Current().UtcNow());
    auto day = floor<days>(now);
    year_month_day date{day};
    hh_mm_ss time{now - day};
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
}

// A rename that fails with EEXIST instead of replacing what is there. Where the file system has
// no such rename, a hard link and an unlink do the same (the link also refuses to replace).
int RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) {
        int error = errno;
        ::unlink(to.c_str());
        return error;
    }
    return 0;
}

// A second name for the file's bytes that never replaces what is there: a hard link, or a copy
// where the file system has no links.
int CopyWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error);
    if (!error) return 0;
    return error == std::errc::file_exists ? EEXIST : error.value();
}

// Tries the kept names in turn with `keep` (0 on success, else an errno value).
template <typename Keep>
std::filesystem::path KeepUnderFreeName(const std::filesystem::path& file, Keep keep) {
    const std::string base = file.filename().string() + std::string(KeptFile::KEPT_MARKER) + UtcStamp();
    for (int attempt = 1; attempt <= KeptFile::MAX_ATTEMPTS; ++attempt) {
        std::filesystem::path kept = file.parent_path() / (attempt == 1 ? base : base + "-" + std::to_string(attempt));
        int error = keep(file, kept);
        if (error == 0) return kept;
        if (error != EEXIST) {
            throw std::system_error(error, std::generic_category(), "Cannot keep " + file.string() + " aside");
        }
    }
    throw std::system_error(EEXIST, std::generic_category(), "Cannot keep " + file.string() + " aside: no free name");
}

} // namespace

std::filesystem::path KeptFile::KeepAside(const std::filesystem::path& file) {
    return KeepUnderFreeName(file, RenameWithoutReplacing);
}

std::filesystem::path KeptFile::KeepCopy(const std::filesystem::path& file) {
    return KeepUnderFreeName(file, CopyWithoutReplacing);
}

bool KeptFile::IsKeptName(std::string_view fileName) {
    auto marker = fileName.find(KEPT_MARKER);
    return marker != std::string_view::npos && marker > 0 && marker + KEPT_MARKER.size() < fileName.size();
}

} // namespace Engine
