// Building calls forward to the node, which refuses (with a warning) what it cannot take.
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceNode.h"

namespace Norix {

// Builds up a sequence through its handle. Each building call fetches the node with Timeline,
// passes on the other tween's node, the time or the callback, and returns this handle so that
// calls can be chained. When there is no node, the call does nothing and chaining still works.
Sequence::Sequence(const std::shared_ptr<SequenceNode>& node) : Tween(node) {}

std::shared_ptr<SequenceNode> Sequence::Timeline() const {
    // The cast is unchecked and relies on the constructor above accepting only a SequenceNode.
    return std::static_pointer_cast<SequenceNode>(Node());
}

Sequence& Sequence::Append(const Tween& tween) {
    // The local shared pointer keeps the node alive for the length of the call.
    if (const auto timeline = Timeline())
        timeline->Append(tween.Node());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (const auto timeline = Timeline())
        timeline->Join(tween.Node());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (const auto timeline = Timeline())
        timeline->Insert(atSeconds, tween.Node());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto timeline = Timeline())
        timeline->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const auto timeline = Timeline())
        timeline->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (const auto timeline = Timeline())
        timeline->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace Norix
