// Instantiation builds the template's description through a SceneBuilder: read, bind, then wake. Inspection
// stops before the wake and throws the objects away.
#include "engine/scene/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/DataFileError.h"
#include "engine/scene/DataFiles.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/TemplateDescription.h"

namespace Norix {

namespace {

// Turns a parsed template into scene objects, either to keep them or to look at them briefly. Both
// Instantiate overloads end in Build, which takes a SceneBuilder through adding, placing, binding
// and activating, and turns a std::exception into a log entry and null. InspectComponents takes
// the same path without placing or activating, and hands the components to a callback while the
// builder still holds them. RootComponentTypes makes no objects: it reads the description, follows
// nested templates through the AssetDatabase and keeps the answer in the template.
SceneObject* Build(const Template& source, Transform* parent, const Vec3* position, const Quat* rotation) {
    // A parent decides both engine and scene, so the instance joins the parent's scene even when
    // another scene is the active one.
    Engine& engine = parent ? parent->GetSceneObject().GetEngine() : Engine::Current();
    Scene& scene = parent ? parent->GetSceneObject().GetScene() : engine.ActiveScene();
    SceneBuilder builder(engine, engine.GetSubsystem<AssetDatabase>());
    try {
        SceneObject& root = builder.AddInstance(source, parent, scene);
        // Only `position` is tested, so the two pointers must be both set or both null. Placing
        // the root before Activate lets Awake and OnEnable already see its final position.
        if (position)
            root.GetTransform().SetPositionAndRotation(*position, *rotation);
        builder.BindReferences();
        builder.Activate();
        return &root;
    } catch (const std::exception& failure) {
        // Reached from any step above, Activate included, so components may already have begun to
        // wake when the objects are discarded.
        builder.Discard();
        Log::Error(failure.what());
        return nullptr;
    }
}

// Offers the object's components, then its children's, depth first.
bool OfferComponents(const SceneObject& object, const std::function<bool(const Component&)>& look) {
    // An answer of true ends the whole walk, because each level of the recursion passes it
    // straight up. The object's own components come before any child's.
    for (const auto& component : object.Components()) {
        if (look(*component))
            return true;
    }
    for (const Transform* child : object.GetTransform().Children()) {
        if (OfferComponents(child->GetSceneObject(), look))
            return true;
    }
    return false;
}

// The "type" of each well-formed entry of the description's "components"; faults are the builder's to report.
void AppendComponentTypes(const Json& description, std::vector<std::string>& into) {
    const auto components = description.find("components");
    if (components == description.end() || !components->is_array())
        return;
    for (const Json& component : *components) {
        // For an entry that is not an object, end() stands in for "no type found", so the one test
        // below covers both cases and never reads through an end iterator.
        const auto type = component.is_object() ? component.find("type") : component.end();
        if (type != component.end() && type->is_string())
            into.push_back(type->get<std::string>());
    }
}

}  // namespace

Template::Template(std::string path, TemplateDescription description)
    : path_(std::move(path)),
      description_(std::make_unique<const TemplateDescription>(std::move(description))) {
    // Tests the member because the parameter has already been moved from; the same holds for
    // `path_` in the error. RootComponentTypes relies on this check when it looks up keys in the
    // root.
    if (!description_->root.is_object())
        throw DataFileError(path_, {}, {},
                            "a template must be an object description, found " +
                                std::string(JsonFieldReader::KindName(description_->root)));
}

std::unique_ptr<Template> Template::FromText(std::string path, std::string_view text) {
    // Parsing comes first because it needs `path` for its error messages, and the next statement
    // moves `path` away.
    Json root = DataFiles::ParseJson(text, path);
    return std::make_unique<Template>(std::move(path), TemplateDescription{std::move(root)});
}

// Defined here, where TemplateDescription is a complete type; the header only declares it, and the
// unique_ptr must be able to delete it.
Template::~Template() = default;

const std::vector<std::string>& Template::RootComponentTypes() const {
    if (rootComponentTypes_)
        return *rootComponentTypes_;
    rootComponentTypes_.emplace();  // a template that contains itself sees no types of its own while this runs
    // Gathered apart from the member, which stays an empty list until the end. If template A nests
    // A, the inner call returns that empty list and A ends up with just its own types.
    std::vector<std::string> types;
    const Json& root = description_->root;
    if (const auto nested = root.find("template"); nested != root.end() && nested->is_string()) {
        AssetDatabase& assets = Engine::Current().GetSubsystem<AssetDatabase>();
        if (const Template* inner = assets.LoadTemplate(nested->get<std::string>()))
            types = inner->RootComponentTypes();
    }
    // Appending after the nested types gives build order: a nested root with X and an instance
    // adding Y yields X, Y. Duplicates are kept.
    AppendComponentTypes(root, types);
    *rootComponentTypes_ = std::move(types);
    return *rootComponentTypes_;
}

// The components passed to `look` live only during this call, so a callback must copy what it
// needs. A std::exception thrown by `look` itself is also logged and answered with false.
bool Template::InspectComponents(const std::function<bool(const Component&)>& look) const {
    Engine& engine = Engine::Current();
    SceneBuilder builder(engine, engine.GetSubsystem<AssetDatabase>());
    try {
        SceneObject& root = builder.AddInstance(*this, nullptr, engine.ActiveScene());
        builder.BindReferences();
        return OfferComponents(root, look);  // the builder destroys what it made on leaving
    } catch (const std::exception& failure) {
        Log::Error(failure.what());
        return false;
    }
}

SceneObject* Instantiate(const Template& source, Transform* parent) {
    return Build(source, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const Template& source, Transform* parent, const Vec3& position,
                         const Quat& rotation) {
    return Build(source, parent, &position, &rotation);
}

}  // namespace Norix
