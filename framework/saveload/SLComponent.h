// The holder of the process's one save/load system; the component itself has no behaviour.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "framework/saveload/ISaveLoadSystem.h"

namespace General {

class SLComponent : public Norix::Component {
public:
    // The process's system, made on first use; it lives until the process exits. Main thread only.
    static SaveLoad::ISaveLoadSystem& Instance();

private:
    static std::unique_ptr<SaveLoad::ISaveLoadSystem> instance;
};

}  // namespace General
