// The showcase's layout. Trees share two materials and two meshes, so the whole grove draws in two calls.
#include "app/ShowcaseScene.h"

#include <cmath>

#include "app/Spinner.h"
#include "engine/core/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sky.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Tractor {

using Norix::Color;
using Norix::PrimitiveType;
using Norix::Vec2;
using Norix::Vec3;

namespace {

// A white disc with a soft edge, for the joystick's base and knob.
std::unique_ptr<Norix::Texture> MakeDisc(int side) {
    auto disc = std::make_unique<Norix::Texture>(side, side);
    const float radius = static_cast<float>(side) * 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Measured from the pixel's centre, hence the half. The alpha falls from 1 to 0 over
            // the last pixel of the radius: for a side of 128 the radius is 64, so a distance of
            // 63 or less is opaque, 63.25 gives 0.75, and the corners beyond 64 are fully clear.
            const float distance =
                glm::length(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - Vec2(radius));
            disc->SetPixel(x, y, Color{1, 1, 1, Norix::Clamp01(radius - distance)});
        }
    }
    return disc;
}

// Both anchors are set to the same point, so the rect does not stretch with its parent: `size` is
// its full size and `position` an offset from that point.
Norix::RectTransform& MakeRect(Norix::Engine& engine, Norix::Transform& parent, const char* name, Vec2 anchor,
                               Vec2 position, Vec2 size) {
    auto* rect = engine.CreateObject(name, &parent).AddComponent<Norix::RectTransform>();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

}  // namespace

ShowcaseScene::ShowcaseScene(Norix::Engine& engine, int treeRows) : engine_(engine) {
    BuildWorld(treeRows);
    BuildUi();
}

// Each material is allocated on its own, so the returned reference stays valid while materials_
// grows. The renderers are handed plain pointers to these materials, so the scene must be kept for
// as long as its objects are drawn.
Norix::Material& ShowcaseScene::MakeMaterial(const char* name, Color color, Norix::MaterialRenderMode mode) {
    materials_.push_back(std::make_unique<Norix::Material>(name, color, mode));
    return *materials_.back();
}

// Names need not be unique: three crates share one, and so do all the trunks, so a search by name
// cannot pick out a particular object. The material must be one that outlives the renderer, as
// those from MakeMaterial do while this scene exists.
Norix::SceneObject& ShowcaseScene::Place(const char* name, PrimitiveType type, Norix::Material& material,
                                         Vec3 position, Vec3 scale, Vec3 euler) {
    Norix::SceneObject& object = engine_.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.GetTransform().SetEulerAngles(euler);
    auto* renderer = object.AddComponent<Norix::MeshRenderer>();
    renderer->SetMesh(type);
    renderer->SetMaterial(&material);
    return object;
}

void ShowcaseScene::BuildWorld(int treeRows) {
    Norix::SceneObject& eye = engine_.CreateObject("Main Camera");
    eye.GetTransform().SetPosition(Vec3(0.0f, kCameraHeight, -kCameraDistance));
    // Comes after the position is set, because the direction towards the origin depends on where
    // the camera stands.
    eye.GetTransform().LookAt(Vec3(0.0f));
    eye.AddComponent<Norix::Camera>()->farClipPlane = 200.0f;

    Norix::SceneObject& sun = engine_.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Norix::Light>();
    engine_.CreateObject("Sky").AddComponent<Norix::Sky>();

    // Each material is made once and handed to every object that uses it. Wood serves the crates
    // as well as the trunks, so a change of its colour shows on both.
    Norix::Material& grass = MakeMaterial("Grass", Color{0.36f, 0.62f, 0.25f, 1.0f});
    Norix::Material& red = MakeMaterial("Red", Color{0.85f, 0.16f, 0.12f, 1.0f});
    Norix::Material& wood = MakeMaterial("Wood", Color{0.55f, 0.36f, 0.2f, 1.0f});
    Norix::Material& leaves = MakeMaterial("Leaves", Color{0.15f, 0.45f, 0.2f, 1.0f});
    Norix::Material& stone = MakeMaterial("Stone", Color{0.6f, 0.6f, 0.62f, 1.0f});
    Norix::Material& sand = MakeMaterial("Sand", Color{0.9f, 0.78f, 0.45f, 1.0f});
    // The alpha of 0.45 is meant to let the things behind the pane show through, which is why this
    // one asks for the transparent mode.
    Norix::Material& glass =
        MakeMaterial("Glass", Color{0.5f, 0.8f, 1.0f, 0.45f}, Norix::MaterialRenderMode::Transparent);

    Place("Ground", PrimitiveType::Plane, grass, Vec3(0.0f, 0.0f, 10.0f), Vec3(80.0f, 1.0f, 100.0f));
    // The height of most pieces here is half their vertical scale, which stands them on the ground
    // at zero: 1.0 for this box of 2, 1.5 for a pillar of 3. Changing a scale means changing the
    // height with it.
    Place("Hero Box", PrimitiveType::Box, red, Vec3(0.0f, 1.0f, 0.0f), Vec3(2.0f)).AddComponent<Spinner>();
    Place("Crate", PrimitiveType::Box, wood, Vec3(-4.0f, 0.5f, 2.0f), Vec3(1.0f), Vec3(0, 20, 0));
    Place("Crate", PrimitiveType::Box, wood, Vec3(-4.6f, 0.5f, 3.2f), Vec3(1.0f), Vec3(0, -10, 0));
    // The third crate sits one crate height above the other two and midway between them, so it
    // rests on both.
    Place("Crate", PrimitiveType::Box, wood, Vec3(-4.3f, 1.5f, 2.6f), Vec3(1.0f), Vec3(0, 35, 0));
    Place("Pillar", PrimitiveType::Cylinder, stone, Vec3(4.0f, 1.5f, 1.0f), Vec3(1.2f, 3.0f, 1.2f));
    Place("Pillar", PrimitiveType::Cylinder, stone, Vec3(4.0f, 1.5f, 4.0f), Vec3(1.2f, 3.0f, 1.2f));
    Place("Marker", PrimitiveType::Cone, sand, Vec3(2.0f, 0.75f, -3.0f), Vec3(1.0f, 1.5f, 1.0f));
    Place("Marker", PrimitiveType::Cone, sand, Vec3(-2.0f, 0.75f, -3.0f), Vec3(1.0f, 1.5f, 1.0f));
    Place("Ball", PrimitiveType::Sphere, stone, Vec3(1.8f, 0.6f, 2.5f), Vec3(1.2f));
    Place("Capsule", PrimitiveType::Capsule, sand, Vec3(-1.8f, 1.0f, 3.0f), Vec3(1.0f));
    Place("Glass", PrimitiveType::Box, glass, Vec3(0.0f, 1.0f, 4.5f), Vec3(3.0f, 2.0f, 0.5f));
    BuildFountain();

    // A grove behind the scene: trunks and crowns on a jittered grid.
    for (int row = 0; row < treeRows; ++row) {
        // Thirteen trees to a row, from -6 to 6 inclusive: three rows make 39 trees and 78
        // objects. With treeRows at zero or below there is no grove.
        for (int column = -6; column <= 6; ++column) {
            // Taken from the indices rather than a random source, so the grove looks the same on
            // every run. The shift stays within 0.6 either way, so neighbours 3 apart never come
            // closer than 1.8, the width scale of a crown. In row 0, column 0 stays at x = 0 and
            // column 1 lands near 3.39.
            const float jitter = std::sin(static_cast<float>(row * 13 + column * 7)) * 0.6f;
            const Vec3 base(static_cast<float>(column) * 3.0f + jitter, 0.0f,
                            9.0f + static_cast<float>(row) * 3.0f);
            // Between 1 and 2 units. Row 0, column 0 gets the full 2.0, which puts its trunk's
            // centre at 1.0 and its crown's at 3.0.
            const float height = 1.5f + 0.5f * std::cos(static_cast<float>(row + column));
            Place("Trunk", PrimitiveType::Cylinder, wood, base + Vec3(0, height * 0.5f, 0),
                  Vec3(0.35f, height, 0.35f));
            // Half the crown's vertical scale is 1.25 but it is raised by only 1.0, so its base
            // reaches 0.25 below the trunk's top and no gap shows.
            Place("Crown", PrimitiveType::Cone, leaves, base + Vec3(0, height + 1.0f, 0),
                  Vec3(1.8f, 2.5f, 1.8f));
        }
    }
}

void ShowcaseScene::BuildFountain() {
    Norix::SceneObject& fountain = engine_.CreateObject("Chips");
    // Just above the first pillar, whose top is at 3.0, so the chips seem to spring from it.
    fountain.GetTransform().SetPosition(Vec3(4.0f, 3.2f, 1.0f));
    fountain.GetTransform().SetEulerAngles(Vec3(-90.0f, 0.0f, 0.0f));  // the cone's +Z points up
    auto* system = fountain.AddComponent<Norix::ParticleSystem>();
    system->main.startLifetime = 1.6f;
    system->main.startSpeed = 5.0f;
    system->main.startSize = 0.22f;
    system->main.gravityModifier = 0.8f;
    system->main.startColor = Color{0.95f, 0.7f, 0.4f, 1.0f};  // tints the default material
    // With a lifetime of 1.6 seconds this settles at about 64 chips in the air; raising either
    // value raises the number drawn.
    system->emission.rateOverTime = 40.0f;
    system->shape.shapeType = Norix::ParticleShapeType::Cone;
    system->shape.angle = 30.0f;
    system->shape.radius = 0.2f;
    auto* renderer = fountain.AddComponent<Norix::ParticleSystemRenderer>();
    // In this mode each particle is drawn as the mesh set on the next line, so the chips are small
    // boxes.
    renderer->renderMode = Norix::ParticleRenderMode::Mesh;
    renderer->SetMesh(Norix::PrimitiveMesh::Get(PrimitiveType::Box));
}

void ShowcaseScene::BuildUi() {
    // Registered before the images below ask for it by name. The base and the knob share this one
    // disc and differ only in size and alpha.
    engine_.GetSubsystem<Norix::SpriteLibrary>().Add("showcase/disc", MakeDisc(128));

    Norix::SceneObject& root = engine_.CreateObject("Canvas");
    root.AddComponent<Norix::RectTransform>();
    root.AddComponent<Norix::Canvas>();
    Norix::Transform& canvas = root.GetTransform();

    // Anchored to the middle of the top edge, so the negative offset moves it down the screen; the
    // bar below is placed the same way.
    Norix::RectTransform& title =
        MakeRect(engine_, canvas, "Title", Vec2(0.5f, 1.0f), Vec2(0, -90), Vec2(1000, 100));
    auto* label = title.GetSceneObject().AddComponent<Norix::TextLabel>();
    label->SetText("Norix showcase");
    label->SetFontSize(64.0f);
    label->SetAlignment(Norix::TextLabel::Alignment::MiddleCenter);
    label->SetColor(Color{1, 1, 1, 1});

    Norix::RectTransform& back =
        MakeRect(engine_, canvas, "Bar", Vec2(0.5f, 1.0f), Vec2(0, -190), Vec2(600, 40));
    back.GetSceneObject().AddComponent<Norix::Image>()->SetColor(Color{0, 0, 0, 0.4f});
    // The same size as its dark backing and centred on it, so at a fill amount of 1 it would cover
    // the backing. At 0.65 the backing shows through for the remaining 35 per cent.
    Norix::RectTransform& fill =
        MakeRect(engine_, back.GetTransform(), "Fill", Vec2(0.5f), Vec2(0), Vec2(600, 40));
    auto* bar = fill.GetSceneObject().AddComponent<Norix::Image>();
    bar->SetColor(Color{1.0f, 0.8f, 0.1f, 1.0f});
    bar->SetFillAmount(0.65f);

    // This rect carries the joystick component but no image, so nothing of it is seen. The base is
    // its child and the knob is the base's child, so moving the base takes the knob along.
    Norix::RectTransform& area = MakeRect(engine_, canvas, "Joystick", Vec2(0.5f), Vec2(0), Vec2(1080, 1920));
    Norix::RectTransform& base =
        MakeRect(engine_, area.GetTransform(), "Background", Vec2(0.5f), Vec2(0), Vec2(260));
    auto* baseImage = base.GetSceneObject().AddComponent<Norix::Image>();
    baseImage->SetSprite("showcase/disc");
    baseImage->SetColor(Color{1, 1, 1, 0.35f});
    Norix::RectTransform& knob =
        MakeRect(engine_, base.GetTransform(), "Handle", Vec2(0.5f), Vec2(0), Vec2(110));
    auto* knobImage = knob.GetSceneObject().AddComponent<Norix::Image>();
    knobImage->SetSprite("showcase/disc");
    knobImage->SetColor(Color{1, 1, 1, 0.85f});
    auto* joystick = area.GetSceneObject().AddComponent<Norix::Joystick>();
    // The joystick is given the rects made above, so both have to exist by now.
    joystick->SetBackground(&base);
    joystick->SetHandle(&knob);
    joystick->SetMode(Norix::Joystick::Mode::Floating);
}

}  // namespace Tractor
