// The real start-up over records that read back but hold values play never stores: each is
// used as it is, mended into range (logged, the original kept aside) or refused as unreadable,
// and the game reaches the menu using only values within range.
#include "support/PastFirstRun.h"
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
#include "engine/Platform/ScopedPlatformSandbox.h"
#include "engine/UI/Screen.h"

#include "engine/Platform/PlatformTestFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using Services::Currency::CurrencyType;
using Services::Storage::StorageConstants;
using Audio::AudioMixerGroups;
using Balances = std::map<std::string, int>;

// RunFor and ReachMenu move the clock and the application by this same step, so wall-clock time
// and game time advance together at 60 frames to the second.
constexpr float FRAME = 1.0f / 60.0f;
// Midnight of the day the game is made to believe it is. The mended daily-event line in RECORDS
// spells the same day out as text, so the two have to change together.
const sys_days TODAY{year{2026} / 12 / 17};
const char* const DAILY = Services::Timer::DailyEventService::LAST_DAILY_EVENT_TIME_KEY;

// Declared ahead because the two types need one another: HostileRecord's Check takes the fixture
// by reference, and the fixture takes HostileRecord as its parameter type.
class HostileSaveScenario;

// What the start-up makes of the record.
enum class Outcome {
    Used,     // as it is: nothing logged, nothing kept
    Mended,   // one warning naming the record and every change; the original kept aside
    Refused,  // unreadable: one error, the file kept aside, the defaults serve
};

// One case of the suite: the text stored before start-up, then what the log, the kept files and
// the running game must show for it.
struct HostileRecord {
    // Becomes part of the test's name, so it holds letters and digits alone and must not repeat
    // under the same Key.
    const char* Name;
    // Names the record three times over: as the storage key, as the file in the sandbox's data
    // folder, and in square brackets in the log lines.
    const char* Key;
    std::string Json;
    Outcome Result;
    // Parts of the log line, in order.
    std::vector<std::string> Said;
    // What the game uses once at the menu.
    void (*Check)(HostileSaveScenario&);
};

// GoogleTest finds this overload through the argument's namespace when it describes a parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const HostileRecord& record, std::ostream* out) { *out << record.Name; }

// A "Currencies" record of 200,000 members, about 3 MB once stored.
std::string ManyMembers() {
    std::string json = "{";
    for (int i = 0; i < 200000; ++i) json += "\"Gem" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    // The loop leaves a comma after each member, so one more has to close the object to keep the
    // JSON valid. Its 9 also makes the case telling: the check expects 0 coins, so nothing of the
    // record was used.
    return json + "\"Coin\": 9}";
}

// The members and helpers are public because the Check functions in RECORDS are free lambdas that
// reach the game through a reference to this fixture.
class HostileSaveScenario : public ::testing::TestWithParam<HostileRecord> {
public:
    HostileSaveScenario() {
        // Noon lies 12 hours from the next midnight, so a start-up of a few seconds cannot cross
        // into a new day and raise a daily event by itself.
        Clock.SetUtc(TODAY + hours{12});
        Engine::Clock::Set(&Clock);
        Engine::Screen::SetSize(1920, 1080);
    }
    // A destructor's body runs before its members are destroyed, so the engine lets go of Clock
    // while Clock still exists.
    ~HostileSaveScenario() override { Engine::Clock::Set(nullptr); }

    // Instance() is dereferenced without a null check, so this and the helpers built on it need
    // the project context to exist; the checks call them once the menu is reached.
    Engine::Container& Services() { return Installers::ProjectContext::Instance()->Container(); }

    // Asks the running service rather than the stored file, so it shows the balance the game
    // really uses.
    int Balance(CurrencyType type) {
        return Services().Resolve<Services::Currency::CurrencyService>().GetCurrencyByType(type).Currency();
    }
    float Volume(AudioMixerGroups group) { return Services().Resolve<Audio::ProjectAudio>().GetVolume(group); }
    float Tilt() { return Services().Resolve<UI::Managers::Components::Orientation::CameraTiltManager>().CameraZOffsetValue; }

    // Daily events raised to listeners while the game runs `seconds` more with the clock at `utc`.
    int DailyEventsAt(system_clock::time_point utc, float seconds = 2) {
        int events = 0;
        auto& timers = Services().Resolve<Services::Timer::ITimerService>();
        // The handler captures the local counter by reference, so it must be unsubscribed before
        // the method returns; a later event would otherwise write to a dead variable.
        auto handle = timers.OnDailyEvent().Subscribe([&] { ++events; });
        // The jump alone raises nothing that is counted here: the frames run afterwards give the
        // timer service its chance to notice the new time.
        Clock.SetUtc(utc);
        RunFor(seconds);
        timers.OnDailyEvent().Unsubscribe(handle);
        return events;
    }

    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += FRAME) {
            // The clock moves before the tick, so the frame already sees the time it stands for.
            Clock.Advance(FRAME);
            App.Tick(FRAME);
        }
    }

    bool ReachMenu() {
        // Gives up after 10 seconds of game time, about 600 frames, and returns false, so a
        // start-up that hangs fails the test instead of looping for good.
        for (float t = 0; t < 10; t += FRAME) {
            if (App.Scenes().ActiveScene().Name() == "MainMenu") return true;
            Clock.Advance(FRAME);
            App.Tick(FRAME);
        }
        return false;
    }

    std::vector<std::filesystem::path> KeptFiles() const { return PlatformTestFiles::KeptFilesIn(Sandbox.DataFolder()); }

    // The lines at `level` that name the record.
    std::vector<std::string> Lines(Engine::LogLevel level, const std::string& key) {
        std::vector<std::string> lines;
        for (const auto& entry : Log->Entries) {
            // The brackets keep a key from matching where it is merely part of other text, and the
            // level must be equal, so an error is not counted among the warnings.
            if (entry.Level == level && entry.Message.find("[" + key + "]") != std::string::npos) lines.push_back(entry.Message);
        }
        return lines;
    }

    // Members are built in this order and destroyed in reverse. App has to come before Game, which
    // is constructed from it, and both go while the log capture, the sandbox and the clock still
    // exist.
    Engine::ManualClock Clock;
    Engine::ScopedPlatformSandbox Sandbox;
    TestSupport::PastFirstRun FirstRun;
    Engine::ScopedLogCapture Log;
    Services::Storage::StorageService Storage;
    Engine::Application App;
    GameRuntime Game{App, false};
};

// The checks capture nothing, which is what lets these lambdas convert to the plain function
// pointer Check; whatever they need comes through the fixture.
const HostileRecord RECORDS[] = {
    // Balances: never below 0; a name given twice is a change too; other names have no wallet.
    {"NegativeBalance", StorageConstants::CURRENCIES, R"({"Coin": -5, "Star": 2})", Outcome::Mended,
     {"[Currencies] was mended: \"Coin\" -5 raised to 0."},
     [](HostileSaveScenario& game) {
         EXPECT_EQ(game.Balance(CurrencyType::Coin), 0);
         // Mending touches the value out of range and leaves its neighbour alone.
         EXPECT_EQ(game.Balance(CurrencyType::Star), 2);
         // Read back through storage, not from the service, to show that the mended balances were
         // saved as well as used.
         EXPECT_EQ(game.Storage.LoadData(StorageConstants::CURRENCIES, Balances{}), (Balances{{"Coin", 0}, {"Star", 2}}));
     }},
    {"NegativeBalanceGivenTwice", StorageConstants::CURRENCIES, R"({"Coin": 10, "Crystal": 1, "Coin": -500})",
     Outcome::Mended, {"\"/Coin\" given twice, the last kept; \"Coin\" -500 raised to 0."},
     [](HostileSaveScenario& game) {
         // The last of the two values is kept first, giving -500, and then raised to 0; the
         // earlier 10 does not come back.
         EXPECT_EQ(game.Balance(CurrencyType::Coin), 0);
         EXPECT_EQ(game.Balance(CurrencyType::Crystal), 1);
     }},
    {"LargestBalance", StorageConstants::CURRENCIES, R"({"Coin": 2147483647})", Outcome::Used, {},
     [](HostileSaveScenario& game) { EXPECT_EQ(game.Balance(CurrencyType::Coin), 2147483647); }},
    {"BalanceBeyondAWholeNumber", StorageConstants::CURRENCIES, R"({"Coin": 1e30, "Star": 3})", Outcome::Refused,
     {"[Currencies] does not fit its record"},
     [](HostileSaveScenario& game) {
         EXPECT_EQ(game.Balance(CurrencyType::Coin), 0);
         // One value that does not fit refuses the whole record, so the 3 stars beside it are lost
         // to the default too.
         EXPECT_EQ(game.Balance(CurrencyType::Star), 0);
     }},
    {"BalanceUnderAnotherName", StorageConstants::CURRENCIES, R"({"Gem": -4, "Coin": 3})", Outcome::Used, {},
     [](HostileSaveScenario& game) { EXPECT_EQ(game.Balance(CurrencyType::Coin), 3); }},
    {"TwoHundredThousandBalances", StorageConstants::CURRENCIES, ManyMembers(), Outcome::Refused,
     {"[Currencies] cannot be read", "more than the 1048576 a record may"},
     [](HostileSaveScenario& game) { EXPECT_EQ(game.Balance(CurrencyType::Coin), 0); }},

    // Volumes: 0 to 1 under a mixer group's name.
    {"VolumesBelowAndAboveRange", StorageConstants::AUDIO_SETTINGS, R"({"Music": -5, "Sounds": 1e30, "UI": 0.5})",
     Outcome::Mended, {"[AudioSettings] was mended: \"Music\" -5 brought to 0; \"Sounds\" 1e+30 brought to 1."},
     [](HostileSaveScenario& game) {
         EXPECT_EQ(game.Volume(AudioMixerGroups::Music), 0.0f);
         EXPECT_EQ(game.Volume(AudioMixerGroups::Sounds), 1.0f);
         EXPECT_EQ(game.Volume(AudioMixerGroups::UI), 1.0f);
         // Master is missing from the record and plays at 1, the top of the range.
         EXPECT_EQ(game.Volume(AudioMixerGroups::Master), 1.0f);
     }},
    {"VolumeOfNoGroup", StorageConstants::AUDIO_SETTINGS, R"({"Drums": 0.3, "Music": 0.5})", Outcome::Mended,
     {"\"Drums\" is no mixer group, dropped."},
     [](HostileSaveScenario& game) { EXPECT_EQ(game.Volume(AudioMixerGroups::Music), 0.5f); }},
    {"VolumeGivenTwice", StorageConstants::AUDIO_SETTINGS, R"({"music": 0.2, "Music": 0.9, "MUSIC": 0.1})",
     Outcome::Mended, {"\"MUSIC\" repeats \"Music\", dropped; \"music\" repeats \"Music\", dropped."},
     [](HostileSaveScenario& game) { EXPECT_EQ(game.Volume(AudioMixerGroups::Music), 0.9f); }},
    {"VolumeBeyondSinglePrecision", StorageConstants::AUDIO_SETTINGS, R"({"Music": 1e39})", Outcome::Refused,
     {"[AudioSettings] does not fit its record"},
     [](HostileSaveScenario& game) { EXPECT_EQ(game.Volume(AudioMixerGroups::Music), 1.0f); }},

    // Camera tilt: 0 to 1, or the starting value saved before any choice.
    {"TiltBelowRange", StorageConstants::CAMERA_Z_OFFSET_KEY, "-5", Outcome::Mended,
     {"[CameraZOffset] was mended: -5 brought to 0."},
     [](HostileSaveScenario& game) { EXPECT_EQ(game.Tilt(), 0.0f); }},
    {"TiltAboveRange", StorageConstants::CAMERA_Z_OFFSET_KEY, "1e30", Outcome::Mended,
     {"[CameraZOffset] was mended: 1e+30 brought to 1."},
     [](HostileSaveScenario& game) { EXPECT_EQ(game.Tilt(), 1.0f); }},
    {"TiltAtItsStartingValue", StorageConstants::CAMERA_Z_OFFSET_KEY, "70.0", Outcome::Used, {},
     [](HostileSaveScenario& game) { EXPECT_EQ(game.Tilt(), 70.0f); }},
    {"TiltOfTheWrongKind", StorageConstants::CAMERA_Z_OFFSET_KEY, "[0.5, 0.5]", Outcome::Refused,
     {"[CameraZOffset] does not fit its record"},
     [](HostileSaveScenario& game) { EXPECT_EQ(game.Tilt(), 70.0f); }},

    // The last daily event: a date that has come, within what the clock holds.
    {"DailyEventInYear9999", DAILY, R"("9999-12-31T00:00:00.0000000Z")", Outcome::Refused,
     {"[LastDailyEventTime] does not fit its record", "beyond what the clock can hold"},
     [](HostileSaveScenario& game) {
         // As on a first start: no record is written, and the event comes with the next day.
         EXPECT_FALSE(std::filesystem::exists(game.Sandbox.DataFolder() / DAILY));
         // At 23:00 it is still the same day, so no event may come; five seconds past the next
         // midnight exactly one does. The calls must keep this order, since the clock is moved
         // forward by both.
         EXPECT_EQ(game.DailyEventsAt(TODAY + hours{23}), 0);
         EXPECT_EQ(game.DailyEventsAt(TODAY + days{1} + seconds{5}), 1);
     }},
    {"DailyEventInYear1", DAILY, R"("0001-01-01T00:00:00.0000000Z")", Outcome::Refused,
     {"beyond what the clock can hold"},
     [](HostileSaveScenario& game) {
         EXPECT_FALSE(std::filesystem::exists(game.Sandbox.DataFolder() / DAILY));
         EXPECT_EQ(game.DailyEventsAt(TODAY + days{1} + seconds{5}), 1);
     }},
    {"DailyEventAtTheClocksLastDay", DAILY, R"("2262-04-11T00:00:00.0000000Z")", Outcome::Mended,
     {"[LastDailyEventTime] was mended: 2262-04-11T00:00:00.0000000Z lies after today, taken as "
      "2026-12-17T00:00:00.0000000Z."},
     [](HostileSaveScenario& game) {
         // The value passed along is the clock's epoch, which differs from TODAY, so falling back
         // on it could not satisfy this check.
         EXPECT_EQ(game.Storage.LoadData(DAILY, system_clock::time_point{}), TODAY);
         EXPECT_EQ(game.DailyEventsAt(TODAY + days{1} + seconds{5}), 1);
     }},
    {"DailyEventAtTheClocksFirstDay", DAILY, R"("1677-09-22T00:00:00.0000000Z")", Outcome::Used, {},
     [](HostileSaveScenario& game) {
         // A missed day, raised once at start-up; the record moves on to today.
         EXPECT_EQ(game.Storage.LoadData(DAILY, system_clock::time_point{}), TODAY);
         // The missed day was already raised during start-up, before this listener subscribed, so
         // the rest of the same day must stay quiet.
         EXPECT_EQ(game.DailyEventsAt(TODAY + hours{23}), 0);
         EXPECT_EQ(game.DailyEventsAt(TODAY + days{1} + seconds{5}), 1);
     }},
    {"DailyEventOfTheWrongLength", DAILY, R"("2026-12-17")", Outcome::Refused,
     {"[LastDailyEventTime] does not fit its record"},
     [](HostileSaveScenario& game) { EXPECT_FALSE(std::filesystem::exists(game.Sandbox.DataFolder() / DAILY)); }},
};

TEST_P(HostileSaveScenario, ReachesTheMenuUsingOnlyValuesInRange) {
    const HostileRecord& record = GetParam();
    // Stored before Game.Start, so that the start-up is what finds the record.
    Storage.SaveText(record.Key, record.Json);
    // Read back from disk rather than taken from record.Json, so the kept file is compared with
    // the bytes really stored, whatever form SaveText gives them.
    const std::string stored = PlatformTestFiles::ReadAll(Sandbox.DataFolder() / record.Key);
    // Drops what was logged while the case was prepared; the counts below then cover the start-up
    // alone.
    Log->Clear();

    Game.Start();
    ASSERT_TRUE(ReachMenu());

    // Gathered before Check runs, since a check may run the game on and bring further lines.
    const auto warnings = Lines(Engine::LogLevel::Warning, record.Key);
    const auto errors = Lines(Engine::LogLevel::Error, record.Key);
    const auto kept = KeptFiles();
    switch (record.Result) {
    case Outcome::Used:
        // The streamed message is evaluated when the expectation fails, and then at least one of
        // the two lists has a first element.
        EXPECT_TRUE(warnings.empty() && errors.empty()) << (warnings.empty() ? errors[0] : warnings[0]);
        EXPECT_TRUE(kept.empty());
        break;
    case Outcome::Mended:
        // An assertion and not an expectation, because warnings[0] is read below and would not
        // exist in an empty list. The same holds for the kept files.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(errors.empty()) << errors[0];
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(PlatformTestFiles::ReadAll(kept[0]), stored);
        // The warning has to give the kept file's full path, so whoever reads the log can find the
        // original.
        EXPECT_NE(warnings[0].find(" is kept as " + kept[0].string() + " and the mended record is saved in its place"),
                  std::string::npos)
            << warnings[0];
        break;
    case Outcome::Refused:
        ASSERT_EQ(errors.size(), 1u);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(PlatformTestFiles::ReadAll(kept[0]), stored);
        break;
    }
    // A mended record has its text in the one warning and a refused one in the one error. A used
    // record has neither, and its Said is empty, so an empty line does.
    const std::string line = warnings.empty() ? (errors.empty() ? "" : errors[0]) : warnings[0];
    std::size_t from = 0;
    for (const std::string& part : record.Said) {
        std::size_t at = line.find(part, from);
        EXPECT_NE(at, std::string::npos) << part << " in: " << line;
        // The next search starts behind the part just found, which enforces the order of Said. A
        // missing part fails but leaves the position alone, so the later parts are still looked
        // for.
        if (at != std::string::npos) from = at + part.size();
    }
    // Comes last because the daily-event checks move the clock on and run more frames.
    record.Check(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryRecordTheGameReads, HostileSaveScenario, ::testing::ValuesIn(RECORDS),
                         [](const ::testing::TestParamInfo<HostileRecord>& info) {
                             // GoogleTest accepts letters, digits and underscores here and needs
                             // each name to be unique, so the key goes in front: "Currencies" and
                             // "NegativeBalance" give Currencies_NegativeBalance.
                             return std::string(info.param.Key) + "_" + info.param.Name;
                         });

} // namespace
