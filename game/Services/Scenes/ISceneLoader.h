#pragma once
#include "Services/Scenes/SceneType.h"
#include "UI/Screens/ScreenTypes.h"

namespace Services::Scenes {

// The only way from one scene to another.
class ISceneLoader {
public:
    virtual ~ISceneLoader() = default;
    // The scene last asked for.
    virtual Scenes::SceneType SceneType() const = 0;
    // Returns at once; the switch completes over the following frames. `nextScreen` is shown when
    // the load is almost done (`Intro`: none); `isLoading` opens and drives a Loading popup.
    virtual void LoadScene(Scenes::SceneType sceneType, UI::Screens::ScreenTypes nextScreen, bool isLoading) = 0;
};

} // namespace Services::Scenes
