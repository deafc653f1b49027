// Makes tweens. Transform tweens belong to the target's engine and end by themselves when the target is
// destroyed; value tweens and sequences belong to the current engine. Durations are seconds of scaled time;
// every tween starts with the OutQuad ease except jumps, whose hops carry their own curve (Linear).
#pragma once

#include <functional>

#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Norix {

class Tweens {
public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(const T&)>;

    // World position; the axis forms change one coordinate and leave the others as they are each frame.
    static Tween Move(Transform& target, const Vec3& end, float duration);
    static Tween MoveX(Transform& target, float end, float duration);
    static Tween MoveY(Transform& target, float end, float duration);
    static Tween MoveZ(Transform& target, float end, float duration);
    static Tween LocalMove(Transform& target, const Vec3& end, float duration);

    // World rotation to Euler angles in degrees (Z, then X, then Y), or to a rotation by the shorter arc.
    static Tween Rotate(Transform& target, const Vec3& endDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween Rotate(Transform& target, const Quat& end, float duration);
    static Tween LocalRotate(Transform& target, const Vec3& endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& target, const Quat& end, float duration);

    // Local scale.
    static Tween Scale(Transform& target, const Vec3& end, float duration);
    static Tween Scale(Transform& target, float end, float duration);

    // Hops to `end` (world or local position): `numJumps` hops (at least 1), each rising `jumpPower` above
    // the straight start-to-end line at its middle, while the ground part moves evenly.
    static Tween Jump(Transform& target, const Vec3& end, float jumpPower, int numJumps, float duration);
    static Tween LocalJump(Transform& target, const Vec3& end, float jumpPower, int numJumps, float duration);

    // The alpha of a colour reached through a getter and setter (a material's or an image's colour); red,
    // green and blue are read afresh on every write and kept.
    static Tween Fade(Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration);

    // Any value through a getter and setter.
    static Tween To(Getter<float> getter, Setter<float> setter, float end, float duration);
    static Tween To(Getter<Vec2> getter, Setter<Vec2> setter, const Vec2& end, float duration);
    static Tween To(Getter<Vec3> getter, Setter<Vec3> setter, const Vec3& end, float duration);
    static Tween To(Getter<Vec4> getter, Setter<Vec4> setter, const Vec4& end, float duration);

    // An empty sequence to build.
    static Sequence CreateSequence();
};

}  // namespace Norix
