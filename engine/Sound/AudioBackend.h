#pragma once
#include "engine/Sound/AudioClip.h"

#include <cstdint>
#include <memory>

namespace Engine {

/// Identifies one playing of a clip on a backend; 0 is none. Ids are never reused, so a stale id
/// never reaches a sound started later.
using VoiceId = std::uint64_t;

// Where sources' sound goes: a device, or nowhere. The audio system starts one voice per
// playing source and sets its stereo gains every frame.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    /// Whether sound can be heard through it.
    virtual bool IsOpen() const = 0;
    /// Starts the clip from its top, once or looping; returns 0 when nothing could start (no
    /// device, no free channel, no clip).
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool loop) = 0;
    /// Stops the voice; an id that plays nothing (0, stale) is ignored.
    virtual void Stop(VoiceId voice) = 0;
    /// Sets the voice's linear gains, 0 to 1; an id that plays nothing is ignored.
    virtual void SetGains(VoiceId voice, float left, float right) = 0;
    /// Whether the voice is still playing.
    virtual bool IsActive(VoiceId voice) const = 0;
};

} // namespace Engine
