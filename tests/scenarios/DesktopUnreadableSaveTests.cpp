// Runs the desktop program itself over saves it cannot read and a data folder it cannot open.
#include "support/PastFirstRun.h"
#include "GameRuntime.h"
#include "Services/DataProtection/DataProtectionManager.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Timer/DailyEventService.h"

#include "engine/Platform/DeviceIdentifier.h"
#include "engine/Platform/KeptFile.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/Platform/UserFolders.h"

#include "engine/Platform/PlatformTestFiles.h"
#include "support/DesktopGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Services::Storage::StorageConstants;
using TestSupport::ErrorLines;
using TestSupport::ProgramRunner;

// Enough frames for the start-up to switch to the menu even at the shortest frame time.
const std::vector<std::string> RUN_PAST_THE_START_UP{"--quit-after-frames", "120"};
// Looked for in the program's output, which is how these tests tell which scene the start-up ended
// on.
const char* const MENU_REACHED = "MainMenu scene loaded";
// A player whose saves cannot be read at all starts afresh, with the first run.
const char* const FIRST_RUN_REACHED = "GamePlay scene loaded";

// Every record the start-up reads, with a sound record of each.
const std::map<std::string, std::string> RECORDS{
    {StorageConstants::CURRENCIES, "{\n  \"Coin\": 120\n}"},
    {StorageConstants::AUDIO_SETTINGS, "{\n  \"Music\": 0.25\n}"},
    {Services::Timer::DailyEventService::LAST_DAILY_EVENT_TIME_KEY, "\"2026-12-17T00:00:00.0000000Z\""},
    {StorageConstants::CAMERA_Z_OFFSET_KEY, "0.5"},
    {StorageConstants::LEVELS_DATA_KEY,
     "[\n  {\n    \"Level\": 1,\n    \"IsOpened\": true,\n    \"IsFirstWin\": false,\n    \"PassingTime\": 31.5,\n    \"StarCount\": 2\n  }\n]"},
};

// The order matters: PrintTo uses the value as an index into its list of names.
enum class Damage { RandomBytes, Truncated, AnotherDevice, Empty };

// Serves both GoogleTest's failure messages and the case names made at the instantiation below. A
// new kind of damage needs its name here at the same position, or the index runs past the array.
void PrintTo(Damage damage, std::ostream* out) {
    const char* names[] = {"RandomBytes", "Truncated", "AnotherDevice", "Empty"};
    *out << names[static_cast<int>(damage)];
}

// A temporary folder laid out as the program expects it, with the means to write records into it
// and to find what the program set aside.
class DesktopSaves {
public:
    // Only works out the path and creates nothing there, which lets a test put a regular file in
    // the folder's place.
    DesktopSaves() : DataFolder(Folder.Path() / "data" / GameRuntime::APPLICATION_ID) {}

    ProgramRunner Game() const {
        ProgramRunner runner = TestSupport::DesktopGame(Folder);
        runner.Arguments(RUN_PAST_THE_START_UP);
        return runner;
    }

    // A record as the program on this machine writes it (its device id is the one it resolves,
    // keyed by the id it installs).
    std::string SoundFile(const std::string& key, const std::string& json) const {
        std::string deviceId;
        {
            // The sandbox lives only in this block, so the installed id is given back before
            // EncodedFor sets up a sandbox of its own.
            Engine::ScopedPlatformSandbox sandbox;  // gives back the id installed before
            Engine::UserFolders::InstallApplicationId(GameRuntime::APPLICATION_ID);
            deviceId = Engine::DeviceIdentifier::Resolve(Engine::DeviceIdentifier::SystemMachineIdFiles(), DataFolder);
        }
        return EncodedFor(deviceId, key, json);
    }

    // Encodes under whatever device id it is given. SoundFile passes this machine's, while the
    // AnotherDevice damage passes a foreign one to get a record that is well formed but written
    // elsewhere.
    static std::string EncodedFor(const std::string& deviceId, const std::string& key, const std::string& json) {
        Engine::ScopedPlatformSandbox sandbox(deviceId);
        return Services::DataProtection::DataProtectionManager::Encode(json, key);
    }

    std::vector<std::filesystem::path> KeptFilesOf(const std::string& key) const {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder)) {
            std::string name = entry.path().filename().string();
            // The dot after the key keeps out longer keys that begin the same way: a key "Levels"
            // would not collect the files kept for "LevelsData".
            if (Engine::KeptFile::IsKeptName(name) && name.starts_with(key + ".")) kept.push_back(entry.path());
        }
        return kept;
    }

    // Must stay declared before DataFolder, whose initialiser reads its path: members are
    // initialised in the order of declaration.
    TestSupport::TemporaryFolder Folder;
    std::filesystem::path DataFolder;
};

class DesktopUnreadableSave : public ::testing::TestWithParam<Damage> {
protected:
    // Turns a sound record into the bytes of the current kind of damage. Truncated and
    // AnotherDevice start from a properly encoded record, while the other two ignore the json.
    std::string Damaged(const std::string& key, const std::string& json) const {
        switch (GetParam()) {
        case Damage::RandomBytes: {
            // Seeded from the key's length, so every run writes the same bytes and a failure can
            // be repeated.
            std::mt19937 random(static_cast<unsigned>(key.size()));
            std::string bytes(256, '\0');
            for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
            return bytes;
        }
        case Damage::Truncated: {
            // Keeps the first half, rounded down: 101 bytes leave 50.
            std::string whole = Saves.SoundFile(key, json);
            return whole.substr(0, whole.size() / 2);
        }
        case Damage::AnotherDevice: return DesktopSaves::EncodedFor("fedcba9876543210fedcba9876543210", key, json);
        case Damage::Empty: return "";
        }
        return "";
    }

    DesktopSaves Saves;
};

} // namespace

TEST_P(DesktopUnreadableSave, EveryDamagedRecordIsKeptAsideWholeWithOneErrorAndTheMenuIsReached) {
    // Holds the exact bytes written for each key, to compare with the kept files after the run.
    std::map<std::string, std::string> damaged;
    for (const auto& [key, json] : RECORDS) {
        damaged[key] = Damaged(key, json);
        PlatformTestFiles::WriteAll(Saves.DataFolder / key, damaged[key]);
    }
    // Past the first run, so that the start-up ends on the menu.
    PlatformTestFiles::WriteAll(Saves.DataFolder / StorageConstants::TUTORIAL_DATA_KEY,
                                Saves.SoundFile(StorageConstants::TUTORIAL_DATA_KEY, TestSupport::PastFirstRun::RECORD));

    const auto run = Saves.Game().Run();
    ASSERT_TRUE(run.ExitedWith(0)) << run.Output;
    EXPECT_NE(run.Output.find(MENU_REACHED), std::string::npos) << run.Output;
    for (const auto& [key, bytes] : damaged) {
        auto kept = Saves.KeptFilesOf(key);
        // Exactly one: none would mean the damaged record was lost, two that it was set aside
        // twice.
        ASSERT_EQ(kept.size(), 1u) << key << "\n" << run.Output;
        EXPECT_EQ(PlatformTestFiles::ReadAll(kept[0]), bytes) << key;
        // The space after the path matters: it keeps out lines that name only the kept file, whose
        // name goes on with a dot after the key, or a record with a longer key.
        auto lines = ErrorLines(run.Output, (Saves.DataFolder / key).string() + " ");
        ASSERT_EQ(lines.size(), 1u) << key << "\n" << run.Output;
        // The single error line must name both the place the bytes were moved to and the record's
        // key.
        EXPECT_NE(lines[0].find(kept[0].string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("[" + key + "]"), std::string::npos) << lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DesktopUnreadableSave,
                         ::testing::Values(Damage::RandomBytes, Damage::Truncated, Damage::AnotherDevice, Damage::Empty),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

// With no folder to save in, the program must still run to its normal exit. The player counts as
// new, so it is the first run that is reached and not the menu.
TEST(DesktopDataFolder, ARegularFileWhereTheFolderShouldBeIsReportedAndLeftAsItIs) {
    DesktopSaves saves;
    PlatformTestFiles::WriteAll(saves.DataFolder, "not a folder, and not the game's to replace");
    const auto run = saves.Game().Run();
    ASSERT_TRUE(run.ExitedWith(0)) << run.Output;
    EXPECT_NE(run.Output.find(FIRST_RUN_REACHED), std::string::npos) << run.Output;
    EXPECT_FALSE(ErrorLines(run.Output, saves.DataFolder.string()).empty()) << run.Output;
    EXPECT_EQ(PlatformTestFiles::ReadAll(saves.DataFolder), "not a folder, and not the game's to replace");
}

// Permissions do not stop root: run as root, the test hands the folders to an unprivileged user
// and plays the game as that user.
TEST(DesktopDataFolder, AFolderWithoutReadPermissionIsReportedAndNoSaveIsTouched) {
    constexpr unsigned NOBODY = 65534;
    DesktopSaves saves;
    std::map<std::string, std::string> files;
    for (const auto& [key, json] : RECORDS) {
        // The records are sound, so whatever the program reports comes from the folder's
        // permissions and not from their content.
        files[key] = saves.SoundFile(key, json);
        PlatformTestFiles::WriteAll(saves.DataFolder / key, files[key]);
    }
    ProgramRunner game = saves.Game();
    if (::geteuid() == 0) {
        // Created before the walk below, so that it changes owner along with the rest.
        std::filesystem::create_directories(saves.Folder.Path() / "config");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(saves.Folder.Path()))
            ASSERT_EQ(::chown(entry.path().c_str(), NOBODY, NOBODY), 0) << entry.path();
        // The recursive walk lists what is inside the folder but not the folder itself, so that
        // one is handed over separately.
        ASSERT_EQ(::chown(saves.Folder.Path().c_str(), NOBODY, NOBODY), 0);
        game.AsUser(NOBODY, NOBODY);
    }
    // Replaces all the permission bits. With write alone, the folder can neither be listed nor
    // have the files in it opened. This comes after the records are written, since the test itself
    // may be bound by it too.
    std::filesystem::permissions(saves.DataFolder, std::filesystem::perms::owner_write);
    const auto run = game.Run();
    // Restored before the first assertion: a failing ASSERT returns at once and would leave a
    // folder that can be neither read back nor cleared away.
    std::filesystem::permissions(saves.DataFolder, std::filesystem::perms::owner_all);

    ASSERT_TRUE(run.ExitedWith(0)) << run.Output;
    EXPECT_NE(run.Output.find(FIRST_RUN_REACHED), std::string::npos) << run.Output;
    EXPECT_FALSE(ErrorLines(run.Output, saves.DataFolder.string()).empty()) << run.Output;
    for (const auto& [key, bytes] : files) EXPECT_EQ(PlatformTestFiles::ReadAll(saves.DataFolder / key), bytes) << key;
    // Counts the entries to show that nothing was added beside the records, such as a kept copy or
    // a temporary file. A device id file is allowed for if there is one: five records make 5
    // entries, or 6 with it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saves.DataFolder), {}),
              static_cast<std::ptrdiff_t>(files.size() + (std::filesystem::exists(saves.DataFolder / ".device-id") ? 1 : 0)));
}
