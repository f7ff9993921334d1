#include "engine/Sound/AudioClip.h"

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate > 0 ? sampleRate : 1), _samples(std::move(samples)) {}

float AudioClip::Length() const { return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate); }

} // namespace Engine
