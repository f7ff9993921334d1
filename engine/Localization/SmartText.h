#pragma once
#include "engine/Localization/LocalizedVariables.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Fills a text's named places: "{amount}" becomes the variable `amount`. A name is letters,
// digits and underscores; a place whose variable is missing stays as written (and its name is
// reported), and a brace that opens no such place is plain text. Nothing here throws.
class SmartText {
public:
    /// The text with its places filled; the names of places left as written go to `missing`
    /// when given.
    static std::string Format(std::string_view text, const LocalizedVariables& variables,
                              std::vector<std::string>* missing = nullptr);
    /// The distinct names of the places in `text`, in order of appearance.
    static std::vector<std::string> PlaceNames(std::string_view text);
};

} // namespace Engine
