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
// saved but cannot be read back (damaged, from another device, not of this type, or out of reach
// behind a folder or file that cannot be opened) throws std::runtime_error, as does a save that
// cannot be written. A key that is not a plain file name throws std::invalid_argument.
//
// A service loading its record at start-up uses LoadDataOrKeepAside instead, so that a record
// it cannot read costs the player that record, never the service:
//
//   auto balances = storage.LoadDataOrKeepAside(StorageConstants::CURRENCIES, Balances{});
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

    // The stored record, or `defaultValue` when nothing is stored or what is stored cannot be
    // read. In that last case what is stored is kept aside untouched (see KeepAside) and one
    // error line says so; the caller goes on with the default for the session.
    template <typename T>
    T LoadDataOrKeepAside(const std::string& key, const T& defaultValue) {
        try {
            return LoadData(key, defaultValue);
        } catch (const std::runtime_error& error) {
            KeepAside(key, error.what());
            return defaultValue;
        }
    }

    virtual void DeleteAllData() = 0;

    // After a load of `key` failed for `reason`: moves what is stored out of the way, whole, so
    // that the next save writes a fresh record, and logs one error naming the key, the reason and
    // where the old record went. What cannot be moved is left as it is and not saved over for the
    // rest of the session. This base keeps nothing anywhere, so it only logs.
    virtual void KeepAside(const std::string& key, const std::string& reason);
    // After a load of `key` gave a record that its reader had to mend (`mended` says what, for
    // the log): keeps the stored original aside as KeepAside does and logs one warning naming the
    // key and what was mended; the caller goes on with the mended record, which its next save
    // writes. An original that cannot be moved is not saved over for the rest of the session.
    // This base keeps nothing anywhere, so it only logs.
    virtual void KeepMendedAside(const std::string& key, const std::string& mended);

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
