/*
 * Encode derives a key from the device id and storage key, encrypts the text under a fresh random
 * vector and wraps the bytes in Base64; Decode undoes those steps in reverse. Nothing about the
 * key is stored, so both directions must build it identically in KeyFor.
 */
#include "Services/DataProtection/DataProtectionManager.h"

#include "engine/Crypto/Aes256Cbc.h"
#include "engine/Crypto/Base64.h"
#include "engine/Crypto/RandomBytes.h"
#include "engine/Crypto/Sha256.h"
#include "engine/Platform/DeviceIdentifier.h"

#include <stdexcept>

namespace Services::DataProtection {

using Engine::Aes256Cbc;
using Engine::Bytes;

namespace {

constexpr std::string_view UTF8_BYTE_ORDER_MARK = "\xEF\xBB\xBF";

[[noreturn]] void Fail(std::string_view key, const std::string& reason) {
    throw std::runtime_error("Saved data by key [" + std::string(key) + "] cannot be decoded: " + reason);
}

} // namespace

const std::string& DataProtectionManager::DeviceID() { return Engine::DeviceIdentifier::Get(); }

Bytes DataProtectionManager::KeyFor(std::string_view key) {
    std::string text = DeviceID();
    // Changing the separator, or the order of the parts, changes every derived key and makes
    // existing files unreadable.
    text += SEPARATOR;
    text += key;
    return ComputeSha256Hash(text);
}

std::string DataProtectionManager::Encode(std::string_view data, std::string_view key) {
    return Engine::Base64::Encode(Encrypt(data, KeyFor(key)));
}

std::string DataProtectionManager::Decode(std::string_view data, std::string_view key) {
    try {
        // Failures of both the Base64 step and the decryption leave through one handler, which
        // adds the storage key to the message so that the log shows which record failed.
        return Decrypt(Engine::Base64::Decode(data), KeyFor(key));
    } catch (const std::runtime_error& error) {
        Fail(key, error.what());
    }
}

Bytes DataProtectionManager::ComputeSha256Hash(std::string_view text) { return Engine::Sha256::Digest(text); }

Bytes DataProtectionManager::Encrypt(std::string_view data, const Bytes& keyBytes) {
    Bytes out = Engine::RandomBytes::Generate(Aes256Cbc::IV_SIZE);
    // The buffer holds nothing but the vector at this point; it must be used as such before the
    // cipher text is appended to it.
    Bytes cipher = Aes256Cbc::Encrypt(keyBytes, out, Engine::AsBytes(data));
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
}

std::string DataProtectionManager::Decrypt(const Bytes& data, const Bytes& keyBytes) {
    // The least accepted length is 32 bytes, 16 for the vector and 16 for one AES block; this also
    // keeps the two slices below within the data.
    if (data.size() < Aes256Cbc::IV_SIZE + Aes256Cbc::BLOCK_SIZE) {
        throw std::runtime_error("too short for a vector and one cipher block");
    }
    Engine::ByteView bytes(data);
    Bytes plain = Aes256Cbc::Decrypt(keyBytes, bytes.first(Aes256Cbc::IV_SIZE), bytes.subspan(Aes256Cbc::IV_SIZE));
    std::string text = Engine::ToText(plain);
    // Encode adds no such mark, but text that was encrypted with one is returned without it, so
    // the result starts with the record itself.
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) text.erase(0, UTF8_BYTE_ORDER_MARK.size());
    return text;
}

} // namespace Services::DataProtection
