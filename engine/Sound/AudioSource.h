#pragma once
#include "engine/Scene/Component.h"
#include "engine/Sound/AudioBackend.h"
#include "engine/Sound/AudioClip.h"
#include "engine/Sound/AudioMixerGroup.h"

#include <glm/glm.hpp>
#include <memory>

namespace Engine {

class AudioSystem;

struct StereoGains {
    float Left = 1;
    float Right = 1;
};

// Plays one clip at a time, from its object's position. `Play` starts the clip from the top
// (restarting it when it already plays); a clip that does not loop stops by itself once its
// length of real time has passed, as the running `AudioSystem` steps it. Volume, mute, routing
// and position take effect while playing; the clip and loop flag at the next `Play`. A source
// stops when it is switched off or destroyed.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> Clip;
    float Volume = 1;
    bool Loop = false;
    // A muted source goes on playing, silently.
    bool Mute = false;
    // 0: heard the same everywhere; 1: fades with distance and pans around the listener.
    float SpatialBlend = 0;
    float MinDistance = 1;
    float MaxDistance = 500;
    std::shared_ptr<AudioMixerGroup> OutputAudioMixerGroup;

    ~AudioSource() override;

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds into the playing clip.
    float Time() const { return _time; }

    // What a listener at `listenerPosition`, facing so that `listenerRight` is its right, hears.
    StereoGains Gains(const glm::vec3& listenerPosition, const glm::vec3& listenerRight) const;

protected:
    void OnDisable() override { Stop(); }

private:
    friend class AudioSystem;

    void Advance(float seconds);
    void Finish();

    AudioSystem* _system = nullptr;
    std::shared_ptr<const AudioClip> _playingClip;
    bool _playingLoop = false;
    bool _playing = false;
    float _time = 0;
    VoiceId _voice = 0;
};

} // namespace Engine
