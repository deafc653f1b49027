// The shared X server and the front end's life around each test.
#include "tests/engine/platform/sdl/WindowTest.h"

#include <string>

#include "engine/core/SceneObject.h"

namespace NorixTest {

void WindowTest::SetUpTestSuite() {
    // One server serves the whole suite, and SDL is pointed at it before a test opens a window.
    server_ = new XvfbServer(1024, 768);
    server_->UseForSdlWindows();
}

void WindowTest::TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
}

void WindowTest::SetUp() {
    EngineFixture::SetUp();
    // Skipping here leaves out the test body, but GoogleTest still calls TearDown, which copes
    // with a front end that was not opened.
    if (!server_->Started())
        GTEST_SKIP() << "no X server can be started here: " << server_->Failure();
}

void WindowTest::TearDown() {
    // The front end was opened on the fixture's engine, so it goes before the base class tears
    // down.
    frontEnd_.reset();
    EngineFixture::TearDown();
}

void WindowTest::OpenWindow(const Norix::WindowOptions& options) {
    std::string error;
    frontEnd_ = Norix::DesktopFrontEnd::Open(GetEngine(), options, &error);
    // A fatal failure returns from this function alone; the calling test runs on unless it checks
    // for it.
    ASSERT_NE(frontEnd_, nullptr) << error;
}

Norix::MeshRenderer& WindowTest::Place(Norix::PrimitiveType type, Norix::Material& material,
                                       Norix::Vec3 position, Norix::Vec3 scale) {
    auto& object = CreateObject("thing");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    auto* renderer = object.AddComponent<Norix::MeshRenderer>();
    renderer->SetMesh(type);
    renderer->SetMaterial(&material);
    return *renderer;
}

}  // namespace NorixTest
