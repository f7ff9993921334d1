#pragma once
#include "engine/Sound/AudioBackend.h"

#include <map>
#include <vector>

namespace Engine {

// The backend of tests and of machines without sound: plays nothing, but remembers each voice
// and its gains so that a test can see what would be heard. A voice stays until it is stopped;
// the audio system stops it when its source's clip has run out. The records of stopped voices
// are kept for the next ones, so that a steady game with sound effects allocates nothing here.
class SilentAudioBackend : public IAudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> Clip;
        bool Loop = false;
        float Left = 1;
        float Right = 1;
    };

    bool IsOpen() const override { return true; }
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGains(VoiceId voice, float left, float right) override;
    bool IsActive(VoiceId voice) const override { return _voices.count(voice) > 0; }

    const std::map<VoiceId, Voice>& Voices() const { return _voices; }
    const Voice* Find(VoiceId voice) const;

private:
    std::map<VoiceId, Voice> _voices;
    std::vector<std::map<VoiceId, Voice>::node_type> _spare;
    VoiceId _lastId = 0;
};

} // namespace Engine
