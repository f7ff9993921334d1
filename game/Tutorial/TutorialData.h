#pragma once
#include "Tutorial/TutorialStateType.h"

#include "engine/Json/Json.h"

namespace Tutorial {

// The saved tutorial record ("TutorialData"): whether the tutorial was started and completed,
// the step it is at, and the best number of the first run's star thresholds beaten.
class TutorialData {
public:
    // A fresh record: the first run ahead.
    TutorialData() = default;
    explicit TutorialData(TutorialStateType state) : CurrentState(state) {}

    // Set once, at the first start.
    bool IsTutorialStarted = false;
    // Set when the tutorial ends.
    bool IsTutorialCompleted = false;
    TutorialStateType CurrentState = TutorialStateType::Game;

    int StarCount() const { return _starCount; }
    // Keeps the larger of the stored count and `count`.
    void UpdateStarCount(int count);

private:
    friend void FromJson(const Engine::Json& json, TutorialData& data);

    int _starCount = 0;
};

// {"IsTutorialStarted", "IsTutorialCompleted", "CurrentState" (the state's number), "StarCount"},
// in that order. Every member is read back, StarCount too, although only the record itself
// raises it: a star count that was saved is never lost on the next start. A member left out
// reads as a fresh record's value.
void ToJson(Engine::Json& json, const TutorialData& data);
void FromJson(const Engine::Json& json, TutorialData& data);

} // namespace Tutorial
