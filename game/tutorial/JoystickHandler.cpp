// The lesson is one looping sequence. Its moves are made in the hand's parent's units (UI units), so the drag
// is as long on every screen and the lesson stays in place when the screen turns or is resized.
#include "game/tutorial/JoystickHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/tutorial/PictureCallback.h"
#include "game/ui/ImageTweens.h"

namespace Tractor::Tutorial {

// Builds and loops the hand's drag demonstration from the timings in config, which are read once
// when the lesson starts. StartAnimation hands over to PlayAnimation, which lays out the UI,
// converts the image's position to the mover's parent space and queues fades, picture changes and
// moves in one sequence. StopAnimation acts on that same sequence, which is why it is kept as a
// member.
void JoystickHandler::StartAnimation() {
    PlayAnimation();
}

void JoystickHandler::StopAnimation() {
    animationSequence.Kill(true);
}

void JoystickHandler::PlayAnimation() {
    if (!config || !handlerTransform || !handImage) {
        Norix::Log::Warning(
            "JoystickHandler needs its config, handlerTransform and handImage; the hand stays still.", this);
        return;
    }
    // Positions of UI made this frame are known once laid out.
    GetSceneObject().GetEngine().GetSubsystem<Norix::UiSystem>().UpdateLayout();
    Norix::Transform& mover = handlerTransform->GetTransform();
    const Norix::Transform* parent = mover.Parent();
    // LocalMove works in the parent's space, so the world position is converted first. For a mover
    // without a parent, local and world coordinates are the same.
    const Norix::Vec3 image = handImage->GetTransform().Position();
    const Norix::Vec3 start = parent ? parent->InverseTransformPoint(image) : image;
    const float a = start.x;
    const float b = start.y;
    const float c = config->MoveOffset();
    const float move = config->MovementDuration();
    const float pause = config->AfterMoveDelay();

    animationSequence = Norix::Tweens::CreateSequence();
    // With a start of (100, 50) and an offset of 80 the stops are (20, 50), (100, 130), (180, 50)
    // and (100, -30), then (100, 50) again. The targets are absolute, so rounds do not drift. The
    // fade-out comes before the last move, which hides the return.
    animationSequence.AppendInterval(config->StartDelay())
        .Append(UI::ImageTweens::Fade(handImage, 1.0f, config->SwitchAlfaTime()))
        .AppendInterval(config->BeforeStartTapDelay())
        .AppendCallback(PictureCallback(handImage, config->HandTapSprite()))
        .AppendInterval(config->AfterStartTapDelay())
        .Append(Norix::Tweens::LocalMove(mover, Norix::Vec3(a - c, b, 0.0f), move))
        .AppendInterval(pause)
        .Append(Norix::Tweens::LocalMove(mover, Norix::Vec3(a, b + c, 0.0f), move))
        .AppendInterval(pause)
        .Append(Norix::Tweens::LocalMove(mover, Norix::Vec3(a + c, b, 0.0f), move))
        .AppendInterval(pause)
        .Append(Norix::Tweens::LocalMove(mover, Norix::Vec3(a, b - c, 0.0f), move))
        .AppendInterval(pause)
        .AppendCallback(PictureCallback(handImage, config->HandDefaultSprite()))
        .Append(UI::ImageTweens::Fade(handImage, 0.0f, config->SwitchAlfaTime()))
        .Append(Norix::Tweens::LocalMove(mover, Norix::Vec3(a, b, 0.0f), move));
    animationSequence.SetLoops(-1, Norix::LoopType::Restart).SetLink(GetSceneObject());
}

void JoystickHandler::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "config", config);
    Norix::Field(visitor, "handlerTransform", handlerTransform);
    Norix::Field(visitor, "handImage", handImage);
}

}  // namespace Tractor::Tutorial
