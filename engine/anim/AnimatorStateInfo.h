// What an Animator tells about a state: its name, its identifier and how long it has been current.
#pragma once

#include <string>

namespace Norix {

struct AnimatorStateInfo {
    std::string name;   // empty when no state is current
    int nameHash = 0;   // Animator::StringToHash(name)
    float time = 0.0f;  // seconds of scaled time since it was entered
};

}  // namespace Norix
