// The base of scenario tests in a real window: an engine fixture whose desktop front end draws through a
// virtual X server shared by the suite. Tests are skipped where no X server can be started.
#pragma once

#include <memory>

#include "engine/platform/sdl/DesktopFrontEnd.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/XvfbServer.h"

namespace NorixTest {

class WindowTest : public EngineFixture {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Skips the test when the suite has no X server.
    void SetUp() override;
    void TearDown() override;

    // Opens the front end on the fixture's engine into frontEnd_; a fatal failure when it cannot.
    void OpenWindow(const Norix::WindowOptions& options);
    // A mesh renderer of `type` drawn with `material` at `position`, scaled by `scale`.
    Norix::MeshRenderer& Place(Norix::PrimitiveType type, Norix::Material& material, Norix::Vec3 position,
                               Norix::Vec3 scale = Norix::Vec3(1.0f));

    static inline XvfbServer* server_ = nullptr;
    std::unique_ptr<Norix::DesktopFrontEnd> frontEnd_;
};

}  // namespace NorixTest
