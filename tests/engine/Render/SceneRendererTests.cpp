/*
 * Runs the scene renderer inside a ticking Application and examines the render list it hands to a
 * NullRenderer. A test builds game objects with cameras, lights, meshes or particles, ticks the
 * application, and reads the list of that frame: what was kept in view, what casts a shadow, how
 * items were grouped into batches. Expected values come from the geometry of the default view or
 * from hand-placed sub-meshes and clusters. The quality level is shared by the whole process, so
 * the fixture resets it after each test.
 */
#include "engine/App/Application.h"
#include "engine/Core/Time.h"
#include "engine/Platform/QualitySettings.h"
#include "engine/Render/Camera.h"
#include "engine/Render/DirectionalLight.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/NullRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/SceneRenderer.h"
#include "engine/Render/Sky.h"
#include "engine/Scene/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Engine;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Registers the scene renderer with the application and opens one frame on the null renderer,
// which stays open for the whole test, so each tick draws into it at 1280 by 720. Scene is
// declared after App and Renderer and is therefore destroyed before them. That is why the
// destructor takes it out of App first: App must not be left holding a system that is gone.
class SceneRendererTest : public ::testing::Test {
protected:
    SceneRendererTest() {
        App.AddSystem(Scene);
        Renderer.BeginFrame({1280, 720}, {0, 0, 0, 1});
    }
    ~SceneRendererTest() override {
        App.RemoveSystem(Scene);
        QualitySettings::Reset();
    }

    // With no rotation a camera looks along +z, so the default position, 10 behind the origin,
    // puts objects near the origin in view.
    Camera& AddCamera(glm::vec3 position = {0, 0, -10}, float depth = 0) {
        GameObject& object = GameObject::Create("Camera");
        object.GetTransform().LocalPosition = position;
        Camera& camera = object.AddComponent<Camera>();
        camera.Depth = depth;
        return camera;
    }

    // The boxes share one mesh, which lets them fall into one batch, but each keeps its own
    // default material until a test sets another. Several tests rely on this and recognise a
    // renderer's draw items by the address of its material.
    MeshRenderer& AddBox(const std::string& name, glm::vec3 position, Transform* parent = nullptr) {
        GameObject& object = GameObject::Create(name, parent);
        object.GetTransform().LocalPosition = position;
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(Box);
        return renderer;
    }

    const RenderList& Drawn() const { return Renderer.LastScene(); }

    Application App;
    NullRenderer Renderer;
    SceneRenderer Scene{Renderer};
    std::shared_ptr<const Mesh> Box = Mesh::Box({1, 1, 1});
};

TEST_F(SceneRendererTest, DrawsNothingWithoutAnEnabledCamera) {
    AddBox("Box", {0, 0, 0});
    App.Tick(FRAME);
    // ScenesDrawn adds up over ticks. It is still 0 after two of them and 1 after the third, so a
    // tick without a usable camera hands over no scene at all, not an empty one.
    EXPECT_EQ(Renderer.ScenesDrawn(), 0);
    Camera& camera = AddCamera();
    camera.SetEnabled(false);
    App.Tick(FRAME);
    EXPECT_EQ(Renderer.ScenesDrawn(), 0);
    camera.SetEnabled(true);
    App.Tick(FRAME);
    EXPECT_EQ(Renderer.ScenesDrawn(), 1);
    EXPECT_EQ(Drawn().Opaque.size(), 1u);
}

TEST_F(SceneRendererTest, DrawsWithWorldTransformsAndSkipsInactiveObjectsAndDisabledRenderers) {
    AddCamera();
    MeshRenderer& parent = AddBox("Parent", {10, 0, 0});
    // The parent's scale applies to the child's offset as well: 10 + 2 * 1 = 12. The child then
    // spans x from 11 to 13, and at its far face, 11 ahead of the camera, half the view is about
    // 11.3 wide, so it is just inside. Moving either box further out would cull the child and
    // break the count.
    parent.GetTransform().LocalScale = glm::vec3(2.0f);
    MeshRenderer& child = AddBox("Child", {1, 0, 0}, &parent.GetTransform());
    MeshRenderer& disabled = AddBox("Disabled", {0, 0, 0});
    disabled.SetEnabled(false);
    GameObject& inactiveParent = GameObject::Create("Off");
    AddBox("UnderInactive", {0, 0, 0}, &inactiveParent.GetTransform());
    inactiveParent.SetActive(false);
    MeshRenderer& noMesh = AddBox("NoMesh", {0, 0, 0});
    noMesh.SetMesh(nullptr);

    App.Tick(FRAME);
    ASSERT_EQ(Drawn().Opaque.size(), 2u);
    // Index 1 is the child because the opaque items come in the order in which the renderers were
    // added.
    const DrawItem& drawnChild = Drawn().Opaque[1];
    EXPECT_EQ(drawnChild.MeshToDraw, Box.get());
    EXPECT_EQ(drawnChild.MaterialToDraw, &child.GetMaterial());
    EXPECT_EQ(glm::vec3(drawnChild.World[3]), glm::vec3(12, 0, 0));
    EXPECT_EQ(drawnChild.World, child.GetTransform().LocalToWorld());

    // Switching back on brings them back; switching the parent off hides its child too.
    inactiveParent.SetActive(true);
    disabled.SetEnabled(true);
    parent.Owner().SetActive(false);
    App.Tick(FRAME);
    // These two are the box under the reactivated object and the re-enabled one. The parent and
    // child drawn before are both gone, and the renderer without a mesh still does not count.
    EXPECT_EQ(Drawn().Opaque.size(), 2u);
    for (const DrawItem& item : Drawn().Opaque) EXPECT_NE(item.MaterialToDraw, &child.GetMaterial());
}

TEST_F(SceneRendererTest, DestroyedRenderersLeaveTheListAtTheFramesEnd) {
    AddCamera();
    MeshRenderer& box = AddBox("Box", {0, 0, 0});
    App.Tick(FRAME);
    GameObject::Destroy(box.Owner());
    // Still drawn in the frame of the request: it is freed after drawing.
    App.Tick(FRAME);
    EXPECT_EQ(Drawn().Opaque.size(), 1u);
    App.Tick(FRAME);
    EXPECT_TRUE(Drawn().Opaque.empty());
}

TEST_F(SceneRendererTest, DrawsTransparentOnesAfterTheOpaqueFarthestFirst) {
    AddCamera({0, 0, 0});
    auto glass = std::make_shared<Material>();
    glass->Transparent = true;
    glass->Colour.w = 0.5f;
    // Added in an order that is neither near to far nor far to near, so the expected 20, 10, 5 can
    // only come from sorting. The opaque box at 30 is farther than all of them and still goes to
    // its own list.
    for (float z : {5.0f, 20.0f, 10.0f}) AddBox("Glass" + std::to_string(int(z)), {0, 0, z}).SetMaterial(glass);
    AddBox("Solid", {0, 0, 30});

    App.Tick(FRAME);
    ASSERT_EQ(Drawn().Opaque.size(), 1u);
    ASSERT_EQ(Drawn().Transparent.size(), 3u);
    EXPECT_EQ(Drawn().Transparent[0].World[3].z, 20.0f);
    EXPECT_EQ(Drawn().Transparent[1].World[3].z, 10.0f);
    EXPECT_EQ(Drawn().Transparent[2].World[3].z, 5.0f);
}

TEST_F(SceneRendererTest, SharedMaterialsAreOneObjectAndNullGivesAnOwnDefault) {
    auto shared = std::make_shared<Material>();
    MeshRenderer& a = AddBox("A", {0, 0, 0});
    MeshRenderer& b = AddBox("B", {0, 0, 0});
    a.SetMaterial(shared);
    b.SetMaterial(shared);
    // A change made through one renderer shows in the other because both hold the same material
    // object. Giving b null afterwards detaches it: it gets a fresh white material, not the red
    // one.
    a.GetMaterial().Colour = {1, 0, 0, 1};
    EXPECT_EQ(b.GetMaterial().Colour, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(a.SharedMaterial(), shared);
    b.SetMaterial(nullptr);
    EXPECT_NE(b.SharedMaterial(), shared);
    EXPECT_EQ(b.GetMaterial().Colour, glm::vec4(1.0f));
}

TEST_F(SceneRendererTest, DrawsThroughTheEnabledCameraWithTheHighestDepth) {
    Camera& low = AddCamera({0, 0, -10}, 0);
    Camera& high = AddCamera({0, 5, -20}, 3);
    high.FieldOfView = 40;
    App.Tick(FRAME);
    EXPECT_EQ(Drawn().CameraPosition, glm::vec3(0, 5, -20));
    EXPECT_EQ(Drawn().FieldOfView, 40.0f);
    EXPECT_EQ(Drawn().View, high.ViewMatrix());
    EXPECT_FLOAT_EQ(Drawn().Aspect, 1280.0f / 720.0f);

    // Switching off the object, not the component, must also take the camera out of the choice.
    // The renderer then falls back to the enabled camera with the next highest depth.
    high.Owner().SetActive(false);
    App.Tick(FRAME);
    EXPECT_EQ(Drawn().CameraPosition, glm::vec3(0, 0, -10));
    EXPECT_EQ(Drawn().View, low.ViewMatrix());
}

TEST_F(SceneRendererTest, CameraLooksAlongItsObjectsForward) {
    Camera& camera = AddCamera({0, 0, 0});
    // Turned to face +x; a point ahead on +x lands in the middle of the view, in front of it.
    camera.GetTransform().LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const glm::vec4 clip = camera.ProjectionMatrix(1.0f) * camera.ViewMatrix() * glm::vec4(10, 0, 0, 1);
    EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
    EXPECT_NEAR(clip.y / clip.w, 0.0f, 1e-5f);
    // A positive w means that the point is in front of the camera. The divided x and y alone would
    // also be 0 for a point straight behind it.
    EXPECT_GT(clip.w, 0.0f);
    // Up in the world is up on the screen, and the right side is on the right.
    const glm::vec4 above = camera.ProjectionMatrix(1.0f) * camera.ViewMatrix() * glm::vec4(10, 1, 0, 1);
    EXPECT_GT(above.y / above.w, 0.0f);
    const glm::vec4 right = camera.ProjectionMatrix(1.0f) * camera.ViewMatrix() * glm::vec4(10, 0, -1, 1);
    EXPECT_GT(right.x / right.w, 0.0f);
}

TEST_F(SceneRendererTest, CarriesTheLightTheAmbientAndTheSky) {
    AddCamera();
    GameObject& sun = GameObject::Create("Sun");
    // A light shines along its object's forward axis, and a quarter turn about x takes +z to -y,
    // straight down.
    sun.GetTransform().LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.Colour = {1, 0.5f, 0.25f};
    light.Intensity = 2;
    light.AmbientColour = {0.1f, 0.2f, 0.3f};
    Sky& sky = GameObject::Create("Sky").AddComponent<Sky>();
    sky.Top = {0, 0, 1};

    App.Tick(FRAME);
    EXPECT_TRUE(Drawn().HasLight);
    EXPECT_NEAR(glm::length(Drawn().LightDirection - glm::vec3(0, -1, 0)), 0.0f, 1e-5f);
    // The list carries colour times intensity: (1, 0.5, 0.25) * 2. The ambient colour below is
    // passed on without that factor.
    EXPECT_EQ(Drawn().LightColour, glm::vec3(2, 1, 0.5f));
    EXPECT_EQ(Drawn().Ambient, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_TRUE(Drawn().HasSky);
    EXPECT_EQ(Drawn().SkyTop, glm::vec3(0, 0, 1));

    sky.SetEnabled(false);
    light.Shadows = false;
    App.Tick(FRAME);
    EXPECT_FALSE(Drawn().HasSky);
    EXPECT_FALSE(Drawn().Shadows);
}

// --- What is drawn: the view, the light's reach, off and invisible parts, batches

struct ViewCase {
    // One object placed before the camera: where it stands, how large it is, and whether it should
    // reach the opaque list.
    const char* Name;
    glm::vec3 Position;
    glm::vec3 Scale;
    bool Drawn;
};

// The camera stands at (0, 0, -10) looking along +z, 60° high and 16:9 wide, out to 500.
TEST_F(SceneRendererTest, KeepsWhatIsInTheCamerasViewAndDropsWhatIsNot) {
    AddCamera();
    // Half the view's height is tan 30 = 0.577 of the distance, and half its width 16/9 of that,
    // about 1.03. At z = 10, which is 20 ahead, it reaches x = 20.5 and y = 11.5: the box at x =
    // -16 is in and the one at y = 40 is out. The wall centred on x = 40 is 70 wide and starts at
    // x = 5, well inside, so a test of its centre alone would drop it wrongly.
    const ViewCase cases[] = {
        {"InFront", {0, 0, 0}, {1, 1, 1}, true},
        {"AtTheLeftEdge", {-16, 0, 10}, {1, 1, 1}, true},
        {"BehindTheCamera", {0, 0, -20}, {1, 1, 1}, false},
        {"FarToTheRight", {60, 0, 0}, {1, 1, 1}, false},
        {"HighAbove", {0, 40, 10}, {1, 1, 1}, false},
        {"BeyondTheFarPlane", {0, 0, 600}, {1, 1, 1}, false},
        // Its centre is out of view, its long side reaches in.
        {"WideWallReachingIn", {40, 0, 10}, {70, 1, 1}, true},
    };
    for (const ViewCase& c : cases) {
        MeshRenderer& renderer = AddBox(c.Name, c.Position);
        renderer.GetTransform().LocalScale = c.Scale;
    }
    App.Tick(FRAME);
    for (const ViewCase& c : cases) {
        // Items are matched by world position, so no two cases may share one.
        const bool drawn = std::any_of(Drawn().Opaque.begin(), Drawn().Opaque.end(),
                                       [&](const DrawItem& item) { return glm::vec3(item.World[3]) == c.Position; });
        EXPECT_EQ(drawn, c.Drawn) << c.Name;
    }
}

TEST_F(SceneRendererTest, AnObjectThatMovesIntoViewIsDrawnAndOneThatLeavesIsNot) {
    AddCamera();
    MeshRenderer& box = AddBox("Box", {0, 0, -30});
    App.Tick(FRAME);
    EXPECT_TRUE(Drawn().Opaque.empty());
    box.GetTransform().LocalPosition = {0, 0, 5};
    App.Tick(FRAME);
    EXPECT_EQ(Drawn().Opaque.size(), 1u);
    // Its parent carries it out of view.
    GameObject& carrier = GameObject::Create("Carrier");
    // The carrier is still at the origin here, so the box keeps its local z = 5. Moving the
    // carrier to z = -40 then puts the box at -35, behind the camera, although its own transform
    // was not touched.
    box.GetTransform().SetParent(&carrier.GetTransform(), false);
    carrier.GetTransform().LocalPosition = {0, 0, -40};
    App.Tick(FRAME);
    EXPECT_TRUE(Drawn().Opaque.empty());
}

// The sun travels forward and down, from behind the camera, over a floor: a tall pillar behind
// the camera throws its shadow ahead onto the floor in view; a box behind it throws a short one
// that stays behind; one far off to the side throws its shadow past the view.
TEST_F(SceneRendererTest, ACasterOutOfViewStillCastsWhereItsShadowIsSeenAndOneWhoseShadowIsNotDoesNot) {
    // Shadows depend on the quality level, so the test picks one that draws them instead of
    // relying on the default.
    QualitySettings::SetQualityLevel(2);
    AddCamera({0, 1, -10});
    GameObject& sun = GameObject::Create("Sun");
    // The light falls 0.5 for each unit it travels along z, so a point at height h above the floor
    // throws its shadow 2h ahead. The positions below are chosen from that slope and have to
    // change with it.
    sun.GetTransform().LocalRotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -0.5f, 1)), glm::vec3(0, 1, 0));
    sun.AddComponent<DirectionalLight>();
    MeshRenderer& floor = AddBox("Floor", {0, -0.5f, 0});
    floor.SetMesh(Mesh::Plane({200, 200}));
    MeshRenderer& seen = AddBox("Seen", {0, 0, 5});
    // It stands on the floor at y = -0.5 and is 10 high, so its shadow runs 20 ahead, from z = -13
    // to about 7, across what the camera at z = -10 sees.
    MeshRenderer& pillar = AddBox("TallPillarBehindTheCamera", {0, 4.5f, -13});
    pillar.GetTransform().LocalScale = {1, 10, 1};
    // Only 1 high, so its shadow reaches 2 ahead and ends near z = -10.5, still behind the camera.
    MeshRenderer& low = AddBox("LowBoxBehindTheCamera", {-3, 0, -13});
    MeshRenderer& farAway = AddBox("FarBehind", {0, 0, -300});
    // The light has no sideways part, so this shadow stays at x = -50, where the view just ahead
    // of the camera is only a few units wide.
    MeshRenderer& aside = AddBox("ShadowPassesTheView", {-50, 0, -10});
    MeshRenderer& noShadow = AddBox("PillarWithoutShadow", {3, 4.5f, -13});
    noShadow.GetTransform().LocalScale = {1, 10, 1};
    noShadow.CastShadows = false;
    MeshRenderer& seenNoShadow = AddBox("SeenWithoutShadow", {2, 0, 5});
    seenNoShadow.CastShadows = false;

    App.Tick(FRAME);
    ASSERT_TRUE(Drawn().Shadows);
    // Recognises a renderer by its material's address, which works because no two boxes in this
    // test share a material.
    auto in = [](const std::vector<DrawItem>& items, const MeshRenderer& renderer) {
        return std::any_of(items.begin(), items.end(), [&](const DrawItem& item) { return item.MaterialToDraw == &renderer.GetMaterial(); });
    };
    struct Case {
        const MeshRenderer* Renderer;
        bool Seen, Casts;
    };
    const Case cases[] = {{&floor, true, true},          {&seen, true, true},     {&pillar, false, true},
                          {&low, false, false},          {&farAway, false, false}, {&aside, false, false},
                          {&noShadow, false, false},     {&seenNoShadow, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(in(Drawn().Opaque, *c.Renderer), c.Seen) << c.Renderer->Owner().Name;
        EXPECT_EQ(in(Drawn().ShadowCasters, *c.Renderer), c.Casts) << c.Renderer->Owner().Name;
    }
    // The floor and the boxes for the scene, the same two meshes for the shadow map.
    EXPECT_EQ(Renderer.LastSceneDraws(), 4);

    // Without shadows nothing goes to a shadow map.
    QualitySettings::SetQualityLevel(0);
    App.Tick(FRAME);
    EXPECT_FALSE(Drawn().Shadows);
    EXPECT_TRUE(Drawn().ShadowCasters.empty());
    // What remains is one call for the floor's mesh and one for the two visible boxes, which share
    // the box mesh.
    EXPECT_EQ(Renderer.LastSceneDraws(), 2);
}

// The same sun and camera, the pillar and the box aside merged into one mesh: the shadow map
// draws the run of the pillar alone.
TEST_F(SceneRendererTest, AMergedMeshCastsOnlyTheRunOfItsPartsWhoseShadowsMayBeSeen) {
    QualitySettings::SetQualityLevel(2);
    AddCamera({0, 1, -10});
    GameObject& sun = GameObject::Create("Sun");
    sun.GetTransform().LocalRotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -0.5f, 1)), glm::vec3(0, 1, 0));
    sun.AddComponent<DirectionalLight>();
    AddBox("Floor", {0, -0.5f, 0}).SetMesh(Mesh::Plane({200, 200}));
    const glm::mat4 aside = glm::translate(glm::mat4(1.0f), {-50, 0, -10});
    // The scale is applied to the box before the move, so this is the same pillar as in the test
    // above: 10 high, standing on the floor.
    const glm::mat4 pillar = glm::scale(glm::translate(glm::mat4(1.0f), {0, 4.5f, -13}), {1, 10, 1});
    MeshRenderer& merged = AddBox("Merged", {0, 0, 0});
    // The order of the parts fixes their runs: the box aside gets indices 0 to 35 and the pillar
    // 36 to 71. Its shadow being the only one in view, the caster must be the run {36, 36}.
    merged.SetMesh(Mesh::Combine({{Box, aside}, {Box, pillar}}));
    App.Tick(FRAME);
    ASSERT_TRUE(Drawn().Shadows);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
    for (const DrawItem& item : Drawn().ShadowCasters) {
        // The floor casts too, but with another mesh, so it is left out here.
        if (item.MeshToDraw == merged.GetMesh()) runs.push_back({item.FirstIndex, item.IndexCount});
    }
    EXPECT_EQ(runs, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{36, 36}}));
}

struct VisibilityCase {
    const char* Name;
    bool Transparent;
    float Alpha;
    bool Drawn;
};

TEST_F(SceneRendererTest, PartsSwitchedOffOrFullyTransparentAreNotDrawn) {
    AddCamera();
    // The limit lies at nothing at all: an alpha of 0.02 is still drawn, 0 is not, and this holds
    // for transparent materials alone.
    const VisibilityCase cases[] = {
        {"ClearGlass", true, 0.0f, false},
        {"FaintGlass", true, 0.02f, true},
        {"HalfGlass", true, 0.5f, true},
        // An opaque surface ignores its alpha.
        {"OpaqueWithNoAlpha", false, 0.0f, true},
    };
    std::vector<MeshRenderer*> renderers;
    for (const VisibilityCase& c : cases) {
        MeshRenderer& renderer = AddBox(c.Name, {0, 0, 0});
        // Each renderer has its own default material, so these settings do not spill over into the
        // other cases.
        renderer.GetMaterial().Transparent = c.Transparent;
        renderer.GetMaterial().Colour.w = c.Alpha;
        renderers.push_back(&renderer);
    }
    MeshRenderer& off = AddBox("Off", {0, 0, 0});
    off.SetEnabled(false);
    App.Tick(FRAME);
    auto drawn = [&](const MeshRenderer& renderer) {
        for (const auto* items : {&Drawn().Opaque, &Drawn().Transparent}) {
            for (const DrawItem& item : *items) {
                if (item.MaterialToDraw == &renderer.GetMaterial()) return true;
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(drawn(*renderers[i]), cases[i].Drawn) << cases[i].Name;
    EXPECT_FALSE(drawn(off));
    // The faint, the half and the opaque box. The total would also catch an item drawn twice,
    // which the lookups above cannot see.
    EXPECT_EQ(Drawn().Opaque.size() + Drawn().Transparent.size(), 3u);

    // A shell that fades in shows again.
    renderers[0]->GetMaterial().Colour.w = 0.4f;
    off.SetEnabled(true);
    App.Tick(FRAME);
    EXPECT_TRUE(drawn(*renderers[0]));
    EXPECT_TRUE(drawn(off));
}

TEST_F(SceneRendererTest, BatchesGroupOneMeshAndDrawEachItemWithItsOwnMatrixAndColour) {
    AddCamera();
    const glm::vec4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Colours differ per box but must not split the batch. The boxes stand at x = -2, 0 and 2 so
    // that each one can be recognised afterwards.
    for (int i = 0; i < 3; ++i) AddBox("Box" + std::to_string(i), {float(i) * 2 - 2, 0, 0}).GetMaterial().Colour = colours[i];
    MeshRenderer& ball = AddBox("Ball", {0, 2, 0});
    ball.SetMesh(Mesh::Sphere(0.5f));
    MeshRenderer& mirrored = AddBox("Mirrored", {0, -2, 0});
    // A negative scale reverses the winding of the triangles, so this box cannot share a call with
    // the plain ones although it has the same mesh.
    mirrored.GetTransform().LocalScale = {-1, 1, 1};
    MeshRenderer& unshadowed = AddBox("Unshadowed", {3, -2, 0});
    unshadowed.ReceiveShadows = false;

    App.Tick(FRAME);
    const RenderList& list = Drawn();
    ASSERT_EQ(list.Opaque.size(), 6u);
    // The three plain boxes, the ball, the mirrored box, the box that takes no shadow.
    ASSERT_EQ(list.OpaqueBatches.Batches.size(), 4u);
    EXPECT_EQ(Renderer.LastSceneDraws(), 4);
    const DrawBatch* boxes = nullptr;
    for (const DrawBatch& batch : list.OpaqueBatches.Batches) {
        if (batch.Count == 3) boxes = &batch;
        else EXPECT_EQ(batch.Count, 1u);
    }
    ASSERT_NE(boxes, nullptr);
    std::set<float> xs;
    std::set<float> reds;
    // A batch is a range in Order, and Order holds positions in the Opaque list. Indexing Opaque
    // directly with i would read the wrong items whenever batching has rearranged them.
    for (std::uint32_t i = boxes->First; i < boxes->First + boxes->Count; ++i) {
        const DrawItem& item = list.Opaque[list.OpaqueBatches.Order[i]];
        EXPECT_EQ(item.MeshToDraw, Box.get());
        EXPECT_FALSE(item.Mirrored);
        xs.insert(item.World[3].x);
        // Packs the colour into one number: red gives 1, green 2 and blue 0. Three different
        // values in the set prove that each item kept its own material.
        reds.insert(item.MaterialToDraw->Colour.x + 2 * item.MaterialToDraw->Colour.y);
    }
    EXPECT_EQ(xs, (std::set<float>{-2, 0, 2}));
    EXPECT_EQ(reds, (std::set<float>{1, 2, 0}));
    // Every drawn item is in exactly one batch.
    std::uint32_t covered = 0;
    for (const DrawBatch& batch : list.OpaqueBatches.Batches) covered += batch.Count;
    EXPECT_EQ(covered, 6u);
}

TEST_F(SceneRendererTest, BlendedItemsKeepTheirFarToNearOrderAndOnlyNeighboursShareABatch) {
    AddCamera({0, 0, 0});
    std::shared_ptr<const Mesh> ball = Mesh::Sphere(0.5f);
    // Far to near: box, box, ball, box.
    for (float z : {40.0f, 30.0f, 20.0f, 10.0f}) {
        MeshRenderer& glass = AddBox("Glass" + std::to_string(int(z)), {0, 0, z});
        glass.GetMaterial().Transparent = true;
        glass.GetMaterial().Colour.w = 0.5f;
        if (z == 20.0f) glass.SetMesh(ball);
    }
    App.Tick(FRAME);
    const RenderList& list = Drawn();
    // The boxes at 40 and 30 are neighbours and share a call. The one at 10 has the same mesh but
    // comes after the ball, and drawing it together with them would blend it before the ball that
    // lies behind it.
    ASSERT_EQ(list.TransparentBatches.Batches.size(), 3u);
    EXPECT_EQ(list.TransparentBatches.Batches[0].Count, 2u);
    EXPECT_EQ(list.TransparentBatches.Batches[1].Count, 1u);
    EXPECT_EQ(list.TransparentBatches.Batches[2].Count, 1u);
    const float expected[] = {40, 30, 20, 10};
    for (std::uint32_t i = 0; i < 4; ++i) EXPECT_EQ(list.Transparent[list.TransparentBatches.Order[i]].World[3].z, expected[i]);
    EXPECT_EQ(Renderer.LastSceneDraws(), 3);
}

// Two boxes as sub-meshes 0 and 1 of one mesh (36 indices each).
std::shared_ptr<const Mesh> TwoBoxes() {
    std::shared_ptr<const Mesh> box = Mesh::Box({1, 1, 1});
    auto mesh = Mesh::Combine({{box}, {box, glm::translate(glm::mat4(1.0f), {0, 2, 0})}});
    // Combine gives one sub-mesh over all 72 indices. It is split by hand at 36, where the second
    // box's run begins.
    mesh->SubMeshes = {{0, 36}, {36, 36}};
    return mesh;
}

std::shared_ptr<Material> MaterialOf(std::shared_ptr<const Texture> texture, bool transparent = false) {
    auto material = std::make_shared<Material>();
    material->MainTexture = std::move(texture);
    material->Transparent = transparent;
    // Below 1 so that it really blends, and above 0 because a fully transparent part would be left
    // out of the draw list.
    if (transparent) material->Colour.w = 0.5f;
    return material;
}

// What one call draws: one sub-mesh of one mesh with one texture. Renderers given materials per
// sub-mesh draw each sub-mesh that has a material, none past the list's end.
TEST_F(SceneRendererTest, DrawsOneCallPerSubMeshAndTexture) {
    const auto stone = std::make_shared<Texture>(Bitmap::Filled(2, 2, {90, 90, 90, 255}));
    const auto moss = std::make_shared<Texture>(Bitmap::Filled(2, 2, {20, 120, 20, 255}));
    const std::shared_ptr<const Mesh> parts = TwoBoxes();
    struct Placed {
        std::shared_ptr<const Mesh> Shape;
        std::vector<std::shared_ptr<Material>> Materials;
    };
    struct Case {
        const char* Name;
        std::vector<Placed> Renderers;
        std::size_t Opaque, Transparent;
        int Draws;
    };
    // Separate material objects with the same texture, or with none, still share a call, and
    // opaque items may be regrouped: stone, moss, stone takes two calls, not three. Two renderers
    // of the two-part mesh give four items but two calls, one per sub-mesh. A list shorter than
    // the sub-meshes leaves the rest undrawn, and a material beyond the last sub-mesh is ignored.
    const Case cases[] = {
        {"one mesh, plain materials of their own", {{Box, {MaterialOf(nullptr)}}, {Box, {MaterialOf(nullptr)}}, {Box, {MaterialOf(nullptr)}}}, 3, 0, 1},
        {"one mesh, two textures", {{Box, {MaterialOf(stone)}}, {Box, {MaterialOf(moss)}}, {Box, {MaterialOf(stone)}}}, 3, 0, 2},
        {"two sub-meshes, a material each", {{parts, {MaterialOf(nullptr), MaterialOf(nullptr)}}, {parts, {MaterialOf(nullptr), MaterialOf(nullptr)}}}, 4, 0, 2},
        {"two sub-meshes, one material", {{parts, {MaterialOf(stone)}}}, 1, 0, 1},
        {"two sub-meshes, three materials", {{parts, {MaterialOf(stone), MaterialOf(moss), MaterialOf(nullptr)}}}, 2, 0, 2},
        {"two sub-meshes, the second blended", {{parts, {MaterialOf(stone), MaterialOf(stone, true)}}}, 1, 1, 2},
    };
    AddCamera({0, 0, 0});
    for (const Case& c : cases) {
        std::vector<GameObject*> made;
        for (std::size_t i = 0; i < c.Renderers.size(); ++i) {
            MeshRenderer& renderer = AddBox("Box" + std::to_string(i), {float(i) * 2 - 2, 0, 10});
            renderer.SetMesh(c.Renderers[i].Shape);
            renderer.SetMaterials(c.Renderers[i].Materials);
            made.push_back(&renderer.Owner());
        }
        App.Tick(FRAME);
        EXPECT_EQ(Drawn().Opaque.size(), c.Opaque) << c.Name;
        EXPECT_EQ(Drawn().Transparent.size(), c.Transparent) << c.Name;
        EXPECT_EQ(Renderer.LastSceneDraws(), c.Draws) << c.Name;
        for (const auto* items : {&Drawn().Opaque, &Drawn().Transparent}) {
            for (const DrawItem& item : *items) {
                // Each item is its sub-mesh's run.
                EXPECT_EQ(item.FirstIndex, 36u * unsigned(item.SubMesh)) << c.Name;
                EXPECT_EQ(item.IndexCount, 36u) << c.Name;
            }
        }
        // Destroyed objects are freed at the end of a tick, so one more tick is needed here.
        // Without it the boxes of this case would be counted in the next.
        for (GameObject* object : made) GameObject::Destroy(*object);
        App.Tick(FRAME);
    }
}

struct ClusterCase {
    const char* Name;
    // The x positions of the boxes, in the order in which they are merged and so in the order of
    // their index runs.
    std::vector<float> Xs;
    // The run drawn; no count: nothing is drawn.
    std::uint32_t FirstIndex, IndexCount;
};

// A merged row of boxes (36 indices each) across the view, 20 ahead of the camera, whose view
// there is about 41 wide: one call from the first box in view to the last, the rest not drawn.
class ClusterTest : public SceneRendererTest, public testing::WithParamInterface<ClusterCase> {};

TEST_P(ClusterTest, AMergedMeshDrawsOneRunFromItsFirstPartInViewToItsLast) {
    const ClusterCase& c = GetParam();
    AddCamera();
    std::vector<Mesh::CombineInstance> parts;
    for (float x : c.Xs) parts.push_back({Box, glm::translate(glm::mat4(1.0f), {x, 0, 0})});
    // The row stands at z = 10, 20 ahead of the default camera, where the view reaches about 20.5
    // to each side.
    MeshRenderer& row = AddBox("Row", {0, 0, 10});
    row.SetMesh(Mesh::Combine(parts));
    App.Tick(FRAME);
    // The merged mesh as a whole passes the view test here, so the item has to be dropped by
    // looking at its clusters. The early return keeps the checks below from reading an item that
    // does not exist.
    if (c.IndexCount == 0) {
        EXPECT_TRUE(Drawn().Opaque.empty());
        EXPECT_EQ(Renderer.LastSceneDraws(), 0);
        return;
    }
    ASSERT_EQ(Drawn().Opaque.size(), 1u);
    EXPECT_EQ(Drawn().Opaque[0].FirstIndex, c.FirstIndex);
    EXPECT_EQ(Drawn().Opaque[0].IndexCount, c.IndexCount);
    EXPECT_EQ(Renderer.LastSceneDraws(), 1);
}

// With the view ending at about 20.5, boxes at 15 are in and those at 30 or more are out. One draw
// call takes one contiguous run, so for {5, 60, -60, -5} the two boxes out of view are drawn along
// with the first and the last, 4 * 36 indices in all.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClusterTest,
    testing::Values(ClusterCase{"AllInView", {-10, 0, 10}, 0, 3 * 36},
                    ClusterCase{"OnlyTheMiddleOne", {-60, -30, 0, 30, 60}, 2 * 36, 36},
                    ClusterCase{"TheMiddleThree", {-45, -15, 0, 15, 45}, 36, 3 * 36},
                    // In order along the mesh, not along the row: the run spans what lies between.
                    ClusterCase{"FirstAndLastInViewOutOfOrder", {5, 60, -60, -5}, 0, 4 * 36},
                    // The whole row's box spans the view; none of its parts is in it.
                    ClusterCase{"AGapInView", {-60, 60}, 0, 0}),
    [](const testing::TestParamInfo<ClusterCase>& info) { return std::string(info.param.Name); });

TEST_F(SceneRendererTest, TheShadowMapDrawsEachOpaqueSubMeshThatHasAMaterial) {
    AddCamera({0, 2, -6});
    GameObject::Create("Sun").AddComponent<DirectionalLight>().Shadows = true;
    MeshRenderer& floor = AddBox("Floor", {0, -1, 0});
    floor.GetTransform().LocalScale = {20, 0.2f, 20};
    MeshRenderer& parts = AddBox("Parts", {0, 0.5f, 0});
    parts.SetMesh(TwoBoxes());
    // One material per sub-mesh, the first opaque and the second blended, so that the two parts of
    // one renderer differ in whether they cast.
    parts.SetMaterials({MaterialOf(nullptr), MaterialOf(nullptr, true)});
    App.Tick(FRAME);
    ASSERT_TRUE(Drawn().Shadows);
    // The floor and the first sub-mesh cast; the blended second one does not.
    std::set<std::pair<const Mesh*, std::uint32_t>> casters;
    // Mesh and first index together name a sub-mesh. The floor is recognised by the shared box
    // mesh, the other object by its merged one, and a set makes the order of the casters
    // irrelevant.
    for (const DrawItem& item : Drawn().ShadowCasters) casters.insert({item.MeshToDraw, item.FirstIndex});
    EXPECT_EQ(casters, (std::set<std::pair<const Mesh*, std::uint32_t>>{{Box.get(), 0}, {parts.GetMesh(), 0}}));
}

TEST_F(SceneRendererTest, WorldBoundsFollowAMovedOrScaledObjectAndTheMeshKeptUntilMarkedChanged) {
    // Kept as a mutable pointer so that the test can edit the vertices while the renderer is using
    // the same mesh.
    auto mesh = Mesh::Box({1, 1, 1});
    MeshRenderer& box = AddBox("Box", {3, 0, 0});
    box.SetMesh(mesh);
    box.GetTransform().LocalScale = {2, 1, 1};
    auto expectBounds = [&](glm::vec3 min, glm::vec3 max, const char* when) {
        // Asks again on each call, since the point of the test is that the bounds follow the
        // changes made in between.
        const Bounds& bounds = box.WorldBounds();
        EXPECT_NEAR(glm::length(bounds.Min - min), 0.0f, 1e-5f) << when;
        EXPECT_NEAR(glm::length(bounds.Max - max), 0.0f, 1e-5f) << when;
    };
    expectBounds({2, -0.5f, -0.5f}, {4, 0.5f, 0.5f}, "placed");
    box.GetTransform().LocalPosition = {0, 1, 0};
    expectBounds({-1, 0.5f, -0.5f}, {1, 1.5f, 0.5f}, "moved");
    box.GetTransform().LocalRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The quarter turn about y lays the side of length 2 along z, so x now spans 1 and z spans 2.
    expectBounds({-0.5f, 0.5f, -1}, {0.5f, 1.5f, 1}, "turned");
    GameObject& parent = GameObject::Create("Parent");
    box.GetTransform().SetParent(&parent.GetTransform(), false);
    parent.GetTransform().LocalPosition = {0, 0, 10};
    parent.GetTransform().LocalScale = glm::vec3(3);
    // The parent scales the child's offset along with its size and then adds its own position: y
    // from 0.5 to 1.5 becomes 1.5 to 4.5, and z from -1 to 1 becomes 7 to 13.
    expectBounds({-1.5f, 1.5f, 7}, {1.5f, 4.5f, 13}, "under a moved, scaled parent");

    // The mesh's box is kept until the mesh says it changed.
    for (Vertex& vertex : mesh->Vertices) vertex.Position *= 2.0f;
    expectBounds({-1.5f, 1.5f, 7}, {1.5f, 4.5f, 13}, "edited, not marked");
    mesh->MarkChanged();
    // The vertices are twice as far out but the object's offset is unchanged. In y that is 1 - 1
    // to 1 + 1, times 3, so 0 to 6; in z it is -2 to 2, times 3, plus 10, so 4 to 16.
    expectBounds({-3, 0, 4}, {3, 6, 16}, "marked changed");
    // Another mesh is measured anew.
    box.SetMesh(Mesh::Box({1, 1, 1}));
    expectBounds({-1.5f, 1.5f, 7}, {1.5f, 4.5f, 13}, "another mesh");
}

struct QualityCase {
    // May lie outside the known levels; the table expects such values to behave like the nearest
    // one.
    int Level;
    bool Shadows;
    int Particles;  // of a burst of 100, and of a second of a stream of 100 a second
    bool FullResolution;
};

class SceneQualityTest : public SceneRendererTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(SceneQualityTest, TheLevelChoosesShadowsParticlesAndResolution) {
    const QualityCase& c = GetParam();
    QualitySettings::SetQualityLevel(c.Level);
    AddCamera();
    GameObject::Create("Sun").AddComponent<DirectionalLight>();
    ParticleSystem& sparks = GameObject::Create("Sparks").AddComponent<ParticleSystem>();
    sparks.PlayOnAwake = false;
    // Stopped as well as kept from playing on its own, so the burst of 100 is the only source of
    // particles and the count shows the level's share exactly.
    sparks.Stop();
    sparks.MaxParticles = 1000;
    sparks.Emit(100);

    App.Tick(FRAME);
    EXPECT_EQ(Drawn().Shadows, c.Shadows);
    // The size of the shadow map and the shadow flag have to agree: a level without shadows has
    // size 0.
    EXPECT_EQ(Drawn().Quality.ShadowMapSize > 0, c.Shadows);
    EXPECT_EQ(static_cast<int>(Drawn().Particles.size()), c.Particles);
    EXPECT_EQ(Drawn().Quality.ResolutionScale == 1.0f, c.FullResolution);
}

TEST_P(SceneQualityTest, AContinuousStreamEmitsAtTheLevelsShareOfItsRate) {
    const QualityCase& c = GetParam();
    QualitySettings::SetQualityLevel(c.Level);
    ParticleSystem& stream = GameObject::Create("Stream").AddComponent<ParticleSystem>();
    stream.RatePerSecond = 100;
    // Longer than the second simulated, so no particle dies and the count equals the number
    // emitted: 100 * 0.35 = 35 at level 0. No camera is needed, because particles are simulated
    // whether or not a scene is drawn.
    stream.Lifetime = 10;
    stream.MaxParticles = 1000;
    App.TickFor(1.0f, 0.05f);
    // A second of emission; the carried fraction may leave one for the next frame.
    EXPECT_NEAR(stream.ParticleCount(), c.Particles, 1);
}

// Level -4 gives the results of level 0, and 9 those of level 2, so out-of-range values are
// clamped and not refused.
INSTANTIATE_TEST_SUITE_P(Levels, SceneQualityTest,
                         ::testing::Values(QualityCase{0, false, 35, false}, QualityCase{1, true, 65, true},
                                           QualityCase{2, true, 100, true}, QualityCase{-4, false, 35, false},
                                           QualityCase{9, true, 100, true}),
                         [](const ::testing::TestParamInfo<QualityCase>& info) {
                             const int level = info.param.Level;
                             // GoogleTest allows only letters, digits and underscores in test
                             // names, so a minus sign has to be spelled out.
                             return level < 0 ? "Minus" + std::to_string(-level) : "Level" + std::to_string(level);
                         });

TEST(RenderQualityTest, ShadowsGetSharperAndNothingGetsCheaperAsTheLevelRises) {
    for (int level = 1; level < static_cast<int>(QualitySettings::Names().size()); ++level) {
        const RenderQuality lower = RenderQuality::ForLevel(level - 1), higher = RenderQuality::ForLevel(level);
        // The shadow map must grow with each level, while particles and resolution may stay the
        // same, as resolution does between levels 1 and 2, which both draw at full size.
        EXPECT_GT(higher.ShadowMapSize, lower.ShadowMapSize);
        EXPECT_GE(higher.ParticleScale, lower.ParticleScale);
        EXPECT_GE(higher.ResolutionScale, lower.ResolutionScale);
    }
}

class ParticleSystemTest : public SceneRendererTest {
protected:
    // Ten particles a second, each living half a second, settle at five alive. A start speed of 0
    // leaves them at the emitter, so their positions can be compared exactly.
    ParticleSystem& AddSystem(glm::vec3 position = {0, 0, 0}) {
        GameObject& object = GameObject::Create("Effect");
        object.GetTransform().LocalPosition = position;
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        system.RatePerSecond = 10;
        system.Lifetime = 0.5f;
        system.StartSpeed = 0;
        return system;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndEachParticleLivesItsLifetime) {
    AddCamera();
    ParticleSystem& dust = AddSystem({3, 0, 0});
    EXPECT_TRUE(dust.IsPlaying());
    App.TickFor(0.3f, 0.05f);
    EXPECT_EQ(dust.ParticleCount(), 3);
    // A steady state: as many die as are born.
    App.TickFor(1.0f, 0.05f);
    EXPECT_EQ(dust.ParticleCount(), 5);
    EXPECT_EQ(Drawn().Particles.size(), 5u);
    EXPECT_EQ(Drawn().Particles[0].Position, glm::vec3(3, 0, 0));

    dust.Stop();
    App.TickFor(0.45f, 0.05f);
    // Stop ends the emission, not the particles. The youngest is not yet half a second old after
    // 0.45 s, and the system counts as playing until the last one is gone, which the next 0.1 s
    // brings.
    EXPECT_TRUE(dust.IsPlaying());
    App.TickFor(0.1f, 0.05f);
    EXPECT_EQ(dust.ParticleCount(), 0);
    EXPECT_FALSE(dust.IsPlaying());
}

TEST_F(ParticleSystemTest, AOneShotEmitsForItsDurationAndABurstComesAtOnce) {
    ParticleSystem& hit = AddSystem();
    hit.Looping = false;
    hit.Duration = 0.2f;
    hit.Lifetime = 5;
    hit.Play();
    App.TickFor(1.0f, 0.05f);
    // Ten a second over a duration of 0.2 s makes 2. The lifetime of 5 keeps both alive through
    // the rest of the second.
    EXPECT_EQ(hit.ParticleCount(), 2);
    EXPECT_FALSE(hit.IsEmitting());
    hit.Emit(7);
    // No tick lies in between: Emit adds its particles at once, even though the system's own
    // emission is over.
    EXPECT_EQ(hit.ParticleCount(), 9);
    hit.MaxParticles = 10;
    hit.Emit(7);
    // The cap leaves room for one of the seven, and the rest are dropped.
    EXPECT_EQ(hit.ParticleCount(), 10);
}

TEST_F(ParticleSystemTest, ParticlesMoveWithTheTimeScaleAndInTheirSpace) {
    ParticleSystem& world = AddSystem({0, 0, 0});
    ParticleSystem& local = AddSystem({0, 0, 0});
    for (ParticleSystem* system : {&world, &local}) {
        system->PlayOnAwake = false;
        system->Stop();
        system->StartSpeed = 1;
        // No spread and a speed of 1 send the particle straight up, so after one second it should
        // be at y = 1.
        system->SpreadAngle = 0;
        system->Lifetime = 10;
        system->Emit(1);
    }
    // Changed while the emitter is at the origin, where local and world space coincide, so the
    // particle already emitted does not jump.
    local.SimulationSpace = ParticleSystem::Space::Local;
    App.TickFor(1.0f, 0.05f);
    EXPECT_NEAR(world.WorldPosition(world.Particles()[0]).y, 1.0f, 1e-4f);

    // Moving the emitters: world-space particles stay, local ones come along.
    world.GetTransform().LocalPosition = {5, 0, 0};
    local.GetTransform().LocalPosition = {5, 0, 0};
    // With time stopped the particles do not advance, so any change in position below comes from
    // moving the emitter. The scale applies beyond this test and is set back to 1 before the
    // results are checked.
    Time::SetTimeScale(0);
    App.TickFor(1.0f, 0.05f);
    Time::SetTimeScale(1);
    EXPECT_NEAR(world.WorldPosition(world.Particles()[0]).x, 0.0f, 1e-4f);
    EXPECT_NEAR(local.WorldPosition(local.Particles()[0]).x, 5.0f, 1e-4f);
    EXPECT_NEAR(local.WorldPosition(local.Particles()[0]).y, 1.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, FadesFromTheStartColourAndSizeToTheEnd) {
    ParticleSystem& effect = AddSystem();
    effect.PlayOnAwake = false;
    effect.Stop();
    effect.Lifetime = 1;
    effect.StartSize = 1;
    effect.EndSize = 3;
    effect.ColourStart = {1, 1, 1, 1};
    effect.ColourEnd = {0, 0, 0, 0};
    effect.Emit(1);
    // Advances the system directly, without the application, by half the lifetime. Size and colour
    // should then be halfway: (1 + 3) / 2 = 2, and 0.5 in each channel, alpha included.
    effect.Simulate(0.5f);
    const ParticleSystem::Particle& particle = effect.Particles()[0];
    EXPECT_FLOAT_EQ(effect.SizeOf(particle), 2.0f);
    EXPECT_EQ(effect.ColourOf(particle), glm::vec4(0.5f));
}

} // namespace
