// Made lazily so that nothing is created before the first save or load.
#include "framework/saveload/SLComponent.h"

#include "framework/saveload/SaveLoadSystem.h"

namespace General {

std::unique_ptr<SaveLoad::ISaveLoadSystem> SLComponent::instance;

SaveLoad::ISaveLoadSystem& SLComponent::Instance() {
    if (!instance)
        instance = std::make_unique<SaveLoad::SaveLoadSystem>();
    return *instance;
}

}  // namespace General
