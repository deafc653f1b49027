// A hidden switch for the performance monitor: holding at least kMinimumTouches fingers on the screen for
// `limitTouches` frames shows it, as many such frames again hide it. The frames need not follow one another:
// frames with fewer fingers neither count nor reset the count. On the desktop F3 flips it at once. The
// switch's object survives level loads; keep the monitor's object under it so it does too.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace DSM {

class DSMRuntime final : public Norix::Component {
public:
    // Fingers that must touch at once. A joystick drag is one finger and the mouse counts as one, so neither
    // flips the switch while playing.
    static constexpr std::int32_t kMinimumTouches = 3;
    // Counted frames that flip the switch when the level data does not say: two seconds at 60 frames per
    // second.
    static constexpr std::int32_t kDefaultLimitTouches = 120;

    bool DSMState = false;  // whether the monitor is shown
    std::int32_t limitTouches = kDefaultLimitTouches;
    std::int32_t currentToushes = 0;           // sic: the design's name of the field; data files may name it
    Norix::Ref<Norix::SceneObject> DSMObject;  // the performance monitor's scene object

    void Awake() override;
    void Update() override;
    void VisitFields(Norix::FieldVisitor& visitor) override;

private:
    // Shows or hides the monitor; a missing monitor object is warned about and the switch still flips.
    void Flip();
};

}  // namespace DSM
