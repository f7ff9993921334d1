#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Raw bytes, as the cryptographic helpers give them.
using Bytes = std::vector<std::uint8_t>;
/// Raw bytes as the cryptographic helpers take them, owned elsewhere.
using ByteView = std::span<const std::uint8_t>;

/// The bytes of a text as they are (UTF-8 stays UTF-8), without copying.
/// @warning The view points into `text`: it is valid only as long as the text's own storage.
ByteView AsBytes(std::string_view text);
/// A copy of a text's bytes as they are.
Bytes ToBytes(std::string_view text);
/// The bytes as a text, unchanged (no check that they are UTF-8).
std::string ToText(ByteView bytes);
/// Lower-case hexadecimal, two digits per byte.
std::string ToHex(ByteView bytes);

} // namespace Engine
