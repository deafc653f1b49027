#!/usr/bin/env python3
"""Usage: tools/check_layers.py [--build-dir DIR | --graph FILE] [--root DIR]

Fails when an include or a link points upward in the layer order below, or when library targets form a cycle.
Includes are read from the sources; links from CMake's target graph (cmake --graphviz) of DIR, of a scratch
configuration when no build folder is given, or from a graphviz FILE. Prints each fault as file:line (include)
or as a target edge.

The order: a folder may include and link only itself and the folders listed before it. Tests, samples and
benchmarks sit in the layer of the folder they exercise and may use anything of that layer or below."""
import argparse
import os
import re
import subprocess
import sys
import tempfile

# Layers from the bottom up; inside a layer its folders in the order they build on one another. A folder that
# does not exist yet is simply absent; a source folder missing from this table is a fault.
LAYERS = [
    ("engine", ["engine/routines", "engine/core", "engine/scene", "engine/physics", "engine/tween", "engine/anim",
                "engine/particles", "engine/ui", "engine/render", "engine/render/gles", "engine/audio", "engine/platform",
                "engine/platform/sdl", "engine/platform/web"]),
    ("framework", ["framework/registry", "framework/saveload", "pool", "diagnostics"]),
    # The screens controller shows the repair screen, so game/ui/repair sits below game/ui; the repair station
    # opens it through the screens controller, so game/stations sits above game/ui.
    ("game", ["game/state", "game/world", "game/tractor", "game/upgrades", "game/ui/repair", "game/ui",
              "game/stations", "game/tutorial", "game/flow"]),
    ("app", ["app"]),
]
RANK = {folder: rank for rank, folder in enumerate(f for _, folders in LAYERS for f in folders)}
LAYER = {folder: index for index, (_, folders) in enumerate(LAYERS) for folder in folders}
LAYER_NAMES = [name for name, _ in LAYERS]
SOURCE_TOPS = sorted({folder.split("/")[0] for folder in RANK})
# Folders that use the layers from outside: (top folder, layer of those not mirroring a source folder).
USER_TOPS = {"tests": "engine", "samples": "engine", "bench": "app"}
# Test folders that mirror no source folder but use a higher layer: the fuzz targets feed the game's readers.
USER_FOLDERS = {"tests/fuzz": "app"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
TARGET_CALL = re.compile(r"^\s*(norix_library|norix_test_suite|norix_benchmark|norix_sample|add_library|"
                         r"add_executable)\s*\(\s*([A-Za-z0-9_.+-]+)(?=[\s)])", re.MULTILINE)


class Unit:
    """Where a file or target sits: its folder, and its place in the order (a rank) or only a layer."""

    def __init__(self, folder, rank=None, layer=None):
        self.folder, self.rank = folder, rank
        self.layer = LAYER[folder] if rank is not None else layer

    def fault_in_using(self, other, verb):
        """Why this unit may not use `other` ("include" or "link"), or None when it may."""
        if self.folder == other.folder:
            return None
        if self.rank is not None:
            if other.rank is None:
                return f"{self.folder} may not {verb} {other.folder}: sources never use tests, samples or benchmarks"
            if other.rank < self.rank:
                return None
        elif other.layer <= self.layer:
            return None
        return f"{self.describe()} may not {verb} {other.describe()}, which is above it"

    def describe(self):
        if self.rank is not None:
            return self.folder
        return f"{self.folder} (layer {LAYER_NAMES[self.layer]})"


def unit_of(folder):
    """The unit of a folder relative to the root, None for folders outside the checked trees."""
    if folder in RANK:
        return Unit(folder, RANK[folder])
    top = folder.split("/")[0]
    if folder in USER_FOLDERS:
        return Unit(folder, layer=LAYER_NAMES.index(USER_FOLDERS[folder]))
    if top in USER_TOPS:
        # tests/game/world/data -> game/world; tests/support -> the lowest layer it may serve.
        parts = folder.split("/")[1:] if top == "tests" else []
        for length in range(len(parts), 0, -1):
            mirrored = "/".join(parts[:length])
            if mirrored in RANK:
                return Unit(folder, layer=LAYER[mirrored])
        return Unit(folder, layer=LAYER_NAMES.index(USER_TOPS[top]))
    return None


def source_files(root):
    for top in SOURCE_TOPS + sorted(USER_TOPS):
        for directory, subdirs, files in os.walk(os.path.join(root, top)):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(directory, name), root)


def check_includes(root, faults):
    files = 0
    for path in source_files(root):
        folder = os.path.dirname(path)
        user = unit_of(folder)
        if user is None:
            faults.append(f"{path}: the folder {folder} is in no layer; add it to LAYERS in tools/check_layers.py")
            continue
        files += 1
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as file:
            for number, line in enumerate(file, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                if included.split("/")[0] not in SOURCE_TOPS and included.split("/")[0] not in USER_TOPS:
                    continue  # the standard library, system headers, or a file beside this one
                used = unit_of(os.path.dirname(included))
                if used is None:
                    faults.append(f"{path}:{number}: includes {included}, whose folder is in no layer")
                elif fault := user.fault_in_using(used, "include"):
                    faults.append(f"{path}:{number}: includes {included}: {fault}")
    return files


EXECUTABLE_CALLS = {"add_executable", "norix_test_suite", "norix_benchmark", "norix_sample"}


def target_folders(root):
    """Each target of the project and the folder of the CMakeLists.txt that makes it, and the executables."""
    folders, executables = {}, set()
    for directory, subdirs, files in os.walk(root):
        rel = os.path.relpath(directory, root)
        subdirs[:] = sorted(d for d in subdirs if not d.startswith((".", "build")))
        if "CMakeLists.txt" not in files or rel == ".":
            continue
        with open(os.path.join(directory, "CMakeLists.txt"), encoding="utf-8") as file:
            text = file.read()
        for function, name in TARGET_CALL.findall(text):
            target = {"norix_sample": "sample_" + name}.get(function, name)
            folders[target] = rel.replace(os.sep, "/")
            if function in EXECUTABLE_CALLS:
                executables.add(target)
    return folders, executables


def read_graph(dot_path):
    """The project's link edges (target -> target it links) from a graphviz file of CMake."""
    labels, edges = {}, []
    node = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"')
    edge = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')
    with open(dot_path, encoding="utf-8") as file:
        for line in file:
            if match := node.match(line):
                labels[match.group(1)] = match.group(2)
            elif match := edge.match(line):
                edges.append((match.group(1), match.group(2)))
    return [(labels[a], labels[b]) for a, b in edges]


def graphviz(root, build_dir, scratch):
    dot = os.path.join(scratch, "targets.dot")
    if build_dir:
        command = ["cmake", f"--graphviz={dot}", build_dir]
    else:
        command = ["cmake", "-S", root, "-B", os.path.join(scratch, "build"), "-G", "Ninja", f"--graphviz={dot}"]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.stderr.write(result.stdout + result.stderr)
        raise SystemExit("layer check: cmake could not configure the project")
    return read_graph(dot)


def cycles(nodes, edges):
    """Every shortest cycle through an edge among `nodes`, each as a closed path, once per set of edges."""
    successors = {n: sorted({b for a, b in edges if a == n and b in nodes}) for n in nodes}
    found = {}
    for a, b in sorted(set(edges)):
        back = shortest_path(b, a, successors)
        if back:
            path = [a] + back
            turn = path.index(min(path[:-1]))  # the same loop read from its smallest target
            found.setdefault(tuple(path[turn:-1] + path[:turn]), path[turn:-1] + path[:turn + 1])
    return [found[key] for key in sorted(found)]


def shortest_path(start, goal, successors):
    previous, frontier = {start: None}, [start]
    while frontier:
        n = frontier.pop(0)
        if n == goal:
            path = [n]
            while previous[path[-1]] is not None:
                path.append(previous[path[-1]])
            return path[::-1]
        for m in successors[n]:
            if m not in previous:
                previous[m] = n
                frontier.append(m)
    return None


def link_graph(root, build_dir, graph):
    if graph:
        return read_graph(graph)
    with tempfile.TemporaryDirectory(prefix="norix-layers-") as scratch:
        return graphviz(root, build_dir, scratch)


def check_links(root, graph, faults):
    folders, executables = target_folders(root)
    # A test that runs the game depends on its executable without linking it.
    edges = [(a, b) for a, b in graph if a in folders and b in folders and b not in executables]
    units = {target: unit_of(folder) for target, folder in folders.items()}
    for target, unit in sorted(units.items()):
        if unit is None:
            faults.append(f"target {target} ({folders[target]}/CMakeLists.txt): its folder is in no layer")
    for a, b in sorted(set(edges)):
        if units[a] and units[b] and (fault := units[a].fault_in_using(units[b], "link")):
            faults.append(f"link {a} -> {b}: {fault}")
    libraries = {t for t, f in folders.items() if f in RANK}
    for cycle in cycles(libraries, [(a, b) for a, b in edges if a in libraries and b in libraries]):
        faults.append("cycle of libraries: " + " -> ".join(cycle))
    return len(folders)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[1],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    source = parser.add_mutually_exclusive_group()
    source.add_argument("--build-dir", help="a configured build folder to read the target graph from")
    source.add_argument("--graph", help="a graphviz file of the target graph (cmake --graphviz)")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the source tree (default: this checkout)")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    faults = []
    files = check_includes(root, faults)
    graph = link_graph(root, os.path.abspath(args.build_dir) if args.build_dir else None, args.graph)
    targets = check_links(root, graph, faults)
    for fault in faults:
        print(fault)
    if faults:
        print(f"layer check: {len(faults)} fault(s) in {files} files and {targets} targets")
        return 1
    print(f"layer check: {files} files and {targets} targets, no upward include or link, no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
