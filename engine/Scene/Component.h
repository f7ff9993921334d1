#pragma once
#include "engine/Core/Object.h"
#include "engine/Routines/Routine.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class Container;
class GameObject;
class SceneManager;
class Transform;
class World;

// The per-frame hooks of a component, each run as one pass over the components that have it.
enum class ComponentPhase : std::uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr int COMPONENT_PHASE_COUNT = 3;

// What one side of a contact learns about it.
struct Collision {
    Collider* Other = nullptr;
    glm::vec3 Normal{0.0f};
    std::vector<glm::vec3> Points;
};

// Behaviour attached to a scene object. The frame loop calls the hooks below while the component
// is enabled and its object active in the hierarchy: `Awake` once when the object first becomes
// active, `OnEnable`/`OnDisable` on every change, `Start` once before its first update,
// `OnDestroy` once when its object is destroyed (after `OnDisable`).
//
// `Update`, `FixedUpdate` and `LateUpdate` run only on the components that override them, in
// the order the components started: the base versions take the component out of their pass the
// first time they are reached.
// @warning So an override must not call `Component::Update()` (or the base's `FixedUpdate` or
// `LateUpdate`) where the base class is `Component` itself: it does nothing anyway, and the
// call would end the override's calls too. Calling an intermediate base's override is fine.
class Component : public Object {
public:
    /// Stops the routines it owns and leaves the per-frame passes.
    ~Component() override;

    /// The object the component is on.
    GameObject& Owner() const { return *_owner; }
    /// The owner's transform.
    Transform& GetTransform() const;
    /// The world of the owner's scene: its scenes, routines and tasks.
    World& GetWorld() const;

    /// Whether the component itself is switched on (its object may still be inactive).
    bool Enabled() const { return _enabled; }
    /// Switches the component on or off; `OnEnable`/`OnDisable` run at once when that changes
    /// whether it is active and enabled.
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Starts a frame-stepped routine owned by this component: the first step runs at once, and
    /// it ends when the object is deactivated or destroyed. Returns an empty handle (and logs)
    /// when the object is inactive.
    /// @warning The first step runs inside this call: a routine that destroys or deactivates the
    /// caller's object in that step ends before `StartRoutine` returns.
    RoutineHandle StartRoutine(Routine routine);
    /// Ends one routine, even from inside itself; stale or empty handles are ignored.
    void StopRoutine(RoutineHandle handle);
    /// Ends every routine this component owns.
    void StopAllRoutines();

    /// The container injects a component made through it by calling this before `Awake`; a
    /// component with dependencies resolves them here and hands them to its `Construct`.
    virtual void Inject(Container& container) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { NoteBaseHook(ComponentPhase::Update); }
    virtual void FixedUpdate() { NoteBaseHook(ComponentPhase::FixedUpdate); }
    virtual void LateUpdate() { NoteBaseHook(ComponentPhase::LateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // The contact hooks run after the physics step, from the buffered contacts.
    // @warning A contact hook must not step the physics world or expect a body it creates or
    // moves there to take part before the next step; switching objects off or destroying them is
    // fine (their exits are still delivered).

    /// Another collider began touching one of this object's trigger colliders (or the other way).
    virtual void OnTriggerEnter(Collider& other) {}
    /// Still touching, once per physics step.
    virtual void OnTriggerStay(Collider& other) { _baseHooks |= TRIGGER_STAY_HOOK; }
    /// No longer touching (or one side was switched off or destroyed).
    virtual void OnTriggerExit(Collider& other) {}
    /// Two solid colliders began touching.
    virtual void OnCollisionEnter(const Collision& collision) {}
    /// Still touching, once per physics step, with the step's normal and points.
    virtual void OnCollisionStay(const Collision& collision) { _baseHooks |= COLLISION_STAY_HOOK; }
    /// No longer touching.
    virtual void OnCollisionExit(const Collision& collision) {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Application;
    friend class ContactDelivery;

    void SyncLifecycle();
    void RunStart();
    void RunDestroy();
    void NoteBaseHook(ComponentPhase phase) { _baseHooks |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(phase)); }
    bool ReachedBaseHook(ComponentPhase phase) const { return (_baseHooks >> static_cast<unsigned>(phase)) & 1u; }
    // Stays go out for every touching pair at every step; a component whose base stay hook ran
    // does not listen to them, and the physics world stops handing them to it.
    static constexpr std::uint8_t TRIGGER_STAY_HOOK = 1u << 6;
    static constexpr std::uint8_t COLLISION_STAY_HOOK = 1u << 7;
    bool ReachedBaseStayHook(bool trigger) const {
        return (_baseHooks & (trigger ? TRIGGER_STAY_HOOK : COLLISION_STAY_HOOK)) != 0;
    }

    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awakened = false;
    bool _enableInvoked = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    // The phases whose base hook ran (so the component lacks them), and the manager whose
    // phase lists hold this component.
    std::uint8_t _baseHooks = 0;
    SceneManager* _phaseManager = nullptr;
};

} // namespace Engine
