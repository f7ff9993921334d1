/*
 * Passes bytes between views, owned vectors, text and hexadecimal; AsBytes alone shares the
 * caller's storage, while the other three functions copy.
 */
#include "engine/Crypto/Bytes.h"

namespace Engine {

ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

Bytes ToBytes(std::string_view text) {
    ByteView view = AsBytes(text);
    return {view.begin(), view.end()};
}

std::string ToText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string ToHex(ByteView bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        // The high half goes first: 0x3A gives '3' and then 'a'.
        hex.push_back(DIGITS[byte >> 4]);
        hex.push_back(DIGITS[byte & 0x0F]);
    }
    return hex;
}

} // namespace Engine
