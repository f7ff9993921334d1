/*
 * Keeps the list of playing sources and ties each to a backend voice. `Begin` starts the voice and
 * lists the source, `OnInput` advances the listed sources, `OnLateUpdate` refreshes their gains,
 * and `End` stops the voice and unlists the source. The list holds plain pointers, so a source
 * must be ended before it is destroyed.
 */
#include "engine/Sound/AudioSystem.h"

#include "engine/Core/Time.h"
#include "engine/Scene/Transform.h"
#include "engine/Sound/AudioListener.h"
#include "engine/Sound/AudioSource.h"
#include "engine/Sound/SilentAudioBackend.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<IAudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {
    // Thrown before `g_current` is set; the destructor does not run for a failed constructor, so
    // the running system stays current.
    if (g_current) throw std::logic_error("Only one audio system may run at a time");
    _playing.reserve(RESERVED_SOURCES);
    _advancing.reserve(RESERVED_SOURCES);
    g_current = this;
}

AudioSystem::~AudioSystem() {
    // Sources may outlive the system, so each one's pointer to it and its voice are cleared.
    for (AudioSource* source : _playing) {
        _backend->Stop(source->_voice);
        source->_system = nullptr;
        source->_voice = 0;
    }
    _playing.clear();
    g_current = nullptr;
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::Begin(AudioSource& source) {
    source._voice = _backend->Start(source._playingClip, source._playingLoop);
    // A source that is already listed is not added twice, or it would advance twice a frame.
    if (std::find(_playing.begin(), _playing.end(), &source) == _playing.end()) _playing.push_back(&source);
    // Gives the voice its gains at once rather than at the next late update.
    ApplyGains(source);
}

void AudioSystem::End(AudioSource& source) {
    _backend->Stop(source._voice);
    std::erase(_playing, &source);
}

void AudioSystem::OnInput() {
    float elapsed = Time::UnscaledDeltaTime();
    // A source may end others while it moves on: walk a copy, kept from frame to frame so that
    // a steady frame allocates nothing, and skip the ones that left.
    _advancing.assign(_playing.begin(), _playing.end());
    for (AudioSource* source : _advancing) {
        // Only the pointer is compared, so a source destroyed during this walk is never
        // dereferenced.
        if (std::find(_playing.begin(), _playing.end(), source) != _playing.end()) source->Advance(elapsed);
    }
}

void AudioSystem::OnLateUpdate() {
    for (AudioSource* source : _playing) ApplyGains(*source);
}

void AudioSystem::ApplyGains(AudioSource& source) {
    // Voice 0 means that the backend started nothing, as `SilentAudioBackend` does for a null
    // clip.
    if (!source._voice) return;
    // Without a listener, sources are heard from the origin with +x to the right.
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    if (AudioListener* listener = AudioListener::Main()) {
        position = listener->GetTransform().Position();
        right = listener->GetTransform().Right();
    }
    StereoGains gains = source.Gains(position, right);
    _backend->SetGains(source._voice, gains.Left, gains.Right);
}

} // namespace Engine
