#pragma once
#include "engine/Scene/Component.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

// One animation clip of a controller: its name and its length in seconds.
struct AnimationClip {
    std::string Name;
    float Length = 0;
};

enum class AnimatorParameterType { Bool, Trigger, Float };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    float DefaultFloat = 0;
    bool DefaultBool = false;
};

// A trigger that jumps to the state playing `Clip`; the state lasts one clip length and then
// hands back to the default state.
struct AnimatorTriggerState {
    std::string Trigger;
    std::string Clip;
};

// What an editor would author as an animation controller: the ordered clip list, the declared
// parameters, the default state's clip and the trigger-driven states.
struct AnimatorController {
    std::vector<AnimationClip> Clips;
    std::vector<AnimatorParameter> Parameters;
    std::string DefaultState;
    std::vector<AnimatorTriggerState> TriggerStates;
};

enum class AnimatorUpdateMode {
    Normal,       // scaled game time: stands still while the game is stopped
    UnscaledTime  // real frame time: popups animate while the game is stopped
};

// A data-driven animator. There is no skinning here: it keeps the state machine's timing and
// parameters, which is what gameplay and windows wait on. Parameters are addressed by
// `StringToHash(name)`; setting one the controller does not declare logs a warning and does
// nothing. A trigger stays set until a trigger state consumes it on the next update.
class Animator : public Component {
public:
    static int StringToHash(std::string_view name);

    void SetController(AnimatorController controller);
    const AnimatorController& Controller() const { return _controller; }
    const std::vector<AnimationClip>& Clips() const { return _controller.Clips; }

    bool HasParameter(int hash) const { return _parameters.contains(hash); }
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int hash) const;
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    bool IsTriggerSet(int hash) const;
    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int hash) const;

    // Playback speed of the whole animator (1 is authored speed).
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;

    // The clip name of the state now playing (empty without a default state).
    const std::string& CurrentState() const { return _currentState; }
    // Length in seconds of the current state's clip (0 when it has none).
    float CurrentStateLength() const;
    float CurrentStateTime() const { return _stateTime; }

    // Advances the state machine by `deltaTime` seconds of its own time; the frame loop calls
    // it from `Update` with the delta of `UpdateMode`.
    void Advance(float deltaTime);

protected:
    void Update() override;

private:
    struct ParameterValue {
        AnimatorParameterType Type;
        std::string Name;
        float Float = 0;
        bool Bool = false;
    };

    ParameterValue* Find(int hash, AnimatorParameterType type, std::string_view action);
    const ParameterValue* Find(int hash, AnimatorParameterType type) const;
    const AnimationClip* FindClip(std::string_view name) const;
    bool ConsumeTrigger();
    void EnterState(const std::string& clip, bool returnsToDefault);

    AnimatorController _controller;
    std::unordered_map<int, ParameterValue> _parameters;
    std::string _currentState;
    bool _returnsToDefault = false;
    float _stateTime = 0;
    float _speed = 1;
};

} // namespace Engine
