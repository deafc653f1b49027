// The base of configuration assets (tuning records, materials, catalogues): engine objects loaded from data
// files by AssetDatabase, which owns them for the engine's lifetime.
#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace Norix {

class Asset : public Object {
public:
    // Lists the serialised fields, in declaration order, like a component's.
    virtual void VisitFields(FieldVisitor& visitor);

    // The data-root relative path it was loaded from ("configs/tractor.json"); empty for assets made in code.
    const std::string& Path() const { return path_; }

private:
    friend class AssetDatabase;
    std::string path_;
};

}  // namespace Norix
