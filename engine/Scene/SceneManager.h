#pragma once
#include "engine/Scene/Component.h"
#include "engine/Scene/Object.h"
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

// Progress of an asynchronous scene load. The load stops at 0.9 while activation is held; once
// `AllowSceneActivation` is set it replaces the current scene at the start of a frame.
class AsyncOperation {
public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _isDone; }
    bool AllowSceneActivation = true;

private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0;
    bool _isDone = false;
};

// Scenes by name. A scene's content is code: a builder that fills a fresh scene.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    // How much of a load is done per frame until activation is possible.
    static constexpr float LOAD_PROGRESS_PER_FRAME = 0.3f;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const;
    // Replaces the active scene at once.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    // Tears down every scene, the persistent one too, leaving empty ones: the game's end.
    void UnloadAll();

    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    std::vector<Scene*> LoadedScenes();

    // While held, new objects and components get no lifecycle calls; releasing the last hold
    // runs them for everything that is active. Instantiation holds it so that injection comes
    // before `Awake`.
    void HoldLifecycle() { ++_lifecycleHold; }
    void ReleaseLifecycle();
    bool LifecycleHeld() const { return _lifecycleHold > 0; }

    // Frame loop only.
    void AdvanceLoads();
    void QueueStart(Component& component);
    void RunPendingStarts();
    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    void FlushDestroyed();
    void ForEachComponent(const std::function<void(Component&)>& action);
    // One pass of a component hook over the started components that are active and enabled,
    // in the order they started. A component that lacks the hook leaves the pass for good.
    void RunComponentPhase(ComponentPhase phase);
    // Takes a component out of every pass (it is being freed).
    void LeavePhases(Component& component);
    // Objects created while the lifecycle is held get their calls when it is released.
    void NoteHeld(GameObject& object);

private:
    void Activate(const std::string& name);
    void JoinPhases(Component& component);
    void ForgetPhases();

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
