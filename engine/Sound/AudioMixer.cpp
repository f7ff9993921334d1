/*
 * Builds a tree of groups and gives names to some of their volumes. A new group's parent has to be
 * in the list already, and the constructor puts Master first, so routes cannot form a loop and end
 * at Master.
 */
#include "engine/Sound/AudioMixer.h"

#include "engine/Core/Log.h"

namespace Engine {

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    _groups.push_back(std::make_shared<AudioMixerGroup>(MASTER, nullptr));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& parentName) {
    // Names stay unique, which FindGroup relies on as it returns the first match.
    if (auto existing = FindGroup(name)) return existing;
    auto parent = FindGroup(parentName);
    if (!parent) {
        Log::Warning("Mixer " + _name + ": no group " + parentName + " for " + name + "; routed to Master");
        parent = Master();
    }
    _groups.push_back(std::make_shared<AudioMixerGroup>(name, parent));
    return _groups.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& group : _groups) {
        if (group->Name() == name) return group;
    }
    return nullptr;
}

bool AudioMixer::ExposeVolume(const std::string& parameterName, const std::string& groupName) {
    auto group = FindGroup(groupName);
    if (!group) return false;
    // The parameter shares the group rather than a copy of its volume, so several parameters on
    // one group read and set the same value.
    _parameters[parameterName] = group;
    return true;
}

bool AudioMixer::SetFloat(const std::string& parameterName, float decibels) {
    auto found = _parameters.find(parameterName);
    if (found == _parameters.end()) return false;
    found->second->SetVolumeDecibels(decibels);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameterName, float& decibels) const {
    auto found = _parameters.find(parameterName);
    if (found == _parameters.end()) return false;
    decibels = found->second->VolumeDecibels();
    return true;
}

} // namespace Engine
