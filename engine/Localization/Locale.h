#pragma once
#include <string>

namespace Engine {

// A language the game offers: its code ("en", "ru") and its name in that language ("English",
// "Русский"), which is how a language list shows it.
struct Locale {
    std::string Code;
    std::string NativeName;

    bool operator==(const Locale&) const = default;
};

} // namespace Engine
