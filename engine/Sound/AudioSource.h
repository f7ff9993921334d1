#pragma once
#include "engine/Scene/Component.h"
#include "engine/Sound/AudioBackend.h"
#include "engine/Sound/AudioClip.h"
#include "engine/Sound/AudioMixerGroup.h"

#include <glm/glm.hpp>
#include <memory>

namespace Engine {

class AudioSystem;

/// What each ear hears of a source, as linear gains 0 to 1.
struct StereoGains {
    /// The left ear's gain.
    float Left = 1;
    /// The right ear's gain.
    float Right = 1;
};

// Plays one clip at a time, from its object's position. `Play` starts the clip from the top
// (restarting it when it already plays); a clip that does not loop stops by itself once its
// length of real time has passed, as the running `AudioSystem` steps it. Volume, mute, routing
// and position take effect while playing; the clip and loop flag at the next `Play`. A source
// stops when it is switched off or destroyed.
class AudioSource : public Component {
public:
    /// The clip the next Play plays.
    std::shared_ptr<const AudioClip> Clip;
    /// Linear, 0 to 1 (clamped).
    float Volume = 1;
    /// Whether the next Play loops.
    bool Loop = false;
    /// A muted source goes on playing, silently.
    bool Mute = false;
    /// 0: heard the same everywhere; 1: fades with distance and pans around the listener.
    float SpatialBlend = 0;
    /// Up to this distance a placed source is heard at full volume.
    float MinDistance = 1;
    /// Beyond this distance a placed source fades no further.
    float MaxDistance = 500;
    /// The mixer group whose gain it plays through; null for none.
    std::shared_ptr<AudioMixerGroup> OutputAudioMixerGroup;

    /// Stops the clip.
    ~AudioSource() override;

    /// Plays Clip from the top on the running audio system; without a clip it only stops.
    /// @warning Without a running AudioSystem the source counts as playing but is heard nowhere
    /// and never ends by itself.
    void Play();
    /// Stops the clip; nothing when none plays.
    void Stop();
    /// Whether a clip plays.
    bool IsPlaying() const { return _playing; }
    /// Seconds into the playing clip.
    float Time() const { return _time; }

    /// What a listener at `listenerPosition`, facing so that `listenerRight` is its right, hears.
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
