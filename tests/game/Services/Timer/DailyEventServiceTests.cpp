/*
 * Drives the daily event through TimerService with a hand-moved clock, an in-memory store and an
 * application whose frames run the checker task. A test seeds the stored date, sets UTC, calls
 * Init and subscribes, then runs frames in which wall clock and game time advance together. A
 * midnight passed while running is raised by the checker, whereas a day missed beforehand waits
 * for AfterStartUp. The listener notes the time and the stored date at the moment of the event,
 * which lets the tests check the order of saving and raising.
 */
#include "Services/Timer/DailyEventService.h"
#include "Services/Timer/TimerService.h"
#include "game/Services/Timer/MemoryStorage.h"

#include "engine/App/Application.h"
#include "engine/Core/Clock.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace std::chrono;
using Engine::LogLevel;
using Services::Timer::DailyEventService;
using Services::Timer::TimerService;
using Services::Timer::TimeSpan;

namespace {

const std::string KEY = DailyEventService::LAST_DAILY_EVENT_TIME_KEY;
const sys_days DAY{year{2026} / 12 / 17};
const sys_days NEXT_DAY = DAY + days{1};

// The record is JSON text, so the formatted date carries its own quotes.
std::string Saved(sys_days date) { return "\"" + Engine::DateTimeText::Format(date) + "\""; }

class DailyEventTest : public ::testing::Test {
protected:
    // Local time is five hours behind UTC, so the two dates disagree around the midnights tested:
    // at 00:00 UTC on NEXT_DAY it is still 19:00 on DAY locally. Code that went by the local date
    // would fire at the wrong time.
    DailyEventTest() {
        Clock.SetLocalOffset(hours{-5});
        Engine::Clock::Set(&Clock);
    }
    // The service goes first, while the clock is still installed. The global pointer is then
    // cleared, because Clock is a member and is destroyed right after this body.
    ~DailyEventTest() override {
        Service.reset();
        Engine::Clock::Set(nullptr);
    }

    void SetUtc(sys_time<milliseconds> utc) { Clock.SetUtc(utc); }

    // Frames of 0.1 s during which the wall clock moves along with game time.
    void Run(double seconds) {
        // The small margin absorbs rounding: ten additions of 0.1 give slightly less than 1.0, and
        // without it Run(1.0) would play an eleventh frame.
        for (double elapsed = 0; elapsed + 1e-6 < seconds; elapsed += 0.1) {
            // The clock moves before the frame, so the checker sees the time at which that frame
            // ends.
            Clock.Advance(0.1);
            App.Tick(0.1f);
        }
    }

    // Subscribes the way the endless service does: after the start-up list has run Init.
    void InitAndListen() {
        Service->Init();
        Service->OnDailyEvent().Subscribe([this] {
            ++Events;
            EventUtc = Clock.UtcNow();
            // Copied during the event, since a look at the store afterwards could not tell whether
            // the date was saved before or after raising it.
            StoredAtEvent = Storage.Records.contains(KEY) ? Storage.Records.at(KEY) : "";
        });
    }

    Engine::Application App;
    Engine::ManualClock Clock;
    TimerTests::MemoryStorage Storage;
    // Held by pointer so that a test can free the service while App, Clock and Storage live on.
    std::unique_ptr<TimerService> Service = std::make_unique<TimerService>(Storage);
    Engine::ScopedLogCapture Log;
    int Events = 0;
    Engine::SystemTimePoint EventUtc{};
    std::string StoredAtEvent;
};

TEST_F(DailyEventTest, MidnightWhileRunningFiresOnceWithinASecondAfterSavingTheNewDate) {
    Storage.Records[KEY] = Saved(DAY);
    // One and a half seconds before midnight: after Run(1.0) half a second is left and nothing has
    // fired, and Run(3.0) then goes 2.5 s past it.
    SetUtc(DAY + hours{23} + minutes{59} + milliseconds{58'500});
    InitAndListen();
    Run(1.0);
    EXPECT_EQ(Events, 0);

    Run(3.0);
    EXPECT_EQ(Events, 1);
    EXPECT_GE(EventUtc, NEXT_DAY);
    EXPECT_LE(EventUtc - NEXT_DAY, seconds{1});
    EXPECT_EQ(StoredAtEvent, Saved(NEXT_DAY));

    Run(10.0);
    EXPECT_EQ(Events, 1);
}

TEST_F(DailyEventTest, FirstInstallationWaitsForTheNextUtcDateAndSavesNothingBefore) {
    // Five seconds before midnight and with no record: the first run ends at 23:59:58, the second
    // at 00:00:03.
    SetUtc(DAY + hours{23} + minutes{59} + seconds{55});
    InitAndListen();
    Run(3.0);
    EXPECT_EQ(Events, 0);
    EXPECT_FALSE(Storage.Records.contains(KEY));
    Run(5.0);
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(Storage.Records.at(KEY), Saved(NEXT_DAY));
}

// A day missed while the game was closed waits for the end of the start-up, when every
// start-up service (the endless runs' allowance) has subscribed; it is then delivered once, after
// today's date is stored, and never raised again.
TEST_F(DailyEventTest, MissedDayIsDeliveredOnceAfterTheStartUpWithTodayStoredFirst) {
    // Three days behind, yet one event is expected and not three.
    Storage.Records[KEY] = Saved(DAY - days{3});
    SetUtc(DAY + hours{8});
    InitAndListen();
    Run(5.0);
    EXPECT_EQ(Events, 0) << "not before the start-up is over";
    EXPECT_EQ(Storage.Records.at(KEY), Saved(DAY - days{3}));

    Service->AfterStartUp();
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(StoredAtEvent, Saved(DAY));
    Service->AfterStartUp();
    Run(5.0);
    EXPECT_EQ(Events, 1);
}

TEST_F(DailyEventTest, AMissedDayWhoseDateCannotBeSavedStillRefillsThisSession) {
    Storage.Records[KEY] = Saved(DAY - days{1});
    SetUtc(DAY + hours{8});
    InitAndListen();
    Storage.FailSaves = true;
    // The event is raised although its date was not stored. The checker behaves differently:
    // there, a failed save means no event.
    Service->AfterStartUp();
    EXPECT_EQ(Events, 1);
    EXPECT_TRUE(Log->Contains(LogLevel::Error, "could not be saved (disk full)"));
    Storage.FailSaves = false;
    Run(5.0);
    EXPECT_EQ(Events, 1);
}

TEST_F(DailyEventTest, DateAlreadyStoredTodayRaisesNothing) {
    Storage.Records[KEY] = Saved(DAY);
    SetUtc(DAY + hours{8});
    InitAndListen();
    Service->AfterStartUp();
    Run(5.0);
    EXPECT_EQ(Events, 0);
    EXPECT_EQ(Storage.SaveCount, 0);
}

TEST_F(DailyEventTest, CheckStandsStillWhileTheGameIsStopped) {
    Storage.Records[KEY] = Saved(DAY);
    SetUtc(DAY + hours{23} + minutes{59} + seconds{59});
    InitAndListen();
    Engine::Time::SetTimeScale(0);
    // The clock ends up well past midnight, but with a time scale of 0 the frames do not bring the
    // check round. The crossing is noticed within a second of frames after the scale returns to 1.
    Clock.Advance(30);
    Run(5.0);
    EXPECT_EQ(Events, 0);
    Engine::Time::SetTimeScale(1);
    Run(1.0);
    EXPECT_EQ(Events, 1);
}

TEST_F(DailyEventTest, TimeUntilNextDailyEventCountsToTheNextUtcMidnight) {
    struct Case {
        sys_time<milliseconds> Utc;
        TimeSpan Expected;
    };
    // The edge is midnight itself, which gives 0 and not 24 hours; one millisecond later the count
    // is 24 hours less that millisecond.
    const Case cases[] = {
        {DAY + hours{23} + minutes{59} + seconds{59}, seconds{1}},
        {DAY, seconds{0}},
        {DAY + milliseconds{1}, hours{24} - milliseconds{1}},
        {DAY + hours{12}, hours{12}},
    };
    for (const auto& item : cases) {
        SetUtc(item.Utc);
        EXPECT_EQ(Service->TimeUntilNextDailyEvent(), item.Expected) << Engine::DateTimeText::Format(item.Utc);
    }
}

TEST_F(DailyEventTest, FailedSaveEndsTheCheckerWithAnErrorAndNoEvent) {
    Storage.Records[KEY] = Saved(DAY);
    SetUtc(DAY + hours{23} + minutes{59} + seconds{59});
    InitAndListen();
    Storage.FailSaves = true;
    Run(2.0);
    EXPECT_EQ(Events, 0);
    EXPECT_EQ(Storage.SaveCount, 1);
    EXPECT_TRUE(Log->Contains(LogLevel::Error, "disk full"));
    // SaveCount includes refused attempts, so its staying at 1 shows that the checker ended and
    // did not retry on later frames.
    Run(5.0);
    EXPECT_EQ(Storage.SaveCount, 1);
}

// The checker must not outlive its service: once disposed and freed, crossing midnight reaches
// neither the service nor its storage (the sanitizer build checks the latter).
TEST_F(DailyEventTest, DisposeStopsTheCheckerLoop) {
    Storage.Records[KEY] = Saved(DAY);
    SetUtc(DAY + hours{23} + minutes{59} + seconds{58});
    InitAndListen();
    EXPECT_EQ(App.Tasks().Count(), 1u);
    Service->Dispose();
    Service.reset();
    Run(5.0);
    EXPECT_EQ(App.Tasks().Count(), 0u);
    EXPECT_EQ(Events, 0);
    EXPECT_EQ(Storage.SaveCount, 0);
    EXPECT_FALSE(Log->Contains(LogLevel::Error, ""));
}

// Here the service object stays alive after Dispose with the listener still subscribed, so silence
// must come from Dispose itself and not from the destructor.
TEST_F(DailyEventTest, DisposedTimerServiceNoLongerRelays) {
    Storage.Records[KEY] = Saved(DAY);
    SetUtc(DAY + hours{23} + minutes{59} + seconds{58});
    InitAndListen();
    Service->Dispose();
    Run(5.0);
    EXPECT_EQ(Events, 0);
    EXPECT_EQ(App.Tasks().Count(), 0u);
}

// A scene switch disposes the project's services and starts them again.
TEST_F(DailyEventTest, AfterDisposeASecondInitPassesEachDayOnOnce) {
    Storage.Records[KEY] = Saved(DAY);
    SetUtc(DAY + hours{23} + minutes{59} + seconds{50});
    InitAndListen();
    Run(1.0);
    Service->Dispose();
    Run(1.0);
    // The listener is not subscribed again. One event therefore shows both that its subscription
    // outlived Dispose and that the second Init did not double the relay.
    Service->Init();
    EXPECT_EQ(App.Tasks().Count(), 1u);
    Run(10.0);
    EXPECT_EQ(Events, 1);
    EXPECT_EQ(Storage.Records.at(KEY), Saved(NEXT_DAY));
}

} // namespace
