// What a tutorial part needs to put a bobbing arrow over its target: the arrow template and the offset from
// the target's position to the arrow's.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Template.h"

namespace Norix {
class Transform;
}

namespace Tractor::Tutorial {

class TutorialArrow;

class TutorialArrowConfig : public Norix::Asset {
public:
    // The template carrying a TutorialArrow; not owned.
    const Norix::Ref<Norix::Template>& ArrowTemplate() const { return arrowTemplate; }
    // World units added to a target's position to place an arrow over it.
    const Norix::Vec3& Offset() const { return offset; }

    // A new arrow at `target`'s position plus the offset, with no rotation, as a child of `parent`, already
    // bobbing. Null, with a warning naming the asset, when the template is unset or carries no TutorialArrow.
    TutorialArrow* PlaceArrow(Norix::Transform& parent, const Norix::Transform& target) const;

    // Fields in order: "arrowTemplate" (a template), "offset".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    Norix::Ref<Norix::Template> arrowTemplate;
    Norix::Vec3 offset{0.0f, 4.0f, 0.0f};
};

}  // namespace Tractor::Tutorial
