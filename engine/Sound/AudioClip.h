#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound asset: mono 16-bit PCM at its own sample rate, and the name callers know it by.
// Clips are shared (`std::shared_ptr<const AudioClip>`) by the configuration that made them and
// every source playing them.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int Channels() const { return 1; }
    const std::vector<std::int16_t>& Samples() const { return _samples; }
    std::size_t SampleCount() const { return _samples.size(); }
    // Seconds.
    float Length() const;

private:
    std::string _name;
    int _sampleRate;
    std::vector<std::int16_t> _samples;
};

} // namespace Engine
