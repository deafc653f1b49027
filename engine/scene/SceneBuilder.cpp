// Object descriptions become scene objects held inactive; same-file references wait until every object of the
// build exists and are then bound by walking each component's fields again (so a re-read vector never leaves
// a binding pointing into freed storage).
#include "engine/scene/SceneBuilder.h"

#include <algorithm>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataError.h"
#include "engine/scene/DataFileError.h"
#include "engine/scene/DataFiles.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/PathReference.h"
#include "engine/scene/ReferenceBinder.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateDescription.h"
#include "engine/scene/TypeRegistry.h"

namespace Norix {

namespace {

// Builds objects in steps that must run in order: AddSceneObjects or AddInstance creates them,
// BindReferences resolves the references kept in pending_, and Activate applies the flags kept in
// built_. AddObject recurses through children and, by way of AddTemplateInstance, through
// templates. Each expansion of a file gets its own IdScope, so ids are local to it. Until Activate
// has run, Discard can still remove everything the build created.
std::string Expected(const char* what, const Json& found) {
    return std::string("expected ") + what + ", found " + JsonFieldReader::KindName(found);
}

// The value of an optional key, checked for its kind.
const Json* Optional(const Json& description, const char* key, Json::value_t kind, const char* what,
                     const std::string& file, const std::string& label, const std::string& prefix = {}) {
    const auto it = description.find(key);
    if (it == description.end())
        return nullptr;
    // Only a missing key counts as absent. A key that is present with null, such as "active":
    // null, has the wrong kind and throws.
    if (it->type() != kind)
        throw DataFileError(file, label, prefix + key, Expected(what, *it));
    return &*it;
}

std::string OptionalString(const Json& description, const char* key, const std::string& file,
                           const std::string& label, const std::string& prefix = {}) {
    const Json* value = Optional(description, key, Json::value_t::string, "a string", file, label, prefix);
    // A missing key and an empty string give the same result, so callers that must tell them apart
    // test contains() first, as AddObject does for "id".
    return value ? value->get<std::string>() : std::string();
}

const Json* OptionalBool(const Json& description, const char* key, const std::string& file,
                         const std::string& label, const std::string& prefix = {}) {
    return Optional(description, key, Json::value_t::boolean, "a boolean", file, label, prefix);
}

const Json* OptionalArray(const Json& description, const char* key, const std::string& file,
                          const std::string& label, const std::string& prefix = {}) {
    return Optional(description, key, Json::value_t::array, "an array", file, label, prefix);
}

// How an object is named in messages: its id, else its name.
std::string LabelOf(const Json& description) {
    for (const char* key : {"id", "name"}) {
        const auto it = description.find(key);
        // The label is needed before the keys are checked, so an "id" of the wrong kind is passed
        // over here instead of throwing, and "name" is tried next.
        if (it != description.end() && it->is_string() && !it->get<std::string>().empty())
            return it->get<std::string>();
    }
    return "(unnamed)";
}

}  // namespace

SceneBuilder::SceneBuilder(Engine& engine, AssetDatabase& assets) : engine_(engine), assets_(assets) {}

// A build that throws part way is rolled back when its builder goes out of scope. After Activate
// the lists are empty and nothing is destroyed.
SceneBuilder::~SceneBuilder() {
    Discard();
}

// The returned reference is held while nested templates add more scopes, and its address is stored
// in instances and in pending references. Scopes must therefore keep their addresses as scopes_
// grows, and must live until BindReferences is done.
SceneBuilder::IdScope& SceneBuilder::NewScope(const std::string& file) {
    scopes_.push_back(IdScope{file, {}, {}});
    return scopes_.back();
}

// The object must have been created by this build and still be listed, because the match is
// dereferenced directly. Searching from the back finds the newest objects first.
SceneBuilder::Built& SceneBuilder::Entry(SceneObject& object) {
    const auto it =
        std::find_if(built_.rbegin(), built_.rend(), [&](const Built& b) { return b.object == &object; });
    return *it;
}

void SceneBuilder::AddSceneObjects(const Json& sceneFile, const std::string& file, Scene& scene) {
    if (!sceneFile.is_object())
        throw DataFileError(file, {}, {}, Expected("a scene object", sceneFile));
    DataFiles::CheckKeys(sceneFile, {"name", "objects"}, file, {});
    // The scene's name is not used here; the call only checks that it is a string when present.
    OptionalString(sceneFile, "name", file, {});
    IdScope& scope = NewScope(file);
    if (const Json* objects = OptionalArray(sceneFile, "objects", file, {})) {
        for (const Json& description : *objects)
            AddObject(description, scope, nullptr, scene, 0, true);
    }
}

SceneObject& SceneBuilder::AddInstance(const Template& source, Transform* parent, Scene& scene) {
    // Seeding the stack with the template's own path lets AddTemplateInstance catch a template
    // that contains itself. Assigning also replaces whatever an earlier build that threw may have
    // left.
    templateStack_.assign(1, source.Path());
    // The object counts as a root of the build even when it has a parent: root marks the top of
    // what was added, not the top of the hierarchy.
    SceneObject& root = AddObject(source.Description().root, NewScope(source.Path()), parent, scene, 0, true);
    templateStack_.clear();
    return root;
}

SceneObject& SceneBuilder::AddObject(const Json& description, IdScope& scope, Transform* parent, Scene& scene,
                                     int depth, bool root) {
    const std::string& file = scope.file;
    if (!description.is_object())
        throw DataFileError(file, {}, {}, Expected("an object description", description));
    const std::string label = LabelOf(description);
    // Children and template expansions each add a level. A template instance that is a child of a
    // top object is described at depth 1, and the template's own root is then built at depth 2.
    if (depth > kMaxDepth)
        throw DataFileError(
            file, label, {},
            "objects and templates nested more than " + std::to_string(kMaxDepth) + " levels deep");
    const bool isInstance = description.contains("template");
    if (isInstance) {
        DataFiles::CheckKeys(description,
                             {"id", "name", "active", "dontDestroyOnLoad", "transform", "components",
                              "children", "template", "overrides"},
                             file, label);
    } else {
        DataFiles::CheckKeys(
            description, {"id", "name", "active", "dontDestroyOnLoad", "transform", "components", "children"},
            file, label);
    }

    std::string id = OptionalString(description, "id", file, label);
    if (description.contains("id")) {
        // A missing id is allowed but an empty one is not. The slash is reserved for Lookup, where
        // "door/handle" means the object "handle" inside the instance "door".
        if (id.empty() || id.find('/') != std::string::npos)
            throw DataFileError(file, label, "id", "an id must be non-empty and must not contain '/'");
        // Uniqueness holds within one scope only, so two instances of the same template can both
        // contain "handle".
        if (scope.objects.count(id))
            throw DataFileError(file, label, "id", "id \"" + id + "\" is used twice");
    }

    SceneObject* object = nullptr;
    if (isInstance) {
        // No object is created for the instance itself. The template's root object stands for it,
        // and the inner AddObject call has already added that object to built_.
        object = &AddTemplateInstance(description, label, scope, parent, scene, depth, root, id);
    } else {
        std::string name = OptionalString(description, "name", file, label);
        // The name falls back to the id and then to "Object", so a description with only the id
        // "door" creates an object named "door".
        if (name.empty())
            name = id.empty() ? "Object" : id;
        object = parent ? &engine_.CreateObject(name, parent) : &engine_.CreateObject(name, scene);
        object->SetActive(false);  // held until Activate, so nothing wakes before references are bound
        // Listed before its keys are applied, since ApplyObjectKeys looks the entry up, and so
        // that Discard can find the object if a later key throws.
        built_.push_back(Built{object, true, false, root});
    }
    // For an instance this gives the template's root a second id, valid in the referring file,
    // beside the one it may have in the template's scope.
    if (!id.empty())
        scope.objects.emplace(id, object);
    // For an instance this runs after the template's own keys and the overrides, so the referrer's
    // name, flags and transform win, while its components and children are added to those of the
    // template.
    ApplyObjectKeys(*object, description, label, scope, scene, depth);
    return *object;
}

SceneObject& SceneBuilder::AddTemplateInstance(const Json& description, const std::string& label,
                                               IdScope& scope, Transform* parent, Scene& scene, int depth,
                                               bool root, const std::string& id) {
    const std::string& file = scope.file;
    const std::string path = OptionalString(description, "template", file, label);
    Template* source = nullptr;
    try {
        source = assets_.RequireTemplate(path);
    } catch (const DataFileError& failure) {
        // An error that names an object or field arose inside the template and keeps that
        // location; otherwise the instance that asked for the template is named.
        if (!failure.ObjectName().empty() || !failure.FieldName().empty())
            throw;
        throw DataFileError(file, label, "template", "cannot load \"" + path + "\": " + failure.Problem());
    }
    // The stack holds only the templates being expanded now. If a contains b and b contains a, the
    // second a is refused, but two sibling instances of a are fine because the first has been
    // popped.
    if (std::find(templateStack_.begin(), templateStack_.end(), source->Path()) != templateStack_.end())
        throw DataFileError(file, label, "template", "template \"" + source->Path() + "\" contains itself");

    templateStack_.push_back(source->Path());
    IdScope& inner = NewScope(source->Path());
    SceneObject& object = AddObject(source->Description().root, inner, parent, scene, depth + 1, root);
    templateStack_.pop_back();

    // Makes paths such as "door/handle" resolvable from the referring file. Without an id, the
    // objects inside the instance can be reached from that file only by the overrides below.
    if (!id.empty())
        scope.instances.emplace(id, &inner);
    // Overrides wait until the whole template tree exists, so they can target any object in it
    // that has an id. They apply in order, and a later one wins over an earlier one for the same
    // value.
    if (const Json* overrides = OptionalArray(description, "overrides", file, label)) {
        for (std::size_t i = 0; i < overrides->size(); ++i)
            ApplyOverride((*overrides)[i], i, object, inner, scope, label);
    }
    return object;
}

void SceneBuilder::ApplyObjectKeys(SceneObject& object, const Json& description, const std::string& label,
                                   IdScope& scope, Scene& scene, int depth) {
    const std::string& file = scope.file;
    const std::string name = OptionalString(description, "name", file, label);
    // An empty name leaves the current one, which for an instance is the template's.
    if (!name.empty())
        object.SetName(name);
    // The flag is only recorded. Setting it on the object now could wake it before its references
    // are bound.
    if (const Json* active = OptionalBool(description, "active", file, label))
        Entry(object).active = active->get<bool>();
    if (const Json* survive = OptionalBool(description, "dontDestroyOnLoad", file, label))
        Entry(object).survive = survive->get<bool>();
    if (const Json* transform =
            Optional(description, "transform", Json::value_t::object, "an object", file, label))
        ApplyTransform(object.GetTransform(), *transform, file, label);
    if (const Json* components = OptionalArray(description, "components", file, label)) {
        for (std::size_t i = 0; i < components->size(); ++i)
            AddComponentFrom(object, (*components)[i], i, scope, label);
    }
    if (const Json* children = OptionalArray(description, "children", file, label)) {
        // Children share the scope, so an id must be unique across all levels of the file. They
        // are not roots, which decides when Activate sets their flags.
        for (const Json& child : *children)
            AddObject(child, scope, &object.GetTransform(), scene, depth + 1, false);
    }
}

void SceneBuilder::ApplyTransform(Transform& transform, const Json& description, const std::string& file,
                                  const std::string& label) {
    DataFiles::CheckKeys(description, {"position", "rotation", "euler", "scale"}, file, label, "transform");
    if (description.contains("rotation") && description.contains("euler"))
        throw DataFileError(file, label, "transform", "give \"rotation\" or \"euler\", not both");
    // Position, rotation and scale start from the current values, so absent keys and members keep
    // them: with a template position of (1, 2, 3), {"x": 5} gives (5, 2, 3). Euler angles start
    // from zero instead, so {"y": 90} means (0, 90, 0) whatever the current rotation.
    Vec3 position = transform.LocalPosition();
    Quat rotation = transform.LocalRotation();
    Vec3 euler(0.0f);
    Vec3 scale = transform.LocalScale();
    try {
        // The base path makes failure.Path() complete, as in "transform.position.x". Reading into
        // locals leaves the transform untouched when a value is rejected.
        JsonFieldReader reader(description, "transform");
        reader.SetRejectUnknownKeys(true);
        reader.Visit("position", position);
        reader.Visit("rotation", rotation);
        reader.Visit("euler", euler);
        reader.Visit("scale", scale);
    } catch (const DataError& failure) {
        throw DataFileError(file, label, failure.Path(), failure.Problem());
    }
    if (description.contains("euler"))
        rotation = QuatFromEuler(euler);
    if (description.contains("rotation")) {
        const float length = glm::length(rotation);
        // Written as a negated comparison so that a NaN length is refused too. It also guards the
        // division that normalises: {"y": 1} over an identity rotation reads as y = 1, w = 1, has
        // length 1.414 and becomes y = w = 0.707.
        if (!(length > 1e-6f))
            throw DataFileError(file, label, "transform.rotation", "not a rotation (length 0)");
        rotation /= length;
    }
    transform.SetLocalPositionAndRotation(position, rotation);
    transform.SetLocalScale(scale);
}

void SceneBuilder::AddComponentFrom(SceneObject& object, const Json& description, std::size_t index,
                                    IdScope& scope, const std::string& label) {
    const std::string& file = scope.file;
    const std::string prefix = "components[" + std::to_string(index) + "]";
    if (!description.is_object())
        throw DataFileError(file, label, prefix, Expected("an object", description));
    DataFiles::CheckKeys(description, {"type", "enabled", "fields"}, file, label, prefix);
    const std::string typeName = OptionalString(description, "type", file, label, prefix + ".");
    // Catches both a missing and an empty type. The path reads like "components[2].type".
    if (typeName.empty())
        throw DataFileError(file, label, prefix + ".type", "a component needs its \"type\"");
    std::unique_ptr<Component> created = TypeRegistry::Instance().CreateComponent(typeName);
    if (!created)
        throw DataFileError(file, label, prefix + ".type", "unknown component type \"" + typeName + "\"");
    // Ownership moves to the object, so only the returned component may be used from here on. If
    // its fields then fail to read, the component is already attached and is left to the object.
    Component& component = *object.AddComponent(std::move(created));
    if (const Json* enabled = OptionalBool(description, "enabled", file, label, prefix + "."))
        component.SetEnabled(enabled->get<bool>());
    // Only presence is tested here; ReadFields checks the kind.
    if (const auto fields = description.find("fields"); fields != description.end())
        ReadFields(component, *fields, typeName, scope, label);
}

void SceneBuilder::ApplyOverride(const Json& description, std::size_t index, SceneObject& instanceRoot,
                                 IdScope& instance, IdScope& scope, const std::string& label) {
    const std::string& file = scope.file;
    const std::string prefix = "overrides[" + std::to_string(index) + "]";
    if (!description.is_object())
        throw DataFileError(file, label, prefix, Expected("an object", description));
    DataFiles::CheckKeys(description, {"target", "active", "type", "enabled", "fields"}, file, label, prefix);
    // Without a "target" the override applies to the root of the instance.
    SceneObject* target = &instanceRoot;
    if (description.contains("target")) {
        const std::string id = OptionalString(description, "target", file, label, prefix + ".");
        // The id is looked up in the template's scope, not in the referring file's, and may itself
        // be a path into a nested instance. An empty target finds nothing, since empty ids are
        // never registered.
        target = Lookup(instance, id);
        if (!target)
            throw DataFileError(file, label, prefix + ".target",
                                "template \"" + instance.file + "\" has no object with id \"" + id + "\"");
    }
    if (const Json* active = OptionalBool(description, "active", file, label, prefix + "."))
        Entry(*target).active = active->get<bool>();
    const std::string typeName = OptionalString(description, "type", file, label, prefix + ".");
    if (typeName.empty()) {
        // Without a type, an override can change only the object's active flag.
        if (description.contains("enabled") || description.contains("fields"))
            throw DataFileError(file, label, prefix, "an override of fields needs the component's \"type\"");
        return;
    }
    Component* component = nullptr;
    for (const auto& candidate : target->Components()) {
        // The first live component that matches is taken, so a second one of the same type on the
        // object cannot be reached by an override.
        if (!candidate->IsDestroyed() && TypeRegistry::Instance().IsA(*candidate, typeName)) {
            component = candidate.get();
            break;
        }
    }
    if (!component)
        throw DataFileError(file, label, prefix + ".type",
                            "object \"" + target->Name() + "\" has no component \"" + typeName + "\"");
    if (const Json* enabled = OptionalBool(description, "enabled", file, label, prefix + "."))
        component->SetEnabled(enabled->get<bool>());
    // The referrer's scope is passed, not the instance's, so a reference written in an override
    // resolves to ids of the file that contains the override.
    if (const auto fields = description.find("fields"); fields != description.end())
        ReadFields(*component, *fields, typeName, scope, label);
}

void SceneBuilder::ReadFields(Component& component, const Json& fields, const std::string& typeName,
                              IdScope& scope, const std::string& label) {
    const std::string& file = scope.file;
    if (!fields.is_object())
        throw DataFileError(file, label, typeName, Expected("an object of fields", fields));
    // A component has a single entry even when an override reads it again. References from the
    // template that the override does not mention stay pending, each with its own scope.
    auto entry = std::find_if(pending_.begin(), pending_.end(),
                              [&](const PendingComponent& p) { return p.component == &component; });
    if (entry == pending_.end())
        entry = pending_.insert(pending_.end(), PendingComponent{&component, {}});
    auto& references = entry->references;

    // No base path is given, so the paths equal those ReferenceBinder produces later and can serve
    // as keys. The type name is added for messages only.
    JsonFieldReader reader(fields);
    reader.SetReferenceHandler([&](const std::string& path, const Json& value,
                                   const ReferenceBinding& binding) {
        const std::string field = typeName + "." + path;
        if (PathReference::Bind(assets_, value, binding, file, label, field)) {
            // The field is now bound to a file or to null, so a same-file reference left by an
            // earlier reading must go, or BindReferences would overwrite the override.
            references.erase(path);
            return;
        }
        const auto id = value.find("ref");
        const auto type = value.find("component");
        // Bind has refused everything but objects, so the value is an object here. Comparing the
        // size rules out extra keys: {"ref": "door"} has one key, and with "component" exactly
        // two.
        const bool wellFormed = id != value.end() && id->is_string() &&
                                (type == value.end() || type->is_string()) &&
                                value.size() == (type == value.end() ? 1u : 2u);
        if (!wellFormed)
            throw DataFileError(file, label, field,
                                std::string("expected a reference (") + AssetDatabase::kReferenceForms + ")");
        // A later reading of the same path replaces the earlier reference, along with the scope in
        // which its id is resolved.
        references[path] = PendingReference{value, &scope, label, field};
    });
    reader.SetRejectUnknownKeys(true);
    try {
        component.VisitFields(reader);
        // Must follow the visit, because a key counts as known only once a field has asked for it.
        reader.CheckRootKeys();
    } catch (const DataError& failure) {
        throw DataFileError(file, label, typeName + "." + failure.Path(), failure.Problem());
    }
}

SceneObject* SceneBuilder::Lookup(IdScope& scope, std::string_view id) const {
    // The part before the first slash picks an instance and the rest is looked up in its scope.
    // "door/lock/pin" goes to the scope of "door" with "lock/pin", then to that of "lock" with
    // "pin", which is found among its objects. An unknown part at any level gives null.
    const std::size_t slash = id.find('/');
    if (slash == std::string_view::npos) {
        const auto it = scope.objects.find(id);
        return it == scope.objects.end() ? nullptr : it->second;
    }
    const auto inner = scope.instances.find(id.substr(0, slash));
    return inner == scope.instances.end() ? nullptr : Lookup(*inner->second, id.substr(slash + 1));
}

void SceneBuilder::BindReferences() {
    for (PendingComponent& entry : pending_) {
        if (entry.references.empty())
            continue;
        ReferenceBinder binder([&](const std::string& path, const ReferenceBinding& binding) {
            // References are matched by path, so one whose path no longer occurs, such as
            // "targets[1]" after an override has shortened the array, is dropped.
            const auto it = entry.references.find(path);
            if (it != entry.references.end())
                Bind(it->second, binding);
        });
        entry.component->VisitFields(binder);
    }
    pending_.clear();
}

void SceneBuilder::Bind(const PendingReference& pending, const ReferenceBinding& binding) {
    const std::string& file = pending.scope->file;
    const std::string id = pending.value["ref"].get<std::string>();
    const auto fail = [&](const std::string& problem) {
        return DataFileError(file, pending.object, pending.field, problem);
    };
    // The scope is that of the file that wrote the reference, so the same id in two instances
    // leads to two different objects.
    SceneObject* target = Lookup(*pending.scope, id);
    if (!target)
        throw fail("no object with id \"" + id + "\" in this file");
    const std::string expected = DottedTypeName(binding.Type());
    const TypeRegistry& registry = TypeRegistry::Instance();
    if (const auto type = pending.value.find("component"); type != pending.value.end()) {
        const std::string typeName = type->get<std::string>();
        for (const auto& component : target->Components()) {
            if (component->IsDestroyed() || !registry.IsA(*component, typeName))
                continue;
            // Only the first live component of the named type is tried. If the field does not
            // accept it, that is an error and no later component is considered.
            if (!binding.Set(component.get()))
                throw fail("expects a " + expected + ", but component \"" + typeName + "\" of \"" + id +
                           "\" is not one");
            return;
        }
        throw fail("object \"" + id + "\" has no component \"" + typeName + "\"");
    }
    // Without a component type, the object itself is offered first and then its live components in
    // order; the first one the field accepts is bound.
    if (binding.Set(target))
        return;
    for (const auto& component : target->Components()) {
        if (!component->IsDestroyed() && binding.Set(component.get()))
            return;
    }
    throw fail("expects a " + expected + ", but object \"" + id + "\" has none");
}

void SceneBuilder::Activate() {
    // Children first take their own flags (their roots are still inactive, so nothing wakes yet).
    for (const Built& built : built_) {
        if (!built.root)
            built.object->SetActive(built.active);
    }
    // Done while the roots are still inactive, so the mark is in place before anything wakes.
    for (const Built& built : built_) {
        if (built.survive)
            engine_.DontDestroyOnLoad(*built.object);
    }
    // The lists are emptied before any root is activated. From then on Discard has nothing to
    // destroy, so objects already handed over stay alive even if activation is cut short.
    const std::vector<Built> roots = built_;
    built_.clear();
    pending_.clear();
    for (const Built& built : roots) {
        // Waking one root may destroy another that is still waiting, so each is tested just before
        // its turn.
        if (built.root && !built.object->IsDestroyed())
            built.object->SetActive(built.active);
    }
}

void SceneBuilder::Discard() {
    for (const Built& built : built_) {
        // Only roots are destroyed directly; the other objects were created beneath them.
        if (built.root && !built.object->IsDestroyed())
            Destroy(built.object);
    }
    built_.clear();
    pending_.clear();
}

}  // namespace Norix
