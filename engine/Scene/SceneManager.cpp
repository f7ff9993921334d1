/*
 * Switches between one active scene and one persistent scene, and drives the lifecycle of their
 * components. A builder fills a new scene while the lifecycle is held; the release wakes its
 * objects, and queued components then pass through RunPendingStarts into the per-phase lists that
 * RunComponentPhase walks. Destruction is queued as well and carried out by FlushDestroyed. The
 * queues hold ObjectRef handles, which read as empty once their target is freed, whereas the phase
 * lists hold raw pointers and depend on LeavePhases being called before a component's memory goes.
 */
#include "engine/Scene/SceneManager.h"

#include "engine/Core/Guard.h"
#include "engine/Core/Log.h"
#include "engine/Scene/GameObject.h"

#include <algorithm>
#include <string_view>

namespace Engine {

namespace {
// How far ahead a component pass asks for the components, and for their objects.
constexpr size_t COMPONENTS_AHEAD = 8;
// Shorter than the component distance because finding the object means reading the component
// first. The component at place 12 is requested on turn 4, and its owner's flag on turn 8, when
// the component has had time to arrive.
constexpr size_t OBJECTS_AHEAD = 4;
} // namespace

SceneManager::SceneManager(World& world)
    : _world(world),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", world)),
      _active(std::make_unique<Scene>("Untitled", world)) {}

SceneManager::~SceneManager() {
    // Clears the components' pointers back to this manager before the scenes free them. Both
    // teardowns then run before either scene is deleted, so a destroy hook can still reach both.
    ForgetPhases();
    if (_active) _active->Teardown();
    if (_persistent) _persistent->Teardown();
    _active.reset();
    _persistent.reset();
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) { _builders[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return _builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) { Activate(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->_sceneName = name;
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        // An unknown name yields an operation that is done from the start, with its progress still
        // 0, and it never enters the load queue.
        operation->_isDone = true;
        return operation;
    }
    _loads.push_back(operation);
    return operation;
}

void SceneManager::UnloadAll() {
    _loads.clear();
    _active->Teardown();
    _persistent->Teardown();
    _active = std::make_unique<Scene>("Untitled", _world);
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad", _world);
    // Cleared after the teardowns, so whatever the destroy hooks queued is dropped along with the
    // older entries.
    _pendingStarts.clear();
    _destroyQueue.clear();
    _componentDestroyQueue.clear();
}

void SceneManager::JoinPhases(Component& component) {
    // The back pointer doubles as the mark of having joined, so a component cannot be listed
    // twice.
    if (component._phaseManager) return;
    component._phaseManager = this;
    for (int phase = 0; phase < COMPONENT_PHASE_COUNT; ++phase) {
        if (!component.ReachedBaseHook(static_cast<ComponentPhase>(phase))) _phases[phase].push_back(&component);
    }
}

void SceneManager::LeavePhases(Component& component) {
    component._phaseManager = nullptr;
    for (auto& list : _phases) {
        // Erasing during a pass would shift later components under the running index and make it
        // skip one. A null keeps each place until the outermost pass ends.
        if (_runningPasses > 0) {
            std::replace(list.begin(), list.end(), &component, static_cast<Component*>(nullptr));
            _phasesHaveGaps = true;
        } else {
            std::erase(list, &component);
        }
    }
}

void SceneManager::ForgetPhases() {
    for (auto& list : _phases) {
        for (Component* component : list) {
            if (component) component->_phaseManager = nullptr;
        }
        list.clear();
    }
}

void SceneManager::RunComponentPhase(ComponentPhase phase) {
    // Indexed by the phase's numeric value, so the order here must match the enum's.
    static constexpr std::string_view NAMES[COMPONENT_PHASE_COUNT] = {"FixedUpdate", "Update", "LateUpdate"};
    std::vector<Component*>& list = _phases[static_cast<size_t>(phase)];
    // Indexed: a hook may start, destroy or free components (a scene loaded at once). Components
    // that start during the pass join it from the next one.
    const size_t count = list.size();
    ++_runningPasses;
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        // A pass's components lie apart in memory, thousands of them in a crowd, and each is
        // checked before its hook runs: asking early for those a few places on (the component,
        // then its object's flags) hides most of the wait for them. A hint: it changes nothing.
        if (i + COMPONENTS_AHEAD < list.size() && list[i + COMPONENTS_AHEAD]) __builtin_prefetch(list[i + COMPONENTS_AHEAD]);
        if (i + OBJECTS_AHEAD < list.size()) {
            if (const Component* later = list[i + OBJECTS_AHEAD]; later && later->_owner) {
                __builtin_prefetch(&later->_owner->_activeInHierarchy);
            }
        }
        Component* component = list[i];
        if (!component || !component->_started || !component->_enabled || component->_destroyed) continue;
        const GameObject& owner = *component->_owner;
        if (owner._destroyRequested || !owner._activeInHierarchy) continue;
        Contain(NAMES[static_cast<size_t>(phase)], [&] {
            switch (phase) {
            case ComponentPhase::FixedUpdate: component->FixedUpdate(); break;
            case ComponentPhase::Update: component->Update(); break;
            case ComponentPhase::LateUpdate: component->LateUpdate(); break;
            }
        });
        // The component may be gone by now; its place then holds null.
        if (list[i] == component && component->ReachedBaseHook(phase)) {
            list[i] = nullptr;
            _phasesHaveGaps = true;
        }
    }
    // A hook may start another pass, so only the outermost one closes the gaps. It does so in
    // every list, because LeavePhases leaves nulls in all of them.
    if (--_runningPasses == 0 && _phasesHaveGaps) {
        _phasesHaveGaps = false;
        for (auto& each : _phases) std::erase(each, nullptr);
    }
}

std::vector<Scene*> SceneManager::LoadedScenes() { return {_active.get(), _persistent.get()}; }

void SceneManager::ReleaseLifecycle() {
    if (_lifecycleHold == 0) return;
    if (--_lifecycleHold > 0) return;
    // Moved out first, so that objects noted by a hold taken inside these hooks go into a fresh
    // list instead of the one being walked.
    auto held = std::move(_heldObjects);
    _heldObjects.clear();
    for (auto& object : held) {
        if (object) object->SyncLifecycleTree();
    }
}

// With steps of 0.3 a load reaches 0.9 in three calls and activates in the fourth, which then goes
// on to give the next load its first step. A load that waits for permission also blocks those
// behind it.
void SceneManager::AdvanceLoads() {
    // One load at a time, oldest first, as an engine would stream them.
    while (!_loads.empty()) {
        auto operation = _loads.front();
        if (operation->_progress < 0.9f) {
            operation->_progress = std::min(0.9f, operation->_progress + LOAD_PROGRESS_PER_FRAME);
            return;
        }
        if (!operation->AllowSceneActivation) return;
        // Leaves the queue before activation, which runs hooks and a builder that may change the
        // queue; the local shared pointer keeps the operation alive.
        _loads.erase(_loads.begin());
        Activate(operation->_sceneName);
        operation->_progress = 1;
        operation->_isDone = true;
    }
}

void SceneManager::Activate(const std::string& name) {
    auto it = _builders.find(name);
    // Checked before anything is torn down, so an unknown name leaves the current scene as it was.
    if (it == _builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    auto previous = std::move(_active);
    previous->Teardown();
    previous.reset();
    _active = std::make_unique<Scene>(name, _world);
    // Starts queued by the old scene now read as empty and are dropped, while those of the
    // persistent scene stay.
    _pendingStarts.erase(std::remove_if(_pendingStarts.begin(), _pendingStarts.end(), [](auto& c) { return !c; }),
                         _pendingStarts.end());
    Scene& scene = *_active;
    // Held while the builder runs, so that no object wakes before its siblings exist.
    HoldLifecycle();
    Contain("building scene " + name, [&] { it->second(scene); });
    ReleaseLifecycle();
}

void SceneManager::NoteHeld(GameObject& object) { _heldObjects.emplace_back(&object); }

void SceneManager::QueueStart(Component& component) { _pendingStarts.emplace_back(&component); }

void SceneManager::RunPendingStarts() {
    // A Start may enable more components; they start in the same pass.
    for (size_t i = 0; i < _pendingStarts.size(); ++i) {
        // Held by a reference: a Start may load a scene at once and free the component.
        ObjectRef<Component> component = _pendingStarts[i];
        if (!component) continue;
        component->RunStart();
        // RunStart may free the component or leave it unstarted; in either case it must not enter
        // the phase lists.
        if (component && component->_started) JoinPhases(*component);
    }
    _pendingStarts.clear();
}

void SceneManager::QueueDestroy(GameObject& object) { _destroyQueue.emplace_back(&object); }

void SceneManager::QueueDestroy(Component& component) { _componentDestroyQueue.emplace_back(&component); }

void SceneManager::FlushDestroyed() {
    if (_destroyQueue.empty() && _componentDestroyQueue.empty()) return;
    // The queue is moved out, so an object that a destroy hook queues waits for the next flush.
    // FreeDestroyed leaves it alone until its own hooks have run.
    auto objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& object : objects) {
        if (object) object->RunDestroyTree();
    }
    for (Scene* scene : {_active.get(), _persistent.get()}) scene->FreeDestroyed();

    // Taken only now, so components queued by the hooks above are freed in this flush. Those whose
    // object has just been freed read as empty and are skipped, which prevents a second delete.
    auto components = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    for (auto& component : components) {
        Component* target = component.Get();
        if (!target) continue;
        auto& owned = target->Owner()._components;
        std::erase_if(owned, [&](const auto& c) { return c.get() == target; });
    }
}

void SceneManager::ForEachComponent(const std::function<void(Component&)>& action) {
    for (Scene* scene : {_active.get(), _persistent.get()}) {
        const auto& objects = scene->Objects();
        // The counts are fixed before each walk, so objects and components that the action adds
        // are not visited in it; the second bound guards against a list that shrinks.
        size_t objectCount = objects.size();
        for (size_t i = 0; i < objectCount && i < objects.size(); ++i) {
            GameObject* object = objects[i].get();
            if (object->IsDestroyRequested() || !object->ActiveInHierarchy()) continue;
            const auto& components = object->Components();
            size_t componentCount = components.size();
            for (size_t j = 0; j < componentCount && j < components.size(); ++j) {
                Component& component = *components[j];
                if (component.IsActiveAndEnabled()) action(component);
            }
        }
    }
}

} // namespace Engine
