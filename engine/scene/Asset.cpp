// Assets without fields of their own list nothing.
#include "engine/scene/Asset.h"

namespace Norix {

void Asset::VisitFields(FieldVisitor& /*visitor*/) {}

}  // namespace Norix
