// The timing core shared by single tweens and sequences: delay, duration, loops, ease, callbacks, link and
// kill. Nodes are owned by the TweenRunner (top level) or by their sequence; handles hold them weakly.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace Norix {

class TweenNode {
public:
    // A place inside the tween after its delay: which loop, and seconds into that loop.
    struct Cursor {
        std::int64_t cycle = 0;
        double local = 0.0;
    };

    // Positions closer than this (seconds) count as equal, so a 0.3 s tween ends after 15 frames of 0.02 s.
    static constexpr double kTimeTolerance = 1e-6;

    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // Settings. Delay and loops are refused (with a warning) once the tween has begun or joined a sequence.
    virtual void SetEase(Ease ease);
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    // Killed (not completed) in the first tween pass after `object` is destroyed.
    void SetLink(const Object& object);

    Ease GetEase() const { return ease_; }
    double CycleDuration() const { return duration_; }
    bool IsEndless() const { return loops_ < 0; }
    // Seconds from the start to the end, delay included; infinite for endless loops.
    double Span() const;

    // Raised in the order listed: after every update, when the end is reached, when the node is killed.
    Event<>& UpdateCallbacks() { return onUpdate_; }
    Event<>& CompleteCallbacks() { return onComplete_; }
    Event<>& KillCallbacks() { return onKill_; }

    // Neither killed nor waiting to be, its link alive, and (when nested) its sequence active.
    bool IsActive() const;
    bool IsKilled() const { return killed_; }
    bool IsNested() const { return !parent_.expired(); }
    bool HasStarted() const { return started_; }
    // Played for any time or started: it can no longer join a sequence.
    bool HasBegun() const { return started_ || elapsed_ > 0.0; }

    std::int64_t CreatedFrame() const { return createdFrame_; }
    void SetCreatedFrame(std::int64_t frame) { createdFrame_ = frame; }

    // One tween pass of a top-level node: `seconds` of scaled time (0 in the frame it was made).
    void Advance(double seconds);
    // Moves to `position` seconds from the start (delay included, clamped to the span), writing values and
    // raising callbacks on the way. Sequences drive their nested nodes with it.
    void GoTo(double position);
    // Back to the start values without callbacks (a sequence restarting a loop).
    void Rewind();
    // Stops the tween; with `complete` it first jumps to its end (the end of the current loop when endless),
    // raising the callbacks passed on the way and the completion callbacks. Kill callbacks run last.
    void Kill(bool complete);
    // Marks the node (and nested ones) killed without callbacks, because its owner was killed.
    virtual void MarkKilled() { killed_ = true; }

    void SetParent(std::weak_ptr<TweenNode> parent) { parent_ = std::move(parent); }

protected:
    TweenNode() = default;

    // Reads start values; false when the target is gone.
    virtual bool Startup() = 0;
    virtual bool IsTargetAlive() const { return true; }
    // Shows the state at `to`, coming from `from` (same or earlier loop, or a rewound start).
    virtual void MoveTo(const Cursor& from, const Cursor& to) = 0;
    // Writes the start state, without callbacks.
    virtual void ResetToStart() = 0;

    void SetCycleDuration(double seconds) { duration_ = seconds; }
    LoopType GetLoopType() const { return loopType_; }
    // Killed, or inside a killed sequence: stop whatever is being walked.
    bool IsHalted() const;

private:
    Cursor CursorAt(double playTime) const;
    bool LinkBroken() const { return link_ && !link_->alive; }
    bool EnsureStarted();
    void MoveToCursor(const Cursor& to);
    // Shows the end (of the current loop when endless); false when the target is gone.
    bool MoveToEnd();
    // Completes a top-level node: to its end unless shown there already, completion callbacks, then kill.
    void Finish();
    void KillNow();

    double delay_ = 0.0;
    double duration_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = kDefaultEase;
    std::shared_ptr<detail::ObjectLife> link_;
    std::weak_ptr<TweenNode> parent_;
    Event<> onUpdate_;
    Event<> onComplete_;
    Event<> onKill_;
    std::int64_t createdFrame_ = 0;

    double elapsed_ = 0.0;        // top level: seconds played, delay included
    double lastPosition_ = -1.0;  // the position last shown; -1 before the first
    Cursor cursor_;
    bool started_ = false;
    bool targetLost_ = false;
    bool atStart_ = false;     // rewound and not moved since
    bool reachedEnd_ = false;  // nested: completion raised for the current pass through the end
    bool inUpdate_ = false;    // top level: inside its own pass, so kills from callbacks are deferred
    bool completing_ = false;
    bool killRequested_ = false;
    bool killed_ = false;
};

}  // namespace Norix
