// The base of every tutorial part: the controller runs it, hands it the level's direction indicator, and
// moves on when it raises TutorialPartComplete. A part holds its listeners as connections, so they all go
// when it completes or is destroyed.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace Norix {
class Transform;
}

namespace Tractor {
class StateMachine;
}

namespace Tractor::Tutorial {

class TutorialArrow;
class TutorialArrowConfig;
class TutorialIndicator;

class TutorialPartBase : public Norix::Component {
public:
    // Raised once the part's goal is met.
    Norix::Event<> TutorialPartComplete;

    // Starts the part: its pointers and its listeners.
    virtual void Run() = 0;
    // Gives the part the level's shared indicator (null when the level has none); a part may ignore it.
    virtual void InitIndicator(TutorialIndicator* indicator) = 0;

    // Listeners left on other objects would call a freed part.
    void OnDestroy() override;

protected:
    // Cleans up and raises TutorialPartComplete.
    virtual void Complete() = 0;
    // Drops every listener of the part, then raises TutorialPartComplete when it has listeners.
    void TutorialPartCompleteInvoke();

    // The level's hub from the registry, or null (the part's hub goal then cannot be met).
    std::shared_ptr<StateMachine> FindStateMachine() const;

    // Stores the indicator and points it at `target`; nothing without an indicator or a target.
    void PointIndicator(TutorialIndicator* given, Norix::Transform* target);
    void StopIndicator();

    // An arrow over `target` as a child of this part, or null when the config cannot make one (logged).
    TutorialArrow* PlaceArrow(const Norix::Ref<TutorialArrowConfig>& arrowConfig,
                              const Norix::Transform& target);
    // Takes an arrow down; nothing for null.
    static void RemoveArrow(Norix::Ref<TutorialArrow>& arrow);
    // Stops a hand's animation and takes the hand down (a HandHandler or a JoystickHandler); nothing for null.
    template <class Hand>
    static void RemoveHand(Norix::Ref<Hand>& hand) {
        if (hand) {
            hand->StopAnimation();
            Norix::Destroy(&hand->GetSceneObject());
        }
        hand.Reset();
    }

    std::vector<Norix::Connection> connections;
    Norix::Ref<TutorialIndicator> indicator;
};

}  // namespace Tractor::Tutorial
