#!/usr/bin/env python3
"""Writes the fifteen level scenes (data/scenes/level01.json .. level15.json) from seeded layouts.

Usage: tools/make_levels.py [--seed N] [--levels FIRST-LAST] [--out DIR]

Every level has the same frame: the ground inside four stopping walls, the tractor at the south end beside
the repair station, the shop in a clearing in the middle of the forest (short trips to sell), the completion
pad in front of the tunnel through the far wall with the barrier in it, the camera, the light, the sky, the
joystick, the screens' canvas with its controller and the object pooler. What varies is the forest: how many
trees and cacti, which kinds, where they stand, and the ground's look. The layout is a pure function of the
seed and the level number, so running the script again writes the same files; commit what it writes.
"""

import argparse
import json
import math
import os
import random
import sys

# The playing field (world units, y up, the tractor starts at the origin looking along +z).
FIELD_HALF_WIDTH = 22.0
FIELD_BACK = -8.0
FIELD_FAR = 72.0
# Where trees may stand: their trunks land up to 4 units further along +x and +z.
TREE_X = (-17.0, 16.0)
TREE_Z = (9.0, 46.0)
TREE_SPACING = 4.2
# Kept clear of trees: the start, the stations and the lanes between them.
SHOP_POSITION = (0.0, 0.0, 26.0)
REPAIR_POSITION = (10.0, 0.0, 2.0)
REPAIR_YAW = -30.0
CLEARINGS = [((0.0, 0.0), 7.0), ((SHOP_POSITION[0], SHOP_POSITION[2]), 7.0), ((REPAIR_POSITION[0], REPAIR_POSITION[2]), 6.5)]
TRIGGER_POSITION = (0.0, 0.0, 57.0)
TUNNEL_CENTER = (0.0, 0.0, 67.5)
BARRIER_POSITION = (0.0, 0.0, 68.0)
TUNNEL_HALF_WIDTH = 4.2  # the far wall's gap

THEMES = {
    "forest": {
        "ground": "materials/level/ground.json",
        "kinds": [("tree", 5), ("pine", 4), ("birch", 3), ("cactus", 1)],
        # The land beyond the walls, fading into the haze of the horizon.
        "sky": {"groundColor": {"r": 0.4, "g": 0.56, "b": 0.3, "a": 1}},
    },
    "desert": {
        "ground": "materials/level/ground_sand.json",
        "kinds": [("cactus", 4), ("cactus_yellow", 3), ("cactus_purple", 3), ("tree", 1)],
        "sky": {
            "horizonColor": {"r": 0.93, "g": 0.88, "b": 0.78, "a": 1},
            "groundColor": {"r": 0.8, "g": 0.66, "b": 0.45, "a": 1},
        },
    },
}


def vec(x, y, z):
    return {"x": round(x, 2), "y": round(y, 2), "z": round(z, 2)}


def theme_of(level):
    # Every third level is a desert, the others forests; level 1 is a forest.
    return "desert" if level % 3 == 0 else "forest"


def tree_count(level, rng):
    if level == 1:
        return 22
    return rng.randint(20, 26)


def place_trees(count, rng):
    """Up to `count` points in the tree area, TREE_SPACING apart and outside the clearings."""
    points = []
    attempts = 0
    while len(points) < count and attempts < 20000:
        attempts += 1
        x = rng.uniform(*TREE_X)
        z = rng.uniform(*TREE_Z)
        if any(math.hypot(x - cx, z - cz) < r for (cx, cz), r in CLEARINGS):
            continue
        if any(math.hypot(x - px, z - pz) < TREE_SPACING for px, pz in points):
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


def walls():
    side_length = FIELD_FAR - FIELD_BACK + 1.0
    middle_z = (FIELD_FAR + FIELD_BACK) / 2.0
    far_piece = FIELD_HALF_WIDTH + 1.0 - TUNNEL_HALF_WIDTH
    far_x = TUNNEL_HALF_WIDTH + far_piece / 2.0
    return {
        "id": "walls",
        "name": "Walls",
        "children": [
            wall("wallLeft", (-FIELD_HALF_WIDTH - 0.5, 1, middle_z), (1, 2, side_length)),
            wall("wallRight", (FIELD_HALF_WIDTH + 0.5, 1, middle_z), (1, 2, side_length)),
            wall("wallBack", (0, 1, FIELD_BACK - 0.5), (2 * FIELD_HALF_WIDTH + 2, 2, 1)),
            wall("wallFarLeft", (-far_x, 1, FIELD_FAR + 0.5), (far_piece, 2, 1)),
            wall("wallFarRight", (far_x, 1, FIELD_FAR + 0.5), (far_piece, 2, 1)),
        ],
    }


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


def screens_canvas():
    """The screens' canvas with its safe area and the level's ScreensController; sold trunks' coins fly to the
    HUD from the shop's accept point."""
    return instance(
        "screens",
        "templates/ui/screens_canvas.json",
        (0, 0, 0),
        overrides=[{"type": "Tractor.UI.ScreensController", "fields": {"coinsSource": {"ref": "shop/acceptPoint"}}}],
    )


def repair_station():
    """The repair station beside the start, turned towards the forest; a tractor parks in it facing the way out
    towards the trees."""
    return instance(
        "repair",
        "templates/stations/repair_station.json",
        REPAIR_POSITION,
        REPAIR_YAW,
        overrides=[{"type": "Tractor.RepairLogic", "fields": {"parkingRotation": vec(0, REPAIR_YAW, 0)}}],
    )


def level_scene(level, seed):
    rng = random.Random(seed * 1000 + level)
    theme = THEMES[theme_of(level)]
    points = place_trees(tree_count(level, rng), rng)
    trees = []
    for index, (x, z) in enumerate(points, start=1):
        kind = pick_kind(theme["kinds"], rng)
        yaw = rng.randrange(0, 360, 15)
        overrides = tree_overrides(kind, level)
        extra = {"overrides": overrides} if overrides else {}
        trees.append(instance("tree%02d" % index, "templates/trees/%s.json" % kind, (x, 0, z), yaw, **extra))

    ground_length = FIELD_FAR - FIELD_BACK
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
            "transform": {
                "position": vec(0, 12, -10),
                "rotation": {"x": 0.424155, "y": 0.0, "z": 0.0, "w": 0.905589},
            },
            "components": [
                {"type": "Norix.Camera"},
                {"type": "Tractor.CameraBase", "fields": {"cameraConfig": {"asset": "configs/camera.json"}}},
            ],
        },
        {
            "id": "ground",
            "name": "Ground",
            "transform": {
                "position": vec(0, 0, (FIELD_FAR + FIELD_BACK) / 2.0),
                "scale": vec(2 * FIELD_HALF_WIDTH, 1, ground_length),
            },
            "components": [
                {"type": "Tractor.Ground"},
                {"type": "Norix.MeshRenderer", "fields": {"mesh": "Plane", "material": {"asset": theme["ground"]}}},
            ],
        },
        walls(),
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
        instance("shop", "templates/stations/shop.json", SHOP_POSITION),
        repair_station(),
        instance("completeTrigger", "templates/stations/complete_trigger.json", TRIGGER_POSITION, active=False),
        instance("tunnel", "templates/stations/tunnel.json", TUNNEL_CENTER),
        instance("barrier", "templates/stations/barrier.json", BARRIER_POSITION),
        {
            "id": "exitRoad",
            "name": "ExitRoad",
            "transform": {"position": vec(0, 0.01, FIELD_FAR + 8.0), "scale": vec(7, 1, 16)},
            "components": [
                {"type": "Norix.MeshRenderer", "fields": {"mesh": "Plane", "material": {"asset": "materials/stations/road.json"}}}
            ],
        },
        {"id": "trees", "name": "Trees", "children": trees},
    ]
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
        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "scenes"),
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
