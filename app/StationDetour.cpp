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

// Steers by plain geometry: reading a station turns its walls into boxes on its local x, z plane
// and its ways round them into world points, and Waypoint then tests straight lines against those
// boxes. Waypoint first picks a point for getting past the stations, then takes that point as the
// goal for getting past the obstacles. Nothing is remembered between calls, so the answer depends
// only on the two points, the lists and the field. The lists must be set beforehand, as an empty
// one leaves the way straight.
Norix::Vec2 Ground(const Norix::Vec3& point) {
    return {point.x, point.z};
}

// Whether the segment from `a` to `b` meets the box (slab test).
bool SegmentMeets(Norix::Vec2 a, Norix::Vec2 b, Norix::Vec2 min, Norix::Vec2 max) {
    // The part of the segment inside the box so far, as fractions of its length. From (0, 0) to
    // (0, 6), a box with z from 2 to 4 gives 0.33 to 0.67.
    float enter = 0.0f;
    float leave = 1.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float delta = b[axis] - a[axis];
        // Running parallel to this pair of sides, the segment is between them all along or not at
        // all; dividing by so small a delta would give useless fractions.
        if (std::abs(delta) < 1e-6f) {
            if (a[axis] < min[axis] || a[axis] > max[axis])
                return false;
            continue;
        }
        float t0 = (min[axis] - a[axis]) / delta;
        float t1 = (max[axis] - a[axis]) / delta;
        // A segment running towards the negative side meets the max side first.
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
    Keep(stations, list, false);
}

void StationDetour::SetObstacles(const std::vector<Norix::Transform*>& list) {
    Keep(obstacles, list, true);
}

void StationDetour::SetField(const Norix::Transform* ground) {
    if (!ground) {
        fieldMin = Norix::Vec2(std::numeric_limits<float>::lowest());
        fieldMax = Norix::Vec2(std::numeric_limits<float>::max());
        return;
    }
    // Two opposite corners of the unit plane; min and max sort them, since a ground turned half
    // round swaps them.
    const Norix::Vec3 a = ground->TransformPoint(Norix::Vec3(-0.5f, 0.0f, -0.5f));
    const Norix::Vec3 b = ground->TransformPoint(Norix::Vec3(0.5f, 0.0f, 0.5f));
    fieldMin = glm::min(Ground(a), Ground(b));
    fieldMax = glm::max(Ground(a), Ground(b));
}

// Rebuilds the list in the order given, so what is no longer in `list` is dropped. A known station
// is copied with its old walls and entries, which means a wall changed after the first reading is
// not noticed.
void StationDetour::Keep(std::vector<Station>& kept, const std::vector<Norix::Transform*>& list,
                         bool obstacles) {
    std::vector<Station> next;
    for (Norix::Transform* station : list) {
        if (!station)
            continue;
        const auto known = std::find_if(kept.begin(), kept.end(),
                                        [station](const Station& s) { return s.transform.Get() == station; });
        next.push_back(known != kept.end() ? *known : obstacles ? ReadObstacle(*station) : Read(*station));
    }
    kept = std::move(next);
}

std::vector<StationDetour::Box> StationDetour::ReadWalls(Norix::Transform& station) {
    std::vector<Box> walls;
    for (const StoppingWall* wall : station.GetSceneObject().GetComponentsInChildren<StoppingWall>()) {
        const auto* box = wall->GetSceneObject().GetComponent<Norix::BoxCollider>();
        if (!box)
            continue;
        // Starts inside out, so the first corner sets both ends.
        Box ground{Norix::Vec2(std::numeric_limits<float>::max()),
                   Norix::Vec2(std::numeric_limits<float>::lowest())};
        const Norix::Vec3 half = box->Size() * 0.5f;
        // Each bit of the number picks the sign on one axis: 5 is +x, -y, +z. All eight are needed
        // because a tilted box can have any of them outermost on the ground.
        for (int corner = 0; corner < 8; ++corner) {
            const Norix::Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                   (corner & 4) ? 1.0f : -1.0f);
            const Norix::Vec3 world = box->GetTransform().TransformPoint(box->Center() + sign * half);
            const Norix::Vec2 local = Ground(station.InverseTransformPoint(world));
            ground.min = glm::min(ground.min, local);
            ground.max = glm::max(ground.max, local);
        }
        // Growing the wall lets the tractor be treated as a point: a wall from 2 to 3 becomes 0.2
        // to 4.8.
        walls.push_back({ground.min - kClearance, ground.max + kClearance});
    }
    return walls;
}

StationDetour::Station StationDetour::Read(Norix::Transform& station) {
    Station read{&station, ReadWalls(station), {}};
    for (const Norix::Vec2 side :
         {Norix::Vec2(0, 1), Norix::Vec2(0, -1), Norix::Vec2(1, 0), Norix::Vec2(-1, 0)}) {
        const Norix::Vec2 centre(0.0f);
        const Norix::Vec2 entry = side * kEntryDistance;
        // The lane starts at the centre, so a grown wall covering the centre closes all four
        // sides.
        const bool open = std::none_of(read.walls.begin(), read.walls.end(), [&](const Box& wall) {
            return SegmentMeets(centre, entry, wall.min, wall.max);
        });
        if (open)
            read.entries.push_back(station.TransformPoint(Norix::Vec3(entry.x, 0.0f, entry.y)));
    }
    return read;
}

StationDetour::Station StationDetour::ReadObstacle(Norix::Transform& obstacle) {
    Station read{&obstacle, ReadWalls(obstacle), {}, true};
    for (const Box& wall : read.walls) {
        for (const Norix::Vec2 sign :
             {Norix::Vec2(-1, -1), Norix::Vec2(1, -1), Norix::Vec2(1, 1), Norix::Vec2(-1, 1)}) {
            // The sign picks the corner and then pushes it outwards: (-1, 1) takes min.x and
            // max.y. A wall from -1 to 1, grown to 2.8 each way, gives (-4, 4), clear of its own
            // box.
            const Norix::Vec2 corner =
                glm::mix(wall.min, wall.max, (sign + 1.0f) * 0.5f) + sign * kCornerMargin;
            read.entries.push_back(obstacle.TransformPoint(Norix::Vec3(corner.x, 0.0f, corner.y)));
        }
    }
    return read;
}

// Keeps the clearance from the field's edge too: a field from -50 to 50 allows -48.2 to 48.2.
bool StationDetour::OnField(const Norix::Vec3& point) const {
    return point.x >= fieldMin.x + kClearance && point.x <= fieldMax.x - kClearance &&
           point.z >= fieldMin.y + kClearance && point.z <= fieldMax.y - kClearance;
}

// Both ends go into the station's local space, where the walls were stored, so a turned station
// needs no turned boxes.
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
    // A station's entry may lie behind an obstacle: the way to it goes round that first.
    return Round(obstacles, from, Round(stations, from, to));
}

Norix::Vec3 StationDetour::Round(const std::vector<Station>& list, const Norix::Vec3& from,
                                 const Norix::Vec3& to) const {
    // The nearest in the way is gone round first.
    const Norix::Vec3* chosen = nullptr;
    // Lowered only when a station yields an entry, so one without a usable entry does not hide a
    // farther one.
    float nearest = std::numeric_limits<float>::max();
    // The null test must stay first, as Crosses and Inside dereference the transform.
    for (const Station& station : list) {
        // What lies just by an obstacle (a trunk at a pond's edge) is driven to straight.
        if (!station.transform || !Crosses(station, from, to) || (station.obstacle && Inside(station, to)))
            continue;
        const float distance = glm::length(station.transform->Position() - from);
        if (distance >= nearest)
            continue;
        if (const Norix::Vec3* entry = BestEntry(station, from, to)) {
            chosen = entry;
            nearest = distance;
        }
    }
    // With nothing in the way, or no entry to go by, the straight way is the answer.
    return chosen ? *chosen : to;
}

// The result points into the station's own entries, so it must be copied before the lists are set
// again.
const Norix::Vec3* StationDetour::BestEntry(const Station& station, const Norix::Vec3& from,
                                            const Norix::Vec3& to) const {
    // Pressed against a wall, any way out counts; otherwise the way to the entry must be clear too.
    const bool pressed = Inside(station, from);
    const Norix::Vec3* best = nullptr;
    // Failing a clear way on, an obstacle's corner that brings `to` nearer will do.
    const Norix::Vec3* nearer = nullptr;
    // Two separate contests: `shortest` is the whole way through an entry with a clear way on,
    // `nearest` only the rest of the way from a corner without one.
    float shortest = std::numeric_limits<float>::max();
    float nearest = std::numeric_limits<float>::max();
    for (const Norix::Vec3& entry : station.entries) {
        if (!OnField(entry) || (!pressed && Crosses(station, from, entry)))
            continue;
        if (!Crosses(station, entry, to)) {
            const float way = glm::length(entry - from) + glm::length(to - entry);
            // Entries with ways of 5 + 9 and 7 + 4 give the second, 11 against 14, though it is
            // farther to reach.
            if (way < shortest) {
                shortest = way;
                best = &entry;
            }
        } else if (station.obstacle && glm::length(to - entry) < nearest) {
            nearest = glm::length(to - entry);
            nearer = &entry;
        }
    }
    // A clear way on wins even when a blocked corner lies nearer to `to`; null when neither was
    // found.
    return best ? best : nearer;
}

}  // namespace Tractor
