#pragma once
#include "Audio/AudioContainer.h"

namespace Audio {

// The container of sounds placed in the world: every source it makes is fully 3D.
class Audio3dContainer : public AudioContainer {
public:
    using AudioContainer::AudioContainer;

    AudioSourceModel* Create() override;
};

} // namespace Audio
