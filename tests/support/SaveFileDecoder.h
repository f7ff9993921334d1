#pragma once
// Reads a save file back without the game's code: OpenSSL directly, following the file format
// step by step, so that a test of a record's stored form does not trust the store it checks.
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

// The JSON text inside a save file's text, for the device and the key it was written under.
inline std::string DecryptIndependently(const std::string& fileText, const std::string& deviceId, const std::string& key) {
    std::vector<unsigned char> bytes(fileText.size());
    int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(fileText.data()),
                                  static_cast<int>(fileText.size()));
    if (decoded < 0) throw std::runtime_error("not Base64");
    std::size_t padding = fileText.ends_with("==") ? 2 : fileText.ends_with("=") ? 1 : 0;
    bytes.resize(static_cast<std::size_t>(decoded) - padding);
    if (bytes.size() < 32 || (bytes.size() - 16) % 16 != 0) throw std::runtime_error("bad length");

    std::string keyText = deviceId + "|" + key;
    unsigned char aesKey[32];
    unsigned int keyLength = 0;
    EVP_Digest(keyText.data(), keyText.size(), aesKey, &keyLength, EVP_sha256(), nullptr);

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::vector<unsigned char> plain(bytes.size());
    int written = 0;
    int finalWritten = 0;
    EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, aesKey, bytes.data());
    EVP_DecryptUpdate(context.get(), plain.data(), &written, bytes.data() + 16, static_cast<int>(bytes.size() - 16));
    if (EVP_DecryptFinal_ex(context.get(), plain.data() + written, &finalWritten) != 1) {
        throw std::runtime_error("bad padding");
    }
    return std::string(reinterpret_cast<const char*>(plain.data()), static_cast<std::size_t>(written + finalWritten));
}

} // namespace TestSupport
