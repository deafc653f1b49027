// Scene choice for the window.
#include "app/StartScene.h"

#include <charconv>
#include <cstdio>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataFiles.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

namespace Tractor {

StartScene::StartScene(Norix::Engine& engine, const std::string& choice) {
    if (choice == "showcase") {
        ShowShowcase(engine);
        return;
    }
    if (choice.ends_with(".json")) {
        ok_ = OpenFile(engine, choice);
        return;
    }
    auto& scenes = engine.GetSubsystem<Norix::SceneManager>();
    if (choice.empty()) {
        const std::string path = scenes.SceneCount() > 0 ? scenes.ScenePath(0) : std::string();
        const auto root = engine.GetSubsystem<Norix::AssetDatabase>().DataRoot();
        if (path.empty() || !Norix::FileSystem::Exists((root / path).string())) {
            std::printf("The game's start scene is not there yet; showing the render showcase.\n");
            ShowShowcase(engine);
            return;
        }
        ok_ = scenes.LoadScene(0);
        return;
    }
    int index = -1;
    const auto [end, failure] = std::from_chars(choice.data(), choice.data() + choice.size(), index);
    if (failure != std::errc() || end != choice.data() + choice.size() || index < 0) {
        std::fprintf(stderr, "--scene wants \"showcase\", a scene index or a scene file, not \"%s\"\n",
                     choice.c_str());
        return;
    }
    ok_ = scenes.LoadScene(index);
}

bool StartScene::OpenFile(Norix::Engine& engine, const std::string& path) {
    try {
        auto& assets = engine.GetSubsystem<Norix::AssetDatabase>();
        const std::string file = Norix::DataFiles::NormalisePath(path);
        Norix::SceneBuilder builder(engine, assets);
        builder.AddSceneObjects(assets.ReadJson(file), file, engine.ActiveScene());
        builder.BindReferences();
        builder.Activate();
        return true;
    } catch (const std::exception& failure) {
        Norix::Log::Error(failure.what());
        return false;
    }
}

void StartScene::ShowShowcase(Norix::Engine& engine) {
    showcase_ = std::make_unique<ShowcaseScene>(engine);
    ok_ = true;
}

}  // namespace Tractor
