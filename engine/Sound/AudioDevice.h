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
    /// The sample rate asked of the device, in Hz.
    static constexpr int FREQUENCY = 44100;
    /// Stereo.
    static constexpr int OUTPUT_CHANNELS = 2;
    /// Frames of the device's buffer: its latency.
    static constexpr int BUFFER_FRAMES = 1024;
    /// Mixing channels made at first; more are made (twice as many) whenever all are busy.
    static constexpr int INITIAL_MIXING_CHANNELS = 16;

    /// A closed device.
    AudioDevice() = default;
    /// Closes the device.
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the system's device, else SDL's "dummy" driver; returns whether either opened.
    /// True at once when already open; false, with an error logged, while another device is open.
    /// @warning Starts SDL's audio and its mixing thread; may wait on the sound server.
    bool Open();
    /// Stops every voice, drops the converted clips and closes the device; nothing when closed.
    void Close();
    /// Whether the device is open.
    bool IsOpen() const override { return _open; }
    /// The SDL driver in use ("pulseaudio", "dummy"...); empty while closed.
    const std::string& DriverName() const { return _driverName; }

    /// Plays the clip on a free channel (making more when all are busy).
    /// @warning The first playing of a clip converts it to the device's format and keeps the
    /// result, which allocates and renders a clip made ahead: prepare clips before a scene plays.
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool loop) override;
    /// Halts the voice's channel.
    void Stop(VoiceId voice) override;
    /// The louder side as the channel's volume, the balance as its panning.
    void SetGains(VoiceId voice, float left, float right) override;
    /// Whether the voice's channel still plays it.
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
