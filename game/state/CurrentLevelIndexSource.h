// The number of the level being played, for the libraries below the level sequencing (the screens show it).
// The sequencing lives at the top of the game's libraries, so they cannot ask it directly; it registers one
// of these as a plain service, and they find this in the registry instead.
#pragma once

#include <functional>
#include <optional>

#include "framework/registry/ISingleComponent.h"

namespace Tractor {

class CurrentLevelIndexSource final : public General::ISingleComponent {
public:
    // `read` gives the current level's number (from 1), or nothing once the sequencing is gone.
    explicit CurrentLevelIndexSource(std::function<std::optional<int>()> read) : read_(std::move(read)) {}

    // The level sequencing's current level number: during the completion of a level it already counts the
    // next one. Nothing when the sequencing has been destroyed.
    std::optional<int> CurrentLevelIndex() const { return read_ ? read_() : std::nullopt; }

private:
    std::function<std::optional<int>()> read_;
};

}  // namespace Tractor
