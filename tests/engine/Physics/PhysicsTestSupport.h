/*
 * Gives the physics tests an application with a physics world in it, a known layer table, and
 * makers for objects that record the contact hooks they hear. A test places objects, calls Step,
 * and reads what each one heard. One step is one whole frame of exactly one fixed time step, so
 * the recorded lists can be predicted hook by hook.
 */
#pragma once
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Physics.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace PhysicsTesting {

// Writes down every contact hook it hears, as "<hook> <other object's name>".
struct Recorder : Engine::Component {
    std::vector<std::string> Heard;
    // Holds copies of solid contacts only, in the order of their lines in Heard. The Other pointer
    // in each is good only as long as that collider exists.
    std::vector<Engine::Collision> Collisions;
    // Gets the bare hook name, without the other object's name. It runs inside the dispatch, so a
    // test can use it to switch objects off while contacts are still being handed out.
    std::function<void(const std::string& hook)> OnHeard;

    void OnTriggerEnter(Engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Engine::Collision& collision) override { NoteCollision("CollisionEnter", collision); }
    void OnCollisionStay(const Engine::Collision& collision) override { NoteCollision("CollisionStay", collision); }
    void OnCollisionExit(const Engine::Collision& collision) override { NoteCollision("CollisionExit", collision); }

private:
    // The line is written before OnHeard runs, so a handler that switches objects off cannot lose
    // the record of the hook that set it off. The name is copied into the text and outlives the
    // other object.
    void Note(const std::string& hook, Engine::Collider& other) {
        Heard.push_back(hook + " " + other.Owner().Name);
        if (OnHeard) OnHeard(hook);
    }
    void NoteCollision(const std::string& hook, const Engine::Collision& collision) {
        Collisions.push_back(collision);
        Note(hook, *collision.Other);
    }
};

// A layer table like the one a game installs at start-up: a few named layers, and an immortal
// layer that passes through both obstacle layers.
inline Engine::PhysicsSettings TestLayers() {
    Engine::PhysicsSettings settings;
    settings.LayerNames[0] = "Default";
    settings.LayerNames[1] = "Wall";
    settings.LayerNames[2] = "SafeZone";
    settings.LayerNames[3] = "ImmortalityCharacter";
    settings.LayerNames[8] = "Obstacle";
    settings.LayerNames[9] = "InactiveObstacle";
    // Each pair is listed once and holds in both orders. Layers 4 to 7 have neither name nor pair
    // here, which leaves them free for tests to set up.
    settings.IgnoredLayerPairs = {{3, 8}, {3, 9}};
    return settings;
}

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Engine::Physics::Install(TestLayers());
        App.AddSystem(World);
    }
    // The layer table is project-wide: the next test starts from nothing again.
    ~PhysicsTest() override { Engine::Physics::Install({}); }

    Engine::Application App;
    Engine::PhysicsWorld World;

    // Each tick also passes the end of a frame, so objects marked for destruction are freed
    // between two steps.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) App.Tick(Engine::Time::FIXED_DELTA_TIME);
    }

    // The position is local, which equals the world position until the object is given a parent.
    // The layer is set before the makers below add a collider.
    static Engine::GameObject& Place(const std::string& name, const glm::vec3& position, int layer = 0) {
        auto& object = Engine::GameObject::Create(name);
        object.GetTransform().LocalPosition = position;
        object.SetLayer(layer);
        object.AddComponent<Recorder>();
        return object;
    }

    // A moving ball (it carries a rigid body).
    static Engine::GameObject& Ball(const std::string& name, const glm::vec3& position, float radius = 0.5f,
                                    bool trigger = false, int layer = 0) {
        auto& object = Place(name, position, layer);
        object.AddComponent<Engine::Rigidbody>();
        auto& collider = object.AddComponent<Engine::SphereCollider>();
        collider.Radius = radius;
        collider.IsTrigger = trigger;
        return object;
    }

    // A static box (no rigid body).
    static Engine::GameObject& Block(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                                     bool trigger = false, int layer = 0) {
        auto& object = Place(name, position, layer);
        auto& collider = object.AddComponent<Engine::BoxCollider>();
        collider.Size = size;
        collider.IsTrigger = trigger;
        return object;
    }

    // Returns the live list, so a test may clear it between phases. The object must come from
    // Place, Ball or Block, since they add the recorder; one made by GameObject::Create alone has
    // none.
    static std::vector<std::string>& Heard(Engine::GameObject& object) {
        return object.GetComponent<Recorder>()->Heard;
    }
};

} // namespace PhysicsTesting
