// The handle of a sequence: a timeline of tweens, intervals and callbacks that plays as one tween. Build it
// in the call that makes it (before its first tween pass); times are seconds from the sequence's start.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace Norix {

class SequenceNode;

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceNode>& node);

    // After everything placed so far.
    Sequence& Append(const Tween& tween);
    // At the start of the item placed last (Append, Insert, AppendInterval or a callback), alongside it.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    // Waits `seconds` after everything placed so far.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    std::shared_ptr<SequenceNode> Timeline() const;
};

}  // namespace Norix
