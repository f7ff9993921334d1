/*
 * Vets a link's characters and scheme, then lets SDL pass it to the system. The refusal warning
 * leaves out the link's text.
 */
#include "engine/Platform/OpenLink.h"

#include "engine/Core/Log.h"
#include "engine/Json/NameMatch.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace Engine {

namespace {

constexpr std::string_view ALLOWED_SCHEMES[] = {"https://", "mailto:"};

// The strict comparison refuses a bare scheme: "mailto:" has 7 characters and fails, "mailto:a"
// has 8 and goes on.
bool HasSchemeAndMore(std::string_view url, std::string_view scheme) {
    return url.size() > scheme.size() && EqualsIgnoringCase(url.substr(0, scheme.size()), scheme);
}

} // namespace

bool IsAllowedLink(std::string_view url) {
    bool plain = std::all_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character; unsigned it is 195 and passes.
        auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7F;
    });
    if (!plain) return false;
    return std::any_of(std::begin(ALLOWED_SCHEMES), std::end(ALLOWED_SCHEMES),
                       [&](std::string_view scheme) { return HasSchemeAndMore(url, scheme); });
}

bool OpenLink(std::string_view url) {
    if (!IsAllowedLink(url)) {
        Log::Warning("Refused to open a link that is not a plain https: or mailto: link");
        return false;
    }
    std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Log::Warning(fmt::format("Could not open the link: {}", SDL_GetError()));
        return false;
    }
    return true;
}

} // namespace Engine
