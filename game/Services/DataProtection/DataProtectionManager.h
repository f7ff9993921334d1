#pragma once
#include "engine/Crypto/Bytes.h"

#include <string>
#include <string_view>

namespace Services::DataProtection {

// Turns a record's JSON text into the text of its save file and back. The file text is Base64
// of a fresh random 16-byte vector followed by the AES-256-CBC cipher text of the JSON; the
// AES key is SHA-256 of (device id, SEPARATOR, storage key), so each key has its own AES key
// and a file reads back only on the device, and under the key, it was written for.
class DataProtectionManager {
public:
    static constexpr char SEPARATOR = '|';

    // This device's identifier (Engine::DeviceIdentifier, resolved once on first use).
    static const std::string& DeviceID();
    // Always on: the store keeps nothing in the clear.
    static bool EnableProtection() { return true; }

    static std::string Encode(std::string_view data, std::string_view key);
    // Throws std::runtime_error when the text is not Base64, is too short, or does not decrypt
    // under this key (another device, another key, damaged).
    static std::string Decode(std::string_view data, std::string_view key);

    static Engine::Bytes ComputeSha256Hash(std::string_view text);
    // The vector followed by the cipher text.
    static Engine::Bytes Encrypt(std::string_view data, const Engine::Bytes& keyBytes);
    static std::string Decrypt(const Engine::Bytes& data, const Engine::Bytes& keyBytes);

private:
    static Engine::Bytes KeyFor(std::string_view key);
};

} // namespace Services::DataProtection
