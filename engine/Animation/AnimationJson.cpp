/*
 * Reads animation tracks, clips and whole controllers from JSON, each level calling the one below
 * for its nested arrays. Absent optional members keep their defaults, while an unknown enum name,
 * a wrongly typed array or an unnamed clip throws JsonError and abandons the whole read. Clip and
 * parameter names used by states are stored as written, without a check that they exist.
 */
#include "engine/Animation/AnimationJson.h"

#include "engine/Json/JsonFields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

namespace {

// Looks the member's text up in a name table, ignoring case. The fallback covers only a member
// that gives no text; text that matches nothing throws, so a typing mistake is not silently read
// as the default.
template <typename E, std::size_t N>
E ReadName(const Json& object, std::string_view member, const std::array<std::pair<const char*, E>, N>& names,
           E fallback) {
    std::string text;
    if (!JsonFields::Read(object, member, text)) return fallback;
    for (const auto& [name, value] : names) {
        // Both ranges have an end, so lengths must agree too: "scale" matches "Scale", but "Scal"
        // does not.
        if (std::equal(text.begin(), text.end(), name, name + std::char_traits<char>::length(name),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                   std::tolower(static_cast<unsigned char>(b)); })) {
            return value;
        }
    }
    throw JsonError(std::string(member) + ": unknown value \"" + text + "\"");
}

// Both spellings of colour map to the same property. The array size is written out, so a new name
// needs the count raised as well.
constexpr std::array<std::pair<const char*, AnimatedProperty>, 6> PROPERTIES{{
    {"Offset", AnimatedProperty::Offset},
    {"Scale", AnimatedProperty::Scale},
    {"Rotation", AnimatedProperty::Rotation},
    {"Colour", AnimatedProperty::Colour},
    {"Color", AnimatedProperty::Colour},
    {"Alpha", AnimatedProperty::Alpha},
}};

constexpr std::array<std::pair<const char*, KeyInterpolation>, 3> INTERPOLATIONS{{
    {"Linear", KeyInterpolation::Linear},
    {"Step", KeyInterpolation::Step},
    {"EaseInOut", KeyInterpolation::EaseInOut},
}};

constexpr std::array<std::pair<const char*, AnimatorParameterType>, 3> PARAMETER_TYPES{{
    {"Bool", AnimatorParameterType::Bool},
    {"Trigger", AnimatorParameterType::Trigger},
    {"Float", AnimatorParameterType::Float},
}};

const Json& Array(const Json& object, std::string_view member) {
    // Static because the function returns a reference; callers can loop over it without testing
    // for a missing member.
    static const Json EMPTY = Json::array();
    const Json* found = JsonFields::Find(object, member);
    if (found == nullptr || found->is_null()) return EMPTY;
    if (!found->is_array()) throw JsonError(std::string(member) + ": not an array");
    return *found;
}

// Starts from the property's neutral value and overwrites only the components given, so [2, 3]
// sets x and y and leaves z and w neutral. A bare number sets x alone.
glm::vec4 ReadValue(const Json& value, AnimatedProperty property) {
    glm::vec4 result = NeutralValue(property);
    if (value.is_number()) {
        result.x = value.get<float>();
        return result;
    }
    // The limit of four also keeps the index below inside the vector. An empty array passes and
    // yields the neutral value.
    if (!value.is_array() || value.size() > 4) throw JsonError("Value: not a number or an array of up to four");
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) throw JsonError("Value: not a number");
        result[static_cast<int>(i)] = value[i].get<float>();
    }
    return result;
}

} // namespace

AnimationTrack AnimationJson::ReadTrack(const Json& json) {
    AnimationTrack track;
    JsonFields::Read(json, "Part", track.Part);
    // Must be read before the keys, because the property decides which neutral value fills their
    // missing components.
    track.Property = ReadName(json, "Property", PROPERTIES, AnimatedProperty::Offset);
    track.Interpolation = ReadName(json, "Interpolation", INTERPOLATIONS, KeyInterpolation::Linear);
    for (const Json& key : Array(json, "Keys")) {
        AnimationKey read;
        JsonFields::Read(key, "Time", read.Time);
        const Json* value = JsonFields::Find(key, "Value");
        read.Value = value ? ReadValue(*value, track.Property) : NeutralValue(track.Property);
        track.Keys.push_back(read);
    }
    // Keys may be listed in any order in the JSON. The stable sort keeps keys of equal time in
    // their written order, so two keys at 0.5 are not swapped.
    std::stable_sort(track.Keys.begin(), track.Keys.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.Time < b.Time; });
    return track;
}

AnimationClip AnimationJson::ReadClip(const Json& json) {
    AnimationClip clip;
    // The name is the one member a clip must have: both a missing and an empty one are refused.
    if (!JsonFields::Read(json, "Name", clip.Name) || clip.Name.empty()) throw JsonError("a clip without a name");
    JsonFields::Read(json, "Length", clip.Length);
    JsonFields::Read(json, "Loop", clip.Loop);
    for (const Json& track : Array(json, "Tracks")) clip.Tracks.push_back(ReadTrack(track));
    return clip;
}

AnimatorController AnimationJson::ReadController(const Json& json) {
    AnimatorController controller;
    JsonFields::Read(json, "DefaultState", controller.DefaultState);
    for (const Json& clip : Array(json, "Clips")) controller.Clips.push_back(ReadClip(clip));
    for (const Json& entry : Array(json, "Parameters")) {
        AnimatorParameter parameter;
        JsonFields::Read(entry, "Name", parameter.Name);
        parameter.Type = ReadName(entry, "Type", PARAMETER_TYPES, AnimatorParameterType::Bool);
        // The kind of the JSON value picks the field: true goes to DefaultBool, 0.5 to
        // DefaultFloat, and a string throws. Without the member both keep their initial values.
        if (const Json* value = JsonFields::Find(entry, "Default")) {
            if (value->is_boolean()) {
                parameter.DefaultBool = value->get<bool>();
            } else if (value->is_number()) {
                parameter.DefaultFloat = value->get<float>();
            } else {
                throw JsonError("Default: not a boolean or a number");
            }
        }
        controller.Parameters.push_back(std::move(parameter));
    }
    // States are appended in the order written, and repeated entries are kept.
    for (const Json& entry : Array(json, "BoolStates")) {
        AnimatorBoolState state;
        JsonFields::Read(entry, "Parameter", state.Parameter);
        JsonFields::Read(entry, "Clip", state.Clip);
        JsonFields::Read(entry, "Value", state.Value);
        controller.BoolStates.push_back(std::move(state));
    }
    for (const Json& entry : Array(json, "TriggerStates")) {
        AnimatorTriggerState state;
        JsonFields::Read(entry, "Trigger", state.Trigger);
        JsonFields::Read(entry, "Clip", state.Clip);
        controller.TriggerStates.push_back(std::move(state));
    }
    return controller;
}

} // namespace Engine
