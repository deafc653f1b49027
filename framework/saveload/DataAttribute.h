// The persistence descriptor of a record type. A record declares how it is stored by specialising the trait
// next to its definition:
//
//     template <>
//     struct General::DataAttribute<Tractor::ProjectData> : General::DataAttributeBase {
//         constexpr DataAttribute()
//             : DataAttributeBase("norixconfig.slsy", General::SaveLoadType::Json,
//             General::EncryptionType::Binary) {}
//     };
//
// A type without a specialisation has no descriptor: the save/load system refuses it at run time.
#pragma once

#include <type_traits>

#include "framework/saveload/DataAttributeBase.h"

namespace General {

template <class T>
struct DataAttribute;

template <class T>
concept HasDataAttribute = requires {
    DataAttribute<T>{};
}
&&std::is_base_of_v<DataAttributeBase, DataAttribute<T>>;

}  // namespace General
