#pragma once
#include <memory>
#include <string>

namespace Engine {

// One bus of a mixer. Sources send their output to a group; a group's gain is its own volume
// times its parent's, up to the mixer's "Master".
class AudioMixerGroup {
public:
    /// At or below this a group is silent.
    static constexpr float SILENCE_DECIBELS = -80.0f;

    /// A group at 0 dB under `parent` (null for a root).
    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    /// The group's name.
    const std::string& Name() const { return _name; }
    /// The group it sends to, or null for the root.
    const AudioMixerGroup* Parent() const { return _parent.get(); }
    /// Its own volume, in decibels.
    float VolumeDecibels() const { return _volumeDecibels; }
    /// Sets its own volume, in decibels; heard from the next frame's gains.
    void SetVolumeDecibels(float decibels) { _volumeDecibels = decibels; }
    /// Linear gain that reaches the output through every parent.
    float Gain() const;

    /// A volume in decibels as a linear gain: 0 at or below SILENCE_DECIBELS (and for NaN).
    static float DecibelsToLinear(float decibels);

private:
    std::string _name;
    // Shared so that a source routed to a group keeps the whole route alive.
    std::shared_ptr<AudioMixerGroup> _parent;
    float _volumeDecibels = 0;
};

} // namespace Engine
