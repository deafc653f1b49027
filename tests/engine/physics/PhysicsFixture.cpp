// Helpers shared by the physics suites.
#include "tests/engine/physics/PhysicsFixture.h"

namespace NorixTest {

using namespace Norix;

// Builds named objects with colliders for the physics tests and turns trigger callbacks into text
// lines that a test can compare. The Add helpers go through ObjectAt, so an object is already in
// place when its collider is attached. Recorders append to the one vector they are given, so lines
// from several objects keep the order in which the callbacks came. The shape in a line comes from
// the collider's dynamic type, with "Collider" as the fallback.
std::string ShapeName(const Collider& collider) {
    if (dynamic_cast<const BoxCollider*>(&collider)) return "BoxCollider";
    if (dynamic_cast<const SphereCollider*>(&collider)) return "SphereCollider";
    if (dynamic_cast<const CapsuleCollider*>(&collider)) return "CapsuleCollider";
    return "Collider";
}

void TriggerRecorder::Record(const char* phase, Collider& other) {
    std::string entry = label + " " + phase + " " + other.GetSceneObject().Name();
    // Appended piecewise: `"/" + std::string&&` trips GCC 12's -Wrestrict at -O3 (a known false positive).
    if (showShape) entry.append("/").append(ShapeName(other));
    log->push_back(entry);
}

SceneObject& PhysicsFixture::ObjectAt(const std::string& name, const Vec3& position) {
    SceneObject& object = CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object;
}

BoxCollider& PhysicsFixture::AddBox(const std::string& name, const Vec3& position, const Vec3& size,
                                    bool isTrigger) {
    auto* box = ObjectAt(name, position).AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(isTrigger);
    return *box;
}

SphereCollider& PhysicsFixture::AddSphere(const std::string& name, const Vec3& position, float radius,
                                          bool isTrigger) {
    auto* sphere = ObjectAt(name, position).AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetTrigger(isTrigger);
    return *sphere;
}

TriggerRecorder& PhysicsFixture::Record(SceneObject& object, const std::string& label) {
    auto* recorder = object.AddComponent<TriggerRecorder>();
    // Record writes through this pointer, so it must be set before a step can deliver an event.
    // The vector stays owned by the fixture.
    recorder->log = &events;
    recorder->label = label.empty() ? object.Name() : label;
    return *recorder;
}

}  // namespace NorixTest
