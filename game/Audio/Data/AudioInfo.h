#pragma once
#include "engine/Sound/AudioClip.h"

#include <memory>
#include <string>

namespace Audio {

// One sound of a group: what plays, the id callers know it by (the clip's own name), and how.
class AudioInfo {
public:
    AudioInfo() = default;
    AudioInfo(std::shared_ptr<const Engine::AudioClip> clip, std::string id, float volume = 1, bool loop = false);
    AudioInfo(const AudioInfo& other) = default;
    AudioInfo& operator=(const AudioInfo& other) = default;

    const std::shared_ptr<const Engine::AudioClip>& Clip() const { return _clip; }
    const std::string& ID() const { return _id; }
    float Volume() const { return _volume; }
    bool Loop() const { return _loop; }

    bool operator==(const AudioInfo& other) const = default;

private:
    std::shared_ptr<const Engine::AudioClip> _clip;
    std::string _id;
    float _volume = 1;
    bool _loop = false;
};

} // namespace Audio
