// Walking the timeline: within one pass items are visited in start order (reverse order going backwards),
// callbacks fire once for each time the walk passes their time, and a nested tween is moved only once the
// walk has reached it.
#include "engine/tween/SequenceNode.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Norix {

namespace {
// Whole loops walked in one pass at most; a tiny endless sequence under a long frame skips the rest.
constexpr std::int64_t kMaxLoopsPerPass = 16;
}  // namespace

// Starts the tween where the timeline ends now, so one appended after a first tween of 2 s starts
// at 2. Both checks come before Place, so a refused call leaves the timeline as it was.
bool SequenceNode::Append(const std::shared_ptr<TweenNode>& tween) {
    if (!CanChange() || !CanJoin(tween))
        return false;
    Place(CycleDuration(), tween);
    return true;
}

bool SequenceNode::Join(const std::shared_ptr<TweenNode>& tween) {
    if (!CanChange() || !CanJoin(tween))
        return false;
    const double start = lastStart_;
    Place(start, tween);
    return true;
}

bool SequenceNode::Insert(double atSeconds, const std::shared_ptr<TweenNode>& tween) {
    if (!CanChange() || !CanJoin(tween))
        return false;
    Place(std::max(0.0, atSeconds), tween);
    return true;
}

bool SequenceNode::AppendInterval(double seconds) {
    if (!CanChange())
        return false;
    // The start is taken before the timeline grows: with 2 s built and an interval of 1, a
    // following Join starts at 2 and a following Append at 3.
    lastStart_ = CycleDuration();
    SetCycleDuration(CycleDuration() + std::max(0.0, seconds));
    return true;
}

bool SequenceNode::AppendCallback(std::function<void()> callback) {
    if (!CanChange())
        return false;
    PlaceCallback(CycleDuration(), std::move(callback));
    return true;
}

bool SequenceNode::InsertCallback(double atSeconds, std::function<void()> callback) {
    if (!CanChange())
        return false;
    PlaceCallback(std::max(0.0, atSeconds), std::move(callback));
    return true;
}

void SequenceNode::SetEase(Ease /*ease*/) {
    Log::Warning("Sequence: a sequence runs on plain time; give the ease to its tweens.");
}

void SequenceNode::MarkKilled() {
    TweenNode::MarkKilled();
    for (Item& item : items_) {
        if (item.tween)
            item.tween->MarkKilled();
    }
}

bool SequenceNode::CanChange() const {
    // Items are sorted once, at Startup, and a parent measures a nested sequence when it is
    // placed, so later additions would be out of order or outside the parent's length.
    if (!IsActive() || HasBegun() || IsNested()) {
        Log::Warning(
            "Sequence: a sequence can only be built before it begins playing, outside other sequences.");
        return false;
    }
    return true;
}

bool SequenceNode::CanJoin(const std::shared_ptr<TweenNode>& tween) const {
    if (!tween || !tween->IsActive() || tween->HasBegun() || tween->IsNested() || tween.get() == this) {
        Log::Warning("Sequence: only a fresh, active tween that is in no sequence can join one.");
        return false;
    }
    return true;
}

void SequenceNode::Place(double start, const std::shared_ptr<TweenNode>& tween) {
    // This has to happen before SetParent, because SetLoops refuses a nested tween, and an
    // infinite Span would make the timeline infinite.
    if (tween->IsEndless()) {
        Log::Warning("Sequence: an endless tween inside a sequence plays one loop.");
        tween->SetLoops(1, LoopType::Restart);
    }
    tween->SetParent(weak_from_this());
    items_.push_back(Item{start, tween, {}});
    lastStart_ = start;
    SetCycleDuration(std::max(CycleDuration(), start + tween->Span()));
}

void SequenceNode::PlaceCallback(double start, std::function<void()> callback) {
    items_.push_back(Item{start, nullptr, std::move(callback)});
    lastStart_ = start;
    SetCycleDuration(std::max(CycleDuration(), start));
}

bool SequenceNode::Startup() {
    // The sort is stable, so items with equal starts keep the order they were added in; a callback
    // appended just before a tween runs ahead of it going forwards.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    fresh_ = true;
    return true;
}

void SequenceNode::MoveTo(const Cursor& from, const Cursor& to) {
    Cursor at = from;
    // A parent going backwards can ask for an earlier loop; the walk then begins again at loop 0
    // and plays forwards to it, instead of undoing loops.
    if (to.cycle < at.cycle) {
        ResetToStart();
        at = Cursor{};
    }
    // Going from loop 0 to loop 40 resumes at the start of loop 24, so 16 whole loops are walked
    // and then the part of loop 40.
    if (to.cycle - at.cycle > kMaxLoopsPerPass) {
        ResetToStart();
        at = Cursor{to.cycle - kMaxLoopsPerPass, 0.0};
    }
    while (at.cycle < to.cycle) {
        Traverse(TimelineTime(at), TimelineTime(Cursor{at.cycle, CycleDuration()}));
        if (IsHalted())
            return;
        at = Cursor{at.cycle + 1, 0.0};
        // A yoyo's next loop sets out from the state just reached, so only the other loop types go
        // back to the start here.
        if (GetLoopType() != LoopType::Yoyo)
            ResetToStart();
    }
    Traverse(TimelineTime(at), TimelineTime(to));
}

void SequenceNode::ResetToStart() {
    // Latest first, so when two tweens share a property the start value of the earlier one is
    // written last and stays.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween)
            it->tween->Rewind();
    }
    fresh_ = true;
}

double SequenceNode::TimelineTime(const Cursor& cursor) const {
    const bool backwards = GetLoopType() == LoopType::Yoyo && cursor.cycle % 2 == 1;
    return backwards ? CycleDuration() - cursor.local : cursor.local;
}

void SequenceNode::Traverse(double from, double to) {
    if (to >= from) {
        Forward(from, to);
    } else {
        Backward(from, to);
    }
}

void SequenceNode::Forward(double from, double to) {
    const bool fresh = fresh_;
    fresh_ = false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // The reference stays valid while callbacks run, because CanChange refuses additions once
        // the sequence has started.
        const Item& item = items_[i];
        if (item.callback) {
            // The near end is left out and the far end included, so a callback at 1 runs in a step
            // from 0.5 to 1 and not again from 1 to 1.5.
            const bool passed = item.start > from + kTimeTolerance && item.start <= to + kTimeTolerance;
            const bool atFreshStart =
                fresh && item.start >= from - kTimeTolerance && item.start <= from + kTimeTolerance;
            if (passed || atFreshStart)
                item.callback();
        } else if (to - item.start >= -kTimeTolerance || item.tween->HasStarted()) {
            item.tween->GoTo(to - item.start);
        }
        if (IsHalted())
            return;
    }
}

void SequenceNode::Backward(double from, double to) {
    fresh_ = false;
    for (std::size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        if (item.callback) {
            // Mirror of Forward's window: a callback at the turning point already ran on the way
            // there, while one at the lower end is due now.
            if (item.start >= to - kTimeTolerance && item.start < from - kTimeTolerance)
                item.callback();
        } else if (item.tween->HasStarted()) {
            item.tween->GoTo(to - item.start);
        }
        if (IsHalted())
            return;
    }
}

}  // namespace Norix
