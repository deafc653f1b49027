// Low-poly meshes made in code, each fitting the unit box around the origin (the capsule is two units
// tall). Shared process-wide and never changed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Mesh.h"

namespace Norix {

// Box 1x1x1; Cylinder and Cone 1 tall with radius 0.5 (the cone's base at y = -0.5, tip at +0.5); Sphere
// radius 0.5; Capsule radius 0.5, 2 tall; Plane 1x1 in XZ facing +Y; Quad 1x1 in XY facing -Z (towards a
// camera looking along +Z: billboards).
enum class PrimitiveType : std::uint8_t { Box, Cylinder, Cone, Sphere, Capsule, Plane, Quad };

class PrimitiveMesh {
public:
    // The shared mesh of `type`, built on first use; it lives for the process.
    static const std::shared_ptr<const Mesh>& Get(PrimitiveType type);
    // "Box", "Cylinder", "Cone", "Sphere", "Capsule", "Plane", "Quad"; an unknown name gives nothing.
    static std::optional<PrimitiveType> TypeFromName(std::string_view name);
    static std::string_view Name(PrimitiveType type);
    // The mesh that casts `mesh`'s shadow: for the round primitives a coarser copy of the same size with half
    // the sides (half the triangles, a quarter for the sphere; a shadow shows only the outline), for any other
    // mesh the mesh itself.
    static const std::shared_ptr<const Mesh>& ShadowProxy(const std::shared_ptr<const Mesh>& mesh);

    static std::shared_ptr<Mesh> BuildBox();
    static std::shared_ptr<Mesh> BuildCylinder(int segments = 16);
    static std::shared_ptr<Mesh> BuildCone(int segments = 16);
    static std::shared_ptr<Mesh> BuildSphere(int segments = 16, int rings = 10);
    static std::shared_ptr<Mesh> BuildCapsule(int segments = 16, int ringsPerCap = 5);
    static std::shared_ptr<Mesh> BuildPlane();
    static std::shared_ptr<Mesh> BuildQuad();
};

}  // namespace Norix
