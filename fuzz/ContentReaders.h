#pragma once
#include <string_view>

namespace Fuzz {

// Reads `text` as every content file the game has: each reader refuses what does not fit with an
// Engine::JsonError and nothing else. Any other exception, a crash or undefined behaviour is a
// fault of the reader.
void ReadAsEveryContentFile(std::string_view text);

} // namespace Fuzz
