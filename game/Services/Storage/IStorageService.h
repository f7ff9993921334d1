#pragma once
#include "engine/Core/Log.h"
#include "engine/Json/JsonText.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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
//
// and LoadDataMended where its reader checks the values, so that a record that reads but holds
// what play never stores is put right before anything uses it.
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
        if (!text) return Default(key, defaultValue);
        return ReadRecord<T>(key, *text, nullptr);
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

    // What a record's reader found beyond the range play can give and put right, one short
    // phrase each ("\"Coin\" -5 raised to 0").
    using Mendings = std::vector<std::string>;

    // LoadDataOrKeepAside for a record whose values are checked: `mend(T& record, Mendings&)`
    // brings each value into its range, adding a phrase for each change (and may throw
    // std::runtime_error for a record it cannot use, which is then unreadable). When anything
    // was mended, or a member name is given twice, what is stored is kept aside as it was, the
    // mended record is saved in its place, and one warning names the record and every change
    // (see KeepMended). The default, when nothing is stored, is used as it is.
    //
    //   auto balances = storage.LoadDataMended(StorageConstants::CURRENCIES, Balances{}, MendBalances);
    template <typename T, typename Mend>
    T LoadDataMended(const std::string& key, const T& defaultValue, Mend&& mend) {
        T record{};
        Mendings mendings;
        try {
            std::optional<std::string> text = LoadText(key);
            if (!text) return Default(key, defaultValue);
            std::vector<std::string> duplicates;
            record = ReadRecord<T>(key, *text, &duplicates);
            for (const std::string& member : duplicates) mendings.push_back("\"" + member + "\" given twice, the last kept");
            mend(record, mendings);
        } catch (const std::runtime_error& error) {
            KeepAside(key, error.what());
            return defaultValue;
        }
        if (!mendings.empty()) KeepMended(key, Engine::JsonText::Write(record), mendings);
        return record;
    }

    virtual void DeleteAllData() = 0;

    // After a load of `key` failed for `reason`: moves what is stored out of the way, whole, so
    // that the next save writes a fresh record, and logs one error naming the key, the reason and
    // where the old record went. What cannot be moved is left as it is and not saved over for the
    // rest of the session. This base keeps nothing anywhere, so it only logs.
    virtual void KeepAside(const std::string& key, const std::string& reason);
    // After a load of `key` read a record and `mendings` put some of its values right: keeps
    // what is stored aside as it was, saves `mendedJson` in its place, and logs one warning
    // naming the key, every mending and where the original went. A failure to keep or to save
    // is said in that line too; the session goes on with the mended record either way. This
    // base keeps nothing anywhere, so it only logs.
    virtual void KeepMended(const std::string& key, const std::string& mendedJson, const Mendings& mendings);

    // "Saved data by key [<key>] was mended: <first>; <second>".
    static std::string DescribeMendings(const std::string& key, const Mendings& mendings);

    // The text form under the templates, which C++ cannot make virtual: the record's JSON text.
    virtual void SaveText(const std::string& key, const std::string& json) = 0;
    // Empty when nothing is saved under the key.
    virtual std::optional<std::string> LoadText(const std::string& key) = 0;

private:
    template <typename T>
    static T Default(const std::string& key, const T& defaultValue) {
        Engine::Log::InfoFormat("Returned default data by key [{0}] by value [{1}]", key, DescribeValue(defaultValue));
        return defaultValue;
    }

    // Throws std::runtime_error naming the key when the text does not fit T.
    template <typename T>
    static T ReadRecord(const std::string& key, const std::string& text, std::vector<std::string>* duplicates) {
        try {
            return Engine::JsonText::Read<T>(text, duplicates);
        } catch (const Engine::JsonError& error) {
            throw std::runtime_error("Saved data by key [" + key + "] does not fit its record: " + error.what());
        } catch (const Engine::Json::exception& error) {  // a record's own reader using the library directly
            throw std::runtime_error("Saved data by key [" + key + "] does not fit its record: " + error.what());
        }
    }

    // A value as a log line shows it: its JSON on one line, a bare string without quotes.
    template <typename T>
    static std::string DescribeValue(const T& value) {
        Engine::Json json = Engine::JsonText::ToJsonValue(value);
        return json.is_string() ? json.template get<std::string>() : Engine::JsonText::DumpCompact(json);
    }
};

} // namespace Services::Storage
