#pragma once
#include "Services/Currency/CurrencyType.h"

#include <filesystem>
#include <map>
#include <string>

namespace UI::Widgets {

// Content: the icon (a sprite name) of every currency. Every currency icon of the interface
// comes from here.
class CurrencyCollection {
public:
    std::map<Services::Currency::CurrencyType, std::string> CurrencySprites;

    // Reads the collection from its content file; a missing file or entry leaves it empty.
    static CurrencyCollection Load(const std::filesystem::path& file);
};

} // namespace UI::Widgets
