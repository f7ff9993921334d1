#pragma once
#include <string_view>

namespace Engine {

/// Opens a web page ("https://...") or a new mail ("mailto:...") in the user's own programs.
/// Any other kind of link, or one with spaces or control characters, is refused with a warning.
/// The link goes to the system as one argument, never through a shell. Returns whether it was
/// handed over (a failure to hand it over is logged as a warning too).
/// @warning Starts another program: call it on a player's request only, never with a link
/// taken from saved or downloaded data without checking it first.
bool OpenLink(std::string_view url);

/// Whether OpenLink would hand this link over: a scheme above (in any case) with something after
/// it, and no space or control character.
bool IsAllowedLink(std::string_view url);

} // namespace Engine
