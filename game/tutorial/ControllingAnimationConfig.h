// The timings, drag length and pictures of the joystick hand's drive lesson.
#pragma once

#include <string>

#include "engine/scene/Asset.h"

namespace Tractor::Tutorial {

class ControllingAnimationConfig : public Norix::Asset {
public:
    // Seconds.
    float StartDelay() const { return startDelay; }
    float SwitchAlfaTime() const { return switchAlfaTime; }
    float BeforeStartTapDelay() const { return beforeStartTapDelay; }
    float AfterStartTapDelay() const { return afterStartTapDelay; }
    float AfterMoveDelay() const { return afterMoveDelay; }
    float MovementDuration() const { return movementDuration; }
    // UI units: the length of each drag.
    float MoveOffset() const { return moveOffset; }
    // Sprite names.
    const std::string& HandDefaultSprite() const { return handDefaultSprite; }
    const std::string& HandTapSprite() const { return handTapSprite; }

    // Fields in order: "startDelay", "switchAlfaTime", "beforeStartTapDelay", "afterStartTapDelay",
    // "afterMoveDelay", "movementDuration", "moveOffset", "handDefaultSprite", "handTapSprite". A time or
    // length that is not a finite number keeps its default, with a warning.
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kSwitchAlfaTime = 0.3f;
    static constexpr float kBeforeStartTapDelay = 0.2f;
    static constexpr float kAfterStartTapDelay = 0.2f;
    static constexpr float kAfterMoveDelay = 0.15f;
    static constexpr float kMovementDuration = 0.5f;
    static constexpr float kMoveOffset = 150.0f;

    float startDelay = kStartDelay;
    // "Alfa" (not "Alpha") is the name the design gives this timing; keep the spelling.
    float switchAlfaTime = kSwitchAlfaTime;
    float beforeStartTapDelay = kBeforeStartTapDelay;
    float afterStartTapDelay = kAfterStartTapDelay;
    float afterMoveDelay = kAfterMoveDelay;
    float movementDuration = kMovementDuration;
    float moveOffset = kMoveOffset;
    std::string handDefaultSprite = "ui/hand";
    std::string handTapSprite = "ui/hand_pressed";
};

}  // namespace Tractor::Tutorial
