/*
 * Replaces the save files with a map of JSON texts, which tests may also seed and read directly,
 * without touching the counters or the failure switch.
 */
#pragma once
#include "Services/Storage/IStorageService.h"

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace TimerTests {

// Records kept in memory, with a switch that makes every save fail.
class MemoryStorage : public Services::Storage::IStorageService {
public:
    void SaveText(const std::string& key, const std::string& json) override {
        // Counted before the possible throw, so refused saves are included; a refused save leaves
        // the old record in place.
        ++SaveCount;
        if (FailSaves) throw std::runtime_error("disk full");
        Records[key] = json;
    }

    std::optional<std::string> LoadText(const std::string& key) override {
        ++LoadCount;
        auto found = Records.find(key);
        if (found == Records.end()) return std::nullopt;
        return found->second;
    }

    void DeleteAllData() override { Records.clear(); }

    std::map<std::string, std::string> Records;
    bool FailSaves = false;
    int SaveCount = 0;
    int LoadCount = 0;
};

} // namespace TimerTests
