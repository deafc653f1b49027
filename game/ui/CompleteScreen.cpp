// The rays' sequence is linked to the screen: it ends with it.
#include "game/ui/CompleteScreen.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tweens.h"
#include "framework/registry/NorixObjectExtension.h"

namespace Tractor::UI {

// Fills in the level-complete screen, starts its turning rays and passes clicks on the next-level
// button on as NextLevelButtonClickedCallback. Init can be called again: it kills the old ray
// sequence and drops the old click connection before making new ones, so one click is not reported
// twice. The level number is printed as given, so 3 reads "LEVEL 3 COMPLETE".
void CompleteScreen::Init(std::optional<int> levelIndex) {
    if (completeText) {
        completeText->SetText(levelIndex ? "LEVEL " + std::to_string(*levelIndex) + " COMPLETE"
                                         : std::string("LEVEL COMPLETE"));
    }
    GlowAnimation();
    buttonClick.Disconnect();
    if (General::NorixObjectExtension::LogIfNull(nextLevelButton))
        return;
    buttonClick = nextLevelButton->onClick.Connect([this] { NextLevelButtonClickedCallback.Invoke(); });
}

void CompleteScreen::ShowCoinsEarned(int coins) {
    if (coinsEarnedText)
        coinsEarnedText->SetText("+" + std::to_string(coins));
}

void CompleteScreen::GlowAnimation() {
    glow.Kill();
    if (!raysTransform)
        return;
    Norix::Transform& rays = *raysTransform;
    glow = Norix::Tweens::CreateSequence();
    // Two linear half turns, to 180 and then to 360 degrees, make one full turn at even speed. 360
    // is the same orientation as 0, so rays that start at 0 show no jump when the loop restarts.
    glow.Append(Norix::Tweens::Rotate(rays, Norix::Vec3(0.0f, 0.0f, 180.0f), kHalfTurnSeconds,
                                      Norix::RotateMode::Fast)
                    .SetEase(Norix::Ease::Linear))
        .Append(Norix::Tweens::Rotate(rays, Norix::Vec3(0.0f, 0.0f, 360.0f), kHalfTurnSeconds,
                                      Norix::RotateMode::Fast)
                    .SetEase(Norix::Ease::Linear));
    glow.SetLoops(-1, Norix::LoopType::Restart).SetLink(GetSceneObject());
}

void CompleteScreen::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "nextLevelButton", nextLevelButton);
    Norix::Field(visitor, "completeText", completeText);
    Norix::Field(visitor, "raysTransform", raysTransform);
    Norix::Field(visitor, "coinsEarnedText", coinsEarnedText);
}

}  // namespace Tractor::UI
