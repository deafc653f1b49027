// The UI's layout pass: keeps the enabled layout controllers and, when anything layout depends on has changed
// since the last pass (a rect's size or anchors, a text, an activation, the screen), runs them in order:
// contents up from the deepest objects, then placements down from the top. Nothing changed: nothing runs.
#pragma once

#include <cstdint>
#include <vector>

namespace Norix {

class LayoutController;

class LayoutRebuilder {
public:
    // Something layout depends on changed (any engine's UI): the next pass runs. Cheap; any thread.
    static void MarkDirty();
    // Changes whenever MarkDirty is called.
    static std::uint64_t Version();

    // A controller joins its engine's pass when it is enabled and leaves it when disabled.
    static void Enable(LayoutController& controller);
    static void Disable(LayoutController& controller);
    void Add(LayoutController& controller);
    void Remove(LayoutController& controller);

    // Runs the pass when marked dirty since the last one; returns whether it ran. Allocates nothing once the
    // controllers are known.
    bool Rebuild();

private:
    struct Entry {
        LayoutController* controller;
        int depth;
        int order;
        std::uint64_t sequence;  // registration order, for a stable pass
    };

    std::vector<Entry> entries_;
    std::uint64_t sequence_ = 0;
    std::uint64_t builtVersion_ = 0;
};

}  // namespace Norix
