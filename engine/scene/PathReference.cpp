// A path reference loads the named file at once; a fault inside that file is reported as that file's.
#include "engine/scene/PathReference.h"

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataFileError.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/TypeRegistry.h"

namespace Norix {

bool PathReference::Bind(AssetDatabase& assets, const Json& value, const ReferenceBinding& binding,
                         const std::string& file, const std::string& object, const std::string& field) {
    const auto fail = [&](const std::string& problem) { return DataFileError(file, object, field, problem); };
    if (value.is_null()) {
        binding.Set(nullptr);
        return true;
    }
    if (!value.is_object())
        throw fail(std::string("expected a reference (") + AssetDatabase::kReferenceForms + "), found " +
                   JsonFieldReader::KindName(value));
    const bool isTemplate = value.contains("template");
    if (!isTemplate && !value.contains("asset"))
        return false;
    const char* key = isTemplate ? "template" : "asset";
    const Json& target = value[key];
    if (value.size() != 1 || !target.is_string())
        throw fail(std::string("a reference to a ") + key + " is {\"" + key + "\": \"path\"} alone");
    const std::string path = target.get<std::string>();
    Object* loaded = nullptr;
    try {
        loaded = isTemplate ? static_cast<Object*>(assets.RequireTemplate(path)) : assets.RequireAsset(path);
    } catch (const DataFileError& failure) {
        // A fault inside the other file names that file; a file that cannot be found names the referrer.
        if (!failure.ObjectName().empty() || !failure.FieldName().empty())
            throw;
        throw fail("cannot load \"" + path + "\": " + failure.Problem());
    }
    if (!binding.Set(loaded))
        throw fail("expects a " + DottedTypeName(binding.Type()) + ", but \"" + path + "\" is a " +
                   TypeRegistry::Instance().TypeNameOf(*loaded));
    return true;
}

}  // namespace Norix
