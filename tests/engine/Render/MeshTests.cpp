#include "engine/Render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace Engine;

namespace {

struct ShapeCase {
    std::string Name;
    std::function<std::shared_ptr<Mesh>()> Make;
    glm::vec3 ExpectedMin, ExpectedMax;
};

void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.Name; }

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Every shape is a proper triangle list within the size asked for, centred on the origin.
TEST_P(MeshShapeTest, FitsItsSizeAroundTheOrigin) {
    const auto mesh = GetParam().Make();
    ASSERT_FALSE(mesh->Indices.empty());
    EXPECT_EQ(mesh->Indices.size() % 3, 0u);
    for (std::uint32_t index : mesh->Indices) ASSERT_LT(index, mesh->Vertices.size());
    const glm::vec3 min = mesh->BoundsMin(), max = mesh->BoundsMax();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(min[axis], GetParam().ExpectedMin[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(max[axis], GetParam().ExpectedMax[axis], 1e-4f) << "axis " << axis;
    }
}

// Triangles are wound so that cross(b - a, c - a) points where the normals do (the renderer
// culls the other side), and every normal is of unit length.
TEST_P(MeshShapeTest, WindsTrianglesOutwardWithUnitNormals) {
    const auto mesh = GetParam().Make();
    for (const Vertex& vertex : mesh->Vertices) ASSERT_NEAR(glm::length(vertex.Normal), 1.0f, 1e-4f);
    int checked = 0;
    for (std::size_t i = 0; i < mesh->Indices.size(); i += 3) {
        const Vertex& a = mesh->Vertices[mesh->Indices[i]];
        const Vertex& b = mesh->Vertices[mesh->Indices[i + 1]];
        const Vertex& c = mesh->Vertices[mesh->Indices[i + 2]];
        const glm::vec3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
        if (glm::length(face) < 1e-6f) continue;  // the pole of a sphere or the tip of a cone
        ++checked;
        const glm::vec3 normal = a.Normal + b.Normal + c.Normal;
        ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(ShapeCase{"Box", [] { return Mesh::Box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}},
                      ShapeCase{"Sphere", [] { return Mesh::Sphere(1.5f, 12); }, {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}},
                      ShapeCase{"Cylinder", [] { return Mesh::Cylinder(0.5f, 3, 16); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
                      ShapeCase{"Capsule", [] { return Mesh::Capsule(0.5f, 2, 16); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      ShapeCase{"Cone", [] { return Mesh::Cone(1, 2, 8); }, {-1, -1, -1}, {1, 1, 1}},
                      ShapeCase{"Plane", [] { return Mesh::Plane({4, 2}); }, {-2, 0, -1}, {2, 0, 1}},
                      // Fewer than three segments make a triangular prism, its first corner on +z.
                      ShapeCase{"FewSegments", [] { return Mesh::Cylinder(1, 1, 1); }, {-0.8660254f, -0.5f, -0.5f}, {0.8660254f, 0.5f, 1}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.Name; });

TEST(MeshTest, PlaneFacesUp) {
    const auto plane = Mesh::Plane({1, 1});
    for (const Vertex& vertex : plane->Vertices) EXPECT_EQ(vertex.Normal, glm::vec3(0, 1, 0));
}

TEST(MeshTest, CombineMovesEachPartAndOffsetsItsIndices) {
    std::shared_ptr<const Mesh> box = Mesh::Box({1, 1, 1});
    std::shared_ptr<const Mesh> plane = Mesh::Plane({2, 2});
    const glm::mat4 up = glm::translate(glm::mat4(1.0f), {0, 5, 0});
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));
    const auto combined = Mesh::Combine({{box, up}, {nullptr, up}, {plane, turned}});

    ASSERT_EQ(combined->Vertices.size(), box->Vertices.size() + plane->Vertices.size());
    ASSERT_EQ(combined->Indices.size(), box->Indices.size() + plane->Indices.size());
    EXPECT_NEAR(combined->BoundsMax().y, 5.5f, 1e-5f);
    const std::uint32_t offset = static_cast<std::uint32_t>(box->Vertices.size());
    EXPECT_EQ(combined->Indices[box->Indices.size()], plane->Indices[0] + offset);
    // The plane's normal turned with it.
    const Vertex& planeVertex = combined->Vertices[offset];
    EXPECT_NEAR(glm::length(planeVertex.Normal - glm::vec3(turned * glm::vec4(0, 1, 0, 0))), 0.0f, 1e-5f);
}

TEST(MeshTest, CombineKeepsMirroredPartsFacingOut) {
    std::shared_ptr<const Mesh> box = Mesh::Box({1, 1, 1});
    const auto mirrored = Mesh::Combine({{box, glm::scale(glm::mat4(1.0f), {-1, 1, 1})}});
    for (std::size_t i = 0; i < mirrored->Indices.size(); i += 3) {
        const Vertex& a = mirrored->Vertices[mirrored->Indices[i]];
        const Vertex& b = mirrored->Vertices[mirrored->Indices[i + 1]];
        const Vertex& c = mirrored->Vertices[mirrored->Indices[i + 2]];
        ASSERT_GT(glm::dot(glm::cross(b.Position - a.Position, c.Position - a.Position), a.Normal), 0.0f);
    }
}

TEST(MeshTest, EveryMeshAndEveryChangeHasItsOwnRevision) {
    const auto first = Mesh::Box({1, 1, 1});
    const auto second = Mesh::Box({1, 1, 1});
    EXPECT_NE(first->Revision(), second->Revision());
    const auto before = first->Revision();
    first->MarkChanged();
    EXPECT_NE(first->Revision(), before);
    const Mesh copy = *first;
    EXPECT_NE(copy.Revision(), first->Revision());
}

} // namespace
