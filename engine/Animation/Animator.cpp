/*
 * Plays the clips of a shared, read-only controller on the parts of one object. Advance drives it:
 * it binds tracks to parts on the first run after SetController, takes at most one trigger,
 * settles the resting state and moves the clip time, then Pose samples the tracks and Apply writes
 * the results. State changes go through EnterState, whose UpdateDrivenParts calls Restore on the
 * bindings the new clip leaves and Capture on those it takes over. A binding's Rest links these
 * steps: Capture must fill it before Apply composes a value on it and before Restore writes it
 * back.
 */
#include "engine/Animation/Animator.h"

#include "engine/Animation/IAnimatedPart.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <algorithm>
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

bool IsTransformProperty(AnimatedProperty property) {
    return property == AnimatedProperty::Offset || property == AnimatedProperty::Scale ||
           property == AnimatedProperty::Rotation;
}

// The only places the animator touches a transform: reading a part's rest pose and posing it.
glm::vec4 ReadLocal(const Transform& transform, AnimatedProperty property) {
    // A rotation track also lands on the position below. Its real rest is the quaternion that
    // Capture keeps in RestRotation, so that vector goes unused.
    if (property == AnimatedProperty::Scale) return glm::vec4(transform.LocalScale, 0.0f);
    return glm::vec4(transform.LocalPosition, 0.0f);
}

// The property picks which of the two arguments counts: `rotation` for a rotation, `value` for an
// offset or a scale. Callers may therefore pass an empty value for the other one.
void WriteLocal(Transform& transform, AnimatedProperty property, const glm::vec3& value, const glm::quat& rotation) {
    switch (property) {
    case AnimatedProperty::Offset: transform.LocalPosition = value; break;
    case AnimatedProperty::Scale: transform.LocalScale = value; break;
    case AnimatedProperty::Rotation: transform.LocalRotation = rotation; break;
    default: break;
    }
}

// A renderer's colour in the layout of IAnimatedPart: rgba, or the alpha in x.
glm::vec4 ReadColour(const MeshRenderer& renderer, AnimatedProperty property) {
    const glm::vec4& colour = renderer.GetMaterial().Colour;
    // The alpha is spread over all four components, so a reader of x finds it there.
    return property == AnimatedProperty::Alpha ? glm::vec4(colour.w) : colour;
}

void WriteColour(MeshRenderer& renderer, AnimatedProperty property, const glm::vec4& value) {
    glm::vec4& colour = renderer.GetMaterial().Colour;
    // Only w changes here, so an alpha track leaves the red, green and blue of the same material
    // as they are.
    if (property == AnimatedProperty::Alpha) {
        colour.w = value.x;
    } else {
        colour = value;
    }
}

} // namespace

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: stable across runs and platforms, so hashes may be kept in constants.
    std::uint32_t hash = 2166136261u;
    // Reading the bytes as unsigned matters: a signed char from 0x80 up would be sign-extended
    // before the xor and give another hash on platforms where char is signed.
    for (unsigned char character : name) {
        hash ^= character;
        hash *= 16777619u;
    }
    // The product wraps modulo 2^32 and the cast keeps the bits, so about half of all names hash
    // to a negative int: "a" gives 0xE40C292C, which is -468965076.
    return static_cast<int>(hash);
}

// One empty controller stands in wherever none is set. It keeps `_controller` non-null, which is
// why the other methods dereference it without a check.
const std::shared_ptr<const AnimatorController>& Animator::NoController() {
    static const std::shared_ptr<const AnimatorController> none = std::make_shared<const AnimatorController>();
    return none;
}

void Animator::SetController(AnimatorController controller) {
    SetController(std::make_shared<const AnimatorController>(std::move(controller)));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Must run while the bindings still exist, since they hold the rest values to write back.
    ReleaseAll();
    _bindings.clear();
    _trackBindings.clear();
    _clipFirstTrack.clear();
    _bound = false;
    _currentClip = -1;

    _controller = controller ? std::move(controller) : NoController();
    const AnimatorController& authored = *_controller;
    _parameters.clear();
    for (const auto& parameter : authored.Parameters) {
        // When two declarations share a name, the later one replaces the earlier.
        _parameters[StringToHash(parameter.Name)] =
            ParameterValue{parameter.Type, parameter.Name, parameter.DefaultFloat, parameter.DefaultBool};
    }
    // The cached name pointed into the previous controller, which may be gone by now. It has to be
    // null before RestingState is asked below.
    _resting = nullptr;
    _triggerParameters.clear();
    for (const auto& state : authored.TriggerStates) {
        auto found = _parameters.find(StringToHash(state.Trigger));
        bool usable = found != _parameters.end() && found->second.Type == AnimatorParameterType::Trigger;
        _triggerParameters.push_back(usable ? &found->second : nullptr);
    }
    _boolParameters.clear();
    for (const auto& state : authored.BoolStates) {
        // This overload of Find logs nothing: a state whose parameter is undeclared or of another
        // type just gets a null link, which RestingState skips.
        _boolParameters.push_back({Find(StringToHash(state.Parameter), AnimatorParameterType::Bool), state.Value});
    }
    // `_bound` is false here, so this only sets the state and touches no part. BindParts captures
    // the rest poses later.
    EnterState(RestingState(), false);
}

Animator::ParameterValue* Animator::Find(int hash, AnimatorParameterType type, std::string_view action) {
    auto found = _parameters.find(hash);
    // A parameter declared with another type counts as missing, so SetBool on a float parameter
    // warns and changes nothing.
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
    // Only a real change drops the cached resting state, so setting the same value every frame
    // does not cause a new search.
    if (auto* parameter = Find(hash, AnimatorParameterType::Bool, "SetBool"); parameter && parameter->Bool != value) {
        parameter->Bool = value;
        _resting = nullptr;
    }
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

// Names are compared exactly and the first clip with the name wins. The result is -1 for an
// unknown or empty name that no clip bears, and callers treat that as a state without a clip.
int Animator::ClipIndex(std::string_view name) const {
    const std::vector<AnimationClip>& clips = _controller->Clips;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    int index = ClipIndex(name);
    return index >= 0 ? &_controller->Clips[index] : nullptr;
}

float Animator::CurrentStateLength() const {
    return _currentClip >= 0 ? _controller->Clips[_currentClip].Length : 0.0f;
}

// Walks the boolean states in order and caches the answer until `_resting` is cleared. The
// reference points into the controller, not into `_currentState`, so EnterState can copy from it.
const std::string& Animator::RestingState() const {
    if (_resting) return *_resting;
    _resting = &_controller->DefaultState;
    for (std::size_t i = 0; i < _boolParameters.size(); ++i) {
        const BoolStateLink& link = _boolParameters[i];
        // A state without a usable parameter never holds, even when it waits for false.
        if (link.Parameter && link.Parameter->Bool == link.Value) {
            _resting = &_controller->BoolStates[i].Clip;
            break;
        }
    }
    return *_resting;
}

void Animator::EnterState(const std::string& clip, bool returnsToDefault) {
    // Assigning a string of the same length reuses its buffer: switching states allocates nothing.
    _currentState = clip;
    // Has to be set before UpdateDrivenParts, which reads it to decide what the new state drives.
    // With -1 it drives nothing, and every part goes back to rest.
    _currentClip = ClipIndex(clip);
    _returnsToDefault = returnsToDefault;
    _stateTime = 0;
    if (_bound) UpdateDrivenParts();
}

// Takes the first set trigger in the order of the trigger states and leaves the others set for
// later updates. It also interrupts a trigger state that is still playing. If two states name the
// same trigger, the first clears the flag and the second does not start from it.
bool Animator::ConsumeTrigger() {
    for (std::size_t i = 0; i < _triggerParameters.size(); ++i) {
        ParameterValue* parameter = _triggerParameters[i];
        if (!parameter || !parameter->Bool) continue;
        parameter->Bool = false;
        EnterState(_controller->TriggerStates[i].Clip, true);
        return true;
    }
    return false;
}

void Animator::Advance(float deltaTime) {
    if (!_bound) BindParts();
    if (!_triggerParameters.empty()) ConsumeTrigger();
    // A trigger state is left to finish first; a boolean changed meanwhile is picked up by the
    // RestingState call that ends it.
    if (!_returnsToDefault && !_resting) {
        const std::string& resting = RestingState();
        // If the search finds the state already playing, it runs on instead of starting again from
        // zero.
        if (resting != _currentState) EnterState(resting, false);
    }
    _stateTime += deltaTime * _speed;
    float length = CurrentStateLength();
    if (_returnsToDefault) {
        // The small tolerance lets a sum of frame times that rounds to just under the length still
        // end the state. Time beyond the end is dropped: with a length of 0.6, a step from 0.59 to
        // 0.606 enters the resting state at 0. A state without a clip has length 0 and ends in the
        // same update.
        if (_stateTime + 1e-6f >= length) EnterState(RestingState(), false);
    } else if (length > 0) {
        bool loops = _controller->Clips[_currentClip].Loop;
        // With a length of 0.6, a time of 0.65 becomes 0.05 in a looping clip and 0.6 in a clamped
        // one.
        _stateTime = loops ? std::fmod(_stateTime, length) : std::min(_stateTime, length);
    }
    Pose();
}

void Animator::Update() {
    Advance(UpdateMode == AnimatorUpdateMode::Normal ? Time::DeltaTime() : Time::UnscaledDeltaTime());
}

void Animator::OnDestroy() { ReleaseAll(); }

void Animator::BindParts() {
    // Set even if some parts turn out to be missing, so the search is not repeated until the next
    // SetController.
    _bound = true;
    std::vector<MeshRenderer*> copied;
    // The part and property of each binding, to share one binding among the tracks that move it.
    std::vector<std::pair<const std::string*, AnimatedProperty>> bound;
    const std::vector<AnimationClip>& clips = _controller->Clips;
    for (const AnimationClip& clip : clips) {
        // Tracks are numbered across all clips: if the first clip has 2 tracks and the second 3,
        // the starts are 0 and 2, and the second clip's middle track uses slot 3.
        _clipFirstTrack.push_back(static_cast<int>(_trackBindings.size()));
        for (const AnimationTrack& track : clip.Tracks) {
            auto same = std::find_if(bound.begin(), bound.end(), [&](const auto& each) {
                return *each.first == track.Part && each.second == track.Property;
            });
            if (same != bound.end()) {
                const auto index = same - bound.begin();
                // `bound` and `_bindings` grow together, so one index serves both. A pair that
                // failed earlier gives -1 again without a second warning.
                _trackBindings.push_back(_bindings[index].Target ? static_cast<int>(index) : -1);
                continue;
            }
            Binding binding;
            binding.Property = track.Property;
            Transform* part = track.Part.empty() ? &GetTransform() : GetTransform().Find(track.Part);
            if (part != nullptr) FindShower(binding, part->Owner(), copied);
            if (!binding.Target) {
                Log::Warning(fmt::format("Animator: clip \"{}\" moves a part \"{}\" that {} on {}", clip.Name,
                                         track.Part, part ? "shows no such property" : "is missing", Owner().Name));
            }
            _trackBindings.push_back(binding.Target ? static_cast<int>(_bindings.size()) : -1);
            // Stored even without a target, to keep the indices in step with `bound`.
            _bindings.push_back(std::move(binding));
            bound.emplace_back(&track.Part, track.Property);
        }
    }
    UpdateDrivenParts();
}

// Leaves Target empty when nothing on the part can show the property, for instance a colour track
// on a part without a renderer. The caller takes that as the sign of failure.
void Animator::FindShower(Binding& binding, GameObject& part, std::vector<MeshRenderer*>& copied) {
    for (const auto& component : part.Components()) {
        auto* sink = dynamic_cast<IAnimatedPart*>(component.get());
        if (sink && sink->ShowsAnimated(binding.Property)) {
            binding.Sink = sink;
            binding.SinkOwner = component.get();
            binding.Target = &part;
            return;
        }
    }
    if (IsTransformProperty(binding.Property)) {
        binding.Target = &part;
        return;
    }
    if (auto* renderer = part.GetComponent<MeshRenderer>()) {
        // A material of its own, so that a flash of this model leaves the others alone.
        if (std::find(copied.begin(), copied.end(), renderer) == copied.end()) {
            renderer->SetMaterial(std::make_shared<Material>(renderer->GetMaterial()));
            copied.push_back(renderer);
        }
        binding.Renderer = renderer;
        binding.Target = &part;
    }
}

// Marks what the current clip drives, then compares it with what was driven before. A binding
// driven on both sides keeps its old Rest: capturing it again would take the animated pose for the
// rest pose, and offsets would pile up with each change of state.
void Animator::UpdateDrivenParts() {
    for (Binding& binding : _bindings) binding.DrivenNow = false;
    if (_currentClip >= 0) {
        const int first = _clipFirstTrack[_currentClip];
        const int count = static_cast<int>(_controller->Clips[_currentClip].Tracks.size());
        for (int i = first; i < first + count; ++i) {
            if (_trackBindings[i] >= 0) _bindings[_trackBindings[i]].DrivenNow = true;
        }
    }
    for (Binding& binding : _bindings) {
        if (binding.Driven && !binding.DrivenNow) Restore(binding);
        if (!binding.Driven && binding.DrivenNow) Capture(binding);
        binding.Driven = binding.DrivenNow;
    }
}

void Animator::ReleaseAll() {
    for (Binding& binding : _bindings) {
        if (binding.Driven) Restore(binding);
        // Clearing the flag makes a second call harmless, as when the controller is replaced and
        // the object is destroyed later.
        binding.Driven = false;
    }
}

void Animator::Pose() {
    if (_currentClip < 0) return;
    const AnimationClip& clip = _controller->Clips[_currentClip];
    // A clip of length 0 is not wrapped or clamped in Advance, so its state time keeps growing;
    // this limit holds the sample at 0.
    float time = std::min(_stateTime, clip.Length);
    const int* bindings = _trackBindings.data() + _clipFirstTrack[_currentClip];
    for (std::size_t i = 0; i < clip.Tracks.size(); ++i) {
        // Each value is composed on the rest, so when two tracks of a clip share a binding the
        // later one replaces the earlier instead of adding to it.
        if (bindings[i] >= 0) Apply(_bindings[bindings[i]], clip.Tracks[i].Sample(time));
    }
}

void Animator::Capture(Binding& binding) {
    GameObject* target = binding.Target.Get();
    if (target == nullptr) return;
    if (binding.Sink != nullptr) {
        // The owner reference is tested before each use of the raw `Sink` pointer, which cannot
        // tell by itself that its component is gone.
        if (binding.SinkOwner) binding.Rest = binding.Sink->AnimatedValue(binding.Property);
        return;
    }
    if (!IsTransformProperty(binding.Property)) {
        if (MeshRenderer* renderer = binding.Renderer.Get()) binding.Rest = ReadColour(*renderer, binding.Property);
        return;
    }
    binding.Rest = ReadLocal(target->GetTransform(), binding.Property);
    binding.RestRotation = target->GetTransform().LocalRotation;
}

void Animator::Apply(Binding& binding, const glm::vec4& value) {
    GameObject* target = binding.Target.Get();
    if (target == nullptr) return;
    if (binding.Sink != nullptr) {
        if (!binding.SinkOwner) return;
        glm::vec4 shown = value;
        switch (binding.Property) {
        case AnimatedProperty::Offset:
        // A sink gets the finished value, not the change. Its rotation is a plain sum of degrees:
        // a rest of 30 about y and a key of 15 give 45.
        case AnimatedProperty::Rotation: shown = binding.Rest + value; break;
        case AnimatedProperty::Scale: shown = binding.Rest * value; break;
        case AnimatedProperty::Alpha: shown = glm::vec4(value.x); break;
        case AnimatedProperty::Colour: break;
        }
        binding.Sink->SetAnimatedValue(binding.Property, shown);
        return;
    }
    if (!IsTransformProperty(binding.Property)) {
        if (MeshRenderer* renderer = binding.Renderer.Get()) WriteColour(*renderer, binding.Property, value);
        return;
    }
    glm::vec3 rest(binding.Rest);
    glm::vec3 change(value);
    switch (binding.Property) {
    case AnimatedProperty::Offset: WriteLocal(target->GetTransform(), binding.Property, rest + change, {}); break;
    case AnimatedProperty::Scale: WriteLocal(target->GetTransform(), binding.Property, rest * change, {}); break;
    case AnimatedProperty::Rotation:
        // The rest rotation stands on the left so that the key turns the part about its own
        // resting axes; the other order would turn it about its parent's axes.
        WriteLocal(target->GetTransform(), binding.Property, {}, binding.RestRotation * RotationFromDegrees(change));
        break;
    default: break;
    }
}

void Animator::Restore(Binding& binding) {
    GameObject* target = binding.Target.Get();
    if (target == nullptr) return;
    if (binding.Sink != nullptr) {
        if (binding.SinkOwner) binding.Sink->SetAnimatedValue(binding.Property, binding.Rest);
        return;
    }
    if (!IsTransformProperty(binding.Property)) {
        if (MeshRenderer* renderer = binding.Renderer.Get()) WriteColour(*renderer, binding.Property, binding.Rest);
        return;
    }
    // Both rests are passed, and WriteLocal uses the one that belongs to the property, so a scale
    // binding leaves the position and rotation alone.
    WriteLocal(target->GetTransform(), binding.Property, glm::vec3(binding.Rest), binding.RestRotation);
}

} // namespace Engine
