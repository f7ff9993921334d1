#pragma once
#include "engine/Scene/Component.h"
#include "engine/Sound/AudioSource.h"

namespace Audio {

// One pooled sound source of a group's container.
class AudioSourceModel : public Engine::Component {
public:
    // `source` sits on the same object; the template links the two.
    explicit AudioSourceModel(Engine::AudioSource* source = nullptr) : _source(source) {}

    Engine::AudioSource& Source();
    bool IsPlaying();

private:
    Engine::AudioSource* _source;
};

} // namespace Audio
