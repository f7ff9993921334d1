#pragma once
#include <string>

namespace Engine {

// A language the game offers: its code ("en", "ru") and its name in that language ("English",
// "Русский"), which is how a language list shows it.
struct Locale {
    /// The language's code, as string-table file names carry it.
    std::string Code;
    /// The language's name in that language.
    std::string NativeName;

    /// Same code and same name.
    bool operator==(const Locale&) const = default;
};

} // namespace Engine
