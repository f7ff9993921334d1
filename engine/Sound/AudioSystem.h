#pragma once
#include "engine/Core/FrameSystem.h"
#include "engine/Sound/AudioBackend.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class AudioSource;

// Sound's part of the frame loop. At the start of each frame it moves every playing source on
// by the real time that passed (sound ignores the time scale) and ends the clips that ran out;
// after the late update it hands each voice the gains its source asks for. One runs at a time;
// without a backend it is silent (tests), and a closed device works the same way.
// Its owner adds it to the application (`AddSystem`); it leaves the loop when destroyed.
class AudioSystem : public IFrameSystem {
public:
    /// Makes the audio system with `backend` (a silent one when null); its owner adds it to the loop.
    /// @warning Throws std::logic_error while another audio system exists.
    /// Room for this many sources playing at once is made here, not when a frame first plays
    /// that many.
    static constexpr std::size_t RESERVED_SOURCES = 64;

    explicit AudioSystem(std::unique_ptr<IAudioBackend> backend = nullptr);
    /// Stops every voice (the sources stop counting as playing only at their next Play or Stop)
    /// and leaves the frame loop.
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// The system in use, or null.
    static AudioSystem* Current();

    /// Where the sound goes.
    IAudioBackend& Backend() { return *_backend; }
    /// The sources playing now.
    const std::vector<AudioSource*>& PlayingSources() const { return _playing; }

    /// Input (real-time advance of the playing sources) and late update (gains).
    FramePhases Phases() const override { return {FramePhase::Input, FramePhase::LateUpdate}; }
    /// Moves the playing sources on by the frame's real time.
    void OnInput() override;
    /// Hands each voice its gains.
    void OnLateUpdate() override;

private:
    friend class AudioSource;

    void Begin(AudioSource& source);
    void End(AudioSource& source);
    void ApplyGains(AudioSource& source);

    std::unique_ptr<IAudioBackend> _backend;
    std::vector<AudioSource*> _playing;
    std::vector<AudioSource*> _advancing;
};

} // namespace Engine
