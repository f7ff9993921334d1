#pragma once
#include "Audio/AudioSourceModel.h"
#include "Audio/Data/AudioGroupType.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/Scene/Template.h"
#include "engine/Sound/AudioMixerGroup.h"

#include <memory>
#include <string>
#include <vector>

namespace Audio {

// The pool of sources of one group. It starts with one source and grows when every source is
// busy; a sound goes back to the source that last held its clip, so playing it again restarts it.
class AudioContainer : public Engine::Component {
public:
    explicit AudioContainer(Engine::Template audioObject) : _audioObject(std::move(audioObject)) {}

    // Every source made so far, in creation order; never shrinks.
    std::vector<Engine::ObjectRef<AudioSourceModel>> AudioSources;

    void Initialize(AudioGroupType audioGroup, std::shared_ptr<Engine::AudioMixerGroup> audioMixerGroup,
                    bool isOneAudioSource);
    // The source for sound `name`: the single source of a one-source group; else the one whose
    // clip is that sound's, playing or not; else the first free one. Null only when the source
    // template makes no source.
    AudioSourceModel* GetAudioSourceModel(const std::string& name);
    // The first source that is not playing (a muted loop still plays); a new one when all are busy.
    AudioSourceModel* GetFirstAvailableAudioSource();
    // Makes one more source, routed to the group's mixer output.
    virtual AudioSourceModel* Create();

    AudioGroupType GroupType() const { return _audioGroup; }
    bool IsOneAudioSource() const { return _isOneAudioSource; }

protected:
    Engine::Template _audioObject;
    AudioGroupType _audioGroup = AudioGroupType::Master;
    std::shared_ptr<Engine::AudioMixerGroup> _audioMixerGroup;
    bool _isOneAudioSource = false;
};

} // namespace Audio
