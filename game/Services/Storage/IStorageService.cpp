#include "Services/Storage/IStorageService.h"

namespace Services::Storage {

void IStorageService::KeepAside(const std::string& key, const std::string& reason) {
    Engine::Log::Error("Saved data by key [" + key + "] cannot be read (" + reason +
                       "); the game goes on from the defaults");
}

} // namespace Services::Storage
