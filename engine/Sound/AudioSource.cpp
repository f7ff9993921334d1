/*
 * Keeps a source's playing state and clock, and works out its stereo gains. Play hands the source
 * to the current AudioSystem, and Finish, the single way out, takes it back. The end of a clip is
 * decided by the clock in Advance, not by the voice.
 */
#include "engine/Sound/AudioSource.h"

#include "engine/Scene/Transform.h"
#include "engine/Sound/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioSource::~AudioSource() { Finish(); }

void AudioSource::Play() {
    Finish();
    if (!Clip) return;
    // Clip and Loop are copied, so changing them while playing takes effect at the next Play.
    _playingClip = Clip;
    _playingLoop = Loop;
    _playing = true;
    _time = 0;
    _system = AudioSystem::Current();
    if (_system) _system->Begin(*this);
}

void AudioSource::Stop() { Finish(); }

void AudioSource::Finish() {
    if (_system) _system->End(*this);
    _system = nullptr;
    _voice = 0;
    _playing = false;
    _time = 0;
    _playingClip.reset();
}

void AudioSource::Advance(float seconds) {
    float length = _playingClip ? _playingClip->Length() : 0;
    if (length <= 0) {
        Finish();
        return;
    }
    _time += seconds;
    if (_time < length) return;
    if (_playingLoop) {
        _time = std::fmod(_time, length);
    } else {
        Finish();
    }
}

StereoGains AudioSource::Gains(const glm::vec3& listenerPosition, const glm::vec3& listenerRight) const {
    float gain = Mute ? 0 : std::clamp(Volume, 0.0f, 1.0f);
    if (OutputAudioMixerGroup) gain *= OutputAudioMixerGroup->Gain();
    float blend = std::clamp(SpatialBlend, 0.0f, 1.0f);
    float pan = 0;
    if (blend > 0) {
        glm::vec3 offset = GetTransform().Position() - listenerPosition;
        float distance = glm::length(offset);
        float nearest = std::max(MinDistance, 0.01f);
        // With MinDistance 1, a distance of 4 gives 0.25; past MaxDistance the value stops
        // falling.
        float rolloff = nearest / std::clamp(distance, nearest, std::max(nearest, MaxDistance));
        gain *= 1 - blend + blend * rolloff;
        if (distance > 1e-4f) pan = blend * std::clamp(glm::dot(offset / distance, listenerRight), -1.0f, 1.0f);
    }
    // Pan 0.5 scales left by 0.5 and right by 1: the nearer side is never boosted.
    return StereoGains{gain * std::min(1.0f, 1 - pan), gain * std::min(1.0f, 1 + pan)};
}

} // namespace Engine
