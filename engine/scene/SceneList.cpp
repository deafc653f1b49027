// One field: the scene files in build-index order.
#include "engine/scene/SceneList.h"

namespace Norix {

void SceneList::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "scenes", scenes);
}

}  // namespace Norix
