/*
 * Encrypts and decrypts whole buffers with AES-256 in CBC mode through OpenSSL's EVP interface.
 * Both directions check sizes first, then run init, update and final on a fresh context, and trim
 * the output to the bytes written. Every failure is thrown as an exception, so a caller never
 * receives partial output.
 */
#include "engine/Crypto/Aes256Cbc.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace Engine {

namespace {

// Lets unique_ptr free the context on every way out, including the throws below.
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

void CheckSizes(ByteView key, ByteView iv, ByteView data) {
    if (key.size() != Aes256Cbc::KEY_SIZE) throw std::invalid_argument("AES-256 needs a 32-byte key");
    if (iv.size() != Aes256Cbc::IV_SIZE) throw std::invalid_argument("AES-CBC needs a 16-byte vector");
    // OpenSSL takes and reports lengths as int. Leaving one block of headroom keeps both the input
    // length and the padded output length within its range.
    if (data.size() > static_cast<std::size_t>(INT_MAX) - Aes256Cbc::BLOCK_SIZE) {
        throw std::invalid_argument("Data too large for one AES call");
    }
}

CipherContext NewContext() {
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context) throw std::runtime_error("Cannot create an AES cipher context");
    return context;
}

} // namespace

Bytes Aes256Cbc::Encrypt(ByteView key, ByteView iv, ByteView plain) {
    CheckSizes(key, iv, plain);
    CipherContext context = NewContext();
    // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes encrypt to 16, and 16
    // encrypt to 32.
    Bytes out(plain.size() + BLOCK_SIZE);
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_EncryptUpdate(context.get(), out.data(), &written, plain.data(), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
        throw std::runtime_error("AES-256-CBC encryption failed");
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

Bytes Aes256Cbc::Decrypt(ByteView key, ByteView iv, ByteView cipher) {
    CheckSizes(key, iv, cipher);
    // Padding makes even an empty plain text one full block long, so empty input can't be a valid
    // cipher text.
    if (cipher.empty() || cipher.size() % BLOCK_SIZE != 0) {
        throw std::runtime_error("Cannot decrypt: the cipher text is not a whole number of AES blocks");
    }
    CipherContext context = NewContext();
    Bytes out(cipher.size() + BLOCK_SIZE);
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1 ||
        EVP_DecryptUpdate(context.get(), out.data(), &written, cipher.data(), static_cast<int>(cipher.size())) != 1) {
        throw std::runtime_error("AES-256-CBC decryption failed");
    }
    // The final step checks and strips the padding, so it gets its own error, apart from failures
    // of the cipher calls above.
    if (EVP_DecryptFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
        throw std::runtime_error("Cannot decrypt: wrong key or damaged data (bad padding)");
    }
    // Drops the spare room and the padding: a 16-byte cipher text holding 5 bytes of text shrinks
    // from 32 to 5.
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

} // namespace Engine
