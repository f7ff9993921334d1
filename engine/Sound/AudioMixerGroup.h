#pragma once
#include <memory>
#include <string>

namespace Engine {

// One bus of a mixer. Sources send their output to a group; a group's gain is its own volume
// times its parent's, up to the mixer's "Master".
class AudioMixerGroup {
public:
    // At or below this a group is silent.
    static constexpr float SILENCE_DECIBELS = -80.0f;

    AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent);

    const std::string& Name() const { return _name; }
    const AudioMixerGroup* Parent() const { return _parent.get(); }
    float VolumeDecibels() const { return _volumeDecibels; }
    void SetVolumeDecibels(float decibels) { _volumeDecibels = decibels; }
    // Linear gain that reaches the output through every parent.
    float Gain() const;

    static float DecibelsToLinear(float decibels);

private:
    std::string _name;
    // Shared so that a source routed to a group keeps the whole route alive.
    std::shared_ptr<AudioMixerGroup> _parent;
    float _volumeDecibels = 0;
};

} // namespace Engine
