/*
 * Builds and hands out the pooled sources of one sound group. Initialize records the settings and
 * makes the first source; later lookups search AudioSources and call Create only when no entry
 * suits. Create is virtual, so a derived container's sources are set up its way on both paths.
 */
#include "Audio/AudioContainer.h"

#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

namespace Audio {

void AudioContainer::Initialize(AudioGroupType audioGroup, std::shared_ptr<Engine::AudioMixerGroup> audioMixerGroup,
                                bool isOneAudioSource) {
    _audioGroup = audioGroup;
    _audioMixerGroup = std::move(audioMixerGroup);
    _isOneAudioSource = isOneAudioSource;
    Owner().Name = AudioGroupTypeName(audioGroup);
    // This comes after the mixer group is stored, because Create copies that pointer into the new
    // source.
    Create();
}

AudioSourceModel* AudioContainer::GetAudioSourceModel(const std::string& name) {
    if (_isOneAudioSource) {
        for (auto& source : AudioSources) {
            if (source) return source.Get();
        }
        return Create();
    }
    if (name.empty()) return GetFirstAvailableAudioSource();
    for (auto& source : AudioSources) {
        if (!source) continue;
        // Sources are matched by the clip they last held, so a source without a clip is passed
        // over here and can only be taken as a free one.
        const auto& clip = source->Source().Clip;
        if (clip && clip->Name() == name) return source.Get();
    }
    return GetFirstAvailableAudioSource();
}

AudioSourceModel* AudioContainer::GetFirstAvailableAudioSource() {
    for (auto& source : AudioSources) {
        if (source && !source->IsPlaying()) return source.Get();
    }
    return Create();
}

// Null when the template has no AudioSourceModel; the instance is then destroyed and nothing is
// added, so the next try uses the same number.
AudioSourceModel* AudioContainer::Create() {
    // Numbered by every source made before, so names stay unique and in creation order.
    std::string name = "AudioSource " + std::to_string(AudioSources.size());
    Engine::GameObject& object = Engine::Instantiate(_audioObject, &GetTransform());
    object.Name = name;
    auto* model = object.GetComponentInChildren<AudioSourceModel>(true);
    if (!model) {
        Engine::Log::Error("Audio source template " + _audioObject.Name + " has no AudioSourceModel");
        Engine::GameObject::Destroy(object);
        return nullptr;
    }
    model->Source().OutputAudioMixerGroup = _audioMixerGroup;
    AudioSources.emplace_back(model);
    return model;
}

} // namespace Audio
