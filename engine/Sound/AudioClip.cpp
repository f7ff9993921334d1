#include "engine/Sound/AudioClip.h"

#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate > 0 ? sampleRate : 1), _sampleCount(samples.size()),
      _samples(std::move(samples)), _ready(true) {}

AudioClip::AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Renderer render)
    : _name(std::move(name)), _sampleRate(sampleRate > 0 ? sampleRate : 1), _sampleCount(sampleCount),
      _render(std::move(render)), _ready(!_render) {
    if (!_render) _samples.resize(sampleCount);
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (IsReady()) return _samples;
    // A second thread asking meanwhile waits here for the first one's result.
    std::call_once(_rendered, [this] {
        std::vector<std::int16_t> samples = _render();
        // A player sizes its buffer from SampleCount(): a renderer that breaks its promise is a bug.
        if (samples.size() != _sampleCount) throw std::logic_error("Clip " + _name + " rendered the wrong length");
        _samples = std::move(samples);
        _render = nullptr;
        _ready.store(true, std::memory_order_release);
    });
    return _samples;
}

float AudioClip::Length() const { return static_cast<float>(_sampleCount) / static_cast<float>(_sampleRate); }

} // namespace Engine
