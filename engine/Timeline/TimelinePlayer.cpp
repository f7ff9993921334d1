/*
 * Runs a timeline's clock and shows its state on scene objects. Advance moves the time through
 * SetTime, which fires the signals passed, and EvaluateAndFinish then applies the tracks and stops
 * at the end. Bind resolves the paths beforehand, so evaluation works on stored references.
 * Handlers and object hooks may call back into the player, so calls that move the play change
 * _serial; the loops that run such code compare it with their own copy and give up when it
 * differs.
 */
#include "engine/Timeline/TimelinePlayer.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Log.h"
#include "engine/Core/Time.h"
#include "engine/Scene/GameObject.h"
#include "engine/Scene/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

bool EarlierSignal(const TimelineSignal& a, const TimelineSignal& b) { return a.Time < b.Time; }

} // namespace

void TimelinePlayer::SetTimeline(Timeline timeline) {
    const bool wasPlaying = IsPlaying();
    // This also changes _serial, so a signal handler that sets a timeline ends the delivery that
    // called it before that loop can read the new signals.
    Halt();
    _timeline = std::move(timeline);
    std::stable_sort(_timeline.Signals.begin(), _timeline.Signals.end(), EarlierSignal);
    _bound = false;
    // Raised with the new timeline in place, so that a handler that plays again plays that one.
    if (wasPlaying) OnStopped.Invoke(*this);
}

void TimelinePlayer::Play() {
    if (_state == TimelineState::Playing) return;
    if (!_bound) Bind();
    // Set before signals fire, because FireUpTo gives up after the first handler when the state is
    // not Playing.
    _state = TimelineState::Playing;
    ++_serial;
    // Starting at a time enters it: its own signals fire now, the earlier ones never in this pass.
    const auto& signals = _timeline.Signals;
    // With signals at 0, 1 and 4 and a start at 1, the index becomes 1: the signal at 1 fires and
    // the one at 0 is left out.
    _nextSignal = static_cast<std::size_t>(
        std::find_if(signals.begin(), signals.end(), [this](const TimelineSignal& s) { return s.Time >= _time; }) -
        signals.begin());
    FireUpTo(_time);
    EvaluateAndFinish();
}

void TimelinePlayer::Stop() {
    if (_state == TimelineState::Stopped) return;
    // Halting first lets a handler find the player stopped at time 0, so that it can call Play to
    // start over.
    Halt();
    OnStopped.Invoke(*this);
}

void TimelinePlayer::Halt() {
    _state = TimelineState::Stopped;
    _time = 0;
    ++_serial;
}

void TimelinePlayer::SetTime(double time) {
    if (!(time > 0)) time = 0;  // also a NaN
    time = std::min(time, Duration());
    ++_serial;
    // Compared before _time is overwritten. An equal time counts as forward, where FireUpTo finds
    // only signals not yet fired.
    const bool back = time < _time;
    _time = time;
    if (_state != TimelineState::Playing) return;
    if (back) {
        // What lies after the new time is to come again; what lies at it was passed already.
        const auto& signals = _timeline.Signals;
        // Jumping from 3 back to 2 with signals at 1, 2 and 4 gives index 2: the one at 4 is next,
        // and the one at 2 does not fire again.
        _nextSignal = static_cast<std::size_t>(
            std::find_if(signals.begin(), signals.end(), [time](const TimelineSignal& s) { return s.Time > time; }) -
            signals.begin());
        return;
    }
    FireUpTo(time);
}

void TimelinePlayer::Advance(double deltaTime) {
    // The negated test also turns away a NaN, which SetTime would otherwise take as a jump to 0.
    if (_state != TimelineState::Playing || !(deltaTime > 0)) return;
    SetTime(_time + deltaTime);
    EvaluateAndFinish();
}

void TimelinePlayer::Update() { Advance(Time::DeltaTime()); }

void TimelinePlayer::EvaluateAndFinish() {
    if (_state != TimelineState::Playing) return;
    const std::uint64_t serial = _serial;
    Evaluate();
    // When a hook has moved or restarted the play, the end check waits for the next frame, so that
    // Stop does not undo what the hook did.
    if (_serial == serial && _time >= Duration()) Stop();
}

void TimelinePlayer::FireUpTo(double time) {
    const std::uint64_t serial = _serial;
    while (_nextSignal < _timeline.Signals.size() && _timeline.Signals[_nextSignal].Time <= time) {
        // The index moves on before the handler runs, so a handler that calls SetTime forward
        // fires the signals after this one and not this one again.
        const TimelineSignal& signal = _timeline.Signals[_nextSignal++];
        auto handlers = _signalHandlers.find(signal.Name);
        if (handlers == _signalHandlers.end()) continue;
        // The map's events stay where they are while handlers run, even when one asks for a new name.
        handlers->second.Invoke();
        if (_serial != serial || _state != TimelineState::Playing) return;
    }
}

Event<>& TimelinePlayer::OnSignal(std::string_view name) {
    auto found = _signalHandlers.find(name);
    if (found != _signalHandlers.end()) return found->second;
    return _signalHandlers.try_emplace(std::string(name)).first->second;
}

void TimelinePlayer::Evaluate() {
    if (!_bound) Bind();
    const std::uint64_t serial = _serial;
    for (std::size_t i = 0; i < _timeline.Activations.size(); ++i) {
        GameObject* target = Part(_activationParts[i]);
        if (target == nullptr) continue;
        const bool active = _timeline.Activations[i].ActiveAt(_time);
        if (target->ActiveSelf() == active) continue;
        target->SetActive(active);
        // The object's own hooks ran: they may have taken the player elsewhere.
        if (_serial != serial) return;
    }
    for (std::size_t i = 0; i < _timeline.Moves.size(); ++i) Pose(_timeline.Moves[i], _moveParts[i]);
    for (std::size_t i = 0; i < _timeline.Parameters.size(); ++i) {
        Animator* animator = _parameters[i].Target.Get();
        const ParameterKey* key = animator ? _timeline.Parameters[i].KeyAt(_time) : nullptr;
        if (key == nullptr) continue;
        if (_timeline.Parameters[i].Type == AnimatorParameterType::Float) {
            animator->SetFloat(_parameters[i].Hash, key->Value);
        } else {
            animator->SetBool(_parameters[i].Hash, key->Value != 0);
        }
    }
}

void TimelinePlayer::Pose(const AnimationTrack& track, int part) {
    GameObject* target = Part(part);
    if (target == nullptr) return;
    const PartBinding& binding = _parts[static_cast<std::size_t>(part)];
    const glm::vec3 value(track.Sample(static_cast<float>(_time)));
    Transform& transform = target->GetTransform();
    // Values are applied to the rest pose and not the current one, so repeated evaluation does not
    // add up: a rest x of 2 with an offset of 3 gives 5 each time.
    switch (track.Property) {
    case AnimatedProperty::Offset: transform.SetLocalPosition(binding.RestPosition + value); break;
    case AnimatedProperty::Scale: transform.SetLocalScale(binding.RestScale * value); break;
    case AnimatedProperty::Rotation: transform.SetLocalRotation(binding.RestRotation * RotationFromDegrees(value)); break;
    case AnimatedProperty::Colour:
    case AnimatedProperty::Alpha: break;  // the reader refuses them: a timeline moves, it does not colour
    }
}

GameObject* TimelinePlayer::Part(int index) const {
    return index < 0 ? nullptr : _parts[static_cast<std::size_t>(index)].Target.Get();
}

// Adds one entry per track, found or not, because Evaluate reaches it by the track's own index.
// Rest poses are taken from where the parts stand now, so a pose left by an earlier timeline
// becomes the new rest.
void TimelinePlayer::Bind() {
    _bound = true;
    _parts.clear();
    _activationParts.clear();
    _moveParts.clear();
    _parameters.clear();
    for (const ActivationTrack& track : _timeline.Activations) _activationParts.push_back(BindPart(track.Part, "switches"));
    for (const AnimationTrack& track : _timeline.Moves) _moveParts.push_back(BindPart(track.Part, "moves"));
    for (const ParameterTrack& track : _timeline.Parameters) {
        ParameterBinding binding;
        binding.Hash = Animator::StringToHash(track.Parameter);
        const int part = BindPart(track.Part, "sets a parameter of");
        if (GameObject* target = Part(part)) {
            Animator* animator = target->GetComponent<Animator>();
            if (animator != nullptr && animator->HasParameter(binding.Hash)) {
                binding.Target = animator;
            } else {
                Log::Warning(fmt::format("TimelinePlayer on {}: \"{}\" has no animator with a parameter \"{}\"",
                                         Owner().Name, track.Part, track.Parameter));
            }
        }
        _parameters.push_back(std::move(binding));
    }
}

int TimelinePlayer::BindPart(const std::string& path, std::string_view track) {
    auto same = std::find_if(_parts.begin(), _parts.end(), [&](const PartBinding& part) { return part.Path == path; });
    // A missing path is kept as well, with an empty target, so its warning is logged once however
    // many tracks name it.
    if (same != _parts.end()) return same->Target ? static_cast<int>(same - _parts.begin()) : -1;
    PartBinding binding;
    binding.Path = path;
    Transform* part = path.empty() ? &GetTransform() : GetTransform().Find(path);
    if (part != nullptr) {
        binding.Target = &part->Owner();
        binding.RestPosition = part->LocalPosition;
        binding.RestRotation = part->LocalRotation;
        binding.RestScale = part->LocalScale;
    } else {
        Log::Warning(fmt::format("TimelinePlayer on {}: the timeline {} a part \"{}\" that is missing", Owner().Name,
                                 track, path));
    }
    _parts.push_back(std::move(binding));
    return part != nullptr ? static_cast<int>(_parts.size()) - 1 : -1;
}

} // namespace Engine
