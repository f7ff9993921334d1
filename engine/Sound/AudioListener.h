#pragma once
#include "engine/Scene/Component.h"

namespace Engine {

// The ears of the scene, usually on the camera. Placed sounds fade and pan relative to the
// listener enabled last; with none, relative to the origin facing +z.
class AudioListener : public Component {
public:
    /// Stops being a listener.
    ~AudioListener() override;
    /// The listener enabled last that is still enabled, or null.
    static AudioListener* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
