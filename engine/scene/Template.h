// An object template (prefab): a parsed object description from a data file, instantiated into scene objects.
// AssetDatabase owns templates for the engine's lifetime; components refer to them through Ref<Template>.
// The description itself stays inside the scene layer; callers ask typed questions of it instead.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/scene/TypeRegistry.h"

namespace Norix {

class SceneObject;
class Transform;
struct TemplateDescription;

class Template final : public Object {
public:
    // Throws DataFileError naming `path` when the description's root is not an object description.
    Template(std::string path, TemplateDescription description);
    ~Template() override;

    // A template from the text of a template file, for tools and tests; throws DataFileError naming `path`
    // when the text is not JSON or not an object description.
    static std::unique_ptr<Template> FromText(std::string path, std::string_view text);

    // The data-root relative path ("templates/tree.json").
    const std::string& Path() const { return path_; }
    // The parsed description, for the scene layer (TemplateDescription.h).
    const TemplateDescription& Description() const { return *description_; }

    // The dotted type names of the root object's components in build order: for a root that is an instance
    // of another template, that template's root components first, then the instance's own. Nested templates
    // are loaded through the current engine's AssetDatabase; one that cannot be loaded adds nothing (its
    // fault is logged). Worked out on first use and kept.
    const std::vector<std::string>& RootComponentTypes() const;

    // Whether the root object carries a component of class T or of a subclass of T.
    template <class T>
    requires std::is_base_of_v<Component, T>
    bool RootCarries() const {
        const TypeRegistry& registry = TypeRegistry::Instance();
        for (const std::string& typeName : RootComponentTypes()) {
            if (registry.Derives<T>(typeName))
                return true;
        }
        return false;
    }

    // Calls `read` with the first component of class T (or of a subclass) that an instance of this template
    // would have, looking at the root's components first, then at its children depth first, with every
    // field, nested template and override applied. The objects are built held inactive under the active
    // scene, so no component wakes, and are destroyed before this returns. False, without calling `read`,
    // when the template has no such component, or when it cannot be built (logged as Instantiate logs it).
    template <class T>
    requires std::is_base_of_v<Component, T>
    bool ReadComponent(const std::function<void(const T&)>& read) const {
        return InspectComponents([&read](const Component& component) {
            const T* typed = dynamic_cast<const T*>(&component);
            if (typed)
                read(*typed);
            return typed != nullptr;
        });
    }

private:
    // Builds the objects held inactive and offers their components to `look` in the order ReadComponent
    // describes until it answers true; true when it did.
    bool InspectComponents(const std::function<bool(const Component&)>& look) const;

    std::string path_;
    std::unique_ptr<const TemplateDescription> description_;
    mutable std::optional<std::vector<std::string>> rootComponentTypes_;  // filled on first use
};

// The first of `templates` whose root carries a component of class T or of a subclass of T, or null. Unset
// and destroyed entries are skipped.
template <class T>
requires std::is_base_of_v<Component, T>
Template* FindTemplateCarrying(std::span<const Ref<Template>> templates) {
    for (const Ref<Template>& candidate : templates) {
        if (candidate && candidate->RootCarries<T>())
            return candidate.Get();
    }
    return nullptr;
}

// Creates the template's objects under `parent` (a root of the active scene when null), keeping the
// template's local transform. Fields are read and references bound first; then Awake and OnEnable run,
// parents before children, when the new root is active in the hierarchy. Returns the new root, or null after
// logging an error that names the file, object and field.
SceneObject* Instantiate(const Template& source, Transform* parent = nullptr);
// As above, then places the new root at the world `position` and `rotation` before it wakes.
SceneObject* Instantiate(const Template& source, Transform* parent, const Vec3& position,
                         const Quat& rotation);

}  // namespace Norix
