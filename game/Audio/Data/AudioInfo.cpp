/*
 * Stores a sound's settings as given, unchecked; the clip is shared, not copied.
 */
#include "Audio/Data/AudioInfo.h"

namespace Audio {

AudioInfo::AudioInfo(std::shared_ptr<const Engine::AudioClip> clip, std::string id, float volume, bool loop)
    : _clip(std::move(clip)), _id(std::move(id)), _volume(volume), _loop(loop) {}

} // namespace Audio
