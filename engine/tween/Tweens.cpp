// Each maker wraps a track in a node and hands it to the engine's TweenRunner.
#include "engine/tween/Tweens.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/tween/JumpTrack.h"
#include "engine/tween/RotationTrack.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TrackTween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/ValueTrack.h"

namespace Norix {

namespace {

// Builds a track for what is animated, wraps it in a node, registers the node with the TweenRunner
// and returns a handle. Registering is what keeps the node alive, since the handle does not own
// it. Transform makers go through TransformValue or a track class of their own and use the
// target's engine; getter and setter makers go through Value and use the current engine. The start
// value is read later, by the track's Capture, when the runner first moves the tween past its
// delay.
Tween Start(Engine& engine, std::unique_ptr<TweenTrack> track, float duration, Ease ease = kDefaultEase) {
    auto node = std::make_shared<TrackTween>(std::move(track), duration);
    node->SetEase(ease);
    engine.GetSubsystem<TweenRunner>().Add(node);
    return Tween(node);
}

Engine& EngineOf(Transform& target) {
    return target.GetSceneObject().GetEngine();
}

// Callers must name T, because it cannot be deduced from a lambda passed as a std::function.
template <class T>
Tween TransformValue(Transform& target, std::function<T(const Transform&)> read,
                     std::function<void(Transform&, const T&)> write, const T& end, float duration) {
    // The callbacks outlive this call, so they hold a Ref and not the parameter; the last one lets
    // the tween see that the target is gone.
    Ref<Transform> ref(&target);
    auto track = std::make_unique<ValueTrack<T>>([ref, read] { return read(*ref); },
                                                 [ref, write](const T& value) { write(*ref, value); }, end,
                                                 [ref] { return static_cast<bool>(ref); });
    return Start(EngineOf(target), std::move(track), duration);
}

Tween MoveAxis(Transform& target, int axis, float end, float duration) {
    return TransformValue<float>(
        target, [axis](const Transform& t) { return t.Position()[axis]; },
        [axis](Transform& t, const float& value) {
            // The other two axes are read afresh at each write, so MoveX and MoveY can run
            // together: writing 5 on axis 1 turns (1, 2, 3) into (1, 5, 3).
            Vec3 position = t.Position();
            position[axis] = value;
            t.SetPosition(position);
        },
        end, duration);
}

template <class T>
Tween Value(Tweens::Getter<T> getter, Tweens::Setter<T> setter, const T& end, float duration) {
    // No alive test is passed, so the getter and setter must stay callable until the tween ends;
    // SetLink can tie it to the object they use.
    return Start(Engine::Current(),
                 std::make_unique<ValueTrack<T>>(std::move(getter), std::move(setter), end), duration);
}

}  // namespace

Tween Tweens::Move(Transform& target, const Vec3& end, float duration) {
    return TransformValue<Vec3>(
        target, [](const Transform& t) { return t.Position(); },
        [](Transform& t, const Vec3& value) { t.SetPosition(value); }, end, duration);
}

Tween Tweens::MoveX(Transform& target, float end, float duration) {
    return MoveAxis(target, 0, end, duration);
}
Tween Tweens::MoveY(Transform& target, float end, float duration) {
    return MoveAxis(target, 1, end, duration);
}
Tween Tweens::MoveZ(Transform& target, float end, float duration) {
    return MoveAxis(target, 2, end, duration);
}

Tween Tweens::LocalMove(Transform& target, const Vec3& end, float duration) {
    return TransformValue<Vec3>(
        target, [](const Transform& t) { return t.LocalPosition(); },
        [](Transform& t, const Vec3& value) { t.SetLocalPosition(value); }, end, duration);
}

Tween Tweens::Rotate(Transform& target, const Vec3& endDegrees, float duration, RotateMode mode) {
    // The flag is the only difference from LocalRotate, which passes true.
    return Start(EngineOf(target), std::make_unique<RotationTrack>(target, false, endDegrees, mode),
                 duration);
}

Tween Tweens::Rotate(Transform& target, const Quat& end, float duration) {
    return Start(EngineOf(target), std::make_unique<RotationTrack>(target, false, end), duration);
}

Tween Tweens::LocalRotate(Transform& target, const Vec3& endDegrees, float duration, RotateMode mode) {
    return Start(EngineOf(target), std::make_unique<RotationTrack>(target, true, endDegrees, mode), duration);
}

Tween Tweens::LocalRotate(Transform& target, const Quat& end, float duration) {
    return Start(EngineOf(target), std::make_unique<RotationTrack>(target, true, end), duration);
}

Tween Tweens::Scale(Transform& target, const Vec3& end, float duration) {
    return TransformValue<Vec3>(
        target, [](const Transform& t) { return t.LocalScale(); },
        [](Transform& t, const Vec3& value) { t.SetLocalScale(value); }, end, duration);
}

Tween Tweens::Scale(Transform& target, float end, float duration) {
    // Goes through the Vec3 overload, so this one also reads and writes the local scale.
    return Scale(target, Vec3(end), duration);
}

Tween Tweens::Jump(Transform& target, const Vec3& end, float jumpPower, int numJumps, float duration) {
    // Jumps begin with Linear and not the default ease; SetEase on the handle can still replace
    // it.
    return Start(EngineOf(target), std::make_unique<JumpTrack>(target, false, end, jumpPower, numJumps),
                 duration, Ease::Linear);
}

Tween Tweens::LocalJump(Transform& target, const Vec3& end, float jumpPower, int numJumps, float duration) {
    return Start(EngineOf(target), std::make_unique<JumpTrack>(target, true, end, jumpPower, numJumps),
                 duration, Ease::Linear);
}

Tween Tweens::Fade(Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration) {
    return Value<float>([getter] { return getter().a; },
                        [getter, setter](const float& alpha) {
                            // The colour is read again at each write, so only alpha is forced and
                            // a red, green or blue changed by other code during the fade is kept.
                            Color color = getter();
                            color.a = alpha;
                            setter(color);
                        },
                        endAlpha, duration);
}

Tween Tweens::To(Getter<float> getter, Setter<float> setter, float end, float duration) {
    return Value<float>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(Getter<Vec2> getter, Setter<Vec2> setter, const Vec2& end, float duration) {
    return Value<Vec2>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(Getter<Vec3> getter, Setter<Vec3> setter, const Vec3& end, float duration) {
    return Value<Vec3>(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(Getter<Vec4> getter, Setter<Vec4> setter, const Vec4& end, float duration) {
    return Value<Vec4>(std::move(getter), std::move(setter), end, duration);
}

Sequence Tweens::CreateSequence() {
    auto node = std::make_shared<SequenceNode>();
    // The runner takes the sequence while it is still empty, and one with no length finishes in
    // its first pass, so it has to be filled before then. Tweens put into it are in the runner's
    // list too and leave that list after the pass, once they read as nested.
    Engine::Current().GetSubsystem<TweenRunner>().Add(node);
    return Sequence(node);
}

}  // namespace Norix
