// An arrow stands straight above its target, so the target is what stands at the arrow's ground point.
#include "app/TutorialFollower.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/stations/ShopLogic.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/world/DestructedByStepsObject.h"

namespace Tractor {

namespace {

// How far (world units, on the ground) a target may stand from the point under its arrow.
constexpr float kUnderArrow = 1.0f;

float GroundDistance(const Norix::Vec3& a, const Norix::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

DestructedByStepsObject* TreeAt(Norix::Engine& engine, const Norix::Vec3& point) {
    for (DestructedByStepsObject* tree : engine.FindComponents<DestructedByStepsObject>()) {
        if (!tree->Disabled() && GroundDistance(tree->CacheTransform().Position(), point) < kUnderArrow)
            return tree;
    }
    return nullptr;
}

bool ShopAt(Norix::Engine& engine, const Norix::Vec3& point) {
    const ShopLogic* shop = engine.FindFirstComponent<ShopLogic>();
    return shop && GroundDistance(shop->GetTransform().Position(), point) < kUnderArrow;
}

}  // namespace

TutorialFollower::Lead TutorialFollower::Read(Norix::Engine& engine, const Norix::Vec3& from) {
    Lead lead;
    float best = std::numeric_limits<float>::max();
    for (const Tutorial::TutorialArrow* arrow : engine.FindComponents<Tutorial::TutorialArrow>()) {
        const Norix::Vec3 at = arrow->GetTransform().Position();
        const float distance = GroundDistance(from, at);
        if (distance >= best)
            continue;
        best = distance;
        lead.point = Norix::Vec3(at.x, 0.0f, at.z);
        lead.tree = TreeAt(engine, lead.point);
        lead.kind = lead.tree ? Kind::Tree : ShopAt(engine, lead.point) ? Kind::Shop : Kind::Place;
    }
    return lead;
}

}  // namespace Tractor
