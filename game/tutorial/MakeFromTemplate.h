// Makes a tutorial pointer from its template and hands back the component it is made for. A template without
// that component is a data fault: it is logged and the half-made object removed, so nothing stray stays on
// the screen.
#pragma once

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/MathTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Template.h"

namespace Tractor::Tutorial {

// Under `parent` (a root when null), at the world `position` with no rotation when given, else where the
// template puts it. Null when the template cannot be built or lacks a T.
template <class T>
T* MakeFromTemplate(const Norix::Template& source, Norix::Transform* parent,
                    std::optional<Norix::Vec3> position = std::nullopt) {
    Norix::SceneObject* made =
        position ? Norix::Instantiate(source, parent, *position, Norix::Quat(1.0f, 0.0f, 0.0f, 0.0f))
                 : Norix::Instantiate(source, parent);
    if (!made)
        return nullptr;
    if (T* component = made->GetComponent<T>())
        return component;
    Norix::Log::Warning("Template " + source.Path() + " carries no " + Norix::TypeName<T>() + ".");
    Norix::Destroy(made);
    return nullptr;
}

}  // namespace Tractor::Tutorial
