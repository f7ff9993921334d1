#pragma once
#include "engine/Animation/AnimationTrack.h"
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class IAnimatedPart;
class MeshRenderer;

/// One animation clip of a controller: its name, its length in seconds and the tracks that move
/// the model's parts. A clip without tracks only keeps time.
struct AnimationClip {
    /// The name states and `ClipDataProvider` know it by.
    std::string Name;
    /// Seconds; a trigger state playing it lasts this long.
    float Length = 0;
    /// What it moves; keys beyond `Length` are never reached.
    std::vector<AnimationTrack> Tracks{};
    /// A looping clip starts over after its length in a state that stays (default or boolean);
    /// a clamped one holds its last pose there. A trigger state ends after one length either way.
    bool Loop = true;
};

/// What a parameter holds.
enum class AnimatorParameterType {
    Bool,     ///< true or false, kept until set again
    Trigger,  ///< set, then consumed by the next update
    Float     ///< a number, kept until set again
};

/// A parameter a controller declares.
struct AnimatorParameter {
    /// Its name; `Animator::StringToHash` of it addresses it.
    std::string Name;
    /// What it holds.
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    /// The starting value of a float parameter.
    float DefaultFloat = 0;
    /// The starting value of a boolean parameter.
    bool DefaultBool = false;
};

/// A trigger that jumps to the state playing `Clip`; the state lasts one clip length and then
/// hands back to the resting state (a boolean state that holds, else the default state).
struct AnimatorTriggerState {
    /// The trigger parameter that starts it.
    std::string Trigger;
    /// The clip it plays once.
    std::string Clip;
};

/// A state that plays `Clip` for as long as the boolean `Parameter` equals `Value` (while no
/// trigger state plays). The first one in the list that holds wins.
struct AnimatorBoolState {
    /// The boolean parameter it watches.
    std::string Parameter;
    /// The clip it plays.
    std::string Clip;
    /// The parameter's value that selects it.
    bool Value = true;
};

/// What an editor would author as an animation controller: the ordered clip list, the declared
/// parameters, the default state's clip, the trigger-driven and the boolean-driven states.
struct AnimatorController {
    /// The clips, in their authored order.
    std::vector<AnimationClip> Clips;
    /// The parameters it declares.
    std::vector<AnimatorParameter> Parameters;
    /// The clip played when no other state holds (empty: none).
    std::string DefaultState;
    /// The states triggers start, checked in order.
    std::vector<AnimatorTriggerState> TriggerStates;
    /// Checked in order while no trigger state plays; none holding plays `DefaultState`.
    std::vector<AnimatorBoolState> BoolStates;
};

/// Which clock drives an animator.
enum class AnimatorUpdateMode {
    Normal,       ///< scaled game time: stands still while the game is stopped
    UnscaledTime  ///< real frame time: popups animate while the game is stopped
};

/// A data-driven animator: a small state machine over clips whose tracks move the parts of the
/// object it sits on: offset, scale and rotation of their transforms, colour and alpha of their
/// `MeshRenderer`'s material, or any of these through a component of the part that implements
/// `IAnimatedPart` (asked first). There is no skinning. Parameters are addressed by
/// `StringToHash(name)`; setting one the controller does not declare logs a warning and does
/// nothing. A trigger stays set until a trigger state consumes it on the next update.
///
/// Parts are found by their paths once, on the first update after `SetController` (so a template
/// may build the model after adding the animator). A part rests where it was when a state began
/// to drive it, and goes back there when the states that follow no longer drive it.
///
/// @warning A renderer whose colour or alpha a clip moves gets a copy of its material when the
/// parts are found, so that the flash shows on this model only; a material set on it later is
/// written as it is (shared or not). Alpha shows only on a transparent material.
class Animator : public Component {
public:
    /// The hash parameters are addressed by (32-bit FNV-1a, stable across runs).
    static int StringToHash(std::string_view name);

    /// Replaces the controller: driven parts go back to rest, parameters take their defaults and
    /// the default state starts.
    /// @warning The next update finds every track's part by its path and copies the materials a
    /// clip colours: set a controller once, not per frame.
    void SetController(AnimatorController controller);
    /// The same with a controller that many animators share (the clips are read, never copied):
    /// a crowd of one kind keeps one set of keys.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller as it was set.
    const AnimatorController& Controller() const { return *_controller; }
    /// The clips in their authored order, with their lengths.
    const std::vector<AnimationClip>& Clips() const { return _controller->Clips; }
    /// The clip of that name, or null.
    const AnimationClip* FindClip(std::string_view name) const;

    /// Whether the controller declares a parameter of that hash.
    bool HasParameter(int hash) const { return _parameters.contains(hash); }
    /// Sets a boolean parameter; a boolean state that depends on it follows on the next update.
    void SetBool(int hash, bool value);
    /// The same by name (hashed each call).
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    /// A boolean parameter's value (false when undeclared).
    bool GetBool(int hash) const;
    /// Sets a trigger; the next update consumes it and starts its trigger state.
    void SetTrigger(int hash);
    /// The same by name (hashed each call).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    /// Clears a trigger that no state has consumed yet.
    void ResetTrigger(int hash);
    /// Whether a trigger waits to be consumed.
    bool IsTriggerSet(int hash) const;
    /// Sets a float parameter. No state reads floats: they are kept for whoever reads them back.
    void SetFloat(int hash, float value);
    /// The same by name (hashed each call).
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    /// A float parameter's value (0 when undeclared).
    float GetFloat(int hash) const;

    /// Playback speed of the whole animator (1 is authored speed).
    float Speed() const { return _speed; }
    /// Sets the playback speed; the clips' time runs `speed` times as fast.
    void SetSpeed(float speed) { _speed = speed; }

    /// Which clock drives the animator.
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;

    /// The clip name of the state now playing (empty without a default state).
    const std::string& CurrentState() const { return _currentState; }
    /// Length in seconds of the current state's clip (0 when it has none).
    float CurrentStateLength() const;
    /// Seconds of clip time into the current state (wrapped for a looping clip that stays).
    float CurrentStateTime() const { return _stateTime; }

    /// Advances the state machine by `deltaTime` seconds of its own time and poses the parts;
    /// the frame loop calls it from `Update` with the delta of `UpdateMode`.
    void Advance(float deltaTime);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct ParameterValue {
        AnimatorParameterType Type;
        std::string Name;
        float Float = 0;
        bool Bool = false;
    };

    // One property of one part, shared by every track that moves it.
    struct Binding {
        ObjectRef<GameObject> Target;
        AnimatedProperty Property = AnimatedProperty::Offset;
        bool Driven = false;
        bool DrivenNow = false;
        IAnimatedPart* Sink = nullptr;
        ObjectRef<Component> SinkOwner;  // keeps `Sink` from being used once it is gone
        ObjectRef<MeshRenderer> Renderer;
        glm::vec4 Rest{0.0f};
        glm::quat RestRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    ParameterValue* Find(int hash, AnimatorParameterType type, std::string_view action);
    const ParameterValue* Find(int hash, AnimatorParameterType type) const;
    int ClipIndex(std::string_view name) const;
    bool ConsumeTrigger();
    const std::string& RestingState() const;
    void EnterState(const std::string& clip, bool returnsToDefault);

    void BindParts();
    void UpdateDrivenParts();
    void ReleaseAll();
    void Pose();
    static void FindShower(Binding& binding, GameObject& part, std::vector<MeshRenderer*>& copied);
    static void Capture(Binding& binding);
    static void Apply(Binding& binding, const glm::vec4& value);
    static void Restore(Binding& binding);
    static const std::shared_ptr<const AnimatorController>& NoController();

    // What every update reads comes first, so that a crowd of animators costs few cache lines
    // each; the clips themselves are shared.
    std::shared_ptr<const AnimatorController> _controller = NoController();
    int _currentClip = -1;
    float _stateTime = 0;
    float _speed = 1;
    bool _returnsToDefault = false;
    bool _bound = false;
    // The resting state's clip name as last found, or null once a boolean parameter changed (or
    // the controller): only those decide it. While it is known and no trigger state plays, the
    // current state is that one, so an update looks again only after a change.
    mutable const std::string* _resting = nullptr;
    // Per track of every clip, clip after clip: index into _bindings, or -1 for a missing part;
    // and where each clip's tracks begin.
    std::vector<int> _trackBindings;
    std::vector<int> _clipFirstTrack;
    std::vector<Binding> _bindings;

    std::string _currentState;
    std::unordered_map<int, ParameterValue> _parameters;
    // Parallel to the trigger and boolean states: the parameter each one reads, or null when the
    // controller declares none of that name and type. Looked up once per controller, since every
    // update asks them all; the map's nodes stay put until the next controller.
    // A boolean state's parameter sits beside the value that selects it, so that finding the
    // resting state reads one list.
    struct BoolStateLink {
        const ParameterValue* Parameter = nullptr;
        bool Value = true;
    };
    std::vector<ParameterValue*> _triggerParameters;
    std::vector<BoolStateLink> _boolParameters;
};

} // namespace Engine
