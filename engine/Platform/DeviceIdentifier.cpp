#include "engine/Platform/DeviceIdentifier.h"

#include "engine/Core/Log.h"
#include "engine/Crypto/Bytes.h"
#include "engine/Crypto/HmacSha256.h"
#include "engine/Crypto/RandomBytes.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/KeptFile.h"
#include "engine/Platform/PersistentDataFolder.h"
#include "engine/Platform/UserFolders.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <system_error>

namespace Engine {

namespace {

constexpr std::size_t MACHINE_ID_LENGTH = 32;    // 128 bits in hex, as systemd writes it
constexpr std::size_t KEPT_ID_BYTES = 32;

std::optional<std::string>& Cached() {
    static std::optional<std::string> id;
    return id;
}

bool IsHex(std::string_view text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string FirstLine(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return line;
}

// An empty file, "uninitialized" (first boot) or all zeros is no identity at all.
std::optional<std::string> ReadMachineId(const std::filesystem::path& path) {
    std::string id = FirstLine(path);
    if (!IsHex(id, MACHINE_ID_LENGTH) || id.find_first_not_of('0') == std::string::npos) return std::nullopt;
    return id;
}

std::string ToLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string NewKeptId(const std::filesystem::path& file) {
    std::string id = ToHex(RandomBytes::Generate(KEPT_ID_BYTES));
    try {
        std::filesystem::create_directories(file.parent_path());
        AtomicFile::Write(file, id + "\n");
    } catch (const std::exception& failure) {
        // The id still serves this run; saves made now will not read back in a later run.
        Log::Error(fmt::format("The device identifier could not be kept: {}", failure.what()));
    }
    return id;
}

// The saves' keys hang on this id: a kept file that is not plainly an id is moved aside (so
// that it can still be restored by hand) before a new one is made, and a file that cannot be
// reached is never replaced.
std::string KeptId(const std::filesystem::path& dataFolder) {
    std::filesystem::path file = dataFolder / DeviceIdentifier::KEPT_ID_FILE;
    std::error_code error;
    (void)std::filesystem::symlink_status(file, error);
    if (error == std::errc::no_such_file_or_directory) return NewKeptId(file);
    if (error) {
        Log::Error(fmt::format("The device identifier kept at {} cannot be reached ({}); a new one serves this run only "
                               "and nothing is written over it, so saves made now will not read back later",
                               file.string(), error.message()));
        return ToHex(RandomBytes::Generate(KEPT_ID_BYTES));
    }
    // The same id in capitals is still the same id; the saves were made with its lower case.
    std::string id = ToLower(FirstLine(file));
    if (IsHex(id, KEPT_ID_BYTES * 2)) return id;

    try {
        std::filesystem::path kept = KeptFile::KeepAside(file);
        Log::Error(fmt::format("The device identifier kept at {} is not a valid identifier; it is kept as {} and a new one "
                               "is made, so saves made under the old one no longer read back",
                               file.string(), kept.string()));
    } catch (const std::system_error& failure) {
        Log::Error(fmt::format("The device identifier kept at {} is not a valid identifier and cannot be kept aside ({}); "
                               "a new one serves this run only and nothing is written over it",
                               file.string(), failure.code().message()));
        return ToHex(RandomBytes::Generate(KEPT_ID_BYTES));
    }
    return NewKeptId(file);
}

} // namespace

const std::string& DeviceIdentifier::Get() {
    auto& cached = Cached();
    if (!cached) cached = Resolve(SystemMachineIdFiles(), PersistentDataFolder::Path());
    return *cached;
}

void DeviceIdentifier::Set(std::string id) { Cached() = std::move(id); }

void DeviceIdentifier::Reset() { Cached().reset(); }

std::string DeviceIdentifier::Resolve(const std::vector<std::filesystem::path>& machineIdFiles,
                                      const std::filesystem::path& dataFolder) {
    for (const auto& path : machineIdFiles) {
        if (auto machineId = ReadMachineId(path)) {
            return ToHex(HmacSha256::Compute(AsBytes(UserFolders::ApplicationId()), AsBytes(*machineId)));
        }
    }
    return KeptId(dataFolder);
}

const std::vector<std::filesystem::path>& DeviceIdentifier::SystemMachineIdFiles() {
    static const std::vector<std::filesystem::path> FILES = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    return FILES;
}

} // namespace Engine
