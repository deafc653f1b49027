// Scenario fixture for registry tests: a fresh engine and a fresh, empty process registry per test, and the
// small services the scenarios register.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "framework/registry/IComponents.h"
#include "framework/registry/ISingleComponent.h"
#include "framework/registry/MC.h"
#include "tests/support/EngineFixture.h"

namespace RegistryTest {

// A unique component service that registers itself, like the level sequencer.
class SequencingService : public Norix::Component, public General::ISingleComponent {};

// A unique component service that lives in a level scene, like the screens controller.
class ScreensService : public Norix::Component, public General::ISingleComponent {};

// A per-level plain service, like a level's event hub.
class LevelHub : public General::ISingleComponent {
public:
    explicit LevelHub(int level = 0) : level(level) {}
    int level;
};

// A second plain service type, to show that types are kept apart.
class Spawner : public General::ISingleComponent {};

// A component registered many times over.
class Marker : public Norix::Component, public General::IComponents {};

// Implements both marker interfaces: the list kind wins.
class DualService : public General::IComponents, public General::ISingleComponent {};

// Implements neither marker interface.
class Unmarked {};

// An asker of lookups.
class Asker : public Norix::Component {};

class RegistryFixture : public NorixTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        General::MC::ResetInstance();
    }
    void TearDown() override {
        General::MC::ResetInstance();
        EngineFixture::TearDown();
    }

    General::IMediator& Registry() { return General::MC::Instance(); }

    template <class T>
    T& CreateComponent(const std::string& name = "Service") {
        return *CreateObject(name).AddComponent<T>();
    }
};

}  // namespace RegistryTest
