// Scene choice for the window: an index must name a scene of the scene list.
#include "app/StartScene.h"

#include "engine/platform/OptionReader.h"
#include "engine/scene/SceneManager.h"

namespace Tractor {

namespace {

constexpr const char* kShowcase = "showcase";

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
    if (choice == kShowcase || IndexOf(engine, choice) >= 0)
        return {};
    return Norix::OptionReader::Refusal(
        "--scene", "\"showcase\" or a scene index from 0 to " + std::to_string(LastIndex(engine)), choice);
}

StartScene::StartScene(Norix::Engine& engine, const std::string& choice) {
    if (choice == kShowcase) {
        showcase_ = std::make_unique<ShowcaseScene>(engine);
        ok_ = true;
        return;
    }
    ok_ = engine.GetSubsystem<Norix::SceneManager>().LoadScene(IndexOf(engine, choice));
}

}  // namespace Tractor
