#!/usr/bin/env python3
"""Usage: tools/preset_of.py PRESET|BUILD-DIR

Prints "<build preset> <configure preset> <build folder>" for a build preset of CMakePresets.json, or for the
build folder of a configure preset (build -> release). CMakePresets.json is the one place that says which preset
builds what, and where."""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def load():
    with open(os.path.join(ROOT, "CMakePresets.json"), encoding="utf-8") as file:
        presets = json.load(file)
    configure = {preset["name"]: preset for preset in presets["configurePresets"]}

    def binary_dir(preset):
        while "binaryDir" not in preset and preset.get("inherits"):
            parent = preset["inherits"]
            preset = configure[parent if isinstance(parent, str) else parent[0]]
        return os.path.normpath(preset.get("binaryDir", "").replace("${sourceDir}/", ""))

    folders = {name: binary_dir(preset) for name, preset in configure.items() if not preset.get("hidden")}
    builds = {preset["name"]: preset["configurePreset"] for preset in presets.get("buildPresets", [])}
    return builds, folders


def main(args):
    builds, folders = load()
    if len(args) == 1:
        name = args[0]
        if name not in builds:
            # A build folder stands for the build preset named like its configure preset.
            name = next((preset for preset, folder in folders.items()
                         if folder == os.path.normpath(args[0]) and preset in builds), None)
        if name:
            print(name, builds[name], folders[builds[name]])
            return 0
    print(f"{' '.join(args)}: no such build preset or build folder. Build presets: "
          + ", ".join(f"{name} (in {folders[configure]})" for name, configure in builds.items()), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
