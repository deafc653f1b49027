// The handle game code keeps for a running tween or sequence. It never owns the tween: once the tween has
// completed or been killed (or its link or target destroyed) the handle reads inactive, and every call on it
// is safe and does nothing. An empty handle behaves the same.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace Norix {

class TweenNode;

class Tween {
public:
    Tween() = default;
    // Made by Tweens (and Sequence); game code does not build nodes itself.
    explicit Tween(const std::shared_ptr<TweenNode>& node) : node_(node) {}

    // Playing or waiting out its delay.
    bool IsActive() const;
    // Seconds of one loop, delay not counted; 0 for an inactive handle.
    float Duration() const;

    // Chainable settings; they do nothing on an inactive handle. Delay and loops must be set before the tween
    // begins and before it joins a sequence.
    Tween& SetEase(Ease ease);
    // Seconds of scaled time before the tween starts; its start values are read when the delay is over.
    Tween& SetDelay(float seconds);
    // `loops` -1 plays without end; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Kills the tween (not completing it) in the tween pass after `object` is destroyed.
    Tween& SetLink(const Object& object);
    // Callbacks are added, never replaced; each kind runs in the order added. Update runs after every pass
    // that moved the tween, Complete when it reaches its end, Kill when it stops for any reason (last).
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops the tween where it stands, or with `complete` after jumping to its end (for endless loops, the
    // end of the current loop) and running its completion callbacks. Safe from the tween's own callbacks.
    void Kill(bool complete = false);

    // The node, or null once it is gone (for sequences joining tweens).
    std::shared_ptr<TweenNode> Node() const { return node_.lock(); }

private:
    std::weak_ptr<TweenNode> node_;
};

}  // namespace Norix
