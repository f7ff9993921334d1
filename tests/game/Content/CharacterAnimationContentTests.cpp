/*
 * Plays the shipped character clips on a small hand-built hierarchy and checks what they do to it.
 * SetUp gives the model a position and a colour that differ from plain defaults, then hands the
 * Animator its controller. Each test sets parameters, ticks the application so that the animator
 * advances, and reads back the state name, the transform and the material.
 */
#include "Content/ContentFiles.h"
#include "Services/ClipDataProvider.h"

#include "engine/Animation/AnimationJson.h"
#include "engine/Animation/Animator.h"
#include "engine/App/Application.h"
#include "engine/Core/Log.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {

// The character's animator from its data file, on a model with the parts the clips name.
class CharacterAnimationContentTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the application exists before any
    // object, and each parent before the child that takes its transform.
    Application App;
    GameObject& Character = GameObject::Create("Character");
    GameObject& Model = GameObject::Create("Model", &Character.GetTransform());
    GameObject& Body = GameObject::Create("Body", &Model.GetTransform());
    GameObject& Head = GameObject::Create("Head", &Model.GetTransform());
    MeshRenderer& BodyRenderer = Body.AddComponent<MeshRenderer>();
    Animator& Subject = Character.AddComponent<Animator>();

    void SetUp() override {
        Model.GetTransform().LocalPosition = glm::vec3(0, 0.5f, 0);
        BodyRenderer.GetMaterial().Colour = {0.2f, 0.3f, 0.9f, 1};
        Subject.SetController(
            AnimationJson::ReadController(Content::ContentFiles::ReadJson(Content::ContentFiles::Path("animation/character.json"))));
    }

    // Compares exactly, with no tolerance: a pose still blending back counts as not at rest. The
    // position must stay the same as in SetUp.
    bool ModelAtRest() const {
        const Transform& model = Model.GetTransform();
        return model.LocalPosition == glm::vec3(0, 0.5f, 0) && model.LocalScale == glm::vec3(1) &&
               model.LocalRotation == glm::quat(1, 0, 0, 0);
    }
};

TEST_F(CharacterAnimationContentTest, DeclaresWhatTheCharacterSetsAndFindsEveryPart) {
    ScopedLogCapture log;
    for (const char* trigger : {"Jump", "Death"}) {
        EXPECT_TRUE(Subject.HasParameter(Animator::StringToHash(trigger))) << trigger;
    }
    EXPECT_TRUE(Subject.HasParameter(Animator::StringToHash("IsMoving")));
    // The hit routine waits the death clip's whole seconds: at least one.
    EXPECT_GE(std::floor(Services::ClipDataProvider::ClipDuration(Subject, "Death")), 1.0f);
    // The capture is already open, so a warning raised during this tick is counted.
    App.Tick(0.1f);
    EXPECT_EQ(log->Count(LogLevel::Warning, "Animator:"), 0);
}

TEST_F(CharacterAnimationContentTest, WalkingMovesTheModelAndStoppingPutsItBack) {
    Subject.SetBool("IsMoving", true);
    App.Tick(0.1f);
    EXPECT_EQ(Subject.CurrentState(), "Walk");
    EXPECT_FALSE(ModelAtRest());
    Subject.SetBool("IsMoving", false);
    // One tick of 0.02 seconds has to bring back both the state and the exact pose.
    App.Tick(0.02f);
    EXPECT_EQ(Subject.CurrentState(), "Idle");
    EXPECT_TRUE(ModelAtRest());
}

TEST_F(CharacterAnimationContentTest, DeathTintsAndTopplesTheModelAndAJumpBringsItBack) {
    App.Tick(0.1f);
    Subject.SetTrigger("Death");
    App.TickFor(1.0f, 0.02f);
    EXPECT_EQ(Subject.CurrentState(), "Death");
    EXPECT_NE(BodyRenderer.GetMaterial().Colour, glm::vec4(0.2f, 0.3f, 0.9f, 1));
    // For a unit up vector, 0.9 means a tilt of about 64 degrees or more, to either side.
    EXPECT_GT(std::abs(Model.GetTransform().Up().x), 0.9f);  // lying on its side

    Subject.SetTrigger("Jump");
    App.TickFor(1.0f, 0.02f);
    EXPECT_EQ(Subject.CurrentState(), "Idle");
    EXPECT_TRUE(ModelAtRest());
    EXPECT_EQ(BodyRenderer.GetMaterial().Colour, glm::vec4(0.2f, 0.3f, 0.9f, 1));
}

} // namespace
