// The real start-up over a save that cannot be read back: every record the start-up loads,
// damaged each way a file gets damaged, still reaches the menu with every service working.
#include "support/PastFirstRun.h"
#include "Audio/Data/AudioGroupType.h"
#include "Audio/Data/AudioMixerGroups.h"
#include "Audio/ProjectAudio.h"
#include "GameRuntime.h"
#include "Installers/ProjectContext.h"
#include "Services/Currency/CurrencyService.h"
#include "Services/Storage/StorageConstants.h"
#include "Services/Storage/StorageService.h"
#include "Services/Timer/DailyEventService.h"
#include "Services/Timer/ITimerService.h"
#include "UI/Managers/Components/Orientation/CameraTiltManager.h"

#include "engine/App/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Platform/DeviceIdentifier.h"
#include "engine/Platform/PersistentDataFolder.h"
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/UI/Screen.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace std::chrono;
using Services::Storage::StorageConstants;
using Balances = std::map<std::string, int>;

// Length of one frame in seconds. RunUntil moves the wall clock and the game by this same step, so
// the two stay level.
constexpr float FRAME = 1.0f / 60.0f;
// Midnight opening the test's day. The clock starts twelve hours into it, and the daily check
// expects the midnight after it as the saved value.
const sys_days DAY{year{2026} / 12 / 17};
const std::string DAILY_KEY = Services::Timer::DailyEventService::LAST_DAILY_EVENT_TIME_KEY;

// Every record the start-up reads, with a sound record of each as its own service writes it.
struct StartUpRecord {
    // Serves as the file name in the data folder, as the start of the kept copy's name and as part
    // of the case name.
    const char* Key;
    // The text handed to SaveText; only Truncated and AnotherDevice use it, as the other two kinds
    // of damage need no sound record first.
    const char* Json;
};

const StartUpRecord RECORDS[] = {
    {StorageConstants::CURRENCIES, "{\n  \"Coin\": 120,\n  \"Star\": 4\n}"},
    {StorageConstants::AUDIO_SETTINGS, "{\n  \"Music\": 0.25,\n  \"Sounds\": 0.5\n}"},
    {Services::Timer::DailyEventService::LAST_DAILY_EVENT_TIME_KEY, "\"2026-12-17T00:00:00.0000000Z\""},
    {StorageConstants::CAMERA_Z_OFFSET_KEY, "0.5"},
    {StorageConstants::LEVELS_DATA_KEY,
     "[\n  {\n    \"Level\": 1,\n    \"IsOpened\": true,\n    \"IsFirstWin\": false,\n    \"PassingTime\": 31.5,\n    \"StarCount\": 2\n  }\n]"},
};

// A new kind needs a case in both DamageName and DamagedFile and an entry in the suite's Values
// list. Without those cases it would be named "?" and stand for an empty file.
enum class Damage { RandomBytes, Truncated, AnotherDevice, Empty };

const char* DamageName(Damage damage) {
    switch (damage) {
    case Damage::RandomBytes: return "RandomBytes";
    case Damage::Truncated: return "Truncated";
    case Damage::AnotherDevice: return "AnotherDevice";
    case Damage::Empty: return "Empty";
    }
    return "?";
}

// The bytes a damaged file of `record` holds.
std::string DamagedFile(const StartUpRecord& record, Damage damage) {
    // Runs before the game starts. Two of the cases save a sound record to the real file just to
    // read its bytes back; the test then writes the returned bytes over it.
    Services::Storage::StorageService storage;
    auto file = Engine::PersistentDataFolder::Path() / record.Key;
    switch (damage) {
    case Damage::RandomBytes: {
        // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
        // case fails again on the same 300 bytes.
        std::mt19937 random(7);
        std::string bytes(300, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
        return bytes;
    }
    case Damage::Truncated: {
        storage.SaveText(record.Key, record.Json);
        // Cut from the file as SaveText left it, not from Json, so the half is a half of what the
        // disk really holds: 101 bytes would leave 50.
        std::string whole = PlatformTestFiles::ReadAll(file);
        return whole.substr(0, whole.size() / 2);
    }
    case Damage::AnotherDevice: {
        // The other identifier is in force only while the record is written. It has to be put back
        // before the start-up, or writer and reader would be the same device and the case would
        // prove nothing.
        Engine::DeviceIdentifier::Set("fedcba9876543210fedcba9876543210");
        storage.SaveText(record.Key, record.Json);
        Engine::DeviceIdentifier::Set(Engine::ScopedPlatformSandbox::DEVICE_ID);
        return PlatformTestFiles::ReadAll(file);
    }
    // The file still gets written, with zero bytes, which is a different case from a record that
    // was never saved.
    case Damage::Empty: return "";
    }
    return "";
}

struct ScopedManualClock {
    ScopedManualClock() {
        // The time is set before the clock is installed, so nobody reads an unset one.
        Clock.SetUtc(DAY + hours{12});
        Engine::Clock::Set(&Clock);
    }
    // The engine holds a pointer to the member below, so it is taken back before that member dies.
    ~ScopedManualClock() { Engine::Clock::Set(nullptr); }
    Engine::ManualClock Clock;
};

// Cases name themselves in failures and in the test list.
void PrintTo(const StartUpRecord& record, std::ostream* out) { *out << record.Key; }
// GoogleTest finds both PrintTo functions by argument-dependent lookup, so they have to stay in
// the namespace of the types they print.
void PrintTo(Damage damage, std::ostream* out) { *out << DamageName(damage); }

using Case = std::tuple<StartUpRecord, Damage>;

// One game per case. Constructing the fixture starts nothing: the test body first puts the damaged
// file in place, then calls Game.Start, and only then may use the Expect helpers, which need the
// running services.
class UnreadableSaveScenario : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { Engine::Screen::SetSize(1920, 1080); }

    // Frames during which the wall clock moves along with game time.
    template <typename Predicate>
    bool RunUntil(Predicate done, float seconds = 10) {
        // The condition is checked before each frame and once more after the last, so one that
        // already holds costs no frame. The default ten seconds come to about 600 frames.
        for (float t = 0; t < seconds; t += FRAME) {
            if (done()) return true;
            // The clock moves first, so the frame already sees the new time.
            Time.Clock.Advance(FRAME);
            App.Tick(FRAME);
        }
        return done();
    }

    // An error counts as one about a save when it mentions the data folder's path, the same mark
    // the test's own loop looks for.
    int SaveErrors() { return Log->Count(Engine::LogLevel::Error, Sandbox.DataFolder().string()); }

    // Gathers errors of every origin, not just those about saves, to explain a wrong count in the
    // failure text.
    std::string ErrorLines() {
        std::string lines;
        for (const auto& entry : Log.Sink().Entries) {
            if (entry.Level == Engine::LogLevel::Error) lines += entry.Message + "\n";
        }
        return lines;
    }

    // Dereferences the project context unchecked, so call it only once the game has started.
    Engine::Container& Services() { return Installers::ProjectContext::Instance()->Container(); }

    std::vector<std::filesystem::path> KeptFiles() const { return PlatformTestFiles::KeptFilesIn(Sandbox.DataFolder()); }

    void ExpectWalletsEarnAndSave() {
        auto& coins = Services().Resolve<Services::Currency::CurrencyService>().GetCurrencyByType(
            Services::Currency::CurrencyType::Coin);
        // The starting balance is read rather than assumed, so the check holds whichever record
        // was damaged.
        const int before = coins.Currency();
        coins.EarnCurrency(5);
        EXPECT_EQ(coins.Currency(), before + 5);
        // Read through the fixture's own storage service. A missing record would give an empty
        // map, whose "Coin" is 0, and so fail here for a balance that started at zero or more.
        EXPECT_EQ(Storage.LoadData(StorageConstants::CURRENCIES, Balances{})["Coin"], before + 5);
    }

    void ExpectASoundPlays() {
        auto& audio = Services().Resolve<Audio::ProjectAudio>();
        audio.Play(Audio::AudioGroupType::UiSounds, "Button", {});
        Audio::AudioContainer* ui = audio.FindContainer(Audio::AudioGroupType::UiSounds);
        // ASSERT leaves only this helper; the test body goes on to its next check.
        ASSERT_NE(ui, nullptr);
        bool playing = false;
        for (auto& source : ui->AudioSources) {
            if (source && source->Source().Clip && source->Source().Clip->Name() == "Button") {
                playing = source->Source().IsPlaying();
            }
        }
        EXPECT_TRUE(playing);
        audio.SaveAudioSettings();
        // Checks only that the record just saved can be read back, not which volumes it holds.
        EXPECT_NO_THROW(Storage.LoadData(StorageConstants::AUDIO_SETTINGS, std::map<Audio::AudioMixerGroups, float>{}));
    }

    void ExpectTheDailyCheckerRuns() {
        int events = 0;
        // Subscribed before the clock jumps, or the event could pass unheard.
        Services().Resolve<Services::Timer::ITimerService>().OnDailyEvent().Subscribe([&] { ++events; });
        // Five seconds past the next midnight; the two seconds of frames that follow stay within
        // that new day.
        Time.Clock.SetUtc(DAY + days{1} + seconds{5});
        RunUntil([&] { return events > 0; }, 2);
        EXPECT_EQ(events, 1);
        // The saved time is the midnight itself, not the moment five seconds later at which the
        // check ran.
        EXPECT_EQ(Storage.LoadData(DAILY_KEY, system_clock::time_point{}), DAY + days{1});
    }

    void ExpectTheTiltSettingSaves() {
        auto& tilt = Services().Resolve<UI::Managers::Components::Orientation::CameraTiltManager>();
        tilt.SetCameraTilt(0.25f);
        tilt.SaveZOffset();
        // The fallback of 70 is far from 0.25, so a record that was never saved cannot pass for a
        // saved one.
        EXPECT_FLOAT_EQ(Storage.LoadData(StorageConstants::CAMERA_Z_OFFSET_KEY, 70.0f), 0.25f);
    }

    // The order of these members matters. The sandbox comes first, so the rest is built inside it,
    // and goes last. The clock and the log capture outlive the game, and App stands before Game,
    // which is constructed from it.
    Engine::ScopedPlatformSandbox Sandbox;
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    ScopedManualClock Time;
    Services::Storage::StorageService Storage;
    Engine::Application App;
    GameRuntime Game{App, false};
};

TEST_P(UnreadableSaveScenario, ReachesTheMenuKeepsTheFileAsideWholeAndEveryServiceWorks) {
    const auto& [record, damage] = GetParam();
    const std::string damaged = DamagedFile(record, damage);
    const auto file = Sandbox.DataFolder() / record.Key;
    PlatformTestFiles::WriteAll(file, damaged);
    // Drops whatever preparing the file logged, so the counts below cover only the start-up and
    // what follows.
    Log->Clear();

    Game.Start();
    ASSERT_TRUE(RunUntil([&] { return App.Scenes().ActiveScene().Name() == "MainMenu"; }));

    auto kept = KeptFiles();
    // One damaged record must leave exactly one kept file; the lines below index it, so the test
    // stops here otherwise.
    ASSERT_EQ(kept.size(), 1u);
    // The dot rules out a kept file of another record whose key merely begins with this one.
    EXPECT_TRUE(kept[0].filename().string().starts_with(std::string(record.Key) + "."));
    EXPECT_EQ(PlatformTestFiles::ReadAll(kept[0]), damaged);
    // One error about the saves (the menu may log others of its own while it is being built).
    ASSERT_EQ(SaveErrors(), 1) << ErrorLines();
    for (const auto& entry : Log->Entries) {
        if (entry.Level != Engine::LogLevel::Error) continue;
        if (entry.Message.find(Sandbox.DataFolder().string()) == std::string::npos) continue;
        // The space after the path matters: the kept file's path begins with the original path and
        // a dot, so without the space the kept path alone would satisfy this part.
        for (const std::string& part : {"[" + std::string(record.Key) + "]", file.string() + " ", kept[0].string()}) {
            EXPECT_NE(entry.Message.find(part), std::string::npos) << part << " in: " << entry.Message;
        }
    }

    ExpectWalletsEarnAndSave();
    ExpectASoundPlays();
    ExpectTheDailyCheckerRuns();
    ExpectTheTiltSettingSaves();
    // Still the single error from the start-up: using and saving through the services added none.
    EXPECT_EQ(SaveErrors(), 1) << ErrorLines();
}

// Five records by four kinds of damage make 20 cases.
INSTANTIATE_TEST_SUITE_P(EveryStartUpRecord, UnreadableSaveScenario,
                         ::testing::Combine(::testing::ValuesIn(RECORDS),
                                            ::testing::Values(Damage::RandomBytes, Damage::Truncated,
                                                              Damage::AnotherDevice, Damage::Empty)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique, so a record key with a dot or a dash would
                             // not do.
                             return std::string(std::get<0>(info.param).Key) + "_" + DamageName(std::get<1>(info.param));
                         });

// Stands apart from the fixture because it checks exact values that concern the volume record
// alone.
TEST(UnreadableSaveScenarioVolumes, AnUnreadableVolumeRecordStartsFromTheDefaultVolumes) {
    Engine::ScopedPlatformSandbox sandbox;
    Engine::ScopedLogCapture log;
    PlatformTestFiles::WriteAll(sandbox.DataFolder() / StorageConstants::AUDIO_SETTINGS, "damaged");
    Engine::Application app;
    GameRuntime game(app, false);
    Engine::Screen::SetSize(1920, 1080);
    game.Start();
    // At most 120 frames, two seconds of game time; the loop ends early once the menu is the
    // active scene.
    for (int i = 0; i < 120 && app.Scenes().ActiveScene().Name() != "MainMenu"; ++i) app.Tick(FRAME);
    auto& audio = Installers::ProjectContext::Instance()->Container().Resolve<Audio::ProjectAudio>();
    EXPECT_EQ(audio.GetVolume(Audio::AudioMixerGroups::Music), 1.0f);
    EXPECT_EQ(audio.GetVolume(Audio::AudioMixerGroups::Sounds), 1.0f);
}

} // namespace
