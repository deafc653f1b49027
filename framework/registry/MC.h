// The registry's component and its static access point: MC::Instance() is the process's one registry.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "framework/registry/IMediator.h"

namespace General {

class MC final : public Norix::Component {
public:
    // The process's registry, created new and empty on first read (whether or not an MC component exists).
    // Call it each time rather than keeping the reference: ResetInstance replaces the registry.
    static IMediator& Instance();
    // Drops the registry and every registration in it; the next Instance() creates a new, empty one.
    static void ResetInstance();

    // Set in the level data: on enable, move this scene object to the scene that survives level loads.
    bool dontDestroyOnLoadOnEnable = false;
    // Set in the level data: when this component is destroyed, drop the registry.
    bool removeMediatorOnDestroy = false;

    void VisitFields(Norix::FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static std::shared_ptr<IMediator> instance;
};

}  // namespace General
