#!/usr/bin/env python3
"""Writes the fifteen level scenes (data/scenes/level01.json .. level15.json) from seeded layouts.

Usage: tools/make_levels.py [--seed N] [--levels FIRST-LAST] [--out DIR]

Every level has the same parts: the ground inside four stopping walls, the tractor at the south end beside
the repair station, the shop among the trees (short trips to sell), the completion pad in front of the tunnel
through the far wall with the barrier in it, the camera, the light, the sky, the joystick, the screens' canvas
with its controller and the object pooler. What varies from level to level: the theme (forest, desert, autumn,
winter: the ground, the sky's colours, the kinds of trees and cacti and the look of the obstacles), the field's
size and shape (longer and wider further on, some narrowed by water at a waist or cut at a far corner), the
obstacles that stop the tractor (rocks, fences, ponds, ditches; more of them further on), where the shop, the
repair station and the tunnel stand, and the forest itself; the trees grow tougher level by level. Level 1, the
tutorial's, keeps the first frame: an open field and no obstacles. The layout is a pure function of the seed and
the level number, so running the script again writes the same files; commit what it writes.
"""

import argparse
import json
import math
import os
import random
import sys

# The playing field (world units, y up, the tractor starts at the origin looking along +z). Level 1 keeps the
# first frame the game was made with; the later levels vary it (see `field_of`).
FIELD_HALF_WIDTH = 22.0
FIELD_BACK = -8.0
FIELD_FAR = 72.0
TREE_SPACING = 4.2
# Kept clear of trees around the start and the stations (radii, world units).
START_CLEARING = 7.0
SHOP_CLEARING = 7.0
REPAIR_CLEARING = 6.5
PAD_CLEARING = 7.0
SHOP_POSITION = (0.0, 0.0, 26.0)
REPAIR_POSITION = (10.0, 0.0, 2.0)
REPAIR_YAW = -30.0
# The pad lies this far in front of the far wall, the tunnel's centre and the barrier just behind it.
TRIGGER_BEFORE_FAR = 15.0
TUNNEL_BEHIND_FAR = -4.5
BARRIER_BEHIND_FAR = -4.0
TUNNEL_HALF_WIDTH = 4.2  # the far wall's gap

THEMES = {
    "forest": {
        "ground": "materials/level/ground.json",
        "kinds": [("tree", 5), ("pine", 4), ("birch", 3), ("cactus", 1)],
        "obstacles": [("rock", 3), ("fence", 3), ("pond", 3), ("ditch", 2)],
        "rock": "materials/obstacles/rock.json",
        "water": "materials/obstacles/water.json",
        "ditch": "materials/obstacles/ditch.json",
        # The land beyond the walls, fading into the haze of the horizon.
        "sky": {"groundColor": {"r": 0.4, "g": 0.56, "b": 0.3, "a": 1}},
    },
    "desert": {
        "ground": "materials/level/ground_sand.json",
        "kinds": [("cactus", 4), ("cactus_yellow", 3), ("cactus_purple", 3), ("tree", 1)],
        "obstacles": [("rock", 5), ("fence", 2), ("pond", 1), ("ditch", 3)],
        "rock": "materials/obstacles/rock_sand.json",
        "water": "materials/obstacles/water_oasis.json",
        "ditch": "materials/obstacles/ditch_sand.json",
        "sky": {
            "horizonColor": {"r": 0.93, "g": 0.88, "b": 0.78, "a": 1},
            "groundColor": {"r": 0.8, "g": 0.66, "b": 0.45, "a": 1},
        },
    },
    "autumn": {
        "ground": "materials/level/ground_autumn.json",
        "kinds": [("birch", 5), ("tree", 3), ("pine", 2)],
        "obstacles": [("rock", 2), ("fence", 4), ("pond", 2), ("ditch", 3)],
        "rock": "materials/obstacles/rock.json",
        "water": "materials/obstacles/water.json",
        "ditch": "materials/obstacles/ditch.json",
        "sky": {
            "horizonColor": {"r": 0.96, "g": 0.84, "b": 0.66, "a": 1},
            "groundColor": {"r": 0.55, "g": 0.48, "b": 0.26, "a": 1},
        },
    },
    "winter": {
        "ground": "materials/level/ground_snow.json",
        "kinds": [("pine", 7), ("tree", 2)],
        "obstacles": [("rock", 3), ("fence", 3), ("pond", 3), ("ditch", 1)],
        "rock": "materials/obstacles/rock_dark.json",
        "water": "materials/obstacles/water_cold.json",
        "ditch": "materials/obstacles/ditch.json",
        "sky": {
            "horizonColor": {"r": 0.86, "g": 0.9, "b": 0.96, "a": 1},
            "groundColor": {"r": 0.86, "g": 0.9, "b": 0.94, "a": 1},
        },
    },
}
# One theme a level: every third a desert, as before; the forest first, autumn and winter in between.
THEME_OF_LEVEL = ["forest", "forest", "desert", "autumn", "forest", "desert", "winter", "forest", "desert",
                  "autumn", "winter", "desert", "forest", "winter", "desert"]


DATA_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def vec(x, y, z):
    return {"x": round(x, 2), "y": round(y, 2), "z": round(z, 2)}


def theme_of(level):
    return THEME_OF_LEVEL[level - 1]


def tree_count(level, rng):
    """More trees further on: part of the difficulty curve, with the trees' toughness and the obstacles."""
    if level == 1:
        return 22
    return rng.randint(20, 23) + (level - 2) // 3


# How far a tree stands from an obstacle, and its trunks land from one, so that the tractor reaches them all.
TREE_OBSTACLE_GAP = 3.5
TRUNK_OBSTACLE_GAP = 2.8
# Trunks may land this much inside a clearing, short of the stations' walls.
TRUNK_CLEARING_SLACK = 2.0


def trunk_landings(x, z):
    """Points over the square where a tree's trunks land: up to 4 units further along +x and +z."""
    return [(x + dx, z + dz) for dx in (0.0, 2.0, 4.0) for dz in (0.0, 2.0, 4.0)]


def place_trees(count, layout, rng):
    """Up to `count` points where trees may stand, TREE_SPACING apart, outside the clearings and off the
    obstacles, with room for the trunks they drop (off the obstacles and the stations' walls)."""
    field = layout["field"]
    points = []
    attempts = 0
    while len(points) < count and attempts < 50000:
        attempts += 1
        x = rng.uniform(-field["half_width"] + 5.0, field["half_width"] - 6.0)
        z = rng.uniform(9.0, field["forest_end"])
        if any(math.hypot(x - cx, z - cz) < r or
               any(math.hypot(lx - cx, lz - cz) < r - TRUNK_CLEARING_SLACK for lx, lz in trunk_landings(x, z))
               for (cx, cz), r in layout["clearings"]):
            continue
        if any(math.hypot(x - px, z - pz) < TREE_SPACING for px, pz in points):
            continue
        if any(obstacle_distance(o, (x, z)) < TREE_OBSTACLE_GAP or
               any(obstacle_distance(o, landing) < TRUNK_OBSTACLE_GAP for landing in trunk_landings(x, z))
               for o in layout["obstacles"]):
            continue
        points.append((x, z))
    if len(points) < count:
        sys.exit("make_levels: could not place %d trees (placed %d)" % (count, len(points)))
    # A fixed order the saved stages follow: row by row from the start.
    points.sort(key=lambda p: (round(p[1] / 6.0), p[0]))
    return points


def pick_kind(kinds, rng):
    total = sum(weight for _, weight in kinds)
    roll = rng.uniform(0, total)
    for kind, weight in kinds:
        roll -= weight
        if roll <= 0:
            return kind
    return kinds[-1][0]


def wall(identifier, position, scale):
    return {
        "id": identifier,
        "name": "StoppingWall",
        "transform": {"position": vec(*position), "scale": vec(*scale)},
        "components": [
            {"type": "Norix.BoxCollider", "fields": {"size": vec(1, 1, 1)}},
            {"type": "Tractor.StoppingWall"},
            {"type": "Norix.MeshRenderer", "fields": {"mesh": "Box", "material": {"asset": "materials/level/wall.json"}}},
        ],
    }


def walls(field, tunnel_x):
    """The four walls round the field, the far one with the tunnel's gap at `tunnel_x`."""
    half, back, far = field["half_width"], field["back"], field["far"]
    side_length = far - back + 1.0
    middle_z = (far + back) / 2.0
    left_piece = tunnel_x - TUNNEL_HALF_WIDTH + half + 1.0
    right_piece = half + 1.0 - tunnel_x - TUNNEL_HALF_WIDTH
    return {
        "id": "walls",
        "name": "Walls",
        "children": [
            wall("wallLeft", (-half - 0.5, 1, middle_z), (1, 2, side_length)),
            wall("wallRight", (half + 0.5, 1, middle_z), (1, 2, side_length)),
            wall("wallBack", (0, 1, back - 0.5), (2 * half + 2, 2, 1)),
            wall("wallFarLeft", (-half - 1.0 + left_piece / 2.0, 1, far + 0.5), (left_piece, 2, 1)),
            wall("wallFarRight", (half + 1.0 - right_piece / 2.0, 1, far + 0.5), (right_piece, 2, 1)),
        ],
    }


def camera_start():
    """The main camera where the driving view puts it for a tractor at the origin, so a level opens framed as
    it plays (the view's offset and rotation come from the camera's data)."""
    with open(os.path.join(DATA_ROOT, "configs", "camera.json")) as source:
        view = json.load(source)["fields"]["defaultCameraPreferences"]
    offset = view["offset"]
    return {"position": vec(offset["x"], offset["y"], offset["z"]), "rotation": view["rotation"]}


def instance(identifier, template, position, yaw=0.0, **extra):
    entry = {"id": identifier, "template": template, "transform": {"position": vec(*position)}}
    if yaw:
        entry["transform"]["euler"] = vec(0, yaw, 0)
    entry.update(extra)
    return entry


# How much tougher each level's trees are than the first's: more hits per stage, and a little more worth per
# trunk, so a tractor that is never upgraded takes ever longer while one that is upgraded keeps pace.
HITS_GROWTH = 0.25
WORTH_GROWTH = 0.15
TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "templates")


def base_stages(kind):
    """The (hits, cost) of each stage of a tree kind, as its template (and the template it extends) gives them."""
    path = os.path.join(TEMPLATES, "trees", "%s.json" % kind)
    with open(path) as source:
        description = json.load(source)
    if "template" in description:
        return base_stages(os.path.splitext(os.path.basename(description["template"]))[0])
    for component in description["components"]:
        if component["type"] == "Tractor.DestructedByStepsObject":
            return [(stage["hitsForDestructing"], stage["cost"]) for stage in component["fields"]["destroyingSteps"]]
    sys.exit("make_levels: %s has no Tractor.DestructedByStepsObject" % path)


def level_toughness(level):
    """The factors of a level's stage hits and trunk worth over the templates'."""
    return 1.0 + HITS_GROWTH * (level - 1), 1.0 + WORTH_GROWTH * (level - 1)


def tree_overrides(kind, level):
    """The override that makes a tree of `kind` as tough as `level` asks; none for level 1."""
    hits_factor, worth_factor = level_toughness(level)
    if level == 1:
        return []
    steps = [{"hitsForDestructing": max(1, round(hits * hits_factor)), "cost": max(1, round(cost * worth_factor))}
             for hits, cost in base_stages(kind)]
    return [{"type": "Tractor.DestructedByStepsObject", "fields": {"destroyingSteps": steps}}]


# How the levels differ: the field's size and shape, the obstacles standing in it and where the stations stand.
# Every obstacle keeps a lane at least this wide (world units) to the walls, the other obstacles and the clearings
# of the start, the stations and the pad, so that every tree, trunk and station stays within reach.
OBSTACLE_GAP = 7.5
OBSTACLE_CLEARINGS = {"start": 10.0, "shop": 10.0, "repair": 9.0, "pad": 10.0}
# Obstacles in the field: none in the first level, then one more every second level, up to this many.
MAX_OBSTACLES = 6
# A waist leaves this wide a way between the two pieces of water that narrow the field.
WAIST_GAP = 14.0


def obstacle_distance(obstacle, point):
    """The ground distance from `point` (x, z) to the obstacle's rectangle (0 inside it)."""
    yaw = math.radians(obstacle["yaw"])
    dx, dz = point[0] - obstacle["x"], point[1] - obstacle["z"]
    local_x = dx * math.cos(yaw) - dz * math.sin(yaw)
    local_z = dx * math.sin(yaw) + dz * math.cos(yaw)
    out_x = max(abs(local_x) - obstacle["size"][0] / 2.0, 0.0)
    out_z = max(abs(local_z) - obstacle["size"][1] / 2.0, 0.0)
    return math.hypot(out_x, out_z)


def obstacle_outline(obstacle, step=0.5):
    """Ground points every `step` units round the obstacle's rectangle."""
    yaw = math.radians(obstacle["yaw"])
    half_x, half_z = obstacle["size"][0] / 2.0, obstacle["size"][1] / 2.0
    corners = [(-half_x, -half_z), (half_x, -half_z), (half_x, half_z), (-half_x, half_z)]
    points = []
    for (ax, az), (bx, bz) in zip(corners, corners[1:] + corners[:1]):
        count = max(1, int(math.hypot(bx - ax, bz - az) / step))
        for i in range(count):
            lx, lz = ax + (bx - ax) * i / count, az + (bz - az) * i / count
            points.append((obstacle["x"] + lx * math.cos(yaw) + lz * math.sin(yaw),
                           obstacle["z"] - lx * math.sin(yaw) + lz * math.cos(yaw)))
    return points


def obstacles_apart(a, b):
    """The ground distance between two obstacles' rectangles (0 when they meet)."""
    return min(min(obstacle_distance(b, p) for p in obstacle_outline(a)),
               min(obstacle_distance(a, p) for p in obstacle_outline(b)))


def field_of(level, rng):
    """The field's size and shape: level 1 keeps the first frame, later ones grow longer and wider; from level 4
    on some are narrowed by water at a waist or cut at a far corner."""
    if level == 1:
        return {"half_width": FIELD_HALF_WIDTH, "back": FIELD_BACK, "far": FIELD_FAR, "forest_end": FIELD_FAR - 26.0,
                "shape": "open"}
    growth = (level - 2) / 13.0
    far = round(rng.uniform(64.0, 70.0) + 14.0 * growth, 1)
    return {
        "half_width": round(rng.uniform(18.0, 21.0) + 4.0 * growth, 1),
        "back": FIELD_BACK,
        "far": far,
        # Trees stand up to here (their trunks land short of the pad).
        "forest_end": far - 22.0,
        "shape": "open" if level < 4 else rng.choice(["open", "waist", "corner"]),
    }


def water(x_from, x_to, z_from, z_to):
    """A rectangle of water from wall to wall or into a corner, part of the field's shape."""
    return {"kind": "pond", "x": (x_from + x_to) / 2.0, "z": (z_from + z_to) / 2.0,
            "size": (abs(x_to - x_from), abs(z_to - z_from)), "yaw": 0.0, "square": True}


def shape_cuts(field, tunnel_x, rng):
    """The water that gives the field its shape: none for an open field, two pieces from the side walls leaving
    a way through for a waist, a lake in the far corner away from the tunnel for a corner."""
    half, far = field["half_width"], field["far"]
    if field["shape"] == "waist":
        z = round(rng.uniform(0.42, 0.5) * far, 1)
        middle = round(rng.uniform(-3.0, 3.0), 1)
        return [water(-half, middle - WAIST_GAP / 2.0, z - 2.0, z + 2.0),
                water(middle + WAIST_GAP / 2.0, half, z - 2.0, z + 2.0)]
    if field["shape"] == "corner":
        side = -1.0 if tunnel_x > 0 else 1.0
        # Off the pad's clearing, which lies on the other side of the middle.
        width = round(min(rng.uniform(8.0, 11.0), half + abs(tunnel_x) - OBSTACLE_CLEARINGS["pad"]), 1)
        length = round(rng.uniform(14.0, 20.0), 1)
        return [water(side * half, side * (half - width), far - length, far)]
    return []


def stations_of(level, field, rng):
    """Where the shop, the repair station (beside the start, on either side) and the tunnel stand."""
    if level == 1:
        return {"shop": SHOP_POSITION, "repair_side": 1.0, "tunnel_x": 0.0}
    half, far = field["half_width"], field["far"]
    return {
        "shop": (round(rng.uniform(-half + 10.0, half - 10.0), 1), 0.0, round(rng.uniform(20.0, 0.45 * far), 1)),
        "repair_side": rng.choice([1.0, -1.0]),
        "tunnel_x": round(rng.uniform(-half + 10.0, half - 10.0), 1),
    }


def obstacle_count(level):
    return min(MAX_OBSTACLES, level // 2)


def random_obstacle(kind, field, rng):
    sizes = {
        "rock": lambda: (rng.uniform(2.2, 3.6), rng.uniform(2.2, 3.6)),
        "fence": lambda: (rng.uniform(7.0, 12.0), 0.5),
        "pond": lambda: (rng.uniform(4.0, 7.0), rng.uniform(4.0, 7.0)),
        "ditch": lambda: (rng.uniform(8.0, 13.0), 1.6),
    }
    yaws = {"rock": range(0, 90, 15), "fence": [0, 90, 45, -45], "pond": [0, 15, 30], "ditch": [0, 90, 30, -30]}
    size = sizes[kind]()
    return {
        "kind": kind,
        "x": round(rng.uniform(-field["half_width"] + 4.0, field["half_width"] - 4.0), 1),
        "z": round(rng.uniform(8.0, field["far"] - 20.0), 1),
        "size": (round(size[0], 1), round(size[1], 1)),
        "yaw": float(rng.choice(list(yaws[kind]))),
        "square": False,
    }


def obstacle_fits(obstacle, field, kept, clearings):
    """Whether the obstacle leaves its lanes to the walls, the obstacles already placed and the clearings."""
    half = field["half_width"] - OBSTACLE_GAP
    for x, z in obstacle_outline(obstacle, step=1.0):
        if abs(x) > half or z < field["back"] + OBSTACLE_GAP or z > field["far"] - OBSTACLE_GAP:
            return False
    if any(obstacle_distance(obstacle, centre) < radius for centre, radius in clearings):
        return False
    return all(obstacles_apart(obstacle, other) >= OBSTACLE_GAP for other in kept)


def place_obstacles(level, theme, field, cuts, clearings, rng):
    obstacles = list(cuts)
    # A shaped field already has its water: one obstacle fewer stands in it.
    wanted = len(cuts) + obstacle_count(level) - (1 if cuts else 0)
    attempts = 0
    while len(obstacles) < wanted and attempts < 5000:
        attempts += 1
        candidate = random_obstacle(pick_kind(theme["obstacles"], rng), field, rng)
        if obstacle_fits(candidate, field, obstacles, clearings):
            obstacles.append(candidate)
    if len(obstacles) < wanted:
        sys.exit("make_levels: level %d could not place %d obstacles (placed %d)"
                 % (level, wanted - len(cuts), len(obstacles) - len(cuts)))
    return obstacles


def level_layout(level, theme, rng):
    """Everything of a level that is placed before the trees: the field, the stations, the obstacles and the
    clearings the trees keep to."""
    field = field_of(level, rng)
    stations = stations_of(level, field, rng)
    cuts = shape_cuts(field, stations["tunnel_x"], rng)
    shop = (stations["shop"][0], stations["shop"][2])
    repair = (stations["repair_side"] * REPAIR_POSITION[0], REPAIR_POSITION[2])
    pad = (stations["tunnel_x"], field["far"] - TRIGGER_BEFORE_FAR)
    # The shop moves out of the water that shapes the field.
    while any(obstacle_distance(cut, shop) < OBSTACLE_CLEARINGS["shop"] for cut in cuts):
        shop = (shop[0], shop[1] - 2.0)
    stations["shop"] = (shop[0], 0.0, shop[1])
    centres = {"start": (0.0, 0.0), "shop": shop, "repair": repair, "pad": pad}
    obstacle_clearings = [(centres[name], radius) for name, radius in OBSTACLE_CLEARINGS.items()]
    return {
        "field": field,
        "stations": stations,
        "obstacles": place_obstacles(level, theme, field, cuts, obstacle_clearings, rng),
        "clearings": [((0.0, 0.0), START_CLEARING), (shop, SHOP_CLEARING), (repair, REPAIR_CLEARING),
                      (pad, PAD_CLEARING)],
    }


def part(identifier, mesh, material, position, scale, euler=None):
    """A piece of an obstacle's look (no collider)."""
    transform = {"position": vec(*position), "scale": vec(*scale)}
    if euler:
        transform["euler"] = vec(*euler)
    return {
        "id": identifier,
        "transform": transform,
        "components": [{"type": "Norix.MeshRenderer", "fields": {"mesh": mesh, "material": {"asset": material}}}],
    }


def obstacle_look(obstacle, theme, identifier):
    """The meshes an obstacle is seen as: a boulder and a stone, a fence of posts and rails, a pond with its
    muddy rim (square when it shapes the field), a ditch between two banks."""
    sx, sz = obstacle["size"]
    kind = obstacle["kind"]
    if kind == "rock":
        height = min(sx, sz) * 0.7
        return [part(identifier + "Boulder", "Sphere", theme["rock"], (0, height * 0.35, 0), (sx, height, sz), (8, 20, 0)),
                part(identifier + "Stone", "Sphere", theme["rock"], (sx * 0.3, 0.3, -sz * 0.35), (1.1, 0.8, 1.0))]
    if kind == "fence":
        posts = max(2, int(sx / 2.0) + 1)
        looks = [part("%sPost%d" % (identifier, i), "Box", "materials/obstacles/fence_wood.json",
                      (-sx / 2.0 + sx * i / (posts - 1), 0.65, 0), (0.22, 1.3, 0.22)) for i in range(posts)]
        looks += [part("%sRail%d" % (identifier, i), "Box", "materials/obstacles/fence_wood.json",
                       (0, height, 0), (sx, 0.14, 0.08)) for i, height in enumerate((0.5, 1.0))]
        return looks
    if kind == "pond":
        mesh = "Box" if obstacle["square"] else "Cylinder"
        return [part(identifier + "Rim", mesh, "materials/obstacles/mud.json", (0, 0.012, 0), (sx + 1.0, 0.024, sz + 1.0)),
                part(identifier + "Water", mesh, theme["water"], (0, 0.02, 0), (sx, 0.04, sz))]
    return [part(identifier + "Bed", "Box", theme["ditch"], (0, 0.015, 0), (sx, 0.03, sz)),
            part(identifier + "BankNear", "Box", "materials/level/wall.json", (0, 0.12, -sz / 2.0 - 0.25), (sx, 0.25, 0.5)),
            part(identifier + "BankFar", "Box", "materials/level/wall.json", (0, 0.12, sz / 2.0 + 0.25), (sx, 0.25, 0.5))]


OBSTACLE_NAMES = {"rock": "Rock", "fence": "Fence", "pond": "Pond", "ditch": "Ditch"}


def obstacle_object(obstacle, theme, index):
    """An obstacle in the scene: its marker, one stopping wall over its whole rectangle, and its look."""
    identifier = "obstacle%02d" % index
    sx, sz = obstacle["size"]
    stop = {
        "id": identifier + "Wall",
        "name": "StoppingWall",
        "transform": {"position": vec(0, 0.75, 0), "scale": vec(sx, 1.5, sz)},
        "components": [{"type": "Norix.BoxCollider", "fields": {"size": vec(1, 1, 1)}}, {"type": "Tractor.StoppingWall"}],
    }
    entry = {
        "id": identifier,
        "name": OBSTACLE_NAMES[obstacle["kind"]],
        "transform": {"position": vec(obstacle["x"], 0, obstacle["z"])},
        "components": [{"type": "Tractor.Obstacle"}],
        "children": [stop] + obstacle_look(obstacle, theme, identifier),
    }
    if obstacle["yaw"]:
        entry["transform"]["euler"] = vec(0, obstacle["yaw"], 0)
    return entry


def screens_canvas():
    """The screens' canvas with its safe area and the level's ScreensController; sold trunks' coins fly to the
    HUD from the shop's accept point."""
    return instance(
        "screens",
        "templates/ui/screens_canvas.json",
        (0, 0, 0),
        overrides=[{"type": "Tractor.UI.ScreensController", "fields": {"coinsSource": {"ref": "shop/acceptPoint"}}}],
    )


def repair_station(side):
    """The repair station beside the start on the `side` (1 right, -1 left), turned towards the forest; a
    tractor parks in it facing the way out towards the trees."""
    yaw = REPAIR_YAW * side
    return instance(
        "repair",
        "templates/stations/repair_station.json",
        (REPAIR_POSITION[0] * side, REPAIR_POSITION[1], REPAIR_POSITION[2]),
        yaw,
        overrides=[{"type": "Tractor.RepairLogic", "fields": {"parkingRotation": vec(0, yaw, 0)}}],
    )


def level_scene(level, seed):
    rng = random.Random(seed * 1000 + level)
    theme = THEMES[theme_of(level)]
    layout = level_layout(level, theme, rng)
    field, stations = layout["field"], layout["stations"]
    points = place_trees(tree_count(level, rng), layout, rng)
    trees = []
    for index, (x, z) in enumerate(points, start=1):
        kind = pick_kind(theme["kinds"], rng)
        yaw = rng.randrange(0, 360, 15)
        overrides = tree_overrides(kind, level)
        extra = {"overrides": overrides} if overrides else {}
        trees.append(instance("tree%02d" % index, "templates/trees/%s.json" % kind, (x, 0, z), yaw, **extra))

    ground_length = field["far"] - field["back"]
    level_component = {
        "type": "Tractor.Level",
        "fields": {
            "targetPercentCompleteFloat": 0.9,
            "levelObjects": {
                "shopLogic": {"ref": "shop"},
                "repairLogic": {"ref": "repair"},
                "completeTrigger": {"ref": "completeTrigger"},
                "tractor": {"ref": "tractor"},
                "destructableTrees": [{"ref": tree["id"]} for tree in trees],
                "objectPooler": {"ref": "pooler"},
                "ground": {"ref": "ground"},
                "mainCamera": {"ref": "camera"},
            },
            "preferences": {"asset": "configs/level_preferences.json"},
        },
    }
    objects = [
        {"id": "level", "name": "Level", "components": [level_component]},
        {
            "id": "light",
            "name": "Sun",
            "transform": {"euler": vec(50, -30, 0)},
            "components": [{"type": "Norix.Light"}],
        },
        {"id": "sky", "name": "Sky", "components": [{"type": "Norix.Sky", "fields": theme["sky"]}]},
        {
            "id": "camera",
            "name": "MainCamera",
            "transform": camera_start(),
            "components": [
                {"type": "Norix.Camera"},
                {"type": "Tractor.CameraBase", "fields": {"cameraConfig": {"asset": "configs/camera.json"}}},
            ],
        },
        {
            "id": "ground",
            "name": "Ground",
            "transform": {
                "position": vec(0, 0, (field["far"] + field["back"]) / 2.0),
                "scale": vec(2 * field["half_width"], 1, ground_length),
            },
            "components": [
                {"type": "Tractor.Ground"},
                {"type": "Norix.MeshRenderer", "fields": {"mesh": "Plane", "material": {"asset": theme["ground"]}}},
            ],
        },
        walls(field, stations["tunnel_x"]),
        {
            "id": "pooler",
            "name": "ObjectPooler",
            "components": [
                {"type": "ObjectPool.ObjectPooler", "fields": {"pooledObjectsInfo": {"asset": "configs/pooled_objects.json"}}}
            ],
        },
        instance("ui", "templates/level/joystick_canvas.json", (0, 0, 0)),
        screens_canvas(),
        instance(
            "tractor",
            "templates/tractor/tractor.json",
            (0, 0, 0),
            overrides=[{"type": "Tractor.Tractor", "fields": {"joystick": {"ref": "ui/joystick"}}}],
        ),
        instance("shop", "templates/stations/shop.json", stations["shop"]),
        repair_station(stations["repair_side"]),
        instance(
            "completeTrigger",
            "templates/stations/complete_trigger.json",
            (stations["tunnel_x"], 0, field["far"] - TRIGGER_BEFORE_FAR),
            active=False,
        ),
        instance("tunnel", "templates/stations/tunnel.json", (stations["tunnel_x"], 0, field["far"] + TUNNEL_BEHIND_FAR)),
        instance("barrier", "templates/stations/barrier.json", (stations["tunnel_x"], 0, field["far"] + BARRIER_BEHIND_FAR)),
        {
            "id": "exitRoad",
            "name": "ExitRoad",
            "transform": {"position": vec(stations["tunnel_x"], 0.01, field["far"] + 8.0), "scale": vec(7, 1, 16)},
            "components": [
                {"type": "Norix.MeshRenderer", "fields": {"mesh": "Plane", "material": {"asset": "materials/stations/road.json"}}}
            ],
        },
        {"id": "trees", "name": "Trees", "children": trees},
    ]
    if layout["obstacles"]:
        objects.append({"id": "obstacles", "name": "Obstacles", "children": [
            obstacle_object(obstacle, theme, index) for index, obstacle in enumerate(layout["obstacles"], start=1)]})
    objects += tutorial_objects(level, trees)
    return {"name": "Level%02d" % level, "objects": objects}


# The levels that lead a newcomer through driving, felling and collecting, selling and the first upgrade. Level 2
# carries the same lesson: a tutorial left unfinished in level 1 resumes there at the part it reached, and a
# finished one replays only its driving hint. No level sets isLastTutorial: every save of such a level marks
# the tutorial over everywhere, even a pause in the middle of a newcomer's first lesson.
TUTORIAL_LEVELS = (1, 2)
TUTORIAL_TARGET_TREES = 2
# Trunks the body must hold at once (two trees drop 14, the body takes 12, the trunks are worth 4 and 5 coins).
TUTORIAL_PICK_UP = 10
TUTORIAL_ARROW_CONFIG = {"asset": "configs/tutorial/arrow_config.json"}


def first_upgrade_price():
    """The price of the first level of the first slot of the repair screen's first tab: the coin total the
    selling lesson asks for, so that the narrowed repair screen can always be bought from."""
    def asset(path):
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", path)) as source:
            return json.load(source)["fields"]

    first = asset("configs/repair/catalogue.json")["upgradeTabDatas"][0]["upgradeConfigs"][0]["asset"]
    fields = asset(first)
    return fields["prices"][0] if "prices" in fields else fields["upgradeDatas"][0]["price"]


def tutorial_targets(trees):
    """The trees a newcomer fells first: the one nearest the start, then the one nearest that, and so on."""
    def ground(tree):
        position = tree["transform"]["position"]
        return position["x"], position["z"]

    chosen = []
    at = (0.0, 0.0)
    remaining = list(trees)
    while remaining and len(chosen) < TUTORIAL_TARGET_TREES:
        nearest = min(remaining, key=lambda tree: math.dist(at, ground(tree)))
        remaining.remove(nearest)
        chosen.append(nearest)
        at = ground(nearest)
    return chosen


def tutorial_part(identifier, kind, fields):
    return {"id": identifier, "name": kind, "components": [{"type": "Tractor.Tutorial." + kind, "fields": fields}]}


def tutorial_objects(level, trees):
    """The tutorial's canvas and its controller with the level's parts, for the levels that carry one."""
    if level not in TUTORIAL_LEVELS:
        return []
    parts = [
        tutorial_part(
            "tutorialControl",
            "TutorialControl",
            {
                "canvasParent": {"ref": "tutorialUi"},
                "joystickHandlerTemplate": {"template": "templates/tutorial/joystick_hand.json"},
                "joystick": {"ref": "ui/joystick"},
            },
        ),
        tutorial_part(
            "tutorialFelling",
            "TutorialFelling",
            {
                "targetObjects": [{"ref": tree["id"]} for tree in tutorial_targets(trees)],
                "targetPickUpResourcesAmount": TUTORIAL_PICK_UP,
                "arrowConfig": TUTORIAL_ARROW_CONFIG,
            },
        ),
        tutorial_part(
            "tutorialShop",
            "TutorialShop",
            {"shopLogic": {"ref": "shop"}, "targetCoinsAmount": first_upgrade_price(), "arrowConfig": TUTORIAL_ARROW_CONFIG},
        ),
        tutorial_part(
            "tutorialRepair",
            "TutorialRepair",
            {
                "repairLogic": {"ref": "repair"},
                "targetUpgradeAmount": 1,
                "arrowConfig": TUTORIAL_ARROW_CONFIG,
                "handHandlerTemplate": {"template": "templates/tutorial/tapping_hand.json"},
                "handOffset": 50,
            },
        ),
    ]
    controller = {
        "id": "tutorial",
        "name": "Tutorial",
        "components": [
            {
                "type": "Tractor.Tutorial.TutorialIndicator",
                "fields": {
                    "cameraTransform": {"ref": "camera"},
                    "playerTransform": {"ref": "tractor"},
                    "canvasParent": {"ref": "tutorialUi"},
                    "indicatorTemplate": {"template": "templates/tutorial/indicator.json"},
                    "maxDistance": 9,
                },
            },
            {
                "type": "Tractor.Tutorial.TutorialController",
                "fields": {
                    "tutorials": [{"ref": part["id"]} for part in parts],
                    "indicator": {"ref": "tutorial"},
                    "isLastTutorial": False,
                },
            },
        ],
        "children": parts,
    }
    return [instance("tutorialUi", "templates/tutorial/tutorial_canvas.json", (0, 0, 0)), controller]


def parse_range(text):
    first, _, last = text.partition("-")
    first = int(first)
    last = int(last) if last else first
    if not 1 <= first <= last <= 15:
        raise argparse.ArgumentTypeError("levels are 1 to 15, as FIRST-LAST")
    return range(first, last + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=7, help="layout seed (default 7)")
    parser.add_argument("--levels", type=parse_range, default=range(1, 16), help="FIRST-LAST (default 1-15)")
    parser.add_argument(
        "--out",
        default=os.path.join(DATA_ROOT, "scenes"),
        help="folder of the scene files (default data/scenes)",
    )
    arguments = parser.parse_args()
    for level in arguments.levels:
        path = os.path.join(arguments.out, "level%02d.json" % level)
        with open(path, "w") as out:
            json.dump(level_scene(level, arguments.seed), out, indent=2)
            out.write("\n")
        print("wrote %s" % os.path.normpath(path))


if __name__ == "__main__":
    main()
