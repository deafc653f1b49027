// Position bookkeeping: a node's position runs from 0 to its span; after the delay it splits into loops.
// Kills asked for by the node's own callbacks wait until its pass is over, so a walk is never cut short
// half-way through a write.
#include "engine/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace Norix {

// Turns played time into a position, splits that into a loop and seconds, and has the derived
// class show the place. Top-level nodes are driven by Advance, which adds time, calls GoTo and
// then finishes or kills; nested nodes get GoTo from their sequence. GoTo calls EnsureStarted
// before moving, so start values are read once, after the delay. Completion is raised by Finish
// for top-level nodes and by GoTo for nested ones. killed_ halts a walk at once, while
// killRequested_ waits for Advance.
void TweenNode::SetEase(Ease ease) {
    if (!IsKnownEase(ease)) {
        Log::Warning("Tween: unknown ease " + std::to_string(static_cast<int>(ease)) + "; using OutQuad.");
        ease = kDefaultEase;
    }
    ease_ = ease;
}

void TweenNode::SetDelay(float seconds) {
    if (HasBegun() || IsNested()) {
        Log::Warning("Tween: the delay cannot change once the tween has begun or joined a sequence.");
        return;
    }
    delay_ = std::max(0.0f, seconds);
}

void TweenNode::SetLoops(int loops, LoopType type) {
    if (IsNested()) {
        Log::Warning("Tween: the loops cannot change once the tween has joined a sequence.");
        return;
    }
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
}

void TweenNode::SetLink(const Object& object) {
    link_ = object.Life();
}

double TweenNode::Span() const {
    if (IsEndless())
        return std::numeric_limits<double>::infinity();
    return delay_ + duration_ * loops_;
}

bool TweenNode::IsActive() const {
    if (killed_ || killRequested_ || LinkBroken())
        return false;
    if (parent_.expired())
        return true;
    const std::shared_ptr<TweenNode> parent = parent_.lock();
    return parent && parent->IsActive();
}

bool TweenNode::IsHalted() const {
    if (killed_)
        return true;
    const std::shared_ptr<TweenNode> parent = parent_.lock();
    return parent && parent->IsHalted();
}

void TweenNode::Advance(double seconds) {
    if (killed_)
        return;
    if (LinkBroken() || targetLost_ || !IsTargetAlive()) {
        KillNow();
        return;
    }
    elapsed_ += seconds;
    inUpdate_ = true;
    GoTo(elapsed_);
    inUpdate_ = false;
    if (killed_)
        return;
    if (targetLost_) {
        KillNow();
    } else if (killRequested_ || (!IsEndless() && elapsed_ + kTimeTolerance >= Span())) {
        Finish();
    }
}

void TweenNode::GoTo(double position) {
    if (IsHalted())
        return;
    if (position - delay_ < -kTimeTolerance) {
        // Before its own start (a sequence walking back past it): show the start state once.
        if (started_ && !atStart_)
            Rewind();
        return;
    }
    position = std::clamp(position, 0.0, Span());
    // A finished tween gets the same clamped position on each later pass of its sequence and does
    // nothing. The -1 held at first and after Rewind lies outside the clamped range, so the next
    // move is shown.
    if (position == lastPosition_)
        return;
    lastPosition_ = position;
    const double playTime = position - delay_;
    if (!EnsureStarted())
        return;
    MoveToCursor(CursorAt(std::max(0.0, playTime)));
    if (IsHalted())
        return;
    onUpdate_.Invoke();
    // Top-level nodes leave completion to Finish, which also kills them.
    if (IsHalted() || parent_.expired())
        return;
    const bool atEnd = !IsEndless() && position + kTimeTolerance >= Span();
    if (atEnd && !reachedEnd_) {
        reachedEnd_ = true;
        onComplete_.Invoke();
    } else if (!atEnd) {
        reachedEnd_ = false;
    }
}

void TweenNode::Rewind() {
    if (!started_)
        return;
    ResetToStart();
    cursor_ = Cursor{};
    lastPosition_ = -1.0;
    atStart_ = true;
    reachedEnd_ = false;
}

void TweenNode::Kill(bool complete) {
    if (killed_ || killRequested_)
        return;
    if (!parent_.expired()) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence.");
        return;
    }
    // Only a completing kill waits for the pass to end; a plain one takes effect now, even from
    // the node's own callback. A completing kill asked for by a completion callback also lands
    // here, so Finish is not entered twice.
    if (!complete || completing_) {
        KillNow();
    } else if (inUpdate_) {
        killRequested_ = true;
    } else {
        Finish();
    }
}

TweenNode::Cursor TweenNode::CursorAt(double playTime) const {
    if (duration_ <= 0.0)
        return Cursor{IsEndless() ? 0 : loops_ - 1, 0.0};
    // The end belongs to the last loop: three loops of 1 s at 3 s give loop 2 at 1 s, not loop 3
    // at 0.
    if (!IsEndless() && playTime + kTimeTolerance >= duration_ * loops_)
        return Cursor{loops_ - 1, duration_};
    // The tolerance can round up to the next loop: 0.9999995 s into loops of 1 s gives cycle 1,
    // and the slightly negative local time is clamped to 0.
    const auto cycle = static_cast<std::int64_t>(std::floor((playTime + kTimeTolerance) / duration_));
    const double local = std::clamp(playTime - static_cast<double>(cycle) * duration_, 0.0, duration_);
    return Cursor{cycle, local};
}

bool TweenNode::EnsureStarted() {
    if (started_)
        return true;
    if (!Startup()) {
        targetLost_ = true;
        return false;
    }
    started_ = true;
    cursor_ = Cursor{};
    return true;
}

void TweenNode::MoveToCursor(const Cursor& to) {
    atStart_ = false;
    MoveTo(cursor_, to);
    cursor_ = to;
}

bool TweenNode::MoveToEnd() {
    if (!EnsureStarted())
        return false;
    const Cursor end = IsEndless() ? Cursor{cursor_.cycle, duration_} : CursorAt(duration_ * loops_);
    inUpdate_ = true;
    MoveToCursor(end);
    lastPosition_ = IsEndless() ? -1.0 : Span();
    if (!IsHalted())
        onUpdate_.Invoke();
    inUpdate_ = false;
    return true;
}

void TweenNode::Finish() {
    // After an ordinary last pass the end is already shown, so it is not written and the update
    // callbacks are not run a second time.
    const bool shownAtEnd = !IsEndless() && lastPosition_ + kTimeTolerance >= Span();
    if (!shownAtEnd && !MoveToEnd()) {
        KillNow();
        return;
    }
    if (killed_)
        return;
    completing_ = true;
    onComplete_.Invoke();
    if (!killed_)
        KillNow();
}

void TweenNode::KillNow() {
    killRequested_ = false;
    // Marked before the callbacks run, so a Kill from one of them returns at once.
    MarkKilled();
    onKill_.Invoke();
}

}  // namespace Norix
