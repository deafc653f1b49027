// The eye the scene is drawn from: a perspective view along the object's +Z with its +Y up, mapped to the
// engine's Screen (pixels, origin bottom-left, y up).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Norix {

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;                         // vertical, degrees (kept within 1..179)
    float nearClipPlane = 0.3f;                        // world units in front of the camera (at least 0.001)
    float farClipPlane = 1000.0f;                      // world units; kept beyond the near plane
    Color backgroundColor{0.53f, 0.75f, 0.92f, 1.0f};  // what the screen is cleared to

    // The main camera of the current engine (RenderWorld::MainCamera), or null.
    static Camera* Main();

    // Width over height of the screen.
    float Aspect() const;
    // The screen's size in pixels.
    Vec2 PixelSize() const;
    // World to camera space (x right, y up, z forward), ignoring the transform's scale.
    Mat4 ViewMatrix() const;
    // Camera space to clip space (z from -w at the near plane to w at the far plane).
    Mat4 ProjectionMatrix() const;
    // Screen pixels (origin bottom-left) in x and y, and the point's distance in front of the camera in world
    // units in z (negative behind it, where x and y come out mirrored).
    Vec3 WorldToScreenPoint(const Vec3& world) const;

    // Fields in order: "fieldOfView", "nearClipPlane", "farClipPlane", "backgroundColor".
    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Norix
