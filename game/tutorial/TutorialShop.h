// The selling lesson: an arrow over the shop until the coin total reaches the target.
#pragma once

#include <cstdint>
#include <memory>

#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialArrowConfig.h"
#include "game/tutorial/TutorialPartBase.h"

namespace Tractor {
class ShopLogic;
}

namespace Tractor::Tutorial {

class TutorialShop : public TutorialPartBase {
public:
    // Set in the level data: the shop (only its position is used), the coin total to reach, the arrow's look.
    Norix::Ref<ShopLogic> shopLogic;
    std::int32_t targetCoinsAmount = 0;
    Norix::Ref<TutorialArrowConfig> arrowConfig;

    Norix::Ref<TutorialArrow> tutorialArrow;
    std::shared_ptr<StateMachine> stateMachine;

    // Puts the arrow over the shop and watches the coin total; a total already at the target completes the
    // part at once.
    void Run() override;
    // The indicator points at the shop.
    void InitIndicator(TutorialIndicator* given) override;

    // Fields in order: "shopLogic", "targetCoinsAmount", "arrowConfig".
    void VisitFields(Norix::FieldVisitor& visitor) override;

protected:
    void Complete() override;

private:
    // "Purchese" is the name the design gives this listener; keep the spelling.
    void HandleCoinsPurcheseCallback(int total);
};

}  // namespace Tractor::Tutorial
