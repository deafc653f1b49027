// A scene made in code to show and measure the renderer while the game's levels are being built: ground,
// a grove of trees, boxes, cylinders, cones, a sphere, a capsule, a glass box, a particle fountain, a light,
// a camera placed like the game's, and a UI with a title, a bar and the floating joystick. A red box stands
// at the world origin, at the centre of the view.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"

namespace Tractor {

class ShowcaseScene {
public:
    // Builds the scene in `engine`'s active scene; the materials live as long as this object.
    explicit ShowcaseScene(Norix::Engine& engine, int treeRows = 12);

    // The camera's placement: above and behind the origin, looking down at it.
    static constexpr float kCameraHeight = 6.0f;  // low enough to see the sky above the horizon
    static constexpr float kCameraDistance = 14.0f;

private:
    Norix::Material& MakeMaterial(const char* name, Norix::Color color,
                                  Norix::MaterialRenderMode mode = Norix::MaterialRenderMode::Opaque);
    Norix::SceneObject& Place(const char* name, Norix::PrimitiveType type, Norix::Material& material,
                              Norix::Vec3 position, Norix::Vec3 scale, Norix::Vec3 euler = Norix::Vec3(0.0f));
    void BuildWorld(int treeRows);
    // Wood chips thrown up from a pillar: a particle system drawn as boxes.
    void BuildFountain();
    void BuildUi();

    Norix::Engine& engine_;
    std::vector<std::unique_ptr<Norix::Material>> materials_;
};

}  // namespace Tractor
