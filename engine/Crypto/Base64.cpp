#include "engine/Crypto/Base64.h"

#include <openssl/evp.h>

#include <climits>
#include <stdexcept>

namespace Engine {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// OpenSSL's block decoder forgives whitespace and ignores where padding sits; a save file
// must be exactly what we wrote, so the text is checked here first. Returns the padding count.
std::size_t CheckStrict(std::string_view text) {
    if (text.size() % 4 != 0) throw std::runtime_error("Not Base64: the length is not a multiple of 4");
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsAlphabet(text[i])) throw std::runtime_error("Not Base64: a character outside the alphabet");
    }
    return padding;
}

} // namespace

std::string Base64::Encode(ByteView bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX / 4 * 3)) throw std::invalid_argument("Too much data for Base64");
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // the block encoder adds a terminator
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

Bytes Base64::Decode(std::string_view text) {
    std::size_t padding = CheckStrict(text);
    if (text.empty()) return {};
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw std::runtime_error("Not Base64: too long");
    Bytes bytes(text.size() / 4 * 3);
    int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (written < 0) throw std::runtime_error("Not Base64: cannot decode");
    // The block decoder counts padding as zero bytes.
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

} // namespace Engine
