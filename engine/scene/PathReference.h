// Reference fields that name another data file: {"template": path}, {"asset": path} or null. Bound while the
// fields of a scene, template or asset file are read. Scene layer only: it reads raw JSON.
#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Json.h"

namespace Norix {

class AssetDatabase;

class PathReference {
public:
    // Binds the path reference `value` found at `field` of `object` in `file`, loading the named file through
    // `assets`. Returns false, binding nothing, for other forms (same-file references are the scene
    // builder's); throws DataFileError when the file cannot be loaded or holds a type the field does not
    // accept.
    static bool Bind(AssetDatabase& assets, const Json& value, const ReferenceBinding& binding,
                     const std::string& file, const std::string& object, const std::string& field);
};

}  // namespace Norix
