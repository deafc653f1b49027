// Walls as boxes in each station's ground plane; a side is open when no wall stands in the lane from the
// centre out that way.
#include "app/StationDetour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/world/StoppingWall.h"

namespace Tractor {

namespace {

Norix::Vec2 Ground(const Norix::Vec3& point) {
    return {point.x, point.z};
}

// Whether the segment from `a` to `b` meets the box (slab test).
bool SegmentMeets(Norix::Vec2 a, Norix::Vec2 b, Norix::Vec2 min, Norix::Vec2 max) {
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float delta = b[axis] - a[axis];
        if (std::abs(delta) < 1e-6f) {
            if (a[axis] < min[axis] || a[axis] > max[axis])
                return false;
            continue;
        }
        float t0 = (min[axis] - a[axis]) / delta;
        float t1 = (max[axis] - a[axis]) / delta;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

}  // namespace

void StationDetour::SetStations(const std::vector<Norix::Transform*>& list) {
    std::vector<Station> next;
    for (Norix::Transform* station : list) {
        if (!station)
            continue;
        const auto known = std::find_if(stations.begin(), stations.end(),
                                        [station](const Station& s) { return s.transform.Get() == station; });
        next.push_back(known != stations.end() ? *known : Read(*station));
    }
    stations = std::move(next);
}

StationDetour::Station StationDetour::Read(Norix::Transform& station) {
    Station read{&station, {}, {}};
    for (const StoppingWall* wall : station.GetSceneObject().GetComponentsInChildren<StoppingWall>()) {
        const auto* box = wall->GetSceneObject().GetComponent<Norix::BoxCollider>();
        if (!box)
            continue;
        Box ground{Norix::Vec2(std::numeric_limits<float>::max()),
                   Norix::Vec2(std::numeric_limits<float>::lowest())};
        const Norix::Vec3 half = box->Size() * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const Norix::Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                   (corner & 4) ? 1.0f : -1.0f);
            const Norix::Vec3 world = box->GetTransform().TransformPoint(box->Center() + sign * half);
            const Norix::Vec2 local = Ground(station.InverseTransformPoint(world));
            ground.min = glm::min(ground.min, local);
            ground.max = glm::max(ground.max, local);
        }
        read.walls.push_back({ground.min - kClearance, ground.max + kClearance});
    }
    for (const Norix::Vec2 side :
         {Norix::Vec2(0, 1), Norix::Vec2(0, -1), Norix::Vec2(1, 0), Norix::Vec2(-1, 0)}) {
        const Norix::Vec2 centre(0.0f);
        const Norix::Vec2 entry = side * kEntryDistance;
        const bool open = std::none_of(read.walls.begin(), read.walls.end(), [&](const Box& wall) {
            return SegmentMeets(centre, entry, wall.min, wall.max);
        });
        if (open)
            read.entries.push_back(station.TransformPoint(Norix::Vec3(entry.x, 0.0f, entry.y)));
    }
    return read;
}

bool StationDetour::Crosses(const Station& station, const Norix::Vec3& from, const Norix::Vec3& to) {
    const Norix::Transform& transform = *station.transform;
    const Norix::Vec2 a = Ground(transform.InverseTransformPoint(from));
    const Norix::Vec2 b = Ground(transform.InverseTransformPoint(to));
    return std::any_of(station.walls.begin(), station.walls.end(),
                       [&](const Box& wall) { return SegmentMeets(a, b, wall.min, wall.max); });
}

bool StationDetour::Inside(const Station& station, const Norix::Vec3& point) {
    const Norix::Vec2 local = Ground(station.transform->InverseTransformPoint(point));
    return std::any_of(station.walls.begin(), station.walls.end(), [&](const Box& wall) {
        return local.x >= wall.min.x && local.x <= wall.max.x && local.y >= wall.min.y &&
               local.y <= wall.max.y;
    });
}

Norix::Vec3 StationDetour::Waypoint(const Norix::Vec3& from, const Norix::Vec3& to) const {
    for (const Station& station : stations) {
        if (!station.transform || !Crosses(station, from, to))
            continue;
        // Pressed against a wall, any way out counts; otherwise the way to the entry must be clear too.
        const bool pressed = Inside(station, from);
        const Norix::Vec3* best = nullptr;
        float shortest = std::numeric_limits<float>::max();
        for (const Norix::Vec3& entry : station.entries) {
            if (Crosses(station, entry, to) || (!pressed && Crosses(station, from, entry)))
                continue;
            const float way = glm::length(entry - from) + glm::length(to - entry);
            if (way < shortest) {
                shortest = way;
                best = &entry;
            }
        }
        if (best)
            return *best;
    }
    return to;
}

}  // namespace Tractor
