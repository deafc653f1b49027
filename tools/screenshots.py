#!/usr/bin/env python3
"""Usage: tools/screenshots.py [--tractor PATH] [--out DIR] [--levels N] [--moments-of L,L,...] [--seed N] [--jobs N]

Takes the pictures a look at the game starts from: every level from 1 to N (15 by default) at its start, and
for the levels of --moments-of (4, 9 and 14 by default) the moments of play as well (felling, a full body,
selling, the barrier's blast, the completion), each in a tall window (720x1280) and a wide one (1280x720).
The files land in DIR (screenshots/ by default) as levelNN-MOMENT-portrait.png and ...-landscape.png.

A level is reached the way a player reaches it: the windowless autoplay plays the levels before it in one
data folder, and each picture is taken in a copy of that folder, so the pictures never change what the
next level starts from. Without a display the windows open under xvfb-run. The pictures are taken --jobs at a
time (a quarter of the cores by default, each window's software rasteriser given its share of them); the
blast and the completion wait for the autoplay to play the whole level in the window, so the default set
(60 pictures) takes about 35 minutes on 13 cores, three at a time.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
MOMENTS = ["felling", "full", "selling", "explosion", "complete"]
ORIENTATIONS = [("portrait", []), ("landscape", ["--landscape"])]
# Frames a moment may take to come: the autoplay has to drive, fell and sell first.
MOMENT_FRAMES = {"start": 120, "felling": 3000, "full": 9000, "selling": 9000, "explosion": 20000,
                 "complete": 20000}


def cores():
    """The cores this process may run on."""
    return len(os.sched_getaffinity(0))


def window_prefix():
    """What the window runs are started under: nothing on a desktop, a virtual screen without one."""
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return []
    if not shutil.which("xvfb-run"):
        sys.exit("No display and no xvfb-run: install xvfb or run on a desktop")
    return ["xvfb-run", "-a", "-s", "-screen 0 1920x1920x24"]


def play_one_level(tractor, folder, seed):
    """Lets the windowless autoplay complete the level the folder's progress stands at."""
    command = [tractor, "--headless", "--autoplay", "--levels", "1", "--seed", str(seed), "--data-dir", folder]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit("The autoplay failed (%s):\n%s" % (" ".join(command), result.stderr))


def take(tractor, prefix, folder, target, moment, flags, seed, threads):
    """One picture of `moment` in the level the data folder stands at; the folder is removed afterwards."""
    command = prefix + [tractor, "--data-dir", folder, "--seed", str(seed), "--autoplay", "--moment", moment,
                        "--frames", str(MOMENT_FRAMES[moment]), "--screenshot", target] + flags
    result = subprocess.run(command, capture_output=True, text=True, env=dict(os.environ, LP_NUM_THREADS=threads))
    shutil.rmtree(folder, ignore_errors=True)
    if result.returncode == 0 and os.path.exists(target):
        return target
    print("%s: no picture (%s)" % (os.path.basename(target), (result.stderr.strip().splitlines() or ["?"])[-1]))
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[2])
    parser.add_argument("--tractor", default=os.path.join(ROOT, "build", "app", "tractor"))
    parser.add_argument("--out", default=os.path.join(ROOT, "screenshots"))
    parser.add_argument("--levels", type=int, default=15)
    parser.add_argument("--moments-of", default="4,9,14")
    parser.add_argument("--seed", type=int, default=12345)
    parser.add_argument("--jobs", type=int, default=max(1, cores() // 4))
    options = parser.parse_args()
    if not os.access(options.tractor, os.X_OK):
        sys.exit("No game at %s: build it first (./play builds it, or tools/build.sh play)" % options.tractor)
    moments_of = {int(level) for level in options.moments_of.split(",") if level.strip()}
    os.makedirs(options.out, exist_ok=True)
    prefix = window_prefix()
    threads = str(max(1, cores() // options.jobs))
    with tempfile.TemporaryDirectory(prefix="tractor-shots-") as scratch, \
            concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        progress = os.path.join(scratch, "progress")
        os.makedirs(progress)
        pictures = []
        for level in range(1, options.levels + 1):
            moments = ["start"] + (MOMENTS if level in moments_of else [])
            for moment in moments:
                for orientation, flags in ORIENTATIONS:
                    name = "level%02d-%s-%s" % (level, moment, orientation)
                    folder = os.path.join(scratch, name)
                    shutil.copytree(progress, folder)
                    pictures.append(pool.submit(take, options.tractor, prefix, folder,
                                                os.path.join(options.out, name + ".png"), moment, flags,
                                                options.seed, threads))
            if level < options.levels:
                play_one_level(options.tractor, progress, options.seed)
            print("level %d reached and its pictures under way: %s" % (level, ", ".join(moments)), flush=True)
        written = [picture.result() for picture in pictures]
    print("%d of %d pictures in %s" % (sum(1 for w in written if w), len(written), options.out))


if __name__ == "__main__":
    main()
