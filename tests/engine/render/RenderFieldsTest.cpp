// Data-driven render types read their fields from data files, and refuse what they cannot draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sky.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"
#include "engine/scene/Template.h"
#include "tests/support/EngineFixture.h"

namespace {

using Norix::Json;
using Norix::JsonFieldReader;

// Drives each render type through VisitFields, the single entry point for both directions: a
// JsonFieldReader fills the object's fields, a JsonFieldWriter turns them back into text. Read
// covers the short cases by parsing JSON straight into a live object, and a value that is refused
// arrives as a DataError holding the field's path and the problem. The last test goes the whole
// way instead, from files on disk through the AssetDatabase to an instantiated object tree.
class RenderFieldsTest : public NorixTest::EngineFixture {
protected:
    template <class T>
    static void Read(T& target, const char* text) {
        // Kept in a local that outlives the reader, so the parsed document is there for the whole
        // visit.
        const Json root = JsonFieldReader::Parse(text);
        JsonFieldReader reader(root);
        target.VisitFields(reader);
    }
};

TEST_F(RenderFieldsTest, MaterialReadsAndWritesColourAndMode) {
    Norix::Material material;
    // 0.5 and 0.25 are exact in binary, so the colours can be compared with plain equality and the
    // text comes back with the same digits.
    Read(material, R"({"color":{"r":1,"g":0.5,"b":0.25,"a":0.5},"renderMode":1})");
    EXPECT_EQ(material.GetColor(), (Norix::Color{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_TRUE(material.IsTransparent());
    Norix::JsonFieldWriter writer;
    material.VisitFields(writer);
    // Colour channels are written as floating-point numbers, so the 1 that was read returns as
    // 1.0, while renderMode stays the integer 1.
    EXPECT_EQ(writer.ToString(), R"({"color":{"r":1.0,"g":0.5,"b":0.25,"a":0.5},"renderMode":1})");
}

TEST_F(RenderFieldsTest, MeshRendererTakesAPrimitiveByNameAndRefusesUnknownOnes) {
    auto* renderer = CreateObject("cone").AddComponent<Norix::MeshRenderer>();
    // Moves the renderer to a known mesh first; the two reads that follow are both checked against
    // this Cone.
    Read(*renderer, R"({"mesh":"Cone"})");
    EXPECT_EQ(renderer->GetMesh(), Norix::PrimitiveMesh::Get(Norix::PrimitiveType::Cone));
    Read(*renderer, R"({})");  // an absent field keeps the mesh
    EXPECT_EQ(renderer->GetMesh(), Norix::PrimitiveMesh::Get(Norix::PrimitiveType::Cone));
    try {
        Read(*renderer, R"({"mesh":"Teapot"})");
        // Reached only if Read did not throw. FAIL also returns from the test, so the check after
        // the catch block is skipped then.
        FAIL() << "an unknown mesh was accepted";
    } catch (const Norix::DataError& error) {
        EXPECT_EQ(error.Path(), "mesh");
        EXPECT_NE(error.Problem().find("unknown mesh \"Teapot\""), std::string::npos);
    }
    // The refused name left the earlier mesh in place: a failed read does not clear it.
    EXPECT_EQ(renderer->GetMesh(), Norix::PrimitiveMesh::Get(Norix::PrimitiveType::Cone));
}

TEST_F(RenderFieldsTest, CameraLightAndSkyFields) {
    auto& object = CreateObject("view");
    auto* camera = object.AddComponent<Norix::Camera>();
    Read(*camera, R"({"fieldOfView":45,"nearClipPlane":0.5,"farClipPlane":300,
                      "backgroundColor":{"r":0,"g":0,"b":0,"a":1}})");
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300.0f);
    EXPECT_EQ(camera->backgroundColor, (Norix::Color{0, 0, 0, 1}));
    auto* light = object.AddComponent<Norix::Light>();
    // shadows is given as a number, here 1 for Hard, and the refusals below must leave that value
    // standing.
    Read(*light, R"({"intensity":0.8,"color":{"r":1,"g":1,"b":1,"a":1},"groundColor":{"r":0.2,"g":0.1,"b":0,"a":1},
                     "shadows":1,"shadowStrength":0.5,"shadowDistance":30})");
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    EXPECT_EQ(light->color, (Norix::Color{1, 1, 1, 1}));
    EXPECT_EQ(light->groundColor, (Norix::Color{0.2f, 0.1f, 0, 1}));
    EXPECT_EQ(light->shadows, Norix::LightShadows::Hard);
    EXPECT_FLOAT_EQ(light->shadowStrength, 0.5f);
    EXPECT_FLOAT_EQ(light->shadowDistance, 30.0f);
    // One value just past each end of the accepted range 0 to 2.
    for (const char* bad : {R"({"shadows":3})", R"({"shadows":-1})"}) {
        try {
            Read(*light, bad);
            FAIL() << "accepted " << bad;
        } catch (const Norix::DataError& error) {
            EXPECT_EQ(error.Path(), "shadows");
            // rfind with start position 0 can match only at the very beginning, so this is a
            // prefix test; the value reported after "found" is left open.
            EXPECT_EQ(error.Problem().rfind("expected 0 (none), 1 (hard) or 2 (soft), found ", 0), 0u);
        }
    }
    EXPECT_EQ(light->shadows, Norix::LightShadows::Hard);

    auto* sky = object.AddComponent<Norix::Sky>();
    Read(*sky, R"({"zenithColor":{"r":0,"g":0,"b":1,"a":1},"horizonColor":{"r":1,"g":1,"b":1,"a":1},
                   "groundColor":{"r":0,"g":1,"b":0,"a":1},"fogStart":10,"fogEnd":90})");
    EXPECT_EQ(sky->zenithColor, (Norix::Color{0, 0, 1, 1}));
    EXPECT_EQ(sky->horizonColor, (Norix::Color{1, 1, 1, 1}));
    EXPECT_EQ(sky->groundColor, (Norix::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(sky->fogStart, 10.0f);
    EXPECT_FLOAT_EQ(sky->fogEnd, 90.0f);
}

// A template as the level data writes it: two renderers share one material asset, so tinting it tints both.
TEST_F(RenderFieldsTest, TemplatesBuildRenderersThatShareTheirMaterialAsset) {
    // Done before the template is loaded, since its components are named by type strings such as
    // Norix.MeshRenderer.
    Norix::RegisterRenderTypes();
    std::filesystem::create_directories(DataDir() / "materials");
    std::filesystem::create_directories(DataDir() / "templates");
    // The stream is a temporary, destroyed at the end of the statement, which flushes and closes
    // the file before the loader opens it.
    std::ofstream(DataDir() / "materials" / "bark.json")
        << R"({"type": "Norix.Material", "fields": {"color": {"r": 0.5, "g": 0.3, "b": 0.1, "a": 1}}})";
    // Three objects: the stump with a cylinder, its child "top" with a cone, and its child "eye"
    // with a camera and a light. Both renderers name the same material path.
    std::ofstream(DataDir() / "templates" / "stump.json") << R"({
        "id": "stump", "name": "Stump",
        "components": [{"type": "Norix.MeshRenderer",
                        "fields": {"mesh": "Cylinder", "material": {"asset": "materials/bark.json"}}}],
        "children": [{"id": "top", "components": [{"type": "Norix.MeshRenderer",
                       "fields": {"mesh": "Cone", "material": {"asset": "materials/bark.json"}}}]},
                     {"id": "eye", "components": [{"type": "Norix.Camera", "fields": {"fieldOfView": 40}},
                                                  {"type": "Norix.Light", "fields": {"intensity": 0.5}}]}]
    })";
    auto& assets = GetEngine().GetSubsystem<Norix::AssetDatabase>();
    // The template path below and the material paths inside the template are relative to this
    // root.
    assets.SetDataRoot(DataDir());
    Norix::Template* stump = assets.LoadTemplate("templates/stump.json");
    // On failure the logged errors are printed, as the null pointer alone would not tell why
    // loading failed.
    ASSERT_NE(stump, nullptr) << ::testing::PrintToString(Logs().Messages(Norix::LogLevel::Error));
    Norix::SceneObject* made = Norix::Instantiate(*stump);
    ASSERT_NE(made, nullptr);
    const auto renderers = made->GetComponentsInChildren<Norix::MeshRenderer>();
    // The search includes the object it starts from: the stump's own cylinder comes first, then
    // the cone of its child.
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_EQ(renderers[0]->GetMesh(), Norix::PrimitiveMesh::Get(Norix::PrimitiveType::Cylinder));
    EXPECT_EQ(renderers[1]->GetMesh(), Norix::PrimitiveMesh::Get(Norix::PrimitiveType::Cone));
    ASSERT_NE(renderers[0]->GetMaterial(), nullptr);
    // Compares pointers, not colours: two separate copies of bark.json would look alike but fail
    // here.
    EXPECT_EQ(renderers[0]->GetMaterial(), renderers[1]->GetMaterial());
    renderers[0]->GetMaterial()->SetColor(Norix::Color{1, 0, 0, 1});
    // The tint was set through the first renderer and is read through the second.
    EXPECT_EQ(renderers[1]->EffectiveMaterial().GetColor(), (Norix::Color{1, 0, 0, 1}));
    // Camera and light sit on "eye", not on the root, so the search has to descend to find them.
    EXPECT_FLOAT_EQ(made->GetComponentInChildren<Norix::Camera>()->fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(made->GetComponentInChildren<Norix::Light>()->intensity, 0.5f);
}

}  // namespace
