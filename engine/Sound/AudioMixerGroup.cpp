/*
 * Turns decibel volumes into linear gains and multiplies them up the parent chain: -20 dB under a
 * root at -20 dB gives 0.1 * 0.1 = 0.01.
 */
#include "engine/Sound/AudioMixerGroup.h"

#include <cmath>

namespace Engine {

AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
    : _name(std::move(name)), _parent(std::move(parent)) {}

float AudioMixerGroup::Gain() const {
    float gain = DecibelsToLinear(_volumeDecibels);
    return _parent ? gain * _parent->Gain() : gain;
}

float AudioMixerGroup::DecibelsToLinear(float decibels) {
    if (std::isnan(decibels) || decibels <= SILENCE_DECIBELS) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace Engine
