// A shared surface description (an asset): colour with alpha and whether it draws opaque or blended.
// Renderers refer to a material, so changing its colour tints every renderer that uses it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathTypes.h"
#include "engine/scene/Asset.h"

namespace Norix {

// Opaque surfaces write depth and draw first; Transparent ones blend by alpha, far to near, after them.
enum class MaterialRenderMode : std::int32_t { Opaque = 0, Transparent = 1 };

class Material : public Asset {
public:
    Material() = default;
    Material(std::string name, Color color, MaterialRenderMode renderMode = MaterialRenderMode::Opaque);

    const Color& GetColor() const { return color_; }
    // Takes effect from the next frame drawn, for every renderer of this material.
    void SetColor(const Color& color) { color_ = color; }
    MaterialRenderMode RenderMode() const { return renderMode_; }
    bool IsTransparent() const { return renderMode_ == MaterialRenderMode::Transparent; }

    // Fields in order: "color", "renderMode".
    void VisitFields(FieldVisitor& visitor) override;

private:
    Color color_;
    MaterialRenderMode renderMode_ = MaterialRenderMode::Opaque;
};

}  // namespace Norix
