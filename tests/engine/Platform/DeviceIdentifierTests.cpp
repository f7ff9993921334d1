#include "engine/Platform/DeviceIdentifier.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>

using namespace Engine;

namespace {

constexpr const char* MACHINE_ID = "4c3f1e2a9b8d7c6e5f4a3b2c1d0e9f8a";

// Computed here with OpenSSL's one-shot HMAC, apart from the engine's own helper.
std::string ExpectedIdFor(const std::string& machineId) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), "spellway", 8, reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), mac,
         &length);
    std::string hex;
    char digits[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", mac[i]);
        hex += digits;
    }
    return hex;
}

} // namespace

TEST(DeviceIdentifierTest, MachineIdIsMadeSpecificToTheGame) {
    ScopedPlatformSandbox sandbox;
    auto file = sandbox.Root() / "machine-id";
    PlatformTestFiles::WriteAll(file, std::string(MACHINE_ID) + "\n");
    std::string id = DeviceIdentifier::Resolve({sandbox.Root() / "missing", file}, sandbox.DataFolder());
    EXPECT_EQ(id, ExpectedIdFor(MACHINE_ID));
    EXPECT_EQ(id.find(MACHINE_ID), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(sandbox.DataFolder()));  // nothing kept when the system has an id
}

TEST(DeviceIdentifierTest, WithoutAMachineIdARandomIdIsMadeOnceAndKept) {
    ScopedPlatformSandbox sandbox;
    auto unusable = sandbox.Root() / "machine-id";
    for (const char* text : {"", "uninitialized\n", "00000000000000000000000000000000\n", "short\n"}) {
        PlatformTestFiles::WriteAll(unusable, text);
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
    ScopedPlatformSandbox sandbox("fixed-id");
    EXPECT_EQ(DeviceIdentifier::Get(), "fixed-id");
    DeviceIdentifier::Set("other-id");
    EXPECT_EQ(DeviceIdentifier::Get(), "other-id");
}
