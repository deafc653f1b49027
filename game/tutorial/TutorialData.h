// The saved progress of the tutorial: whether it is over for good, whether its sequence was finished once,
// and the position to resume at. Stored in "tdconfig.slsy" as hexadecimal UTF-16LE of its JSON text.
#pragma once

#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "framework/saveload/DataAttribute.h"

struct TutorialData {
    TutorialData() = default;
    TutorialData(bool isGlobalTutorialComplete, bool isTutorialComplete, std::int32_t tutorialIndex)
        : isGlobalTutorialComplete(isGlobalTutorialComplete),
          isTutorialComplete(isTutorialComplete),
          tutorialIndex(tutorialIndex) {}

    bool isGlobalTutorialComplete = false;  // no tutorial runs any more, in any level
    bool isTutorialComplete = false;        // the full sequence has been finished once
    std::int32_t tutorialIndex = 0;         // the part to resume at; the list's length once finished

    bool operator==(const TutorialData&) const = default;

    // Field order here is the key order of the saved JSON.
    void VisitFields(Norix::FieldVisitor& visitor);
};

template <>
struct General::DataAttribute<TutorialData> : General::DataAttributeBase {
    constexpr DataAttribute()
        : DataAttributeBase("tdconfig.slsy", General::SaveLoadType::Json, General::EncryptionType::Binary) {}
};
