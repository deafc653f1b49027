// An arrow stands straight above its target, so the target is what stands at the arrow's ground point. The
// hand's pivot is its fingertip, and the hand takes no taps, so what a tap there reaches is what it points
// at.
#include "app/TutorialFollower.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/stations/ShopLogic.h"
#include "game/tutorial/HandHandler.h"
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

Norix::RectTransform* TutorialFollower::PointedButton(Norix::Engine& engine) {
    for (const Tutorial::HandHandler* hand : engine.FindComponents<Tutorial::HandHandler>()) {
        const Norix::RectTransform* rect = hand->RectTransform();
        if (!rect)
            continue;
        const Norix::Vec3 tip = rect->GetTransform().Position();
        const Norix::Graphic* hit = engine.GetSubsystem<Norix::UiSystem>().Raycast(Norix::Vec2(tip.x, tip.y));
        const Norix::Button* button =
            hit ? hit->GetSceneObject().GetComponentInParent<Norix::Button>() : nullptr;
        if (button)
            return button->GetSceneObject().GetComponent<Norix::RectTransform>();
    }
    return nullptr;
}

}  // namespace Tractor
