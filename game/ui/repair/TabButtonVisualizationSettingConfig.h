// The repair screen's tab buttons: their template and the sprites of their normal and greyed-out looks.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Template.h"

namespace Tractor::UI::Repair {

class TabButtonVisualizationSettingConfig final : public Norix::Asset {
public:
    // The tab button (a TabButton).
    const Norix::Ref<Norix::Template>& TabButtonTemplate() const { return tabButtonTemplate; }
    const std::string& BackgroundSprite() const { return backgroundSprite; }
    const std::string& BlackoutSprite() const { return blackoutSprite; }
    const std::string& InactiveBackgroundSprite() const { return inactiveBackgroundSprite; }
    const std::string& InactiveBlackoutSprite() const { return inactiveBlackoutSprite; }

    // Fields in order: "tabButtonTemplate", "backgroundSprite", "blackoutSprite", "inactiveBackgroundSprite",
    // "inactiveBlackoutSprite".
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    Norix::Ref<Norix::Template> tabButtonTemplate;
    std::string backgroundSprite;
    std::string blackoutSprite;
    std::string inactiveBackgroundSprite;
    std::string inactiveBlackoutSprite;
};

}  // namespace Tractor::UI::Repair
