#pragma once
#include "engine/Sound/AudioMixerGroup.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A tree of groups under "Master" and a set of exposed parameters, each one the volume of a
// group in decibels, set and read by name.
class AudioMixer {
public:
    static constexpr const char* MASTER = "Master";

    explicit AudioMixer(std::string name);

    const std::string& Name() const { return _name; }
    std::shared_ptr<AudioMixerGroup> Master() const { return _groups.front(); }

    // Adds a group under `parentName`; an unknown parent logs and falls back to "Master".
    // A name already taken returns the existing group.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& parentName = MASTER);
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    // Exposes the volume of group `groupName` as `parameterName`. False when the group is unknown.
    bool ExposeVolume(const std::string& parameterName, const std::string& groupName);
    // False when no parameter has that name.
    bool SetFloat(const std::string& parameterName, float decibels);
    bool GetFloat(const std::string& parameterName, float& decibels) const;

private:
    std::string _name;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>> _parameters;
};

} // namespace Engine
