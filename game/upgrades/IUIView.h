// The screens' view of the upgrade model: buying an upgrade and reading its level.
#pragma once

#include <cstdint>
#include <string_view>

namespace Tractor {

class IUIView {
public:
    virtual ~IUIView() = default;

    // Sets the upgrade `upgradedKey` to (`value`, `level`), adding the key if it is new, then raises
    // UpgradedCallback.
    virtual void SetFromUI(std::string_view upgradedKey, std::uint32_t level, float value) = 0;
    // The level of the upgrade `key` (0, with a warning, for a key the model does not know).
    virtual int GetUpgradeLevelByKey(std::string_view key) const = 0;
};

}  // namespace Tractor
