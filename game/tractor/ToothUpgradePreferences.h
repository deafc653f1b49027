// The teeth of the crusher's disks as the level data sets them: template, counts, height and distance from
// the disk's centre.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Template.h"

namespace Tractor {

struct ToothUpgradePreferences {
    // Template of one tooth (its root carries a Tooth); stored in data files as "template".
    Norix::Ref<Norix::Template> toothTemplate;
    // Teeth per disk at teeth level 0.
    std::int32_t defaultToothNumber = 4;
    // Local y scale of a tooth at size factor 1.
    float defaultYScale = 1.0f;
    // Highest teeth level that is applied; higher levels leave the teeth as they are.
    std::int32_t maxAdditionalToothNumber = 8;
    // Distance of a tooth from its disk's centre.
    float offsetFromCenter = 0.5f;

    void VisitFields(Norix::FieldVisitor& visitor) {
        Norix::Field(visitor, "template", toothTemplate);
        Norix::Field(visitor, "defaultToothNumber", defaultToothNumber);
        Norix::Field(visitor, "defaultYScale", defaultYScale);
        Norix::Field(visitor, "maxAdditionalToothNumber", maxAdditionalToothNumber);
        Norix::Field(visitor, "offsetFromCenter", offsetFromCenter);
    }
};

}  // namespace Tractor
