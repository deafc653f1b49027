// Material fields for data files.
#include "engine/render/Material.h"

namespace Norix {

// Sets up a material and visits its colour and render mode; the name is set through SetName and
// not visited here.
Material::Material(std::string name, Color color, MaterialRenderMode renderMode)
    : color_(color), renderMode_(renderMode) {
    SetName(std::move(name));
}

void Material::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "color", color_);
    Field(visitor, "renderMode", renderMode_);
}

}  // namespace Norix
