#pragma once
#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Services::Storage {

// The game's saved records, one per key: a record is written as indented JSON (see
// engine/Json/JsonConversions.h for how a type plugs in) and kept encrypted for this device.
//
//   storage.SaveData(StorageConstants::SPELLS, spells);
//   auto spells = storage.LoadData(StorageConstants::SPELLS, defaultSpells);
//
// LoadData gives the default when nothing was saved (and does not save it); a record that was
// saved but cannot be read back (damaged, from another device, not of this type) throws
// std::runtime_error, as does a save that cannot be written. A key that is not a plain file
// name throws std::invalid_argument.
class IStorageService {
public:
    virtual ~IStorageService() = default;

    template <typename T>
    void SaveData(const std::string& key, const T& data) {
        SaveText(key, Engine::JsonText::Write(data));
    }

    template <typename T>
    T LoadData(const std::string& key, const T& defaultValue) {
        std::optional<std::string> text = LoadText(key);
        if (!text) {
            Engine::Log::InfoFormat("Returned default data by key [{0}] by value [{1}]", key, DescribeValue(defaultValue));
            return defaultValue;
        }
        try {
            return Engine::JsonText::Read<T>(*text);
        } catch (const Engine::JsonError& error) {
            throw std::runtime_error("Saved data by key [" + key + "] does not fit its record: " + error.what());
        } catch (const Engine::Json::exception& error) {  // a record's own reader using the library directly
            throw std::runtime_error("Saved data by key [" + key + "] does not fit its record: " + error.what());
        }
    }

    virtual void DeleteAllData() = 0;

    // The text form under the templates, which C++ cannot make virtual: the record's JSON text.
    virtual void SaveText(const std::string& key, const std::string& json) = 0;
    // Empty when nothing is saved under the key.
    virtual std::optional<std::string> LoadText(const std::string& key) = 0;

private:
    // A value as a log line shows it: its JSON on one line, a bare string without quotes.
    template <typename T>
    static std::string DescribeValue(const T& value) {
        Engine::Json json = Engine::JsonText::ToJsonValue(value);
        return json.is_string() ? json.template get<std::string>() : Engine::JsonText::DumpCompact(json);
    }
};

} // namespace Services::Storage
