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
    /// The name of the root group.
    static constexpr const char* MASTER = "Master";

    /// A mixer with only its "Master" group.
    explicit AudioMixer(std::string name);

    /// The mixer's name, for messages.
    const std::string& Name() const { return _name; }
    /// The root group.
    std::shared_ptr<AudioMixerGroup> Master() const { return _groups.front(); }

    /// Adds a group under `parentName`; an unknown parent logs and falls back to "Master".
    /// A name already taken returns the existing group (its parent unchanged).
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& parentName = MASTER);
    /// The group of that name, or null. Walks the groups.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
    /// Every group, "Master" first, then in the order they were added.
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return _groups; }

    /// Exposes the volume of group `groupName` as `parameterName` (replacing what that name
    /// exposed). False when the group is unknown.
    bool ExposeVolume(const std::string& parameterName, const std::string& groupName);
    /// Sets the exposed group's volume in decibels; false when no parameter has that name.
    bool SetFloat(const std::string& parameterName, float decibels);
    /// Reads the exposed group's volume into `decibels`; false (and `decibels` untouched) when
    /// no parameter has that name.
    bool GetFloat(const std::string& parameterName, float& decibels) const;

private:
    std::string _name;
    std::vector<std::shared_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, std::shared_ptr<AudioMixerGroup>> _parameters;
};

} // namespace Engine
