#pragma once
#include "UI/Managers/SafeAreaFitter.h"

#include "engine/Core/Event.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Image.h"

namespace UI::Screens::Intro {

// The boot scene's progress bar, driven by the start-up sequence while the services come up.
// A plain scene object: the screen service knows nothing of it.
class IntroScreen : public Engine::Component {
public:

    // Every value sent, before the bar starts chasing it (whole-game tests follow the start-up).
    Engine::Event<float> OnProgressRequested;

    void Init();
    // Chases `progress` (0 to 1) from wherever the bar stands, in scaled game time.
    void UpdateProgress(float progress);

    void SetImage(Engine::Image* image) { _image = image; }
    void SetSafeAreaFitter(Managers::SafeAreaFitter* safeAreaFitter) { _safeAreaFitter = safeAreaFitter; }

private:
    Engine::ObjectRef<Managers::SafeAreaFitter> _safeAreaFitter;
    Engine::ObjectRef<Engine::Image> _image;
};

} // namespace UI::Screens::Intro
