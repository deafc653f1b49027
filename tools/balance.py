#!/usr/bin/env python3
"""Usage: tools/balance.py [--tractor PATH] [--levels N] [--seed N] [--note FILE]

Measures the game's economy: runs the windowless autoplay over levels 1 to N (15 by default) twice, each time
from an empty data folder, once buying upgrades at the repair station and once never buying one
(--no-upgrades), and prints one table of both runs (level, game seconds, coins earned, upgrades bought) and
what the saved progress holds at the end (the coins left and the level of every upgrade). --note FILE writes
the same text to FILE as well (tools/BALANCE.md keeps the latest).
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LEVEL_LINE = re.compile(r"level (\d+) completed in ([\d.]+) s of game time: coins (-?\d+) \(\+(-?\d+)\), "
                        r"trunks sold (\d+), upgrades bought (\d+)")
PROGRESS_FILE = "norixconfig.slsy"
NOTE_HEADER = """# The game's balance

The latest table of `tools/balance.py` (levels 1 to %d, seed %d): the windowless autoplay from an empty data
folder, buying upgrades at the repair station, and the same without ever buying one (`--no-upgrades`). Game
seconds from a level's start to its completion screen; coins paid for trunks during the level.

"""
# The saved upgrade levels, by the names the repair screen shows.
UPGRADE_FIELDS = [("RING", "crusherDisksNumberLevel"), ("TOOTH", "toothNumberLevel"), ("SIZE", "toothSizeLevel"),
                  ("SPIN", "disckRotationSpeedLevel"), ("SPEED", "vehiclesLevel"), ("CAPACITY", "bodyCapacityLevel")]


def run(tractor, levels, seed, buying):
    """The per-level rows of one autoplay run and the progress record it left."""
    with tempfile.TemporaryDirectory(prefix="tractor-balance-") as folder:
        command = [tractor, "--headless", "--autoplay", "--levels", str(levels), "--seed", str(seed),
                   "--data-dir", folder]
        if not buying:
            command.append("--no-upgrades")
        finished = subprocess.run(command, capture_output=True, text=True)
        rows = [tuple(float(v) if i == 1 else int(v) for i, v in enumerate(m.groups()))
                for m in LEVEL_LINE.finditer(finished.stdout)]
        if finished.returncode != 0 or len(rows) < levels:
            sys.stderr.write(finished.stdout + finished.stderr)
            sys.exit("balance: the autoplay %s upgrades stopped after %d of %d levels (status %d)"
                     % ("with" if buying else "without", len(rows), levels, finished.returncode))
        return rows, read_progress(os.path.join(folder, PROGRESS_FILE))


def read_progress(path):
    """The progress record: JSON as UTF-16LE bytes written in upper-case hexadecimal."""
    with open(path) as saved:
        return json.loads(bytes.fromhex(saved.read().strip()).decode("utf-16-le"))


def table(bought, unbought):
    lines = ["| level | with upgrades: s | coins earned | upgrades bought | without: s | coins earned | slower |",
             "|---:|---:|---:|---:|---:|---:|---:|"]
    for (level, seconds, _, earned, _, upgrades), (_, plain, _, plain_earned, _, _) in zip(bought, unbought):
        lines.append("| %d | %.0f | %d | %d | %.0f | %d | %.1fx |"
                     % (level, seconds, earned, upgrades, plain, plain_earned, plain / seconds))
    total = sum(row[1] for row in bought), sum(row[1] for row in unbought)
    lines.append("| all | %.0f | %d | %d | %.0f | %d | %.1fx |"
                 % (total[0], sum(r[3] for r in bought), sum(r[5] for r in bought), total[1],
                    sum(r[3] for r in unbought), total[1] / total[0]))
    return lines


def saved(progress, title):
    levels = progress["upgradesModel"]["levels"]
    shown = ", ".join("%s %d" % (name, levels[field]) for name, field in UPGRADE_FIELDS)
    return "%s: coins %d; %s" % (title, progress["coinsNumber"], shown)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[2])
    parser.add_argument("--tractor", default=os.path.join(ROOT, "build", "app", "tractor"),
                        help="the game executable (default build/app/tractor)")
    parser.add_argument("--levels", type=int, default=15, help="levels per run (default 15)")
    parser.add_argument("--seed", type=int, default=12345, help="the runs' seed (default 12345)")
    parser.add_argument("--note", help="also write the table to this file")
    arguments = parser.parse_args()
    bought, bought_progress = run(arguments.tractor, arguments.levels, arguments.seed, True)
    unbought, unbought_progress = run(arguments.tractor, arguments.levels, arguments.seed, False)
    text = "\n".join(table(bought, unbought) + [
        "",
        "Saved at the end, " + saved(bought_progress, "with upgrades") + ".",
        "Saved at the end, " + saved(unbought_progress, "without") + ".",
    ]) + "\n"
    sys.stdout.write(text)
    if arguments.note:
        with open(arguments.note, "w") as note:
            note.write(NOTE_HEADER % (arguments.levels, arguments.seed) + text)


if __name__ == "__main__":
    main()
