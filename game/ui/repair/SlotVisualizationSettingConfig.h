// How an upgrade slot looks when it is greyed out for the tutorial, and the colour of a bar below the slot's
// level. The slot template carries its normal look.
#pragma once

#include <string>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Template.h"

namespace Tractor::UI::Repair {

class SlotVisualizationSettingConfig final : public Norix::Asset {
public:
    // The button created on a greyed-out slot (an UpgradeButton; its price shows the next level's price).
    const Norix::Ref<Norix::Template>& InactiveButtonTemplate() const { return inactiveButtonTemplate; }
    // The slot background's sprite while greyed out.
    const std::string& InactiveBackgroundIconSprite() const { return inactiveBackgroundIconSprite; }
    // The fill colour of each bar below the slot's level.
    const Norix::Color& FillBarColor() const { return fillBarColor; }
    // Every bar's back and fill colours while greyed out, so the level no longer shows.
    const Norix::Color& InactiveBackBarColor() const { return inactiveBackBarColor; }
    const Norix::Color& InactiveFillBarColor() const { return inactiveFillBarColor; }

    // Fields in order: "inactiveButtonTemplate", "inactiveBackgroundIconSprite", "fillBarColor",
    // "inactiveBackBarColor", "inactiveFillBarColor".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    Norix::Ref<Norix::Template> inactiveButtonTemplate;
    std::string inactiveBackgroundIconSprite;
    Norix::Color fillBarColor{0.345f, 0.8f, 0.008f, 1.0f};
    Norix::Color inactiveBackBarColor{0.6f, 0.62f, 0.66f, 1.0f};
    Norix::Color inactiveFillBarColor{0.72f, 0.74f, 0.78f, 1.0f};
};

}  // namespace Tractor::UI::Repair
