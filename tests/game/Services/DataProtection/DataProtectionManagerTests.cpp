#include "Services/DataProtection/DataProtectionManager.h"

#include "GameRuntime.h"

#include "engine/Crypto/Base64.h"
#include "engine/Platform/DeviceIdentifier.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Platform/UserFolders.h"

#include <fstream>

#include <gtest/gtest.h>

#include <stdexcept>

using Services::DataProtection::DataProtectionManager;
using namespace Engine;

TEST(DataProtectionManagerTest, EncodeIsFreshEachTimeAndDecodesBack) {
    ScopedPlatformSandbox sandbox;
    std::string first = DataProtectionManager::Encode("{\n  \"Coin\": 1\n}", "Currencies");
    std::string second = DataProtectionManager::Encode("{\n  \"Coin\": 1\n}", "Currencies");
    EXPECT_NE(first, second);
    EXPECT_EQ(DataProtectionManager::Decode(first, "Currencies"), "{\n  \"Coin\": 1\n}");
    EXPECT_EQ(DataProtectionManager::Decode(second, "Currencies"), "{\n  \"Coin\": 1\n}");
    EXPECT_EQ(DataProtectionManager::Decode(DataProtectionManager::Encode("", "K"), "K"), "");
}

TEST(DataProtectionManagerTest, KeyIsTheDigestOfDeviceSeparatorAndStorageKey) {
    ScopedPlatformSandbox sandbox("device");
    Bytes key = DataProtectionManager::ComputeSha256Hash("device|Spells");
    Bytes sealed = DataProtectionManager::Encrypt("[]", key);
    EXPECT_EQ(DataProtectionManager::Decode(Base64::Encode(sealed), "Spells"), "[]");
    EXPECT_EQ(DataProtectionManager::SEPARATOR, '|');
    EXPECT_TRUE(DataProtectionManager::EnableProtection());
    EXPECT_EQ(DataProtectionManager::DeviceID(), "device");
}

// Every save's key hangs on this id: the game's id keys the machine's id exactly as it always has.
TEST(DataProtectionManagerTest, TheDeviceIdIsTheMachineIdKeyedByTheGamesId) {
    ScopedPlatformSandbox sandbox;
    UserFolders::InstallApplicationId(GameRuntime::APPLICATION_ID);
    const auto machineId = sandbox.Root() / "machine-id";
    std::ofstream(machineId) << "4c3f1e2a9b8d7c6e5f4a3b2c1d0e9f8a\n";
    EXPECT_EQ(DeviceIdentifier::Resolve({machineId}, sandbox.DataFolder()),
              "dae82abdfd9bdc09c7374b48113b0ae245235c5e8f9f6fba7b0325a1f71c7e6a");
}

TEST(DataProtectionManagerTest, ByteOrderMarkBeforeTheJsonIsSkipped) {
    ScopedPlatformSandbox sandbox;
    Bytes key = DataProtectionManager::ComputeSha256Hash(DataProtectionManager::DeviceID() + "|K");
    EXPECT_EQ(DataProtectionManager::Decrypt(DataProtectionManager::Encrypt("\xEF\xBB\xBF[1]", key), key), "[1]");
}

TEST(DataProtectionManagerTest, TextThatDoesNotDecodeThrowsWithTheKeyButNoSecret) {
    ScopedPlatformSandbox sandbox("secret-device-id");
    std::string valid = DataProtectionManager::Encode("{}", "Currencies");
    const std::string INVALID[] = {
        "not base64!",
        "",
        Base64::Encode(Bytes(10)),                      // shorter than the vector
        Base64::Encode(Bytes(16)),                      // a vector and no cipher text
        Base64::Encode(Bytes(16 + 15)),                 // not whole blocks
    };
    for (const auto& text : INVALID) {
        try {
            DataProtectionManager::Decode(text, "Currencies");
            ADD_FAILURE() << "decoded: " << text;
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            EXPECT_NE(message.find("[Currencies]"), std::string::npos) << message;
            EXPECT_EQ(message.find("secret-device-id"), std::string::npos) << message;
        }
    }
    // The format carries no authentication tag: under a wrong key the padding check passes about
    // once in 256 tries and yields noise (which the record's reader then refuses). What must hold
    // is that a wrong key never yields the record, and that its error names the key alone.
    auto refused = [](const std::string& text) {
        try {
            return DataProtectionManager::Decode(text, "Currencies") != "{}";
        } catch (const std::runtime_error& error) {
            std::string message = error.what();
            return message.find("[Currencies]") != std::string::npos && message.find("secret-device-id") == std::string::npos;
        }
    };
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(refused(DataProtectionManager::Encode("{}", "Spells"))) << "another key's file";
    DeviceIdentifier::Set("another-device");
    EXPECT_TRUE(refused(valid)) << "another device's file";
}
