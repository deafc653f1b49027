// A timeline of nested tweens and callbacks played as one tween. Built before it begins playing; nested
// tweens read their start values when the timeline first reaches them, so chained tweens on one property
// follow on from each other.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace Norix {

class SequenceNode final : public TweenNode, public std::enable_shared_from_this<SequenceNode> {
public:
    SequenceNode() = default;

    // Each returns false (with a warning) when the sequence has begun, is nested or killed, or the tween
    // cannot join (empty, killed, begun or already nested). Times are seconds from the sequence's start.
    bool Append(const std::shared_ptr<TweenNode>& tween);
    // At the start time of the last item placed by Append, Insert, AppendInterval or a callback.
    bool Join(const std::shared_ptr<TweenNode>& tween);
    bool Insert(double atSeconds, const std::shared_ptr<TweenNode>& tween);
    bool AppendInterval(double seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(double atSeconds, std::function<void()> callback);

    // Sequences run on plain time: their tweens carry the eases.
    void SetEase(Ease ease) override;
    void MarkKilled() override;

protected:
    bool Startup() override;
    void MoveTo(const Cursor& from, const Cursor& to) override;
    void ResetToStart() override;

private:
    struct Item {
        double start = 0.0;
        std::shared_ptr<TweenNode> tween;  // or
        std::function<void()> callback;
    };

    bool CanChange() const;
    bool CanJoin(const std::shared_ptr<TweenNode>& tween) const;
    void Place(double start, const std::shared_ptr<TweenNode>& tween);
    void PlaceCallback(double start, std::function<void()> callback);
    double TimelineTime(const Cursor& cursor) const;
    // Plays the timeline from `from` to `to` seconds: forwards in start order, backwards in reverse order.
    void Traverse(double from, double to);
    void Forward(double from, double to);
    void Backward(double from, double to);

    std::vector<Item> items_;
    double lastStart_ = 0.0;
    bool fresh_ = true;  // at a loop's start: callbacks placed exactly there are still due
};

}  // namespace Norix
