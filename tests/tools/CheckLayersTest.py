#!/usr/bin/env python3
"""The layer check on small trees: what passes, and each kind of fault it must name."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_layers.py")

# Targets of the fixture tree, as CMake's graphviz writes them; each test adds its own edges.
NODES = {"norix_core": "engine/core", "norix_scene": "engine/scene", "game_world": "game/world",
         "game_flow": "game/flow", "tractor": "app", "test_engine_core": "tests/engine/core"}
CALLS = {"tractor": "add_executable", "test_engine_core": "norix_test_suite"}


class LayerCheckTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = self.scratch.name
        for target, folder in NODES.items():
            self.write(f"{folder}/CMakeLists.txt", f"{CALLS.get(target, 'norix_library')}({target} DEPS x)\n")
        self.write("engine/core/Object.h", '#include <string>\n#include "Local.h"\n')
        self.write("engine/scene/Scene.cpp", '#include "engine/core/Object.h"\n')
        self.write("game/flow/Level.cpp", '#include "game/world/Tree.h"\n#include "engine/scene/Scene.h"\n')
        self.write("app/main.cpp", '#include "game/flow/Level.h"\n')
        self.write("tests/engine/core/ObjectTest.cpp",
                   '#include "engine/core/Object.h"\n#include "tests/support/EngineFixture.h"\n')
        self.edges = [("norix_scene", "norix_core"), ("game_flow", "game_world"), ("tractor", "game_flow"),
                      ("test_engine_core", "norix_core"), ("test_engine_core", "tractor")]

    def tearDown(self):
        self.scratch.cleanup()

    def write(self, path, text):
        os.makedirs(os.path.dirname(os.path.join(self.root, path)), exist_ok=True)
        with open(os.path.join(self.root, path), "w", encoding="utf-8") as file:
            file.write(text)

    def check(self):
        names = {target: f"node{i}" for i, target in enumerate(NODES)}
        lines = [f'"{node}" [ label = "{target}", shape = octagon ];' for target, node in names.items()]
        lines += [f'"{names[a]}" -> "{names[b]}" [ style = dotted ] // {a} -> {b}' for a, b in self.edges]
        self.write("targets.dot", "digraph \"Tractor\" {\n" + "\n".join(lines) + "\n}\n")
        result = subprocess.run([sys.executable, CHECKER, "--root", self.root, "--graph",
                                 os.path.join(self.root, "targets.dot")], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()

    def assertFault(self, expected):
        status, lines = self.check()
        self.assertEqual(status, 1, lines)
        self.assertIn(expected, lines)

    def test_a_tree_whose_uses_all_point_down_passes(self):
        status, lines = self.check()
        self.assertEqual(status, 0, lines)
        self.assertIn("no upward include or link, no cycle", lines[-1])

    def test_an_upward_include_is_named_by_file_and_line(self):
        self.write("engine/core/Object.cpp", '#include "engine/core/Object.h"\n#include "game/flow/Level.h"\n')
        self.assertFault("engine/core/Object.cpp:2: includes game/flow/Level.h: engine/core may not include "
                         "game/flow, which is above it")

    def test_inside_a_layer_the_folder_order_holds(self):
        self.write("engine/core/Time.cpp", '#include <engine/scene/Scene.h>\n')
        self.assertFault("engine/core/Time.cpp:1: includes engine/scene/Scene.h: engine/core may not include "
                         "engine/scene, which is above it")

    def test_tests_may_use_their_own_layer_but_not_a_higher_one(self):
        self.write("tests/engine/core/LevelTest.cpp", '#include "engine/scene/Scene.h"\n#include "app/Bot.h"\n')
        self.assertFault("tests/engine/core/LevelTest.cpp:2: includes app/Bot.h: tests/engine/core (layer engine) "
                         "may not include app, which is above it")

    def test_sources_never_include_tests(self):
        self.write("game/world/Tree.cpp", '#include "tests/support/EngineFixture.h"\n')
        self.assertFault("game/world/Tree.cpp:1: includes tests/support/EngineFixture.h: game/world may not "
                         "include tests/support: sources never use tests, samples or benchmarks")

    def test_a_source_folder_outside_the_layers_is_a_fault(self):
        self.write("engine/network/Socket.cpp", "")
        self.assertFault("engine/network/Socket.cpp: the folder engine/network is in no layer; add it to LAYERS in "
                         "tools/check_layers.py")

    def test_an_upward_link_and_the_cycle_it_closes_are_named(self):
        self.edges.append(("game_world", "game_flow"))
        status, lines = self.check()
        self.assertEqual(status, 1, lines)
        self.assertIn("link game_world -> game_flow: game/world may not link game/flow, which is above it", lines)
        self.assertIn("cycle of libraries: game_flow -> game_world -> game_flow", lines)

    def test_a_test_of_a_lower_layer_may_not_link_a_higher_library(self):
        self.edges.append(("test_engine_core", "game_world"))
        self.assertFault("link test_engine_core -> game_world: tests/engine/core (layer engine) may not link "
                         "game/world, which is above it")


if __name__ == "__main__":
    unittest.main()
