// A non-finite time or distance would stall a wait or a tween for good; the default keeps the game going.
#include "game/stations/FiniteFloatField.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace Tractor {

void FiniteFloatField(Norix::FieldVisitor& visitor, std::string_view name, float& value, float fallback,
                      const Norix::Asset& owner) {
    Norix::Field(visitor, name, value);
    if (!visitor.IsReading() || std::isfinite(value))
        return;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", static_cast<double>(fallback));
    Norix::Log::Warning(Norix::TypeRegistry::Instance().TypeNameOf(owner) + " \"" + owner.Path() +
                        "\": " + std::string(name) + " is not a finite number; using " + shown + ".");
    value = fallback;
}

}  // namespace Tractor
