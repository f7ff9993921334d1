/*
 * Gives storage services a log-only answer to unreadable and mended records, and builds the
 * mending line's wording.
 */
#include "Services/Storage/IStorageService.h"

namespace Services::Storage {

void IStorageService::KeepAside(const std::string& key, const std::string& reason) {
    Engine::Log::Error("Saved data by key [" + key + "] cannot be read (" + reason +
                       "); the game goes on from the defaults");
}

void IStorageService::KeepMended(const std::string& key, const std::string&, const Mendings& mendings) {
    Engine::Log::Warning(DescribeMendings(key, mendings));
}

std::string IStorageService::DescribeMendings(const std::string& key, const Mendings& mendings) {
    std::string line = "Saved data by key [" + key + "] was mended:";
    // Mendings a and b end the line with ": a; b", while an empty list leaves it ending at the
    // colon.
    for (std::size_t i = 0; i < mendings.size(); ++i) line += (i == 0 ? " " : "; ") + mendings[i];
    return line;
}

} // namespace Services::Storage
