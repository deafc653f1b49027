// Marks a service with at most one live object per concrete type, looked up by that type.
#pragma once

namespace General {

class ISingleComponent {
public:
    virtual ~ISingleComponent() = default;
};

}  // namespace General
