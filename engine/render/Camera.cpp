// Left-handed view and projection: the camera's own axes are camera space, so no axis flip is needed.
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Screen.h"

namespace Norix {

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    // Outside a running engine there is no camera to find, so callers must be ready for null here
    // as well as when no render world exists.
    if (!engine)
        return nullptr;
    const RenderWorld* world = engine->FindSubsystem<RenderWorld>();
    return world ? world->MainCamera() : nullptr;
}

Vec2 Camera::PixelSize() const {
    const Screen& screen = GetSceneObject().GetEngine().GetSubsystem<Screen>();
    return Vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.x / size.y;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    // For a unit quaternion the conjugate is the inverse, which is why the rotation is normalized
    // first. The translation is applied to a point before this rotation, so the camera's own
    // position maps to the origin.
    const Mat4 rotation = glm::mat4_cast(glm::conjugate(glm::normalize(transform.Rotation())));
    return glm::translate(rotation, -transform.Position());
}

Mat4 Camera::ProjectionMatrix() const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearPlane = std::max(nearClipPlane, 0.001f);
    // The far plane is pushed past the near one so the projection's depth range is not empty: a
    // near plane of 1 allows no far plane below 1.002.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f + 0.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), Aspect(), nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec4 view = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix() * view;
    const Vec2 size = PixelSize();
    // A point in the camera's own plane has no projection, so it reports the screen's centre
    // instead of dividing by zero.
    if (clip.w == 0.0f)
        return Vec3(size * 0.5f, view.z);
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Maps -1..1 to pixels: 0.5 across an 800 pixel wide screen gives (0.25 + 0.5) * 800 = 600.
    return Vec3((ndc * 0.5f + 0.5f) * size, view.z);
}

void Camera::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "fieldOfView", fieldOfView);
    Field(visitor, "nearClipPlane", nearClipPlane);
    Field(visitor, "farClipPlane", farClipPlane);
    Field(visitor, "backgroundColor", backgroundColor);
}

void Camera::OnEnable() {
    RenderWorld::Of(GetSceneObject().GetEngine()).Add(*this);
}

void Camera::OnDisable() {
    if (auto* world = GetSceneObject().GetEngine().FindSubsystem<RenderWorld>())
        world->Remove(*this);
}

}  // namespace Norix
