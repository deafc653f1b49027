// The screens canvas comes from the game's data, as the level scenes instantiate it.
#include "tests/game/ui/ScreensFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/Template.h"
#include "engine/ui/UiTypes.h"
#include "framework/registry/MC.h"
#include "game/state/CurrentLevelIndexSource.h"
#include "game/ui/ScreensTypes.h"

namespace UiTest {

// Builds the world the screen tests share: an empty registry, the component types the templates
// use, and on request a canvas, a hub and a level number. Types are registered before any template
// is loaded. The hub and the number go into the global MC registry, where the controller finds
// them, so it is reset both before and after each test.
void ScreensFixture::SetUp() {
    EngineFixture::SetUp();
    General::MC::ResetInstance();
    Norix::RegisterSceneTypes();
    Norix::RegisterUiTypes();
    Tractor::UI::RegisterScreensTypes();
}

void ScreensFixture::TearDown() {
    // The registered index source captures this fixture, so it must leave the registry before the
    // fixture is gone.
    General::MC::ResetInstance();
    EngineFixture::TearDown();
}

Tractor::UI::ScreensController& ScreensFixture::MakeScreens(Tractor::UI::ScreensConfig* config) {
    const Norix::Template* canvas = Assets().LoadTemplate("templates/ui/screens_canvas.json");
    Norix::SceneObject* root = canvas ? Norix::Instantiate(*canvas) : nullptr;
    controller = root ? root->GetComponent<Tractor::UI::ScreensController>() : nullptr;
    if (!controller)
        throw std::runtime_error("the screens canvas has no ScreensController");
    // Replaced after instantiation but before the next frame, when the controller starts its
    // search.
    if (config)
        controller->config = config;
    return *controller;
}

Tractor::UI::ScreensConfig& ScreensFixture::ConfigWith(const std::vector<std::string>& templates) {
    auto config = std::make_unique<Tractor::UI::ScreensConfig>();
    for (const std::string& name : templates)
        config->screens.emplace_back(Assets().LoadTemplate("templates/ui/" + name));
    // The fixture owns each configuration on the heap, so references returned earlier stay valid
    // as the vector grows.
    configs_.push_back(std::move(config));
    return *configs_.back();
}

std::shared_ptr<Tractor::StateMachine> ScreensFixture::RegisterHub() {
    hub = std::make_shared<Tractor::StateMachine>();
    General::MC::Instance().Add(hub, General::SetMode::Force);
    return hub;
}

void ScreensFixture::RegisterLevelIndex(int index) {
    levelIndex_ = index;
    // Force lets a test register again, as when the number moves from 3 to 4.
    General::MC::Instance().Add(std::make_shared<Tractor::CurrentLevelIndexSource>(
                                    [this] { return std::optional<int>(levelIndex_); }),
                                General::SetMode::Force);
}

Tractor::UI::GameScreen* ScreensFixture::Hud() const {
    // Null without a controller, without a current screen, or when that screen is of another kind.
    return controller ? dynamic_cast<Tractor::UI::GameScreen*>(controller->CurrentScreen()) : nullptr;
}

Tractor::UI::CompleteScreen* ScreensFixture::Completion() const {
    return controller ? dynamic_cast<Tractor::UI::CompleteScreen*>(controller->CurrentScreen()) : nullptr;
}

}  // namespace UiTest
