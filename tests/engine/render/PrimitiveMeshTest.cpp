// Primitive meshes: closed, outward-facing, unit normals and the documented sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>

#include "engine/render/PrimitiveMesh.h"

namespace {

using Norix::PrimitiveMesh;
using Norix::PrimitiveType;
using Norix::Vec3;

struct PrimitiveCase {
    PrimitiveType type;
    Vec3 min, max;
    float
        volume;  // of the ideal solid (0 for the open plane and quad); the low-poly mesh is a little smaller
};

constexpr float kPi = std::numbers::pi_v<float>;

const PrimitiveCase kCases[] = {
    {PrimitiveType::Box, Vec3(-0.5f), Vec3(0.5f), 1.0f},
    {PrimitiveType::Cylinder, Vec3(-0.5f), Vec3(0.5f), kPi * 0.25f},
    {PrimitiveType::Cone, Vec3(-0.5f), Vec3(0.5f), kPi * 0.25f / 3.0f},
    {PrimitiveType::Sphere, Vec3(-0.5f), Vec3(0.5f), 4.0f / 3.0f * kPi * 0.125f},
    {PrimitiveType::Capsule, Vec3(-0.5f, -1.0f, -0.5f), Vec3(0.5f, 1.0f, 0.5f),
     kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f},
    {PrimitiveType::Plane, Vec3(-0.5f, 0.0f, -0.5f), Vec3(0.5f, 0.0f, 0.5f), 0.0f},
    {PrimitiveType::Quad, Vec3(-0.5f, -0.5f, 0.0f), Vec3(0.5f, 0.5f, 0.0f), 0.0f},
};

void PrintTo(const PrimitiveCase& primitive, std::ostream* out) {
    *out << PrimitiveMesh::Name(primitive.type);
}

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};
class ClosedPrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, FitsItsDocumentedBox) {
    const auto& mesh = PrimitiveMesh::Get(GetParam().type);
    const Norix::Bounds& bounds = mesh->LocalBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.Min()[axis], GetParam().min[axis], 1e-5f) << PrimitiveMesh::Name(GetParam().type);
        EXPECT_NEAR(bounds.Max()[axis], GetParam().max[axis], 1e-5f) << PrimitiveMesh::Name(GetParam().type);
    }
}

// Every triangle is wound so that, seen from outside, it is counter-clockwise on screen: in the left-handed
// world its cross product points into the surface, against the vertex normals.
TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardWithUnitNormals) {
    const auto& mesh = PrimitiveMesh::Get(GetParam().type);
    const auto& v = mesh->Vertices();
    const auto& indices = mesh->Indices();
    ASSERT_GT(mesh->TriangleCount(), 0u);
    for (const auto& vertex : v)
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const auto& a = v[indices[t]];
        const auto& b = v[indices[t + 1]];
        const auto& c = v[indices[t + 2]];
        const Vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(cross) < 1e-7f)
            continue;  // slivers at the poles carry no facing
        EXPECT_LT(glm::dot(cross, a.normal + b.normal + c.normal), 0.0f)
            << PrimitiveMesh::Name(GetParam().type) << " triangle " << t / 3;
    }
}

// A closed surface has every edge (by position, since seams split vertices) used once in each direction; its
// signed volume then measures the solid, negative for the left-handed outward winding.
TEST_P(ClosedPrimitiveTest, EnclosesItsVolume) {
    const auto& mesh = PrimitiveMesh::Get(GetParam().type);
    const auto& v = mesh->Vertices();
    const auto& indices = mesh->Indices();
    const auto key = [](const Vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    std::map<std::pair<decltype(key(Vec3())), decltype(key(Vec3()))>, int> edges;
    double volume = 0.0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const Vec3 p[3] = {v[indices[t]].position, v[indices[t + 1]].position, v[indices[t + 2]].position};
        volume += glm::dot(p[0], glm::cross(p[1], p[2])) / 6.0;
        for (int e = 0; e < 3; ++e) {
            const auto from = key(p[e]), to = key(p[(e + 1) % 3]);
            if (from == to)
                continue;  // degenerate edge at a pole
            ++edges[{from, to}];
            --edges[{to, from}];
        }
    }
    for (const auto& [edge, balance] : edges)
        EXPECT_EQ(balance, 0) << "open or doubled edge";
    EXPECT_LT(volume, 0.0);
    EXPECT_NEAR(-volume, GetParam().volume, GetParam().volume * 0.06);
}

const auto kCaseName = [](const auto& info) { return std::string(PrimitiveMesh::Name(info.param.type)); };
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveMeshTest, ::testing::ValuesIn(kCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Solids, ClosedPrimitiveTest, ::testing::ValuesIn(kCases, kCases + 5), kCaseName);

TEST(PrimitiveMeshNames, RoundTripAndRejectUnknown) {
    for (const auto& primitive : kCases) {
        EXPECT_EQ(PrimitiveMesh::TypeFromName(PrimitiveMesh::Name(primitive.type)), primitive.type);
    }
    EXPECT_FALSE(PrimitiveMesh::TypeFromName("Cube"));
    EXPECT_FALSE(PrimitiveMesh::TypeFromName("box"));
}

TEST(MeshGeometry, RefusesIndicesOutsideTheVertices) {
    Norix::Mesh mesh;
    ASSERT_TRUE(
        mesh.SetGeometry({{Vec3(0.0f)}, {Vec3(1.0f, 0.0f, 0.0f)}, {Vec3(0.0f, 2.0f, 0.0f)}}, {0, 1, 2}));
    const auto version = mesh.Version();
    EXPECT_FALSE(mesh.SetGeometry({{Vec3(0.0f)}}, {0, 1, 2}));
    EXPECT_FALSE(mesh.SetGeometry({{Vec3(0.0f)}, {Vec3(1.0f)}}, {0, 1}));
    EXPECT_EQ(mesh.Version(), version);
    EXPECT_EQ(mesh.TriangleCount(), 1u);
    EXPECT_FLOAT_EQ(mesh.LocalBounds().Max().y, 2.0f);
}

}  // namespace
