/*
 * Checks how DeviceIdentifier derives a stable id for the device. Resolve tries a list of machine
 * id files and turns a usable one into an HMAC tied to the installed application id; with none
 * usable it falls back to a random id kept in the data folder. The tests follow that fallback
 * through repeated calls, a removed kept file, a kept id in capitals, damaged contents and a
 * folder that cannot be reached. The log is captured where a reader of the kept id should
 * complain, or should stay quiet.
 */
#include "engine/Platform/DeviceIdentifier.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Platform/UserFolders.h"

#include "engine/Core/Log.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <vector>

using namespace Engine;

namespace {

constexpr const char* MACHINE_ID = "4c3f1e2a9b8d7c6e5f4a3b2c1d0e9f8a";

// Computed here with OpenSSL's one-shot HMAC, apart from the engine's own helper.
std::string ExpectedIdFor(const std::string& applicationId, const std::string& machineId) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The application id is the key and the machine id the message; swapping them would give
    // another id. SHA-256 yields 32 bytes, hence the 64 hex digits expected throughout.
    HMAC(EVP_sha256(), applicationId.data(), static_cast<int>(applicationId.size()),
         reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), mac, &length);
    std::string hex;
    // Room for two hex digits and the terminating null that snprintf writes.
    char digits[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", mac[i]);
        hex += digits;
    }
    return hex;
}

} // namespace

TEST(DeviceIdentifierTest, MachineIdIsMadeSpecificToTheInstalledApplication) {
    ScopedPlatformSandbox sandbox;
    auto file = sandbox.Root() / "machine-id";
    // The expected id is computed without the newline, so Resolve has to strip it before hashing.
    PlatformTestFiles::WriteAll(file, std::string(MACHINE_ID) + "\n");
    std::vector<std::string> ids;
    for (const char* application : {"first-game", "second-game"}) {
        UserFolders::InstallApplicationId(application);
        // The first candidate does not exist, so Resolve must move on to the second instead of
        // giving up.
        std::string id = DeviceIdentifier::Resolve({sandbox.Root() / "missing", file}, sandbox.DataFolder());
        EXPECT_EQ(id, ExpectedIdFor(application, MACHINE_ID)) << application;
        EXPECT_EQ(id.find(MACHINE_ID), std::string::npos) << application;
        ids.push_back(id);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_FALSE(std::filesystem::exists(sandbox.DataFolder()));  // nothing kept when the system has an id
}

TEST(DeviceIdentifierTest, WithoutAMachineIdARandomIdIsMadeOnceAndKept) {
    ScopedPlatformSandbox sandbox;
    auto unusable = sandbox.Root() / "machine-id";
    // None of these texts counts as a machine id, so Resolve must use the kept file although the
    // machine id file exists.
    for (const char* text : {"", "uninitialized\n", "00000000000000000000000000000000\n", "short\n"}) {
        PlatformTestFiles::WriteAll(unusable, text);
        // Makes each text start without a kept id; otherwise later rounds would just read back the
        // id of the first. On the first round there is nothing to remove, which is no error.
        std::filesystem::remove(sandbox.DataFolder() / DeviceIdentifier::KEPT_ID_FILE);
        std::string first = DeviceIdentifier::Resolve({unusable}, sandbox.DataFolder());
        std::string again = DeviceIdentifier::Resolve({unusable}, sandbox.DataFolder());
        EXPECT_EQ(first.size(), 64u) << text;
        EXPECT_EQ(first, again) << text;
        EXPECT_EQ(PlatformTestFiles::ReadAll(sandbox.DataFolder() / DeviceIdentifier::KEPT_ID_FILE), first + "\n");
    }
    // Another install (no kept file) is another device.
    std::string kept = DeviceIdentifier::Resolve({}, sandbox.DataFolder());
    std::filesystem::remove(sandbox.DataFolder() / DeviceIdentifier::KEPT_ID_FILE);
    EXPECT_NE(DeviceIdentifier::Resolve({}, sandbox.DataFolder()), kept);
}

TEST(DeviceIdentifierTest, GetIsFixedUntilReset) {
    // The sandbox's argument is the id that Get returns until Set replaces it.
    ScopedPlatformSandbox sandbox("fixed-id");
    EXPECT_EQ(DeviceIdentifier::Get(), "fixed-id");
    DeviceIdentifier::Set("other-id");
    EXPECT_EQ(DeviceIdentifier::Get(), "other-id");
}

TEST(DeviceIdentifierTest, AKeptIdInCapitalsIsTheSameIdAndIsLeftAsItIs) {
    ScopedPlatformSandbox sandbox;
    std::string id = DeviceIdentifier::Resolve({}, sandbox.DataFolder());
    std::string upper = id;
    // The lambda takes unsigned char because toupper is undefined for negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    auto file = sandbox.DataFolder() / DeviceIdentifier::KEPT_ID_FILE;
    // Capitals and a Windows line end both differ from what Resolve writes itself, yet must be
    // read as the same id.
    PlatformTestFiles::WriteAll(file, upper + "\r\n");
    ScopedLogCapture log;
    EXPECT_EQ(DeviceIdentifier::Resolve({}, sandbox.DataFolder()), id);
    EXPECT_EQ(PlatformTestFiles::ReadAll(file), upper + "\r\n");
    // An entry here would mean the id had been treated as damaged.
    EXPECT_TRUE(log->Entries.empty());
}

namespace {

struct DamagedIdCase {
    const char* Name;
    std::string Text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DamagedIdCase. Failures then show the case's name instead of its raw contents.
void PrintTo(const DamagedIdCase& damaged, std::ostream* out) { *out << damaged.Name; }

class DamagedKeptIdTest : public ::testing::TestWithParam<DamagedIdCase> {};

// A valid id has 64 hex digits: NotHex has the right length but the wrong letters, and
// OneDigitMore has 65 digits. Binary passes its length of 4 because its first byte is null and
// would otherwise end the string at once.
const DamagedIdCase DAMAGED_IDS[] = {
    {"Empty", ""},
    {"Short", "0123456789abcdef\n"},
    {"NotHex", std::string(64, 'g') + "\n"},
    {"Binary", std::string("\x00\x9f\xff\x10", 4)},
    {"OneDigitMore", std::string(65, 'a') + "\n"},
};

} // namespace

TEST_P(DamagedKeptIdTest, IsKeptAsideWithAnErrorBeforeANewIdIsMade) {
    ScopedPlatformSandbox sandbox;
    auto file = sandbox.DataFolder() / DeviceIdentifier::KEPT_ID_FILE;
    PlatformTestFiles::WriteAll(file, GetParam().Text);
    ScopedLogCapture log;
    std::string id = DeviceIdentifier::Resolve({}, sandbox.DataFolder());

    EXPECT_EQ(id.size(), 64u);
    EXPECT_EQ(PlatformTestFiles::ReadAll(file), id + "\n");
    const std::vector<std::filesystem::path> kept = PlatformTestFiles::KeptFilesIn(sandbox.DataFolder());
    // Stops the test here if the count is wrong, since kept[0] is read next.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(PlatformTestFiles::ReadAll(kept[0]), GetParam().Text);
    ASSERT_EQ(log->Entries.size(), 1u);
    const std::string& line = log->Entries[0].Message;
    EXPECT_EQ(log->Entries[0].Level, LogLevel::Error);
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(kept[0].string()), std::string::npos) << line;
    EXPECT_EQ(line.find(id), std::string::npos) << "the id is a secret";
    EXPECT_EQ(DeviceIdentifier::Resolve({}, sandbox.DataFolder()), id) << "the new id is kept";
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(KeptIds, DamagedKeptIdTest, ::testing::ValuesIn(DAMAGED_IDS),
                         [](const ::testing::TestParamInfo<DamagedIdCase>& info) { return std::string(info.param.Name); });

TEST(DeviceIdentifierTest, AKeptIdThatCannotBeReachedIsNeverWrittenOver) {
    ScopedPlatformSandbox sandbox;
    // With a file in the folder's place, a kept id can be neither read nor written.
    PlatformTestFiles::WriteAll(sandbox.DataFolder(), "a file where the data folder should be");
    ScopedLogCapture log;
    std::string id = DeviceIdentifier::Resolve({}, sandbox.DataFolder());
    EXPECT_EQ(id.size(), 64u);
    EXPECT_NE(DeviceIdentifier::Resolve({}, sandbox.DataFolder()), id) << "serves one run only";
    EXPECT_EQ(PlatformTestFiles::ReadAll(sandbox.DataFolder()), "a file where the data folder should be");
    // Two Resolve calls, two errors naming the folder.
    EXPECT_EQ(log->Count(LogLevel::Error, sandbox.DataFolder().string()), 2);
}
