#pragma once
#include "Services/Currency/CurrencyType.h"

#include "engine/Json/Json.h"

#include <filesystem>
#include <map>
#include <string>

namespace UI::Widgets {

// Content: the icon (a sprite name) of every currency. Every currency icon of the interface
// comes from here.
class CurrencyCollection {
public:
    std::map<Services::Currency::CurrencyType, std::string> CurrencySprites;

    static constexpr const char* CONTENT_FILE = "config/currencies.json";

    // {"CurrencySprites": {"Coin": "<sprite>", ...}}, every currency with its icon. Throws
    // Engine::JsonError naming the member that does not fit.
    static CurrencyCollection Parse(const Engine::Json& json);
    // Reads the collection from its content file. Throws Content::ContentError naming the file
    // and the key when it cannot be read or does not fit.
    static CurrencyCollection Load(const std::filesystem::path& file);
};

} // namespace UI::Widgets
