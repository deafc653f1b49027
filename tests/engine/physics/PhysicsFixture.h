// Small scenes for physics tests: colliders on named objects and a component that records trigger events.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

namespace NorixTest {

// "BoxCollider", "SphereCollider" or "CapsuleCollider".
std::string ShapeName(const Norix::Collider& collider);

// Appends "<receiver> Enter <other object>" (Stay, Exit) to a shared log; `showShape` adds the other
// collider's shape ("crate/SphereCollider").
class TriggerRecorder : public Norix::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::string label;
    bool showShape = false;

    void OnTriggerEnter(Norix::Collider& other) override { Record("Enter", other); }
    void OnTriggerStay(Norix::Collider& other) override { Record("Stay", other); }
    void OnTriggerExit(Norix::Collider& other) override { Record("Exit", other); }

private:
    void Record(const char* phase, Norix::Collider& other);
};

class PhysicsFixture : public EngineFixture {
protected:
    Norix::PhysicsWorld& World() { return GetEngine().GetSubsystem<Norix::PhysicsWorld>(); }

    // An object at `position` with a box collider of `size`.
    Norix::BoxCollider& AddBox(const std::string& name, const Norix::Vec3& position, const Norix::Vec3& size,
                               bool isTrigger = false);
    Norix::SphereCollider& AddSphere(const std::string& name, const Norix::Vec3& position, float radius,
                                     bool isTrigger = false);
    // Records the object's trigger events into `events` under the object's name (or `label`).
    TriggerRecorder& Record(Norix::SceneObject& object, const std::string& label = {});
    Norix::SceneObject& ObjectAt(const std::string& name, const Norix::Vec3& position);

    std::vector<std::string> events;
};

}  // namespace NorixTest
