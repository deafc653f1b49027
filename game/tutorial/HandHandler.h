// The tapping hand of the tutorial: alternates its resting and pressing pictures in a loop (0.15 s resting,
// 0.15 s pressed, 0.25 s resting) over the button it points at.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace Norix {
class Image;
class RectTransform;
}  // namespace Norix

namespace Tractor::Tutorial {

class HandHandler : public Norix::Component {
public:
    static constexpr float kDefaultTime = 0.15f;
    static constexpr float kPressedTime = 0.15f;
    static constexpr float kReleasedTime = 0.25f;

    // Set in the template: the hand's image and its two pictures (sprite names).
    Norix::Ref<Norix::Image> hand;
    std::string handDefaultSprite = "ui/hand";
    std::string handPressedSprite = "ui/hand_pressed";
    Norix::Sequence clickSequence;

    // The hand image's rect transform, or null without an image.
    Norix::RectTransform* RectTransform() const;

    // Starts the endless tapping.
    void StartAnimation();
    // Ends the tapping on its resting picture.
    void StopAnimation();

    // Fields in order: "hand", "handDefaultSprite", "handPressedSprite".
    void VisitFields(Norix::FieldVisitor& visitor) override;
};

}  // namespace Tractor::Tutorial
