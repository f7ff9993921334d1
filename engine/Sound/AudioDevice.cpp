/*
 * Plays clips through SDL2_mixer and maps voice ids to mixing channels. Start converts a clip on
 * its first use, caches the chunk, picks a channel and writes a fresh id into that channel's slot
 * of _channelVoices; the other voice calls search those slots for the id, so one that was
 * overwritten or cleared finds nothing. Open must succeed first, since the device's real format,
 * read there, decides how clips are converted. Close drops the chunks along with the device,
 * because they fit that format only.
 */
#include "engine/Sound/AudioDevice.h"

#include "engine/Core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
bool g_deviceOpen = false;
}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::Open() {
    if (_open) return true;
    if (g_deviceOpen) {
        Log::Error("Sound: another audio device is already open");
        return false;
    }
    if (TryOpen(nullptr)) return true;
    Log::Warning(std::string("Sound: the audio device did not open (") + SDL_GetError() + "); trying the dummy driver");
    if (TryOpen("dummy")) return true;
    Log::Warning(std::string("Sound: no audio device (") + SDL_GetError() + "); carrying on without sound");
    return false;
}

bool AudioDevice::TryOpen(const char* forcedDriver) {
    // Override priority makes the hint win over an SDL_AUDIODRIVER environment variable.
    if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
    bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Back to the environment's choice, so that the next opening tries the real device again.
    if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) return false;
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may run at other settings than those asked for; ChunkFor converts to what is read
    // here.
    Mix_QuerySpec(&_frequency, &_format, &_outputChannels);
    int channels = Mix_AllocateChannels(INITIAL_MIXING_CHANNELS);
    _channelVoices.assign(static_cast<std::size_t>(channels), 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    _driverName = driver ? driver : "";
    _open = true;
    g_deviceOpen = true;
    Log::Info("Sound: audio device open on driver " + _driverName);
    return true;
}

void AudioDevice::Close() {
    // A device that never opened must stop here: going on would shut the mixer and clear the flag
    // under another instance that holds them.
    if (!_open) return;
    // Channels halt before their chunks are freed, and the chunks go before _chunks releases the
    // sample bytes they point at.
    Mix_HaltChannel(-1);
    for (auto& [clip, cached] : _chunks) Mix_FreeChunk(cached.Chunk);
    _chunks.clear();
    _channelVoices.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
    _driverName.clear();
    g_deviceOpen = false;
}

Mix_Chunk* AudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = _chunks.find(clip.get());
    if (found != _chunks.end()) return found->second.Chunk;

    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, clip->SampleRate(), _format, _outputChannels, _frequency) < 0) {
        Log::Error("Sound: cannot convert clip " + clip->Name() + ": " + SDL_GetError());
        return nullptr;
    }
    CachedChunk cached{clip, {}, nullptr};
    convert.len = static_cast<int>(clip->SampleCount() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer needs room for the largest intermediate size. 1000 mono
    // samples at 22050 Hz are 2000 bytes and end as 8000 in 16-bit stereo at 44100 Hz.
    cached.Data.resize(static_cast<std::size_t>(convert.len) * static_cast<std::size_t>(convert.len_mult));
    std::memcpy(cached.Data.data(), clip->Samples().data(), static_cast<std::size_t>(convert.len));
    convert.buf = cached.Data.data();
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        Log::Error("Sound: cannot convert clip " + clip->Name() + ": " + SDL_GetError());
        return nullptr;
    }
    cached.Data.resize(static_cast<std::size_t>(convert.needed ? convert.len_cvt : convert.len));
    // The mixer does not copy the bytes: the chunk plays straight from Data, which must outlive
    // it.
    cached.Chunk = Mix_QuickLoad_RAW(cached.Data.data(), static_cast<Uint32>(cached.Data.size()));
    if (!cached.Chunk) {
        Log::Error("Sound: cannot load clip " + clip->Name() + ": " + Mix_GetError());
        return nullptr;
    }
    // The vector's buffer does not move when the entry is moved into the map.
    return _chunks.emplace(clip.get(), std::move(cached)).first->second.Chunk;
}

int AudioDevice::PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) return channel;
    // Every channel is busy: make more, as a source pool grows when every source plays.
    int count = Mix_AllocateChannels(-1);
    count = Mix_AllocateChannels(count * 2);
    _channelVoices.resize(static_cast<std::size_t>(count), 0);
    return Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
}

VoiceId AudioDevice::Start(const std::shared_ptr<const AudioClip>& clip, bool loop) {
    if (!_open || !clip || clip->SampleCount() == 0) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = PlayOnFreeChannel(chunk, loop);
    if (channel < 0) {
        Log::Warning("Sound: no channel for clip " + clip->Name() + ": " + Mix_GetError());
        return 0;
    }
    if (static_cast<std::size_t>(channel) >= _channelVoices.size()) _channelVoices.resize(channel + 1, 0);
    // Channels are reused and keep the last voice's volume and panning, so both start again at
    // full and centred.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    Mix_SetPanning(channel, 255, 255);
    _channelVoices[static_cast<std::size_t>(channel)] = ++_lastId;
    return _lastId;
}

int AudioDevice::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    auto found = std::find(_channelVoices.begin(), _channelVoices.end(), voice);
    return found == _channelVoices.end() ? -1 : static_cast<int>(found - _channelVoices.begin());
}

void AudioDevice::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    _channelVoices[static_cast<std::size_t>(channel)] = 0;
}

void AudioDevice::SetGains(VoiceId voice, float left, float right) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    left = std::clamp(left, 0.0f, 1.0f);
    right = std::clamp(right, 0.0f, 1.0f);
    // With left 0.5 and right 0.25 the peak is 0.5: volume 64 of 128, panning 255 and 128.
    float peak = std::max(left, right);
    // The channel volume carries the loudness (finer steps for quiet sounds), panning the balance.
    Mix_Volume(channel, static_cast<int>(std::lround(peak * MIX_MAX_VOLUME)));
    // Silence leaves the panning as it was and avoids dividing by zero.
    if (peak <= 0) return;
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left / peak * 255)),
                   static_cast<Uint8>(std::lround(right / peak * 255)));
}

bool AudioDevice::IsActive(VoiceId voice) const {
    int channel = ChannelOf(voice);
    // A clip that ends by itself leaves its id in the slot, so the mixer must be asked too.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace Engine
