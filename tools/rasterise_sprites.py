#!/usr/bin/env python3
"""Usage: tools/rasterise_sprites.py [--zoom N] — turns every SVG under data/sprites/ into the PNG beside it
(N pixels per SVG unit, default 2) with rsvg-convert (librsvg2-bin), and writes the sprite catalogue
data/sprites/sprites.json: each sprite's size in UI units (the SVG's width and height) and, for nine-sliced
pictures, its border, read from the SVG root's data-slice="top right bottom left" attribute (SVG units)."""

import argparse
import json
import pathlib
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parent.parent
SPRITES = ROOT / "data" / "sprites"
CATALOGUE = SPRITES / "sprites.json"


def number(text, what, path):
    try:
        return float(text)
    except (TypeError, ValueError):
        sys.exit(f"{path}: {what} must be a number of SVG units, not {text!r}")


def describe(path):
    root = ElementTree.parse(path).getroot()
    width = number(root.get("width"), "width", path)
    height = number(root.get("height"), "height", path)
    entry = {
        "name": path.relative_to(SPRITES).with_suffix("").as_posix(),
        "size": {"x": width, "y": height},
    }
    slice_text = root.get("data-slice")
    if slice_text:
        parts = slice_text.split()
        if len(parts) != 4:
            sys.exit(f"{path}: data-slice wants four numbers (top right bottom left), not {slice_text!r}")
        top, right, bottom, left = (number(part, "data-slice", path) for part in parts)
        if left + right > width or top + bottom > height:
            sys.exit(f"{path}: the slice borders are wider than the picture")
        entry["border"] = {"left": left, "bottom": bottom, "right": right, "top": top}
    return entry


def whole(value):
    return int(value) if float(value).is_integer() else value


def main():
    parser = argparse.ArgumentParser(description="Rasterise the UI sprites and write their catalogue.")
    parser.add_argument("--zoom", type=float, default=2.0, help="pixels per SVG unit (default 2)")
    zoom = parser.parse_args().zoom
    if shutil.which("rsvg-convert") is None:
        sys.exit("rsvg-convert is missing: install librsvg2-bin (tools/deps.sh)")
    entries = []
    for svg in sorted(SPRITES.rglob("*.svg")):
        entry = describe(svg)
        subprocess.run(["rsvg-convert", "--zoom", str(zoom), "--output", str(svg.with_suffix(".png")), str(svg)],
                       check=True)
        entries.append(entry)
    for entry in entries:
        entry["size"] = {axis: whole(value) for axis, value in entry["size"].items()}
        if "border" in entry:
            entry["border"] = {side: whole(value) for side, value in entry["border"].items()}
    lines = ",\n".join("    " + json.dumps(entry) for entry in entries)
    CATALOGUE.write_text('{\n  "type": "Norix.SpriteCatalog",\n  "fields": {"sprites": [\n' + lines + "\n  ]}\n}\n")
    print(f"{len(entries)} sprites rasterised at {whole(zoom)}x; catalogue {CATALOGUE.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
