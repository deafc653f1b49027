// What the windowed game shows first: the game's start scene, a scene of the scene list by index, a scene file
// of the data folder, or the render showcase.
#pragma once

#include <memory>
#include <string>

#include "app/ShowcaseScene.h"

namespace Tractor {

class StartScene {
public:
    // Why `choice` names nothing to show; empty when it does. `choice`: "showcase", a scene list index ("3"),
    // a data-relative scene file ("samples/ui_gallery.json"), or empty for the start scene.
    static std::string Refusal(Norix::Engine& engine, const std::string& choice);

    // Shows `choice`, which Refusal has let through. Ok() tells whether it could be shown (a scene file that
    // cannot be loaded is logged).
    StartScene(Norix::Engine& engine, const std::string& choice);

    bool Ok() const { return ok_; }

private:
    std::unique_ptr<ShowcaseScene> showcase_;
    bool ok_ = false;
};

}  // namespace Tractor
