#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Raw bytes, as the cryptographic helpers take and give them.
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The bytes of a text as they are (UTF-8 stays UTF-8), without copying.
ByteView AsBytes(std::string_view text);
Bytes ToBytes(std::string_view text);
std::string ToText(ByteView bytes);
// Lower-case hexadecimal, two digits per byte.
std::string ToHex(ByteView bytes);

} // namespace Engine
