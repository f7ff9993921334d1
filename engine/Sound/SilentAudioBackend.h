#pragma once
#include "engine/Sound/AudioBackend.h"

#include <cstddef>
#include <map>
#include <vector>

namespace Engine {

// The backend of tests and of machines without sound: plays nothing, but remembers each voice
// and its gains so that a test can see what would be heard. A voice stays until it is stopped;
// the audio system stops it when its source's clip has run out. The records of stopped voices
// are kept for the next ones, so that a steady game with sound effects allocates nothing here.
class SilentAudioBackend : public IAudioBackend {
public:
    /// What would be heard of one voice.
    struct Voice {
        /// The clip it plays.
        std::shared_ptr<const AudioClip> Clip;
        /// Whether it loops.
        bool Loop = false;
        /// The left gain last set.
        float Left = 1;
        /// The right gain last set.
        float Right = 1;
    };

    /// Records for this many voices at once are made with the backend.
    static constexpr std::size_t RESERVED_VOICES = 64;

    SilentAudioBackend();

    /// Always: it "plays" everything.
    bool IsOpen() const override { return true; }
    /// Records the voice; 0 for no clip.
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool loop) override;
    /// Forgets the voice.
    void Stop(VoiceId voice) override;
    /// Records the gains.
    void SetGains(VoiceId voice, float left, float right) override;
    /// Whether the voice was started and not stopped.
    bool IsActive(VoiceId voice) const override { return _voices.count(voice) > 0; }

    /// Every voice not stopped, by id.
    const std::map<VoiceId, Voice>& Voices() const { return _voices; }
    /// The voice, or null when it is not playing.
    /// @warning Valid until the voice is stopped.
    const Voice* Find(VoiceId voice) const;

private:
    std::map<VoiceId, Voice> _voices;
    std::vector<std::map<VoiceId, Voice>::node_type> _spare;
    VoiceId _lastId = 0;
};

} // namespace Engine
