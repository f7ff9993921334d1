/*
 * Keeps the enabled listeners in one process-wide list, latest last, so that disabling or
 * destroying the main one hands the role to the one enabled before it.
 */
#include "engine/Sound/AudioListener.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
} // namespace

AudioListener::~AudioListener() { std::erase(Listeners(), this); }

AudioListener* AudioListener::Main() { return Listeners().empty() ? nullptr : Listeners().back(); }

void AudioListener::OnEnable() {
    std::erase(Listeners(), this);
    Listeners().push_back(this);
}

void AudioListener::OnDisable() { std::erase(Listeners(), this); }

} // namespace Engine
