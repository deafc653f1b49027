// What the windowed game shows first: the game's start scene when it exists, a scene of the scene list by
// index, a scene file of the data folder, or the render showcase.
#pragma once

#include <memory>
#include <string>

#include "app/ShowcaseScene.h"

namespace Tractor {

class StartScene {
public:
    // `choice`: "showcase", a build index ("3"), a data-relative scene file ("samples/ui_gallery.json"), or
    // empty for the start scene (the showcase while the start scene's file is missing). Ok() tells whether it
    // could be shown.
    StartScene(Norix::Engine& engine, const std::string& choice);

    bool Ok() const { return ok_; }

private:
    void ShowShowcase(Norix::Engine& engine);
    // Builds the scene file into the active scene; false (logged) when it cannot be loaded.
    static bool OpenFile(Norix::Engine& engine, const std::string& path);

    std::unique_ptr<ShowcaseScene> showcase_;
    bool ok_ = false;
};

}  // namespace Tractor
