#pragma once
#include "engine/Sound/AudioBackend.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace Engine {

// The sound card, through SDL2_mixer: one mixing channel per voice, one chunk per clip
// (converted once to the device's format and kept), channel volume and panning for the gains.
// `Open` tries the system's device, then SDL's "dummy" driver; when neither opens it logs and
// the device stays closed, every call doing nothing, so that the game carries on silently.
// SDL2_mixer is process-wide: one device is open at a time.
class AudioDevice : public IAudioBackend {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int OUTPUT_CHANNELS = 2;
    static constexpr int BUFFER_FRAMES = 1024;
    static constexpr int INITIAL_MIXING_CHANNELS = 16;

    AudioDevice() = default;
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool Open();
    void Close();
    bool IsOpen() const override { return _open; }
    // The SDL driver in use ("pulseaudio", "dummy"...); empty while closed.
    const std::string& DriverName() const { return _driverName; }

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGains(VoiceId voice, float left, float right) override;
    bool IsActive(VoiceId voice) const override;

private:
    struct CachedChunk {
        std::shared_ptr<const AudioClip> Clip;  // keeps the key alive
        std::vector<std::uint8_t> Data;         // the chunk plays from here
        Mix_Chunk* Chunk = nullptr;
    };

    bool TryOpen(const char* forcedDriver);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop);
    int ChannelOf(VoiceId voice) const;

    bool _open = false;
    std::string _driverName;
    int _frequency = FREQUENCY;
    std::uint16_t _format = 0;
    int _outputChannels = OUTPUT_CHANNELS;
    std::map<const AudioClip*, CachedChunk> _chunks;
    std::vector<VoiceId> _channelVoices;
    VoiceId _lastId = 0;
};

} // namespace Engine
