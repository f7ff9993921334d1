#pragma once
#include "UI/Popups/BasePopup.h"

#include "engine/Core/Object.h"
#include "engine/UI/Image.h"

namespace UI::Popups::Variables {

// The bar shown while a scene switches; the scene loader drives it.
class LoadingPopup : public BasePopup {
public:

    void Init();
    // Chases `progress` (0 to 1) from wherever the bar stands, in scaled game time.
    void UpdateProgress(float progress);

    void SetProgressImage(Engine::Image* progressImage) { _progressImage = progressImage; }

private:
    Engine::ObjectRef<Engine::Image> _progressImage;
};

} // namespace UI::Popups::Variables
