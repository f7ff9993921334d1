#include "engine/Sound/SilentAudioBackend.h"

namespace Engine {

VoiceId SilentAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, bool loop) {
    if (!clip) return 0;
    _voices[++_lastId] = Voice{clip, loop, 1, 1};
    return _lastId;
}

void SilentAudioBackend::SetGains(VoiceId voice, float left, float right) {
    auto found = _voices.find(voice);
    if (found == _voices.end()) return;
    found->second.Left = left;
    found->second.Right = right;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    auto found = _voices.find(voice);
    return found == _voices.end() ? nullptr : &found->second;
}

} // namespace Engine
