// A track over any value with arithmetic (float, Vec2, Vec3, Vec4) reached through a getter and a setter.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/TweenTrack.h"

namespace Norix {

template <class T>
class ValueTrack final : public TweenTrack {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using AliveCheck = std::function<bool()>;

    // `alive` (optional) reports whether the target still exists; the getter and setter are only called
    // while it does.
    ValueTrack(Getter getter, Setter setter, T end, AliveCheck alive = {})
        : getter_(std::move(getter)), setter_(std::move(setter)), alive_(std::move(alive)), end_(end) {}

    bool Capture() override {
        if (!IsTargetAlive())
            return false;
        start_ = getter_();
        return true;
    }

    void Apply(float t, std::int64_t loop) override {
        if (t == 1.0f && loop == 0) {
            setter_(end_);  // exactly, not within rounding of it
        } else {
            setter_(start_ + (end_ - start_) * (static_cast<float>(loop) + t));
        }
    }

    bool IsTargetAlive() const override { return !alive_ || alive_(); }

private:
    Getter getter_;
    Setter setter_;
    AliveCheck alive_;
    T start_{};
    T end_;
};

}  // namespace Norix
