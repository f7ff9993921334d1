#pragma once
#include "engine/Scene/Component.h"
#include "engine/Core/Object.h"
#include "engine/Scene/Scene.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class World;

// Progress of an asynchronous scene load. The load stops at 0.9 while activation is held; once
// `AllowSceneActivation` is set it replaces the current scene at the start of a frame.
class AsyncOperation {
public:
    /// 0..1: grows each frame to 0.9, and is 1 once the scene is active.
    float Progress() const { return _progress; }
    /// Whether the scene has replaced the current one (or the load failed at once).
    bool IsDone() const { return _isDone; }
    /// While false, the load waits at 0.9.
    bool AllowSceneActivation = true;

private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0;
    bool _isDone = false;
};

// Scenes by name, part of the world. A scene's content is code: a builder that fills a fresh
// scene.
class SceneManager {
public:
    /// Fills a fresh scene with its objects.
    using SceneBuilder = std::function<void(Scene&)>;
    /// How much of a load is done per frame until activation is possible.
    static constexpr float LOAD_PROGRESS_PER_FRAME = 0.3f;

    /// The scenes of `world`: an empty active one and the persistent one.
    explicit SceneManager(World& world);
    ~SceneManager();

    /// Names a scene and the builder that fills it; a second builder of a name replaces the first.
    void Register(const std::string& name, SceneBuilder builder);
    /// Whether a builder has that name.
    bool IsRegistered(const std::string& name) const;
    /// Replaces the active scene at once (an unknown name is logged and changes nothing).
    /// @warning The old scene's objects are freed inside this call: a caller in that scene must
    /// not touch itself afterwards.
    void LoadScene(const std::string& name);
    /// Starts loading a scene over the next frames (see `AsyncOperation`).
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    /// Tears down every scene, the persistent one too, leaving empty ones: the game's end.
    void UnloadAll();

    /// The scene that new top-level objects go into.
    Scene& ActiveScene() { return *_active; }
    /// The scene that survives switches.
    Scene& PersistentScene() { return *_persistent; }
    /// The active scene, then the persistent one.
    std::vector<Scene*> LoadedScenes();

    /// While held, new objects and components get no lifecycle calls; releasing the last hold
    /// runs them for everything that is active. Instantiation holds it so that injection comes
    /// before `Awake`.
    void HoldLifecycle() { ++_lifecycleHold; }
    /// Releases one hold; the last one runs the held calls.
    void ReleaseLifecycle();
    /// Whether a hold is on.
    bool LifecycleHeld() const { return _lifecycleHold > 0; }

    // For the frame loop and the object model only.

    /// Moves the oldest asynchronous load on by one frame, activating it when allowed.
    void AdvanceLoads();
    /// `component` starts before its first update.
    void QueueStart(Component& component);
    /// Runs the queued starts (a start may queue more; they run in the same pass).
    void RunPendingStarts();
    /// `object` is destroyed at the end of the frame.
    void QueueDestroy(GameObject& object);
    /// `component` is freed at the end of the frame.
    void QueueDestroy(Component& component);
    /// Runs the queued destroy hooks and frees what they were for.
    void FlushDestroyed();
    /// Calls `action` on every active and enabled component of the loaded scenes.
    /// @warning Walks every object of every loaded scene.
    void ForEachComponent(const std::function<void(Component&)>& action);
    /// One pass of a component hook over the started components that are active and enabled,
    /// in the order they started. A component that lacks the hook leaves the pass for good.
    void RunComponentPhase(ComponentPhase phase);
    /// Takes a component out of every pass (it is being freed).
    void LeavePhases(Component& component);
    /// Objects created while the lifecycle is held get their calls when it is released.
    void NoteHeld(GameObject& object);

private:
    void Activate(const std::string& name);
    void JoinPhases(Component& component);
    void ForgetPhases();

    World& _world;
    std::map<std::string, SceneBuilder> _builders;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::vector<std::shared_ptr<AsyncOperation>> _loads;
    std::vector<ObjectRef<Component>> _pendingStarts;
    std::vector<ObjectRef<GameObject>> _destroyQueue;
    std::vector<ObjectRef<Component>> _componentDestroyQueue;
    std::vector<ObjectRef<GameObject>> _heldObjects;
    int _lifecycleHold = 0;
    // Started components per hook; a component that leaves during a pass leaves a null there.
    std::array<std::vector<Component*>, COMPONENT_PHASE_COUNT> _phases;
    int _runningPasses = 0;
    bool _phasesHaveGaps = false;
};

} // namespace Engine
