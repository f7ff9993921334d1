#include "Content/LocalizationContent.h"

#include "Content/ContentFiles.h"

#include "engine/Core/Log.h"
#include "engine/Localization/LocalizationSystem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Content {

void LocalizationContent::Load(Engine::LocalizationSystem& tables, const std::filesystem::path& folder) {
    // Each file through the one reader first, so that a damaged one is named as any other is.
    std::vector<std::filesystem::path> files{folder / Engine::LocalizationSystem::LOCALES_FILE};
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".json" && entry.path() != files.front()) files.push_back(entry.path());
    }
    std::sort(files.begin() + 1, files.end());
    for (const auto& file : files) ContentFiles::ReadJson(file);

    // The tables' reader logs what it skips rather than throwing: anything it says is a fault.
    Engine::ScopedLogCapture log;
    const bool loaded = tables.Load(folder);
    for (const auto& entry : log->Entries) {
        if (entry.Level != Engine::LogLevel::Info) throw ContentError(folder, entry.Message);
    }
    if (!loaded) throw ContentError(folder, "the string tables cannot be read");
    for (const std::string& table : tables.TableNames()) {
        for (const Engine::Locale& locale : tables.AvailableLocales()) {
            if (!tables.FindTable(table, locale.Code)) {
                throw ContentError(folder / (table + "." + locale.Code + ".json"),
                                   "missing: the " + locale.Code + " locale has no " + table + " table");
            }
        }
    }
}

} // namespace Content
