/*
 * Checks the meshes that Mesh generates and merges by reading their vertices, indices and bounds
 * directly. The parameterised tests hold a table of shapes to one set of geometric rules: size,
 * winding and texture layout. Later tests cover what is particular to one shape, the revision and
 * live counters, and above all Combine, whose results are compared with the source meshes or with
 * coordinates worked out by hand. Combine lays its parts one after another, so an expected offset
 * is the sum of the sizes of the parts before it.
 */
#include "engine/Render/Mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <iterator>

#include <cmath>
#include <functional>
#include <set>
#include <memory>
#include <string>

using namespace Engine;

namespace {

struct ShapeCase {
    std::string Name;
    // A function rather than a finished mesh, so that the shape is built inside the running test
    // and not while the test table is being registered.
    std::function<std::shared_ptr<Mesh>()> Make;
    glm::vec3 ExpectedMin, ExpectedMax;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase. It makes a failure show the shape's name instead of the raw bytes of the struct.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.Name; }

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Every shape is a proper triangle list within the size asked for, centred on the origin.
TEST_P(MeshShapeTest, FitsItsSizeAroundTheOrigin) {
    const auto mesh = GetParam().Make();
    ASSERT_FALSE(mesh->Indices.empty());
    EXPECT_EQ(mesh->Indices.size() % 3, 0u);
    // An index is valid only below the vertex count. The other shape tests look vertices up
    // through the indices with no check of their own.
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
        // The corner normals of a curved shape differ from the face's own direction, so their sum
        // stands in for the outward side. Only the sign of the dot product matters, hence no
        // normalising.
        const glm::vec3 normal = a.Normal + b.Normal + c.Normal;
        ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3;
    }
    // Guards against a pass in which each triangle was skipped as degenerate and nothing was
    // compared.
    EXPECT_GT(checked, 0);
}

// Every shape carries texture coordinates over the whole picture, and each triangle's run the
// way its corners do on screen (clockwise from the front, v up), so a picture never shows
// mirrored from outside.
TEST_P(MeshShapeTest, LaysTheTextureOnceAcrossUnmirrored) {
    const auto mesh = GetParam().Make();
    // The extremes start reversed, so the first vertex replaces both of them.
    glm::vec2 low(1e9f), high(-1e9f);
    for (const Vertex& vertex : mesh->Vertices) {
        low = glm::min(low, vertex.Uv);
        high = glm::max(high, vertex.Uv);
    }
    EXPECT_NEAR(low.x, 0.0f, 1e-5f);
    EXPECT_NEAR(low.y, 0.0f, 1e-5f);
    EXPECT_NEAR(high.x, 1.0f, 1e-5f);
    EXPECT_NEAR(high.y, 1.0f, 1e-5f);
    int checked = 0;
    for (std::size_t i = 0; i < mesh->Indices.size(); i += 3) {
        const glm::vec2 a = mesh->Vertices[mesh->Indices[i]].Uv;
        const glm::vec2 b = mesh->Vertices[mesh->Indices[i + 1]].Uv;
        const glm::vec2 c = mesh->Vertices[mesh->Indices[i + 2]].Uv;
        // Twice the signed area of the triangle in texture space, negative when the corners run
        // clockwise with v up. For (0,0), (0,1), (1,1) it is 0 * 1 - 1 * 1 = -1, which passes;
        // swapping the last two corners gives +1, a mirrored picture.
        const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // A triangle with no area in texture space has no turning direction to compare.
        if (std::abs(turn) < 1e-7f) continue;
        ++checked;
        ASSERT_LT(turn, 0.0f) << "triangle " << i / 3;
    }
    EXPECT_GT(checked, 0);
}

// The expected boxes show how the sizes are meant: the capsule's 2 is its whole height with both
// caps, so y ends at 1 and not at 1.5. The round shapes with 8, 12 or 16 segments have corners on
// both the x and z axes and reach the full radius there. The prism does not: its corners lie 120
// degrees apart from +z, so x ends at sin 120 = 0.866 and z at cos 120 = -0.5.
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
    // The null part in the middle must add neither vertices nor indices, or the plane's offset
    // below would be wrong.
    const auto combined = Mesh::Combine({{box, up}, {nullptr, up}, {plane, turned}});

    ASSERT_EQ(combined->Vertices.size(), box->Vertices.size() + plane->Vertices.size());
    ASSERT_EQ(combined->Indices.size(), box->Indices.size() + plane->Indices.size());
    // The unit box raised by 5 ends at 5.5. The plane, now standing upright, reaches y = 1 and has
    // no influence on the maximum.
    EXPECT_NEAR(combined->BoundsMax().y, 5.5f, 1e-5f);
    const std::uint32_t offset = static_cast<std::uint32_t>(box->Vertices.size());
    // The plane's run begins right after the box's indices, and its values are shifted by the
    // box's vertex count because both parts now share one vertex array.
    EXPECT_EQ(combined->Indices[box->Indices.size()], plane->Indices[0] + offset);
    // The plane's normal turned with it.
    const Vertex& planeVertex = combined->Vertices[offset];
    // The 0 in w keeps any translation out of a direction. A quarter turn about x takes the
    // plane's normal from +y to +z.
    EXPECT_NEAR(glm::length(planeVertex.Normal - glm::vec3(turned * glm::vec4(0, 1, 0, 0))), 0.0f, 1e-5f);
}

// A scale of -1 on one axis reverses the winding of each triangle while the normals still point
// outward. Combine has to swap the corners back, or the renderer would cull the visible side. One
// corner's normal is enough here, since a box face is flat.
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

// Equal contents do not mean an equal revision: two boxes of the same size differ, and a copy gets
// a number of its own instead of inheriting the source's. Code that edits the vertices has to call
// MarkChanged for the number to move.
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

TEST(MeshTest, EachBoxFaceTakesTheWholeTextureUprightOnTheSides) {
    const auto box = Mesh::Box({2, 4, 6});
    ASSERT_EQ(box->Vertices.size(), 24u);
    // The lookup relies on the box storing its 24 vertices face by face, four in a row. The set
    // drops duplicates, so a face that used one texture corner twice would come out with fewer
    // than four entries and fail.
    for (std::size_t face = 0; face < 6; ++face) {
        std::set<std::pair<float, float>> corners;
        for (std::size_t k = 0; k < 4; ++k) {
            const Vertex& vertex = box->Vertices[face * 4 + k];
            corners.insert({vertex.Uv.x, vertex.Uv.y});
            // On the four sides, the picture's top (v = 1) is the box's top.
            if (vertex.Normal.y == 0.0f) {
                EXPECT_EQ(vertex.Uv.y, vertex.Position.y > 0 ? 1.0f : 0.0f) << "face " << face;
            }
        }
        EXPECT_EQ(corners, (std::set<std::pair<float, float>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}})) << "face " << face;
    }
}

// The plane is centred on the origin, hence the added 0.5: x = -2 gives u = 0 and x = 2 gives u =
// 1, while v runs the same way from z = -1 to z = 1.
TEST(MeshTest, APlaneTakesTheTextureOnceOverItsSize) {
    const auto plane = Mesh::Plane({4, 2});
    for (const Vertex& vertex : plane->Vertices) {
        EXPECT_FLOAT_EQ(vertex.Uv.x, vertex.Position.x / 4 + 0.5f);
        EXPECT_FLOAT_EQ(vertex.Uv.y, vertex.Position.z / 2 + 0.5f);
    }
}

// Turned a quarter about y, scaled (2, -1, 3) (the -1 mirrors) and moved: where a point of the
// source lands, worked out by hand rather than through the matrix.
glm::vec3 TurnedScaledMirrored(glm::vec3 p) { return {3 * p.z + 5, -p.y + 1, -2 * p.x - 2}; }
// A normal goes through the inverse scale, then the same quarter turn.
glm::vec3 TurnedScaledMirroredNormal(glm::vec3 n) { return glm::normalize(glm::vec3(n.z / 3, -n.y, -n.x / 2)); }

// Each glm call multiplies on the right, so a point is scaled first, then turned, then moved. Take
// (1, 1, 1): scaling gives (2, -1, 3), the turn (3, -1, -2) and the move (8, 0, -4), which is what
// TurnedScaledMirrored returns. Changing the order of the calls would break that match.
glm::mat4 TurnedScaledMirroredMatrix() {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), {5, 1, -2});
    m = glm::rotate(m, glm::radians(90.0f), glm::vec3(0, 1, 0));
    return glm::scale(m, {2, -1, 3});
}

TEST(MeshTest, CombineThroughATurnedScaledMirroringMatrixLandsWhereTheSourceDrawsAndFacesOut) {
    std::shared_ptr<const Mesh> box = Mesh::Box({1, 2, 3});
    const auto merged = Mesh::Combine({{box, TurnedScaledMirroredMatrix()}});
    ASSERT_EQ(merged->Vertices.size(), box->Vertices.size());
    ASSERT_EQ(merged->Indices.size(), box->Indices.size());
    EXPECT_EQ(merged->SubMeshCount(), 1);
    // Comparing by the same i requires Combine to keep the source's vertex order when it takes a
    // whole mesh.
    for (std::size_t i = 0; i < box->Vertices.size(); ++i) {
        const Vertex &source = box->Vertices[i], &vertex = merged->Vertices[i];
        EXPECT_NEAR(glm::length(vertex.Position - TurnedScaledMirrored(source.Position)), 0.0f, 1e-5f) << "vertex " << i;
        EXPECT_NEAR(glm::length(vertex.Normal - TurnedScaledMirroredNormal(source.Normal)), 0.0f, 1e-5f) << "vertex " << i;
        EXPECT_EQ(vertex.Uv, source.Uv);
    }
    for (std::size_t t = 0; t < box->Indices.size(); t += 3) {
        // The same corners as the source's triangle, wound to face out again.
        std::set<std::uint32_t> sourceCorners(box->Indices.begin() + long(t), box->Indices.begin() + long(t) + 3);
        std::set<std::uint32_t> mergedCorners(merged->Indices.begin() + long(t), merged->Indices.begin() + long(t) + 3);
        // Sets ignore the order of corners, so the winding may be reversed, but triangle number t
        // must still be made of the same three vertices.
        EXPECT_EQ(mergedCorners, sourceCorners) << "triangle " << t / 3;
        const Vertex& a = merged->Vertices[merged->Indices[t]];
        const Vertex& b = merged->Vertices[merged->Indices[t + 1]];
        const Vertex& c = merged->Vertices[merged->Indices[t + 2]];
        EXPECT_GT(glm::dot(glm::cross(b.Position - a.Position, c.Position - a.Position), a.Normal), 0.0f) << "triangle " << t / 3;
    }
}

// A box as sub-mesh 0 and a plane as sub-mesh 1 of one mesh.
std::shared_ptr<Mesh> BoxAndPlane() {
    std::shared_ptr<const Mesh> box = Mesh::Box({1, 1, 1});
    // The first part gives no matrix and stays where it is. The plane goes 3 down, which lets
    // tests tell the two apart by height.
    auto mesh = Mesh::Combine({{box}, {Mesh::Plane({2, 2}), glm::translate(glm::mat4(1.0f), {0, -3, 0})}});
    const auto boxIndices = static_cast<std::uint32_t>(box->Indices.size());
    // Combine returns a single sub-mesh, so the split is written by hand as first index and count:
    // {0, 36} for the box and {36, 6} for the plane.
    mesh->SubMeshes = {{0, boxIndices}, {boxIndices, static_cast<std::uint32_t>(mesh->Indices.size()) - boxIndices}};
    return mesh;
}

TEST(MeshTest, CombineTakesTheNamedSubMeshAndOnlyTheVerticesItUses) {
    const std::shared_ptr<const Mesh> both = BoxAndPlane();
    const glm::mat4 up = glm::translate(glm::mat4(1.0f), {0, 10, 0});
    struct Case {
        int SubMesh;
        std::size_t Vertices, Indices;
        float LowestY;
    };
    // Sub-mesh -1 takes the whole mesh: 24 + 4 vertices and 36 + 6 indices, the lowest point being
    // the plane at -3 + 10 = 7. Sub-mesh 0 is the box, whose underside is at -0.5 + 10 = 9.5.
    // Sub-mesh 2 does not exist and yields an empty mesh whose bounds are zero.
    for (const Case& c : {Case{-1, 28, 42, 7.0f}, Case{0, 24, 36, 9.5f}, Case{1, 4, 6, 7.0f}, Case{2, 0, 0, 0.0f}}) {
        const auto merged = Mesh::Combine({{both, up, c.SubMesh}});
        EXPECT_EQ(merged->Vertices.size(), c.Vertices) << "sub-mesh " << c.SubMesh;
        EXPECT_EQ(merged->Indices.size(), c.Indices) << "sub-mesh " << c.SubMesh;
        EXPECT_EQ(merged->SubMeshCount(), 1);
        // The plane's vertices sit behind the box's 24 in the source, so taking sub-mesh 1 alone
        // means renumbering its indices to start from 0.
        for (std::uint32_t index : merged->Indices) ASSERT_LT(index, merged->Vertices.size());
        EXPECT_FLOAT_EQ(merged->BoundsMin().y, c.LowestY) << "sub-mesh " << c.SubMesh;
    }
}

// Each part that brings triangles is one cluster: its run of the indices and the box around the
// corners it brought, in the combined mesh's space.
TEST(MeshTest, CombineMakesEachPartAClusterWithItsOwnRunAndBox) {
    std::shared_ptr<const Mesh> box = Mesh::Box({1, 1, 1});
    const std::shared_ptr<const Mesh> both = BoxAndPlane();
    const auto merged = Mesh::Combine({{box, glm::translate(glm::mat4(1.0f), {0, 5, 0})},
                                       {nullptr},
                                       {both, glm::translate(glm::mat4(1.0f), {10, 0, 0}), 1},
                                       {both, glm::mat4(1.0f), 2},
                                       {box, glm::scale(glm::mat4(1.0f), {2, 2, 2})}});
    struct Expected {
        std::uint32_t FirstIndex, IndexCount;
        glm::vec3 Min, Max;
    };
    // Five parts give three clusters, because the null part and the missing sub-mesh 2 bring no
    // triangles. The first box fills indices 0 to 35, the plane 36 to 41, and the enlarged box
    // starts at 42.
    const Expected expected[] = {{0, 36, {-0.5f, 4.5f, -0.5f}, {0.5f, 5.5f, 0.5f}},
                                 {36, 6, {9, -3, -1}, {11, -3, 1}},
                                 {42, 36, {-1, -1, -1}, {1, 1, 1}}};
    ASSERT_EQ(merged->Clusters.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Mesh::Cluster& cluster = merged->Clusters[i];
        EXPECT_EQ(cluster.FirstIndex, expected[i].FirstIndex) << "cluster " << i;
        EXPECT_EQ(cluster.IndexCount, expected[i].IndexCount) << "cluster " << i;
        EXPECT_NEAR(glm::distance(cluster.Box.Min, expected[i].Min), 0.0f, 1e-5f) << "cluster " << i;
        EXPECT_NEAR(glm::distance(cluster.Box.Max, expected[i].Max), 0.0f, 1e-5f) << "cluster " << i;
    }
    EXPECT_TRUE(box->Clusters.empty()) << "a generated shape is drawn whole";
}

TEST(MeshTest, CombineBakesEachPartsTextureRepeatIntoItsCoordinates) {
    const std::shared_ptr<const Mesh> plane = Mesh::Plane({2, 2});
    const auto merged = Mesh::Combine({{plane, glm::mat4(1.0f), -1, {2.0f, 3.0f}, {0.5f, 0.0f}}, {plane}});
    ASSERT_EQ(merged->Vertices.size(), 2 * plane->Vertices.size());
    for (std::size_t i = 0; i < plane->Vertices.size(); ++i) {
        const glm::vec2 uv = plane->Vertices[i].Uv;
        // The repeat multiplies before the offset is added: the corner (1, 1) becomes (1 * 2 +
        // 0.5, 1 * 3) = (2.5, 3).
        EXPECT_EQ(merged->Vertices[i].Uv, glm::vec2(uv.x * 2.0f + 0.5f, uv.y * 3.0f)) << i;
        EXPECT_EQ(merged->Vertices[plane->Vertices.size() + i].Uv, uv) << "a part without a repeat keeps its own " << i;
    }
}

TEST(MeshTest, ABigCombineKeepsEveryPartsIndicesPastSixteenBits) {
    std::shared_ptr<const Mesh> sphere = Mesh::Sphere(0.5f, 16);
    constexpr int PARTS = 700;
    std::vector<Mesh::CombineInstance> parts;
    for (int i = 0; i < PARTS; ++i) parts.push_back({sphere, glm::translate(glm::mat4(1.0f), {float(i), 0, 0})});
    const auto merged = Mesh::Combine(parts);
    const std::size_t vertices = sphere->Vertices.size(), indices = sphere->Indices.size();
    ASSERT_EQ(merged->Vertices.size(), vertices * PARTS);
    // Makes sure the test really goes beyond what a 16-bit index can address (65535). With a
    // smaller sphere or fewer parts the checks below would prove nothing about large offsets.
    ASSERT_GT(merged->Vertices.size(), 100000u);
    ASSERT_EQ(merged->Indices.size(), indices * PARTS);
    const auto lastOffset = static_cast<std::uint32_t>(vertices * (PARTS - 1));
    for (std::size_t i = 0; i < indices; ++i) ASSERT_EQ(merged->Indices[indices * (PARTS - 1) + i], sphere->Indices[i] + lastOffset);
    for (std::size_t i = 0; i < vertices; ++i) {
        ASSERT_EQ(merged->Vertices[lastOffset + i].Position, sphere->Vertices[i].Position + glm::vec3(PARTS - 1, 0, 0));
    }
}

TEST(MeshTest, CountsTheMeshesAlive) {
    // Other meshes may be alive already, so the counts are taken relative to this one.
    const int before = Mesh::LiveCount();
    {
        const auto box = Mesh::Box({1, 1, 1});
        const Mesh copy = *box;
        const auto merged = Mesh::Combine({{box}});
        // The box, its copy and the merged mesh count once each; Combine must not leave a
        // temporary mesh behind.
        EXPECT_EQ(Mesh::LiveCount(), before + 3);
    }
    EXPECT_EQ(Mesh::LiveCount(), before);
}

} // namespace
