// Marks a type whose objects the registry keeps together in one list per concrete type.
#pragma once

namespace General {

class IComponents {
public:
    virtual ~IComponents() = default;
};

}  // namespace General
