#include "engine/Animation/Animator.h"

#include "engine/Core/Log.h"
#include "engine/Core/Time.h"

#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Float: return "float";
    }
    return "bool";
}

} // namespace

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms, so hashes may be kept in constants.
    std::uint32_t hash = 2166136261u;
    for (unsigned char character : name) {
        hash ^= character;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetController(AnimatorController controller) {
    _controller = std::move(controller);
    _parameters.clear();
    for (const auto& parameter : _controller.Parameters) {
        _parameters[StringToHash(parameter.Name)] =
            ParameterValue{parameter.Type, parameter.Name, parameter.DefaultFloat, parameter.DefaultBool};
    }
    EnterState(_controller.DefaultState, false);
}

Animator::ParameterValue* Animator::Find(int hash, AnimatorParameterType type, std::string_view action) {
    auto found = _parameters.find(hash);
    if (found == _parameters.end() || found->second.Type != type) {
        Log::Warning(fmt::format("Animator: {} of a missing {} parameter (hash {})", action, TypeName(type), hash));
        return nullptr;
    }
    return &found->second;
}

const Animator::ParameterValue* Animator::Find(int hash, AnimatorParameterType type) const {
    auto found = _parameters.find(hash);
    return found != _parameters.end() && found->second.Type == type ? &found->second : nullptr;
}

void Animator::SetBool(int hash, bool value) {
    if (auto* parameter = Find(hash, AnimatorParameterType::Bool, "SetBool")) parameter->Bool = value;
}

bool Animator::GetBool(int hash) const {
    const auto* parameter = Find(hash, AnimatorParameterType::Bool);
    return parameter && parameter->Bool;
}

void Animator::SetTrigger(int hash) {
    if (auto* parameter = Find(hash, AnimatorParameterType::Trigger, "SetTrigger")) parameter->Bool = true;
}

void Animator::ResetTrigger(int hash) {
    if (auto* parameter = Find(hash, AnimatorParameterType::Trigger, "ResetTrigger")) parameter->Bool = false;
}

bool Animator::IsTriggerSet(int hash) const {
    const auto* parameter = Find(hash, AnimatorParameterType::Trigger);
    return parameter && parameter->Bool;
}

void Animator::SetFloat(int hash, float value) {
    if (auto* parameter = Find(hash, AnimatorParameterType::Float, "SetFloat")) parameter->Float = value;
}

float Animator::GetFloat(int hash) const {
    const auto* parameter = Find(hash, AnimatorParameterType::Float);
    return parameter ? parameter->Float : 0.0f;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const auto& clip : _controller.Clips) {
        if (clip.Name == name) return &clip;
    }
    return nullptr;
}

float Animator::CurrentStateLength() const {
    const AnimationClip* clip = FindClip(_currentState);
    return clip ? clip->Length : 0.0f;
}

void Animator::EnterState(const std::string& clip, bool returnsToDefault) {
    _currentState = clip;
    _returnsToDefault = returnsToDefault;
    _stateTime = 0;
}

bool Animator::ConsumeTrigger() {
    for (const auto& state : _controller.TriggerStates) {
        auto found = _parameters.find(StringToHash(state.Trigger));
        if (found == _parameters.end() || found->second.Type != AnimatorParameterType::Trigger || !found->second.Bool) {
            continue;
        }
        found->second.Bool = false;
        EnterState(state.Clip, true);
        return true;
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    ConsumeTrigger();
    _stateTime += deltaTime * _speed;
    float length = CurrentStateLength();
    if (_returnsToDefault) {
        if (_stateTime + 1e-6f >= length) EnterState(_controller.DefaultState, false);
    } else if (length > 0) {
        // The default state loops.
        _stateTime = std::fmod(_stateTime, length);
    }
}

void Animator::Update() {
    Advance(UpdateMode == AnimatorUpdateMode::Normal ? Time::DeltaTime() : Time::UnscaledDeltaTime());
}

} // namespace Engine
