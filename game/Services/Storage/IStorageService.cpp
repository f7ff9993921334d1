#include "Services/Storage/IStorageService.h"

namespace Services::Storage {

void IStorageService::KeepAside(const std::string& key, const std::string& reason) {
    Engine::Log::Error("Saved data by key [" + key + "] cannot be read (" + reason +
                       "); the game goes on from the defaults");
}

void IStorageService::KeepMendedAside(const std::string& key, const std::string& mended) {
    Engine::Log::Warning("Saved data by key [" + key + "] was mended: " + mended + "; the game goes on with the mended record");
}

} // namespace Services::Storage
