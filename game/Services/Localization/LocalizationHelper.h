#pragma once
#include <string>

namespace Engine {
class LocalizedText;
}

namespace Services::Localization {

struct LocalizationHelper {
    // Points the text at another string-table entry (without variables) and redraws it.
    static void SetLocalizedText(Engine::LocalizedText& component, const std::string& entry, const std::string& table);
};

} // namespace Services::Localization
