/*
 * Makes sources through the base container and sets each one made to full spatial blend.
 */
#include "Audio/Audio3dContainer.h"

namespace Audio {

AudioSourceModel* Audio3dContainer::Create() {
    AudioSourceModel* model = AudioContainer::Create();
    if (model) model->Source().SpatialBlend = 1;
    return model;
}

} // namespace Audio
