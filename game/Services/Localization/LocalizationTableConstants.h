#pragma once

namespace Services::Localization {

struct LocalizationTableConstants {
    static constexpr const char* GOOGLE_SHEET = "GoogleSheet";             // plain texts
    static constexpr const char* SMART_STRINGS_TABLE = "SmartStringsTable";  // texts with named variables
};

} // namespace Services::Localization
