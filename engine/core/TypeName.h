// Dotted full type names for log texts: Tractor::UpgradeModel reads "Tractor.UpgradeModel".
#pragma once

#include <string>
#include <typeinfo>

namespace Norix {

// The dotted name of a demangled C++ type name ("a::b::C" becomes "a.b.C").
std::string DottedTypeName(const std::type_info& type);

// The dotted full name of T, computed once per type.
template <class T>
const std::string& TypeName() {
    static const std::string name = DottedTypeName(typeid(T));
    return name;
}

}  // namespace Norix
