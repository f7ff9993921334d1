#include "Audio/AudioSourceModel.h"

#include "engine/Scene/GameObject.h"

namespace Audio {

Engine::AudioSource& AudioSourceModel::Source() {
    // A template that forgot the link still works: the source is on the same object.
    if (!_source) _source = Owner().GetComponent<Engine::AudioSource>();
    if (!_source) _source = &Owner().AddComponent<Engine::AudioSource>();
    return *_source;
}

bool AudioSourceModel::IsPlaying() { return Source().IsPlaying(); }

} // namespace Audio
