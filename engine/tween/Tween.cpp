// Every call locks the node first, so a handle outliving its tween is harmless.
#include "engine/tween/Tween.h"

#include "engine/tween/TweenNode.h"

namespace Norix {

// Passes chained settings and callbacks on to a node that the handle holds only weakly. The locked
// pointer keeps the node alive until the call returns, even if a callback run by it makes its
// owner drop it. Settings also need an active node, so a killed tween that is still in memory
// takes no more changes, and each setter returns the same handle so that a chain can go on.
bool Tween::IsActive() const {
    const std::shared_ptr<TweenNode> node = node_.lock();
    return node && node->IsActive();
}

float Tween::Duration() const {
    const std::shared_ptr<TweenNode> node = node_.lock();
    return node && node->IsActive() ? static_cast<float>(node->CycleDuration()) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (const auto node = node_.lock(); node && node->IsActive())
        node->SetEase(ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (const auto node = node_.lock(); node && node->IsActive())
        node->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (const auto node = node_.lock(); node && node->IsActive())
        node->SetLoops(loops, type);
    return *this;
}

Tween& Tween::SetLink(const Object& object) {
    if (const auto node = node_.lock(); node && node->IsActive())
        node->SetLink(object);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (const auto node = node_.lock(); node && node->IsActive())
        node->CompleteCallbacks().Add(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (const auto node = node_.lock(); node && node->IsActive())
        node->UpdateCallbacks().Add(std::move(callback));
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (const auto node = node_.lock(); node && node->IsActive())
        node->KillCallbacks().Add(std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) {
    // There is no active check here: the node itself ignores a second kill and refuses one while
    // it is nested.
    if (const auto node = node_.lock())
        node->Kill(complete);
}

}  // namespace Norix
