#pragma once
#include <string_view>

namespace Engine {

// Opens a web page ("https://...") or a new mail ("mailto:...") in the user's own programs.
// Any other kind of link, or one with spaces or control characters, is refused with a warning.
// The link goes to the system as one argument, never through a shell. Returns whether it was
// handed over.
bool OpenLink(std::string_view url);

// Whether OpenLink would hand this link over.
bool IsAllowedLink(std::string_view url);

} // namespace Engine
