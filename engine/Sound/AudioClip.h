#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// A sound asset: mono 16-bit PCM at its own sample rate, and the name callers know it by.
// Clips are shared (`std::shared_ptr<const AudioClip>`) by the configuration that made them and
// every source playing them.
//
// A clip can also be made before its samples: its name, rate and length are known at once, and
// the samples are rendered once, by whichever thread needs them first (a worker preparing clips
// ahead, or the one that plays the clip), so that making many clips never holds up a frame.
class AudioClip {
public:
    /// Makes the samples of a clip made ahead of them; called once.
    using Renderer = std::function<std::vector<std::int16_t>()>;

    /// A clip with its samples.
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);
    /// A clip of `sampleCount` samples that `render` makes when they are first needed.
    /// @warning `render` must give exactly `sampleCount` samples and may run on any thread.
    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, Renderer render);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The name callers know it by.
    const std::string& Name() const { return _name; }
    /// Samples per second.
    int SampleRate() const { return _sampleRate; }
    /// Always mono.
    int Channels() const { return 1; }
    /// The samples; renders them first when no thread has yet (and waits for one that is).
    /// @warning The first call on a clip made ahead may take as long as its rendering, and
    /// throws std::logic_error when the renderer gives the wrong number of samples.
    const std::vector<std::int16_t>& Samples() const;
    /// Whether Samples() would return at once.
    bool IsReady() const { return _ready.load(std::memory_order_acquire); }
    /// Renders the samples now unless done or under way; for a worker preparing clips ahead.
    void Prepare() const { Samples(); }
    /// Known from the start, ready or not.
    std::size_t SampleCount() const { return _sampleCount; }
    /// Seconds.
    float Length() const;

private:
    std::string _name;
    int _sampleRate;
    std::size_t _sampleCount;
    mutable Renderer _render;
    mutable std::once_flag _rendered;
    mutable std::vector<std::int16_t> _samples;
    mutable std::atomic<bool> _ready = false;
};

} // namespace Engine
