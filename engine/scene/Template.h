// An object template (prefab): a parsed object description from a data file, instantiated into scene objects.
// AssetDatabase owns templates for the engine's lifetime; components refer to them through Ref<Template>.
#pragma once

#include <string>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/scene/Json.h"

namespace Norix {

class SceneObject;
class Transform;

class Template final : public Object {
public:
    Template(std::string path, Json root);

    // The data-root relative path ("templates/tree.json").
    const std::string& Path() const { return path_; }
    // The root object's description.
    const Json& Root() const { return root_; }

private:
    std::string path_;
    Json root_;
};

// Creates the template's objects under `parent` (a root of the active scene when null), keeping the
// template's local transform. Fields are read and references bound first; then Awake and OnEnable run,
// parents before children, when the new root is active in the hierarchy. Returns the new root, or null after
// logging an error that names the file, object and field.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);
// As above, then places the new root at the world `position` and `rotation` before it wakes.
SceneObject* Instantiate(const Template& source, Transform* parent, const Vec3& position,
                         const Quat& rotation);

}  // namespace Norix
