/*
 * Runs game obstacles in a windowless application whose clock the test moves by hand. The
 * constructor installs the game's physics settings and puts a coroutine runner on a lasting
 * object, and MakeObstacle hands that runner to each obstacle it builds. Time passes only when App
 * ticks, directly or through StepFor. Time scale and physics settings are global, so the
 * destructor resets both.
 */
#pragma once
#include "Content/ContentFiles.h"
#include "Content/PhysicsContent.h"
#include "GamePlay/Entities/BaseObstacle.h"
#include "GamePlay/Entities/Enemies/Skill/Activity.h"
#include "Services/Coroutines/CoroutineServices.h"

#include "engine/Animation/Animator.h"
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Physics/Physics.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ObstacleTests {

// The frame loop, the game's physics layer names and the project-wide routine runner, without
// a window. Time goes by whole frames of 0.02 s.
class ObstacleWorld : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.02f;

    ObstacleWorld() {
        Engine::Time::SetTimeScale(1);
        // Layer names must be installed before an obstacle is made, because an Activity takes its
        // layer numbers from them.
        Engine::Physics::Install(Content::PhysicsContent::Load(
            Content::ContentFiles::Path(Content::PhysicsContent::PHYSICS_CONFIG_FILE)));
        Engine::GameObject& context = Engine::GameObject::Create("ProjectContext");
        Engine::GameObject::DontDestroyOnLoad(context);
        Runner = &context.AddComponent<Services::Coroutines::CoroutineServices>();
        App.Tick(FRAME);
    }
    // The members are still alive while this body runs; App is destroyed after it. Without the
    // reset, a changed time scale or the game's layer names would carry over into the next test.
    ~ObstacleWorld() override {
        Engine::Time::SetTimeScale(1);
        Engine::Physics::Install({});
    }

    void StepFor(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so a quotient just under a
        // whole number does not lose one. For 0.5 s the sum is 25.5, giving 25 frames; under 0.01
        // s no frame runs.
        int frames = static_cast<int>(seconds / FRAME + 0.5f);
        for (int i = 0; i < frames; ++i) App.Tick(FRAME);
    }
    double Now() const { return Engine::Time::TimeSinceStart(); }

    // A see-through-able material shared by every obstacle made here, as a template's would be.
    std::shared_ptr<Engine::Material> SharedPaint = [] {
        auto material = std::make_shared<Engine::Material>();
        // Full alpha at the start makes both a fade on a part and an accidental write to this
        // shared material visible.
        material->Colour = glm::vec4(0.8f, 0.2f, 0.1f, 1.0f);
        return material;
    }();

    // An obstacle on the default layer with `renderers` painted parts and, when asked, an
    // animator that declares `parameters` (all booleans). It has been initialised once.
    Engine::GameObject& MakeObstacle(int renderers = 1, bool withAnimator = false,
                                     std::vector<std::string> parameters = {}, float scale = 2.0f) {
        Engine::GameObject& object = Engine::GameObject::Create("Obstacle");
        object.GetTransform().LocalScale = glm::vec3(scale);
        std::vector<Engine::MeshRenderer*> parts;
        for (int i = 0; i < renderers; ++i) {
            Engine::GameObject& part = Engine::GameObject::Create("Part" + std::to_string(i), &object.GetTransform());
            auto& renderer = part.AddComponent<Engine::MeshRenderer>();
            renderer.SetMaterial(SharedPaint);
            parts.push_back(&renderer);
        }
        // Stays null without an animator, and the Activity is built with that null.
        Engine::Animator* animator = nullptr;
        if (withAnimator) {
            animator = &object.AddComponent<Engine::Animator>();
            Engine::AnimatorController controller;
            for (const auto& name : parameters) {
                Engine::AnimatorParameter parameter;
                parameter.Name = name;
                parameter.Type = Engine::AnimatorParameterType::Bool;
                controller.Parameters.push_back(parameter);
            }
            animator->SetController(controller);
        }
        auto& obstacle = object.AddComponent<GamePlay::Entities::BaseObstacle>();
        // The template and the runner are both handed over before Initialize, so the first
        // initialisation already has them.
        obstacle.SetTemplate(GamePlay::Entities::Enemies::Skill::Activity(parts, animator));
        obstacle.Construct(*Runner);
        obstacle.Initialize();
        return object;
    }

    // Dereferences the lookup unchecked, so the object must carry a BaseObstacle, as those from
    // MakeObstacle do.
    static GamePlay::Entities::BaseObstacle& Obstacle(Engine::GameObject& object) {
        return *object.GetComponent<GamePlay::Entities::BaseObstacle>();
    }
    static std::vector<Engine::MeshRenderer*> Renderers(Engine::GameObject& object) {
        return object.GetComponentsInChildren<Engine::MeshRenderer>(true);
    }

    Engine::Application App;
    // Not owned here: the component belongs to the ProjectContext object.
    Services::Coroutines::CoroutineServices* Runner = nullptr;
};

} // namespace ObstacleTests
