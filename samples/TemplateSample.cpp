// An object template (a prefab) is a JSON file of one object with its children and components; instantiating
// it makes a fresh copy in the scene, with the component fields the file sets. Run it:
// build/samples/sample_template
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Template.h"
#include "engine/scene/TypeRegistry.h"

namespace Samples {

// A component that data files can create: its type name in the file is "Samples.Glow".
class Glow : public Norix::Component {
public:
    float brightness = 1.0f;
    std::string colour = "white";

    void VisitFields(Norix::FieldVisitor& visitor) override {
        Field(visitor, "brightness", brightness);
        Field(visitor, "colour", colour);
    }
};

}  // namespace Samples

int main(int argc, char** argv) {
    Norix::Engine engine;
    Norix::TypeRegistry::Instance().RegisterComponent<Samples::Glow>();

    auto& assets = engine.GetSubsystem<Norix::AssetDatabase>();
    assets.SetDataRoot(argc > 1 ? argv[1] : NORIX_SAMPLES_DATA);
    Norix::Template* lantern = assets.LoadTemplate("templates/lantern.json");
    if (!lantern)
        return 1;  // the database has logged why

    // Three lanterns along a street, each its own object with its own children and components.
    Norix::SceneObject& street = engine.CreateObject("Street");
    for (int i = 0; i < 3; ++i) {
        Norix::SceneObject* made = Norix::Instantiate(
            *lantern, &street.GetTransform(), {i * 4.0f, 0.0f, 0.0f}, Norix::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (!made)
            return 1;
        const auto* glow = made->GetComponent<Samples::Glow>();
        const Norix::Vec3 hook = made->GetTransform().Child(0).Position();
        std::printf("%s at x = %.0f: %s glow %.1f, hook at height %.1f\n", made->Name().c_str(),
                    made->GetTransform().Position().x, glow->colour.c_str(), glow->brightness, hook.y);
    }
    std::printf("the street has %zu lanterns\n", street.GetTransform().ChildCount());
    return street.GetTransform().ChildCount() == 3 ? 0 : 1;
}
