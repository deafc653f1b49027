// A notice for the player about something the game cannot do for them (progress that cannot be saved, a level
// that cannot be loaded): a line or two of text in a panel across the top of the screen, above every canvas,
// for kShowSeconds of real time. A new notice replaces the one shown. One per engine, on its own scene object
// that survives scene loads; built in code, as it must work whatever the game's data holds. It takes no
// input.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Norix {

class Engine;
class TextLabel;

class ScreenNotice final : public Component {
public:
    // Real seconds a notice stays.
    static constexpr double kShowSeconds = 8.0;
    // Above the performance monitor.
    static constexpr int kSortingOrder = 30001;

    // The engine's notice, made on first use.
    static ScreenNotice& Of(Engine& engine);

    // Shows `text` from now for kShowSeconds.
    void Show(std::string text);
    // The notice shown now; empty while none is.
    const std::string& Text() const { return text_; }

    void Awake() override;
    // Hides the notice once its time is up.
    void Update() override;

private:
    void Build();

    Ref<TextLabel> label_;
    Ref<SceneObject> panel_;
    std::string text_;
    double hideAt_ = -1.0;
};

}  // namespace Norix
