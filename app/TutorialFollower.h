// What a newcomer reads off the tutorial's pointers, for the autoplay bot: the tree, the shop or the place
// that an arrow stands over. It looks only at what the screen shows (the arrows in the world), never at the
// tutorial's parts, so the bot follows the lesson as a player does.
#pragma once

#include "engine/core/MathTypes.h"

namespace Norix {
class Engine;
class RectTransform;
}  // namespace Norix

namespace Tractor {

class DestructedByStepsObject;

class TutorialFollower {
public:
    // What an arrow points at: a tree to fell, the shop to sell at, or another place to drive to and stop
    // (the repair station); None when no arrow is shown.
    enum class Kind { None, Tree, Shop, Place };
    struct Lead {
        Kind kind = Kind::None;
        Norix::Vec3 point{0.0f};                  // the ground point under the arrow
        DestructedByStepsObject* tree = nullptr;  // for Kind::Tree
    };

    // The arrow nearest to `from` (ground distance) and what stands under it.
    static Lead Read(Norix::Engine& engine, const Norix::Vec3& from);
    // The rect of the button under the fingertip of the tutorial's tapping hand, or null when no hand is
    // shown or it points at no button.
    static Norix::RectTransform* PointedButton(Norix::Engine& engine);
};

}  // namespace Tractor
