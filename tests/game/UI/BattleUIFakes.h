/*
 * Hands the battle windows answers held in public fields, which a test writes directly, and keeps
 * what the windows ask for in lists and counters, which the test reads afterwards. Most of the
 * state stays inside each object, but two classes meet in the engine's global time scale: the
 * sequence writes it, and the scene loader samples it at each load. A test can therefore tell
 * whether the game was stopped at the moment a scene switch was asked for.
 */
#pragma once
// Stand-ins for the services the battle's windows read: the campaign's levels, the endless
// record, the tutorial, the stopwatches and the scene loader.
#include "GamePlay/GameModes/Endless/IEndlessManager.h"
#include "GamePlay/GameModes/Levels/ILevelsManager.h"
#include "Services/Scenes/ISceneLoader.h"
#include "Services/Sequence/IGameplaySequence.h"
#include "Services/Timer/ITimerService.h"
#include "Tutorial/ITutorialManager.h"

#include "engine/Core/Time.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace BattleUITests {

class FakeLevels : public GamePlay::GameModes::Levels::ILevelsManager {
public:
    int LevelsCount() const override { return Count; }
    int SelectedLevelForGame() const override { return Selected; }
    // Takes any number unchecked and keeps repeats, so Selections is the exact history of calls.
    // Writing the Selected field directly sets up a test without adding to it.
    void SelectLevel(int level) override {
        Selected = level;
        Selections.push_back(level);
    }
    std::vector<float> CurrentLevelTimeForStar() const override { return TimeForStar; }
    int CurrentLevelStarCount() const override {
        // Levels count from 1: with Count at 10, levels 1 and 10 pass while 0 and 11 throw. The
        // star times above are given out without this check.
        if (Selected < 1 || Selected > Count) throw std::out_of_range("no such level");
        return StarCount;
    }

    int Count = 10;
    int Selected = 1;
    std::vector<float> TimeForStar{90, 60, 40};
    int StarCount = 0;
    std::vector<int> Selections;
};

class FakeEndless : public GamePlay::GameModes::Endless::IEndlessManager {
public:
    int CurrentRecordScore() const override { return Record; }
    int Record = 0;
};

class FakeTutorial : public ::Tutorial::ITutorialManager {
public:
    ::Tutorial::TutorialStateType CurrentState() const override { return State; }
    // A change to the state already held is recorded too, so Changes shows redundant calls that
    // State alone would hide.
    void ChangeState(::Tutorial::TutorialStateType state) override {
        State = state;
        Changes.push_back(state);
    }
    int GetFirstUnlockedSpecialSpellLevel() const override { return FirstSpecialSlotLevel; }
    std::vector<float> TutorialTimeForStar() const override { return TimeForStar; }

    ::Tutorial::TutorialStateType State = ::Tutorial::TutorialStateType::Completed;
    int FirstSpecialSlotLevel = 3;
    // Different from the 90, 60, 40 of FakeLevels, so a test can tell which of the two a window
    // read.
    std::vector<float> TimeForStar{50, 35, 25};
    std::vector<::Tutorial::TutorialStateType> Changes;
};

// Stops and starts the game as the real sequence does (time scale 0 and 1), and counts.
class CountingSequence : public Services::Sequence::IGameplaySequence {
public:
    void StartGame() override {
        ++Started;
        Engine::Time::SetTimeScale(1);
    }
    void StopGame() override {
        ++Stopped;
        // The scale belongs to the engine and outlasts this object, so a test that ends with the
        // game stopped must set it back to 1.
        Engine::Time::SetTimeScale(0);
    }
    int Started = 0;
    int Stopped = 0;
};

// Remembers the switches asked for, as "<scene> <screen> <loading>".
class RecordingSceneLoader : public Services::Scenes::ISceneLoader {
public:
    Services::Scenes::SceneType SceneType() const override { return _last; }
    void LoadScene(Services::Scenes::SceneType sceneType, UI::Screens::ScreenTypes nextScreen, bool isLoading) override {
        _last = sceneType;
        // Without the loading flag the entry ends at the screen name, with no trailing space;
        // tests compare whole strings.
        Loads.push_back(Services::Scenes::SceneTypeName(sceneType) + " " + UI::Screens::ScreenTypeName(nextScreen) +
                        (isLoading ? " loading" : ""));
        // Runs parallel to Loads: entry i is the time scale when load i was asked for, so 0 means
        // the game was still stopped.
        TimeScaleAtLoad.push_back(Engine::Time::TimeScale());
    }
    std::vector<std::string> Loads;
    std::vector<float> TimeScaleAtLoad;

private:
    Services::Scenes::SceneType _last = Services::Scenes::SceneType::MainMenu;
};

// Stopwatches whose running state and elapsed time the test sets.
class SetStopwatches : public Services::Timer::ITimerService {
public:
    void Set(const std::string& id, bool running, float seconds) {
        _timers[id].IsRunning = running;
        // One value serves all ids: after setting "a" to 5 and then "b" to 9, both read 9. Just
        // the running flag is kept per id.
        _elapsed = seconds;
    }
    void Remove(const std::string& id) { _timers.erase(id); }

    const TimersTable& Timers() const override { return _timers; }
    Engine::Event<>& OnDailyEvent() override { return _daily; }
    void StartStopwatch(const std::string&) override {}
    void PauseStopwatch(const std::string&) override {}
    void ResumeStopwatch(const std::string&) override {}
    // Leaves the table alone, so a stopwatch stopped here keeps its entry and running flag until
    // the test calls Set or Remove.
    float StopStopwatch(const std::string&) override { return _elapsed; }
    void ResetStopwatch(const std::string&) override {}
    float CalculateElapsedTime(const std::string&) override { return _elapsed; }
    // The callback is dropped and never runs, so nothing that waits on a timer happens by itself.
    void StartTimer(float, std::function<void()>) override {}
    Services::Timer::TimeSpan TimeUntilNextDailyEvent() const override { return {}; }

private:
    TimersTable _timers;
    float _elapsed = 0;
    Engine::Event<> _daily;
};

} // namespace BattleUITests
