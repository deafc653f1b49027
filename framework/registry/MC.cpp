// The static registry and the component that can pin it across level loads or drop it on destroy.
#include "framework/registry/MC.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "framework/registry/MediatorSystem.h"

namespace General {

std::shared_ptr<IMediator> MC::instance;

IMediator& MC::Instance() {
    if (!instance)
        instance = MediatorSystem::Create();
    return *instance;
}

void MC::ResetInstance() {
    // Released after the field is cleared, so destructors of registered objects see no half-dropped registry.
    std::shared_ptr<IMediator> dropped = std::move(instance);
}

void MC::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "dontDestroyOnLoadOnEnable", dontDestroyOnLoadOnEnable);
    Norix::Field(visitor, "removeMediatorOnDestroy", removeMediatorOnDestroy);
}

void MC::OnEnable() {
    if (dontDestroyOnLoadOnEnable)
        GetSceneObject().GetEngine().DontDestroyOnLoad(GetSceneObject());
}

void MC::OnDestroy() {
    if (removeMediatorOnDestroy)
        ResetInstance();
}

}  // namespace General
