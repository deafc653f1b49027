// Member names of the pooled kinds, used to name pool containers and in log texts.
#include "pool/PolledObjectType.h"

namespace ObjectPool {

// Turns a kind into its enumerator's spelling through a switch without a default, so a value that
// matches no case falls through to the number below.
std::string PolledObjectTypeName(PolledObjectType type) {
    switch (type) {
        case PolledObjectType::Trunk1:
            return "Trunk1";
        case PolledObjectType::Trunk2:
            return "Trunk2";
        case PolledObjectType::Trunk3:
            return "Trunk3";
        case PolledObjectType::CactusTrunkGreen:
            return "CactusTrunkGreen";
        case PolledObjectType::CactusTrunkPurple:
            return "CactusTrunkPurple";
        case PolledObjectType::CactusTrunkYellow:
            return "CactusTrunkYellow";
        case PolledObjectType::DestructingParticles:
            return "DestructingParticles";
        case PolledObjectType::TractorUpgradeEffect:
            return "TractorUpgradeEffect";
    }
    // A kind added without a case of its own also ends here: a value of 9 would be named "9".
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace ObjectPool
