// Builds scene objects from parsed object descriptions (scene files, templates) in three steps:
//  1. Add...: objects, components and field values, every new object held inactive;
//  2. BindReferences: same-file references ({"ref": id}) once every object of the build exists;
//  3. Activate: survivors move to the persistent scene, then the active flags are applied, roots in file
//  order,
//     so Awake and OnEnable run object by object, parents before children, components in file order.
// A failure in steps 1 or 2 throws DataFileError; the builder then destroys what it made (Discard, or its
// destructor when Activate was not reached), and no component has woken.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/Json.h"

namespace Norix {

class AssetDatabase;
class Template;

class SceneBuilder {
public:
    SceneBuilder(Engine& engine, AssetDatabase& assets);
    ~SceneBuilder();
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    // Adds the root objects of a scene file ({"name": .., "objects": [..]}) to `scene`.
    void AddSceneObjects(const Json& sceneFile, const std::string& file, Scene& scene);
    // Adds one instance of `source` under `parent`, or as a root of `scene` when parent is null.
    SceneObject& AddInstance(const Template& source, Transform* parent, Scene& scene);

    void BindReferences();
    void Activate();
    // Destroys every object added since the last Activate.
    void Discard();

    // Deepest nesting of objects and template instances a file may use.
    static constexpr int kMaxDepth = 128;

private:
    // The ids of one file (or one template instance); instances nest their template's ids under their own id.
    struct IdScope {
        std::string file;
        std::map<std::string, SceneObject*, std::less<>> objects;
        std::map<std::string, IdScope*, std::less<>> instances;
    };
    struct PendingReference {
        Json value;
        IdScope* scope;
        std::string object;  // for messages
        std::string field;
    };
    struct PendingComponent {
        Component* component;
        std::map<std::string, PendingReference> references;  // by field path
    };
    struct Built {
        SceneObject* object;
        bool active;
        bool survive;
        bool root;
    };

    IdScope& NewScope(const std::string& file);
    SceneObject& AddObject(const Json& description, IdScope& scope, Transform* parent, Scene& scene,
                           int depth, bool root);
    SceneObject& AddTemplateInstance(const Json& description, const std::string& label, IdScope& scope,
                                     Transform* parent, Scene& scene, int depth, bool root,
                                     const std::string& id);
    void ApplyObjectKeys(SceneObject& object, const Json& description, const std::string& label,
                         IdScope& scope, Scene& scene, int depth);
    void ApplyTransform(Transform& transform, const Json& description, const std::string& file,
                        const std::string& label);
    void AddComponentFrom(SceneObject& object, const Json& description, std::size_t index, IdScope& scope,
                          const std::string& label);
    void ApplyOverride(const Json& description, std::size_t index, SceneObject& instanceRoot,
                       IdScope& instance, IdScope& scope, const std::string& label);
    void ReadFields(Component& component, const Json& fields, const std::string& typeName, IdScope& scope,
                    const std::string& label);
    void Bind(const PendingReference& pending, const ReferenceBinding& binding);
    SceneObject* Lookup(IdScope& scope, std::string_view id) const;
    Built& Entry(SceneObject& object);

    Engine& engine_;
    AssetDatabase& assets_;
    std::deque<IdScope> scopes_;
    std::vector<Built> built_;  // creation order
    std::vector<PendingComponent> pending_;
    std::vector<std::string>
        templateStack_;  // templates being expanded, to refuse a template that contains itself
};

}  // namespace Norix
