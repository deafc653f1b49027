// What the windowed game shows first: the game's start scene when it exists, a scene of the scene list by
// index, or the render showcase.
#pragma once

#include <memory>
#include <string>

#include "app/ShowcaseScene.h"

namespace Tractor {

class StartScene {
public:
    // `choice`: "showcase", a build index ("3"), or empty for the start scene (the showcase while the
    // start scene's file is missing). Ok() tells whether it could be shown.
    StartScene(Norix::Engine& engine, const std::string& choice);

    bool Ok() const { return ok_; }

private:
    void ShowShowcase(Norix::Engine& engine);

    std::unique_ptr<ShowcaseScene> showcase_;
    bool ok_ = false;
};

}  // namespace Tractor
