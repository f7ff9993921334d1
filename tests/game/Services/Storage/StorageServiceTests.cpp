/*
 * Checks StorageService against real files in a sandbox folder. A save turns a record into
 * indented JSON, encrypts it for the device and the key, and writes it as base64 to a file named
 * after the key; a load goes the other way, or returns the given default when there is no file. A
 * file that is present but cannot be read makes LoadData throw and stays untouched. Many tests go
 * around the store with ReadAll and WriteAll to inspect or damage its files, and the later ones
 * cover deletion, links, key names and failed saves.
 */
#include "Services/DataProtection/DataProtectionManager.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Storage/StorageService.h"

#include "engine/Core/Log.h"
#include "engine/Json/JsonFields.h"
#include "engine/Platform/AtomicFile.h"
#include "engine/Platform/DataFolderLock.h"
#include "engine/Platform/DeviceIdentifier.h"
#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/ScopedPlatformSandbox.h"

#include "engine/Platform/PlatformTestFiles.h"
#include "tests/support/SaveFileDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>
#include <vector>

namespace StorageTestRecords {

enum class Currency { Coin, Crystal, Star };
enum class SpellType { None, Teleport, Shield };

struct Spell {
    SpellType Type = SpellType::None;
    bool Unlocked = false;
    int Level = 1;
};

// The three field names have to match those in FromJson, or a saved value would not find its way
// back.
void ToJson(Engine::Json& json, const Spell& spell) {
    Engine::JsonFields::Write(json, "Type", spell.Type);
    Engine::JsonFields::Write(json, "Unlocked", spell.Unlocked);
    Engine::JsonFields::Write(json, "Level", spell.Level);
}

void FromJson(const Engine::Json& json, Spell& spell) {
    Engine::JsonFields::Read(json, "Type", spell.Type);
    Engine::JsonFields::Read(json, "Unlocked", spell.Unlocked);
    Engine::JsonFields::Read(json, "Level", spell.Level);
}

// EXPECT_EQ compares whole vectors of Spell, and the element comparison is found through Spell's
// own namespace, so this operator has to stay in it.
bool operator==(const Spell& a, const Spell& b) {
    return a.Type == b.Type && a.Unlocked == b.Unlocked && a.Level == b.Level;
}

} // namespace StorageTestRecords

// Supplies the text for each member, so a map keyed by Currency is stored with keys such as
// "Coin". The specialization has to come before the first use that would instantiate the general
// template.
template <>
struct Engine::EnumNames<StorageTestRecords::Currency> {
    static constexpr EnumEntry<StorageTestRecords::Currency> ENTRIES[] = {
        {StorageTestRecords::Currency::Coin, "Coin"},
        {StorageTestRecords::Currency::Crystal, "Crystal"},
        {StorageTestRecords::Currency::Star, "Star"},
    };
};

using namespace Services::Storage;
using namespace StorageTestRecords;
using namespace std::chrono;
using Engine::ScopedPlatformSandbox;
using PlatformTestFiles::ReadAll;
using PlatformTestFiles::WriteAll;
using Wallets = std::map<Currency, int>;

namespace {

// Crystal is 0 on purpose of coverage: a zero balance has to be written out like the others, not
// dropped.
const Wallets WALLETS{{Currency::Coin, 10}, {Currency::Crystal, 0}, {Currency::Star, 3}};
const std::vector<Spell> SPELLS{{SpellType::Teleport, true, 2}, {SpellType::Shield, false, 1}};

using TestSupport::DecryptIndependently;

class StorageServiceTest : public ::testing::Test {
protected:
    // Only builds the path. The data folder itself does not exist until something is saved or
    // written there.
    std::filesystem::path FileOf(const std::string& key) const { return _sandbox.DataFolder() / key; }

    // Declared before the store, so the sandbox folder and device identifier are set up first and
    // outlive it.
    ScopedPlatformSandbox _sandbox;
    StorageService _storage;
};

} // namespace

TEST_F(StorageServiceTest, FileIsOneLineOfBase64OfVectorAndCipherTextOfTheIndentedJson) {
    _storage.SaveData(StorageConstants::CURRENCIES, WALLETS);
    std::string fileText = ReadAll(FileOf("Currencies"));
    // The pattern allows base64 characters and at most two padding signs, so a space or a line
    // break inside the text fails.
    EXPECT_TRUE(std::regex_match(fileText, std::regex("^[A-Za-z0-9+/]+={0,2}$"))) << fileText;
    // A separate decoder reads the file, because a mistake shared by the store's own encoding and
    // decoding would cancel out in a round trip.
    EXPECT_EQ(DecryptIndependently(fileText, ScopedPlatformSandbox::DEVICE_ID, "Currencies"),
              "{\n  \"Coin\": 10,\n  \"Crystal\": 0,\n  \"Star\": 3\n}");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(_sandbox.DataFolder()), {}), 1);  // no temp left
}

TEST_F(StorageServiceTest, TwoSavesDifferButBothLoadTheSameRecord) {
    _storage.SaveData(StorageConstants::SPELLS, SPELLS);
    std::string first = ReadAll(FileOf("Spells"));
    EXPECT_EQ(_storage.LoadData(StorageConstants::SPELLS, std::vector<Spell>{}), SPELLS);
    _storage.SaveData(StorageConstants::SPELLS, SPELLS);
    std::string second = ReadAll(FileOf("Spells"));
    // Equal records give different files, so the bytes of two saves cannot be compared to tell
    // whether a record changed.
    EXPECT_NE(first, second);
    EXPECT_EQ(_storage.LoadData(StorageConstants::SPELLS, std::vector<Spell>{}), SPELLS);
    // Putting the older file back shows that a load needs nothing remembered from the latest save;
    // what it needs beyond device and key is in the file.
    WriteAll(FileOf("Spells"), first);
    EXPECT_EQ(_storage.LoadData(StorageConstants::SPELLS, std::vector<Spell>{}), SPELLS);
}

TEST_F(StorageServiceTest, NeverSavedKeyGivesTheDefaultLogsItAndLeavesNoFile) {
    Engine::ScopedLogCapture log;
    EXPECT_EQ(_storage.LoadData(StorageConstants::CAMERA_Z_OFFSET_KEY, 70.0f), 70.0f);
    EXPECT_EQ(_storage.LoadData(StorageConstants::CURRENCIES, WALLETS), WALLETS);
    // The log shows the default as compact JSON, unlike the indented form in files; the float 70
    // appears as 70.0.
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Info, "Returned default data by key [CameraZOffset] by value [70.0]"));
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Info,
                              R"(Returned default data by key [Currencies] by value [{"Coin":10,"Crystal":0,"Star":3}])"));
    EXPECT_FALSE(std::filesystem::exists(_sandbox.DataFolder() / "CameraZOffset"));
    EXPECT_FALSE(std::filesystem::exists(FileOf("Currencies")));
}

TEST_F(StorageServiceTest, FileUnderAnotherKeyOrFromAnotherDeviceFailsAndIsLeftAlone) {
    _storage.SaveData(StorageConstants::CURRENCIES, WALLETS);
    std::string original = ReadAll(FileOf("Currencies"));

    // The bytes are the same and only the name differs. The key takes part in the decoding, so a
    // record cannot be moved to another key by renaming its file.
    std::filesystem::copy_file(FileOf("Currencies"), FileOf("AccountData"));
    EXPECT_THROW(_storage.LoadData(StorageConstants::ACCOUNT_KEY, WALLETS), std::runtime_error);
    EXPECT_EQ(ReadAll(FileOf("AccountData")), original);

    // The identifier takes part as well: after the change the same file under its proper key no
    // longer opens.
    Engine::DeviceIdentifier::Set("fedcba9876543210fedcba9876543210");
    EXPECT_THROW(_storage.LoadData(StorageConstants::CURRENCIES, Wallets{}), std::runtime_error);
    EXPECT_EQ(ReadAll(FileOf("Currencies")), original);
}

TEST_F(StorageServiceTest, DamagedFileOrRecordOfAnotherShapeFailsAndIsLeftAlone) {
    using Services::DataProtection::DataProtectionManager;
    _storage.SaveData(StorageConstants::CURRENCIES, WALLETS);
    // The samples fail at different stages. The first three are not valid base64 of a record; the
    // encoded ones decrypt properly but then fail as JSON, as a number, or as an object with
    // currency names.
    const std::string DAMAGED[] = {
        "",
        "not base64 at all",
        ReadAll(FileOf("Currencies")) + "\n",  // the store never writes a line break
        DataProtectionManager::Encode("not json", "Currencies"),
        DataProtectionManager::Encode("{\"Coin\": \"ten\"}", "Currencies"),
        DataProtectionManager::Encode("[1, 2]", "Currencies"),
    };
    for (const std::string& text : DAMAGED) {
        WriteAll(FileOf("Currencies"), text);
        EXPECT_THROW(_storage.LoadData(StorageConstants::CURRENCIES, Wallets{}), std::runtime_error) << text;
        // LoadData must not repair, move or delete what it cannot read, so the damaged text has to
        // be there unchanged.
        EXPECT_EQ(ReadAll(FileOf("Currencies")), text);
    }
    // The file has to go first, since a directory cannot be created under a name already taken by
    // a file.
    std::filesystem::remove(FileOf("Currencies"));
    std::filesystem::create_directory(FileOf("Currencies"));  // present, but not a file
    EXPECT_THROW(_storage.LoadData(StorageConstants::CURRENCIES, Wallets{}), std::runtime_error);
}

TEST_F(StorageServiceTest, AFolderWhereASaveFileShouldBeIsAnErrorNamingTheKeyAndThePath) {
    // Nothing has been saved yet, so this also creates the data folder above it.
    std::filesystem::create_directories(FileOf("Spells"));
    const std::string path = FileOf("Spells").string();
    auto expectNamed = [&](const std::function<void()>& call) {
        try {
            call();
            // Reached only when the call returns normally, which would mean that the error was
            // swallowed.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("[Spells]"), std::string::npos) << message;
            EXPECT_NE(message.find(path), std::string::npos) << message;
        }
    };
    expectNamed([&] { _storage.LoadData(StorageConstants::SPELLS, SPELLS); });
    expectNamed([&] { _storage.SaveData(StorageConstants::SPELLS, SPELLS); });
    EXPECT_TRUE(std::filesystem::is_directory(FileOf("Spells")));
}

TEST_F(StorageServiceTest, UtcMidnightLoadsBackAsTheSameInstant) {
    // A day count converts to the clock's finer time point without loss, so the comparison after
    // loading can be exact.
    system_clock::time_point midnight = sys_days{2026y / December / 18};
    _storage.SaveData("LastDailyEventTime", midnight);
    // The instant is stored as a JSON string, quotes included, in UTC with seven decimals of a
    // second.
    EXPECT_EQ(DecryptIndependently(ReadAll(FileOf("LastDailyEventTime")), ScopedPlatformSandbox::DEVICE_ID,
                                   "LastDailyEventTime"),
              "\"2026-12-18T00:00:00.0000000Z\"");
    // The default is the clock's epoch, so it cannot be mistaken for the saved midnight.
    EXPECT_EQ(_storage.LoadData("LastDailyEventTime", system_clock::time_point{}), midnight);
}

TEST_F(StorageServiceTest, EnumKeyedDictionaryIsStoredByMemberNames) {
    _storage.SaveData(StorageConstants::CURRENCIES, WALLETS);
    // LoadText returns the decrypted JSON as it was saved, which shows the key names before any
    // conversion back to the enum.
    EXPECT_EQ(_storage.LoadText(StorageConstants::CURRENCIES), "{\n  \"Coin\": 10,\n  \"Crystal\": 0,\n  \"Star\": 3\n}");
    EXPECT_EQ(_storage.LoadData(StorageConstants::CURRENCIES, Wallets{}), WALLETS);
}

TEST_F(StorageServiceTest, LoadStartsFromTheTypesDefaultNotFromTheGivenOne) {
    _storage.SaveData(StorageConstants::CURRENCIES, Wallets{{Currency::Star, 1}});
    // Were the record read on top of the given default, Coin 10 and Crystal 0 would still be in
    // the result beside Star 1.
    EXPECT_EQ(_storage.LoadData(StorageConstants::CURRENCIES, WALLETS), (Wallets{{Currency::Star, 1}}));
}

TEST_F(StorageServiceTest, AfterDeleteAllDataLoadsGiveDefaultsAndPreferencesSurvive) {
    _storage.SaveData(StorageConstants::CURRENCIES, WALLETS);
    _storage.SaveData(StorageConstants::SPELLS, SPELLS);
    _storage.SaveData(StorageConstants::CAMERA_Z_OFFSET_KEY, 1.0f);
    Engine::PreferenceStore::SetInt(StorageConstants::ORIENTATION_KEY, 1);
    Engine::PreferenceStore::SetInt(StorageConstants::GRAPHICS_QUALITY_KEY, 2);
    Engine::PreferenceStore::SetString(StorageConstants::LOCALIZATION_KEY, "de");
    // Written to disk before the deletion, because the check at the end reads the preferences back
    // from their file.
    ASSERT_TRUE(Engine::PreferenceStore::Save());
    // Both forms of temporary name, with and without the unique part, have to go along with the
    // records.
    WriteAll(_sandbox.DataFolder() / ".Spells.tmp", "left by a crash");
    WriteAll(_sandbox.DataFolder() / ".Spells.0123456789abcdef.tmp", "left by a crash");
    // The identity file and the lock share the folder but are not records, so they have to outlast
    // the deletion.
    WriteAll(_sandbox.DataFolder() / Engine::DeviceIdentifier::KEPT_ID_FILE, "kept\n");
    WriteAll(_sandbox.DataFolder() / Engine::DataFolderLock::LOCK_FILE, "");
    std::filesystem::create_directory(_sandbox.DataFolder() / "Screens");

    _storage.DeleteAllData();

    EXPECT_EQ(_storage.LoadData(StorageConstants::CURRENCIES, Wallets{}), Wallets{});
    EXPECT_EQ(_storage.LoadData(StorageConstants::SPELLS, std::vector<Spell>{}), std::vector<Spell>{});
    EXPECT_EQ(_storage.LoadData(StorageConstants::CAMERA_Z_OFFSET_KEY, 70.0f), 70.0f);
    EXPECT_FALSE(std::filesystem::exists(_sandbox.DataFolder() / ".Spells.tmp"));
    EXPECT_FALSE(std::filesystem::exists(_sandbox.DataFolder() / ".Spells.0123456789abcdef.tmp"));
    EXPECT_TRUE(std::filesystem::exists(_sandbox.DataFolder() / Engine::DeviceIdentifier::KEPT_ID_FILE));
    EXPECT_TRUE(std::filesystem::exists(_sandbox.DataFolder() / Engine::DataFolderLock::LOCK_FILE));
    EXPECT_TRUE(std::filesystem::is_directory(_sandbox.DataFolder() / "Screens"));
    // Setting the path makes the store of preferences read the file again, so the values below are
    // not just those still in memory.
    Engine::PreferenceStore::SetPath(_sandbox.PreferencesFile());  // read back from the file
    EXPECT_EQ(Engine::PreferenceStore::GetInt(StorageConstants::ORIENTATION_KEY), 1);
    EXPECT_EQ(Engine::PreferenceStore::GetInt(StorageConstants::GRAPHICS_QUALITY_KEY), 2);
    EXPECT_EQ(Engine::PreferenceStore::GetString(StorageConstants::LOCALIZATION_KEY), "de");
    _storage.SaveData(StorageConstants::CURRENCIES, WALLETS);  // the folder still serves
    EXPECT_EQ(_storage.LoadData(StorageConstants::CURRENCIES, Wallets{}), WALLETS);
}

TEST_F(StorageServiceTest, DeleteAllDataFollowsNoLink) {
    auto outside = _sandbox.Root() / "outside";
    WriteAll(outside / "Currencies", "outside file");
    WriteAll(outside / "Spells", "outside file");
    _storage.SaveData(StorageConstants::SPELLS, SPELLS);
    std::filesystem::create_symlink(outside / "Currencies", FileOf("Currencies"));
    // A link to a whole directory: a deletion that descended into it would remove the outside
    // Spells file, which is checked below.
    std::filesystem::create_directory_symlink(outside, FileOf("Linked"));
    std::filesystem::create_symlink(outside / "Gone", FileOf("Cosmetics"));  // leads nowhere

    _storage.DeleteAllData();

    // The one regular save file is gone, so the deletion did run and did not merely stop at the
    // first link.
    EXPECT_FALSE(std::filesystem::exists(FileOf("Spells")));
    EXPECT_EQ(ReadAll(outside / "Currencies"), "outside file");
    EXPECT_EQ(ReadAll(outside / "Spells"), "outside file");
    EXPECT_TRUE(std::filesystem::is_symlink(FileOf("Linked")));
    // The link named like a save file is not the player's record: it stays too.
    EXPECT_TRUE(std::filesystem::is_symlink(FileOf("Currencies")));
    // This asks about the link itself. A check with exists would follow it to the absent target
    // and report false even though the link is still there.
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(FileOf("Cosmetics"))));
}

TEST_F(StorageServiceTest, DeleteAllDataLeavesADataFolderSwappedForALinkAlone) {
    auto outside = _sandbox.Root() / "outside";
    WriteAll(outside / "Currencies", "outside file");
    // Possible because no save has created the data folder yet, so the link can take its name.
    std::filesystem::create_directory_symlink(outside, _sandbox.DataFolder());  // after the folder was resolved
    Engine::ScopedLogCapture log;
    _storage.DeleteAllData();
    EXPECT_EQ(ReadAll(outside / "Currencies"), "outside file");
    EXPECT_TRUE(std::filesystem::is_symlink(_sandbox.DataFolder()));
    // The refusal is a logged warning, not an exception, so DeleteAllData returns normally here.
    EXPECT_TRUE(log->Contains(Engine::LogLevel::Warning, "Save files not deleted"));
}

TEST_F(StorageServiceTest, DeleteAllDataWithoutAFolderDoesNothing) {
    EXPECT_NO_THROW(_storage.DeleteAllData());
    // Deleting must not create the folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(_sandbox.DataFolder()));
}

TEST_F(StorageServiceTest, KeysThatCouldLeaveTheFolderAreRejected) {
    // The length is given for the key with a null character, since the string would otherwise end
    // at "a". Two dots in a row are refused even inside a name, as in "x..y", while the single dot
    // of "a.b" is accepted below.
    const std::string KEYS[] = {"", "a/b", "../Escape", "..", ".", "a\\b", "x..y", std::string("a\0b", 3), ".device-id",
                                "/etc/passwd"};
    for (const auto& key : KEYS) {
        // A bad key is std::invalid_argument, distinct from the std::runtime_error of an
        // unreadable file, and it is thrown on loading too instead of returning the default.
        EXPECT_THROW(_storage.SaveData(key, 1), std::invalid_argument) << key;
        EXPECT_THROW(_storage.LoadData(key, 1), std::invalid_argument) << key;
    }
    EXPECT_FALSE(std::filesystem::exists(_sandbox.Root() / "Escape"));
    // No folder was made either, so keys are checked before anything is written.
    EXPECT_FALSE(std::filesystem::exists(_sandbox.DataFolder()));
    for (const char* key : {StorageConstants::CURRENCIES, StorageConstants::ENDLESS_STARS_AVAILABLE_FOR_PICKUP,
                            "LastDailyEventTime", "a.b", "Spells v2"}) {
        EXPECT_TRUE(StorageService::IsStorageKey(key)) << key;
    }
}

TEST_F(StorageServiceTest, FailedSaveThrowsAndLeavesThePreviousRecordWhole) {
    _storage.SaveData(StorageConstants::SPELLS, SPELLS);
    std::string before = ReadAll(FileOf("Spells"));
    // Fixing the unique part makes the next save's temporary path known in advance, so it can be
    // blocked.
    Engine::AtomicFile::FixTempNames("taken");
    // A directory stands where the temporary file would go, so the save fails before it reaches
    // the step that replaces the record.
    std::filesystem::create_directory(Engine::AtomicFile::TempPathFor(FileOf("Spells"), "taken"));
    EXPECT_THROW(_storage.SaveData(StorageConstants::SPELLS, std::vector<Spell>{}), std::runtime_error);
    EXPECT_EQ(ReadAll(FileOf("Spells")), before);
    // The bytes being equal is not all: the record also still loads, so the failed save left the
    // store usable.
    EXPECT_EQ(_storage.LoadData(StorageConstants::SPELLS, std::vector<Spell>{}), SPELLS);
}
