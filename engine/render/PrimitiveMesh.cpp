// Primitive geometry. Triangles are wound by their outward normal, so every face is front-facing from
// outside whatever order the loops below visit the corners in.
#include "engine/render/PrimitiveMesh.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace Norix {

namespace {

// Builds the seven primitive meshes and shares one instance of each. Every Build method fills a
// GeometryBuilder, by hand or through Revolve and Cap, and ends with Finish, which turns the
// arrays into a Mesh. Round shapes sweep a profile of (radius, y) points about the Y axis. Get,
// ShadowProxy and the name table are all indexed by PrimitiveType, so their arrays must keep the
// enum's order.
constexpr float kRadius = 0.5f;

// Collects vertices and triangles; each triangle is ordered to appear counter-clockwise from outside
// (in the left-handed world, cross(b - a, c - a) then points into the surface).
struct GeometryBuilder {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    std::uint32_t Vertex(const Vec3& position, const Vec3& normal) {
        vertices.push_back({position, glm::normalize(normal)});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }

    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3& pa = vertices[a].position;
        // The sum stands for the face's outward side even on smooth surfaces, where the three
        // corner normals differ.
        const Vec3 outward = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        const Vec3 cross = glm::cross(vertices[b].position - pa, vertices[c].position - pa);
        // BuildBox visits the corners of opposite faces in the same order: on a +1 side the dot is
        // 3 and b and c are swapped, on a -1 side it is -3 and they stay.
        if (glm::dot(cross, outward) > 0.0f)
            std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }

    // The corners must follow the outline, in either direction, since the split runs along a-c; a
    // crossed order would make the two triangles overlap.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat disc at height y facing `up` (+1) or down (-1).
    void Cap(float y, float facing, int segments) {
        const Vec3 normal(0.0f, facing, 0.0f);
        // Caps add their own rim vertices instead of reusing the side's, because the flat normal
        // differs from the side's and a shared vertex would round off the edge.
        const std::uint32_t center = Vertex(Vec3(0.0f, y, 0.0f), normal);
        const std::uint32_t first = static_cast<std::uint32_t>(vertices.size());
        for (int i = 0; i < segments; ++i)
            Vertex(RingPoint(i, segments, kRadius, y), normal);
        for (int i = 0; i < segments; ++i) {
            // The modulo closes the fan: with 16 segments the last triangle joins rim points 15
            // and 0.
            Triangle(center, first + i, first + (i + 1) % segments);
        }
    }

    static Vec3 RingPoint(int i, int segments, float radius, float y) {
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        return Vec3(std::cos(angle) * radius, y, std::sin(angle) * radius);
    }

    // Moves the arrays out, so a builder makes one mesh and is then spent.
    std::shared_ptr<Mesh> Finish(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetGeometry(std::move(vertices), std::move(indices));
        return mesh;
    }
};

// A surface of revolution from a profile of (radius, y) points, bottom to top, with smooth normals
// (`normals` gives each profile point's (radial, y) normal).
void Revolve(GeometryBuilder& builder, const std::vector<Vec2>& profile, const std::vector<Vec2>& normals,
             int segments) {
    const auto rows = static_cast<std::uint32_t>(profile.size());
    const std::uint32_t first = static_cast<std::uint32_t>(builder.vertices.size());
    // Vertices are laid out column by column, so a point's index is first + i * rows + row. The
    // default sphere has 11 rows, which puts segment 3, row 4 at first + 37.
    for (int i = 0; i < segments; ++i) {
        // A ring of radius 1 at height 0 serves as a pure direction, scaled below by each profile
        // point's radius and radial normal.
        const Vec3 around = GeometryBuilder::RingPoint(i, segments, 1.0f, 0.0f);
        for (std::uint32_t row = 0; row < rows; ++row) {
            const Vec3 position(around.x * profile[row].x, profile[row].y, around.z * profile[row].x);
            const Vec3 normal(around.x * normals[row].x, normals[row].y, around.z * normals[row].x);
            builder.Vertex(position, normal);
        }
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t column = first + static_cast<std::uint32_t>(i) * rows;
        // The last column joins back to column 0, so no seam vertices are duplicated.
        const std::uint32_t next = first + static_cast<std::uint32_t>((i + 1) % segments) * rows;
        for (std::uint32_t row = 0; row + 1 < rows; ++row) {
            // At radius 0 all columns meet in one point and half of a quad would have no area, so
            // a single triangle is made there. The exact comparison relies on profiles giving a
            // true 0 at their poles.
            const bool bottomPole = profile[row].x == 0.0f;
            const bool topPole = profile[row + 1].x == 0.0f;
            if (bottomPole) {
                builder.Triangle(column + row, column + row + 1, next + row + 1);
            } else if (topPole) {
                builder.Triangle(column + row, next + row, column + row + 1);
            } else {
                builder.Quad(column + row, next + row, next + row + 1, column + row + 1);
            }
        }
    }
}

// Profile of a sphere cap (or full sphere) of radius kRadius centred at `centerY`, from `fromDegrees` to
// `toDegrees` of latitude (-90 is the bottom pole).
void AppendArc(std::vector<Vec2>& profile, std::vector<Vec2>& normals, float centerY, float fromDegrees,
               float toDegrees, int steps) {
    // Both ends are included, giving steps + 1 points: 10 steps from -90 to 90 make 11 points 18
    // degrees apart. `steps` must be above zero, as it divides.
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float latitude = glm::radians(fromDegrees + (toDegrees - fromDegrees) * t);
        const Vec2 normal(std::cos(latitude), std::sin(latitude));
        Vec2 point(normal.x * kRadius, centerY + normal.y * kRadius);
        // The cosine of 90 degrees is not exactly 0 in float, and Revolve would then miss the pole
        // and emit sliver triangles.
        if (std::abs(normal.x) < 1e-6f)
            point.x = 0.0f;  // exact poles
        profile.push_back(point);
        normals.push_back(normal);
    }
}

}  // namespace

const std::shared_ptr<const Mesh>& PrimitiveMesh::Get(PrimitiveType type) {
    // All seven are built together on the first call, whichever type is asked for.
    static const std::array<std::shared_ptr<const Mesh>, 7> meshes = {
        BuildBox(), BuildCylinder(), BuildCone(), BuildSphere(), BuildCapsule(), BuildPlane(), BuildQuad()};
    return meshes[static_cast<std::size_t>(type)];
}

const std::shared_ptr<const Mesh>& PrimitiveMesh::ShadowProxy(const std::shared_ptr<const Mesh>& mesh) {
    // Box, Plane and Quad have no round sides to thin out, so they stand in for themselves.
    static const std::array<std::shared_ptr<const Mesh>, 7> proxies = {
        Get(PrimitiveType::Box), BuildCylinder(8),        BuildCone(8), BuildSphere(8, 5),
        BuildCapsule(8, 3),      Get(PrimitiveType::Plane), Get(PrimitiveType::Quad)};
    for (std::size_t i = 0; i < proxies.size(); ++i) {
        // Matches by pointer, not by shape or name: a sphere from a separate BuildSphere call is
        // not recognised and casts its own shadow.
        if (mesh == Get(static_cast<PrimitiveType>(i)))
            return proxies[i];
    }
    // This is the caller's own reference, so it stays valid only as long as the shared_ptr passed
    // in.
    return mesh;
}

namespace {
constexpr std::array<std::string_view, 7> kNames = {"Box",     "Cylinder", "Cone", "Sphere",
                                                    "Capsule", "Plane",    "Quad"};
}

std::optional<PrimitiveType> PrimitiveMesh::TypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The match is exact and case-sensitive: "box" finds nothing.
        if (kNames[i] == name)
            return static_cast<PrimitiveType>(i);
    }
    return std::nullopt;
}

std::string_view PrimitiveMesh::Name(PrimitiveType type) {
    return kNames[static_cast<std::size_t>(type)];
}

std::shared_ptr<Mesh> PrimitiveMesh::BuildBox() {
    GeometryBuilder builder;
    // Six faces with four vertices each make 24, not 8, because every corner needs a separate
    // normal for each of its three faces.
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 normal(0.0f);
            normal[axis] = side;
            // The two axes spanning the face, in cyclic order: for axis 1 (Y), u is 2 (Z) and v is
            // 0 (X).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            std::array<std::uint32_t, 4> corners{};
            const std::array<Vec2, 4> offsets = {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)};
            for (int i = 0; i < 4; ++i) {
                Vec3 position = normal * kRadius;
                position[u] = offsets[i].x * kRadius;
                position[v] = offsets[i].y * kRadius;
                corners[i] = builder.Vertex(position, normal);
            }
            builder.Quad(corners[0], corners[1], corners[2], corners[3]);
        }
    }
    return builder.Finish("Box");
}

std::shared_ptr<Mesh> PrimitiveMesh::BuildCylinder(int segments) {
    GeometryBuilder builder;
    // Both normals are horizontal, so the side shades as round while the caps below stay flat.
    Revolve(builder, {Vec2(kRadius, -0.5f), Vec2(kRadius, 0.5f)}, {Vec2(1, 0), Vec2(1, 0)}, segments);
    builder.Cap(-0.5f, -1.0f, segments);
    builder.Cap(0.5f, 1.0f, segments);
    return builder.Finish("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMesh::BuildCone(int segments) {
    GeometryBuilder builder;
    // The side's normal leans up by the slope: (height, radius) normalised in the (radial, y) plane.
    const Vec2 slope = glm::normalize(Vec2(1.0f, kRadius));
    // The top radius of 0 takes Revolve's pole branch. Each segment keeps its own tip vertex, so
    // the normals there still point outwards around the cone.
    Revolve(builder, {Vec2(kRadius, -0.5f), Vec2(0.0f, 0.5f)}, {slope, slope}, segments);
    builder.Cap(-0.5f, -1.0f, segments);
    return builder.Finish("Cone");
}

std::shared_ptr<Mesh> PrimitiveMesh::BuildSphere(int segments, int rings) {
    GeometryBuilder builder;
    std::vector<Vec2> profile, normals;
    AppendArc(profile, normals, 0.0f, -90.0f, 90.0f, rings);
    Revolve(builder, profile, normals, segments);
    return builder.Finish("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMesh::BuildCapsule(int segments, int ringsPerCap) {
    GeometryBuilder builder;
    std::vector<Vec2> profile, normals;
    // The first arc ends at y = -0.5 and the second starts at y = 0.5, both at full radius, so
    // Revolve's quads between those two points form the straight side. Swapping the calls would
    // break the bottom-to-top order.
    AppendArc(profile, normals, -0.5f, -90.0f, 0.0f, ringsPerCap);
    AppendArc(profile, normals, 0.5f, 0.0f, 90.0f, ringsPerCap);
    Revolve(builder, profile, normals, segments);
    return builder.Finish("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMesh::BuildPlane() {
    GeometryBuilder builder;
    const Vec3 up(0.0f, 1.0f, 0.0f);
    const std::uint32_t a = builder.Vertex(Vec3(-kRadius, 0.0f, -kRadius), up);
    const std::uint32_t b = builder.Vertex(Vec3(kRadius, 0.0f, -kRadius), up);
    const std::uint32_t c = builder.Vertex(Vec3(kRadius, 0.0f, kRadius), up);
    const std::uint32_t d = builder.Vertex(Vec3(-kRadius, 0.0f, kRadius), up);
    builder.Quad(a, b, c, d);
    return builder.Finish("Plane");
}

std::shared_ptr<Mesh> PrimitiveMesh::BuildQuad() {
    GeometryBuilder builder;
    // The geometry has one face only; its winding follows this normal, so the front is seen from
    // the -Z side.
    const Vec3 toward(0.0f, 0.0f, -1.0f);
    const std::uint32_t a = builder.Vertex(Vec3(-kRadius, -kRadius, 0.0f), toward);
    const std::uint32_t b = builder.Vertex(Vec3(kRadius, -kRadius, 0.0f), toward);
    const std::uint32_t c = builder.Vertex(Vec3(kRadius, kRadius, 0.0f), toward);
    const std::uint32_t d = builder.Vertex(Vec3(-kRadius, kRadius, 0.0f), toward);
    builder.Quad(a, b, c, d);
    return builder.Finish("Quad");
}

}  // namespace Norix
