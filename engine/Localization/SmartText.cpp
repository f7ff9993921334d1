/*
 * Replaces named places in a text with variables' values in one pass from left to right. Format
 * and PlaceNames both rely on PlaceAt to decide whether a brace opens a place. Inserted values are
 * not scanned again, so braces inside them stay plain.
 */
#include "engine/Localization/SmartText.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

bool IsNameCharacter(char character) {
    // The cast matters: isalnum is undefined for negative char values, which UTF-8 bytes can be.
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_';
}

// The name of the place opening at `open` (a '{'), or empty when none opens there.
std::string_view PlaceAt(std::string_view text, std::size_t open) {
    std::size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos || close == open + 1) return {};
    std::string_view name = text.substr(open + 1, close - open - 1);
    return std::all_of(name.begin(), name.end(), IsNameCharacter) ? name : std::string_view{};
}

} // namespace

std::string SmartText::Format(std::string_view text, const LocalizedVariables& variables,
                              std::vector<std::string>* missing) {
    std::string result;
    result.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        std::size_t open = text.find('{', index);
        if (open == std::string_view::npos) {
            result.append(text.substr(index));
            break;
        }
        result.append(text.substr(index, open - index));
        std::string_view name = PlaceAt(text, open);
        if (name.empty()) {
            result.push_back('{');
            // Moves on by the brace alone, so a place right after it is still found: with n = 5,
            // "{{n}" becomes "{5".
            index = open + 1;
            continue;
        }
        if (const LocalizedValue* value = variables.Find(name)) {
            result.append(LocalizedVariables::ToText(*value));
        } else {
            result.append(text.substr(open, name.size() + 2));
            if (missing) missing->emplace_back(name);
        }
        // The 2 counts both braces: "{n}" at 4 continues at 7.
        index = open + name.size() + 2;
    }
    return result;
}

std::vector<std::string> SmartText::PlaceNames(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        std::string_view name = PlaceAt(text, open);
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    }
    return names;
}

} // namespace Engine
