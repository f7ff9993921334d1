/*
 * Converts the tutorial record to and from JSON, and keeps the star count from falling during
 * play.
 */
#include "Tutorial/TutorialData.h"

#include "engine/Json/JsonFields.h"

#include <algorithm>

namespace Tutorial {

// With 2 stored, a count of 1 leaves 2 and a count of 3 gives 3.
void TutorialData::UpdateStarCount(int count) { _starCount = std::max(_starCount, count); }

void ToJson(Engine::Json& json, const TutorialData& data) {
    Engine::JsonFields::Write(json, "IsTutorialStarted", data.IsTutorialStarted);
    Engine::JsonFields::Write(json, "IsTutorialCompleted", data.IsTutorialCompleted);
    Engine::JsonFields::Write(json, "CurrentState", data.CurrentState);
    Engine::JsonFields::Write(json, "StarCount", data.StarCount());
}

void FromJson(const Engine::Json& json, TutorialData& data) {
    // Reading into a local means a throwing read leaves the caller's record untouched.
    TutorialData read;
    Engine::JsonFields::Read(json, "IsTutorialStarted", read.IsTutorialStarted);
    Engine::JsonFields::Read(json, "IsTutorialCompleted", read.IsTutorialCompleted);
    Engine::JsonFields::Read(json, "CurrentState", read.CurrentState);
    // Bypasses UpdateStarCount, so a negative stored value arrives as it is and MendRecord has to
    // raise it.
    Engine::JsonFields::Read(json, "StarCount", read._starCount);
    data = read;
}

} // namespace Tutorial
