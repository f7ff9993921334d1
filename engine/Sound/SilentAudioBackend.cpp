/*
 * Keeps a record per voice by moving map nodes between `_voices` and `_spare`: `Start` takes a
 * spare node, `Stop` hands it back. Ids count upwards and are not reused with the node, so an old
 * id does not reach the voice that took over its record.
 */
#include "engine/Sound/SilentAudioBackend.h"

namespace Engine {

SilentAudioBackend::SilentAudioBackend() {
    _spare.reserve(RESERVED_VOICES);
    // These ids only serve to create the nodes; `Start` gives each node its real key.
    for (std::size_t i = 0; i < RESERVED_VOICES; ++i) _voices.emplace(static_cast<VoiceId>(i + 1), Voice{});
    while (!_voices.empty()) _spare.push_back(_voices.extract(_voices.begin()));
}

VoiceId SilentAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, bool loop) {
    if (!clip) return 0;
    ++_lastId;
    // More voices than spares allocate a new node, which joins the spares once stopped.
    if (_spare.empty()) {
        _voices[_lastId] = Voice{clip, loop, 1, 1};
        return _lastId;
    }
    auto node = std::move(_spare.back());
    _spare.pop_back();
    // A key can be changed only while its node is outside the map.
    node.key() = _lastId;
    node.mapped() = Voice{clip, loop, 1, 1};
    _voices.insert(std::move(node));
    return _lastId;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    auto node = _voices.extract(voice);
    if (!node) return;
    // The clip goes now; the record waits for the next voice.
    node.mapped().Clip.reset();
    _spare.push_back(std::move(node));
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
