// Scene choice for the window: an index must name a scene of the scene list, a file must lie in the data folder.
#include "app/StartScene.h"

#include "engine/platform/OptionReader.h"
#include "engine/scene/SceneManager.h"

namespace Tractor {

namespace {

constexpr const char* kShowcase = "showcase";

bool IsSceneFile(const std::string& choice) {
    return choice.ends_with(".json");
}

int LastIndex(Norix::Engine& engine) {
    return engine.GetSubsystem<Norix::SceneManager>().SceneCount() - 1;
}

// The scene list index `choice` names (the start scene's for an empty choice), or -1.
int IndexOf(Norix::Engine& engine, const std::string& choice) {
    int index = 0;
    if (!choice.empty() && !Norix::OptionReader::ParseCount(choice, 0, LastIndex(engine), index))
        return -1;
    return index;
}

}  // namespace

std::string StartScene::Refusal(Norix::Engine& engine, const std::string& choice) {
    if (choice == kShowcase || IsSceneFile(choice) || IndexOf(engine, choice) >= 0)
        return {};
    return Norix::OptionReader::Refusal(
        "--scene",
        "\"showcase\", a scene file or a scene index from 0 to " + std::to_string(LastIndex(engine)), choice);
}

StartScene::StartScene(Norix::Engine& engine, const std::string& choice) {
    if (choice == kShowcase) {
        showcase_ = std::make_unique<ShowcaseScene>(engine);
        ok_ = true;
        return;
    }
    auto& scenes = engine.GetSubsystem<Norix::SceneManager>();
    ok_ = IsSceneFile(choice) ? scenes.LoadSceneFile(choice) : scenes.LoadScene(IndexOf(engine, choice));
}

}  // namespace Tractor
