#pragma once
// A player who has won the first run: the tutorial's record stored before the start-up, so that
// the game opens on the main menu instead of the first run's battle. Made after the test's
// platform sandbox and before the game starts.
#include "Services/Storage/StorageService.h"

namespace TestSupport {

struct PastFirstRun {
    /// "TutorialData" as the first run's win leaves it: started, state 2 (the base spell's
    /// upgrade), no star.
    static constexpr const char* RECORD =
        R"({"IsTutorialStarted": true, "IsTutorialCompleted": false, "CurrentState": 2, "StarCount": 0})";

    PastFirstRun() { Services::Storage::StorageService{}.SaveText("TutorialData", RECORD); }
};

} // namespace TestSupport
