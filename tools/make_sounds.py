#!/usr/bin/env python3
"""Synthesises the game's sounds into data/sounds/ as 16-bit mono WAVE files.

Usage: tools/make_sounds.py [--out DIR] [--rate HZ]

Every sound is made here from sine waves, filtered noise and envelopes (no recordings, no samples from
elsewhere), from fixed seeds, so running the script again writes the same files; commit what it writes.
Needs only Python 3's standard library.
"""

import argparse
import math
import os
import random
import struct
import wave

TAU = 2.0 * math.pi


class Track:
    """A mono buffer of float samples that sounds are added into."""

    def __init__(self, seconds, rate, wrap=False):
        self.rate = rate
        self.samples = [0.0] * int(round(seconds * rate))
        self.wrap = wrap  # a loop: what runs past the end comes back in at the start

    def add(self, start, values, gain=1.0):
        first = int(round(start * self.rate))
        length = len(self.samples)
        for i, value in enumerate(values):
            index = first + i
            if self.wrap:
                index %= length
            elif index >= length:
                break
            self.samples[index] += value * gain

    def normalise(self, peak):
        top = max(1e-9, max(abs(s) for s in self.samples))
        self.samples = [s * peak / top for s in self.samples]

    def fade_edges(self, seconds=0.004):
        """Short ramps at both ends, so a one-shot starts and stops without a click."""
        ramp = max(1, int(seconds * self.rate))
        for i in range(min(ramp, len(self.samples))):
            self.samples[i] *= i / ramp
            self.samples[-1 - i] *= i / ramp

    def write(self, path):
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(self.rate)
            clipped = (max(-1.0, min(1.0, s)) for s in self.samples)
            out.writeframes(b"".join(struct.pack("<h", int(round(s * 32767))) for s in clipped))


def decay(t, seconds):
    return math.exp(-t / seconds)


def attack_decay(t, attack, release):
    return min(1.0, t / attack) * math.exp(-max(0.0, t - attack) / release) if attack > 0 else decay(t, release)


def tone(rate, seconds, frequency, envelope, partials=((1.0, 1.0),), sweep=None):
    """A sum of sine partials (multiple, gain) at `frequency` (or `sweep(t)`), shaped by `envelope(t)`."""
    values = []
    phase = 0.0
    for i in range(int(seconds * rate)):
        t = i / rate
        f = sweep(t) if sweep else frequency
        phase += TAU * f / rate
        values.append(envelope(t) * sum(g * math.sin(phase * m) for m, g in partials))
    return values


def noise(rate, seconds, envelope, seed, low=None, high=None):
    """White noise through one-pole low-pass `low(t)` and high-pass `high` (Hz) filters, shaped by `envelope`."""
    rng = random.Random(seed)
    values = []
    lp = 0.0
    hp_in = hp_out = 0.0
    for i in range(int(seconds * rate)):
        t = i / rate
        x = rng.uniform(-1.0, 1.0)
        if low:
            a = 1.0 - math.exp(-TAU * low(t) / rate)
            lp += a * (x - lp)
            x = lp
        if high:
            r = math.exp(-TAU * high / rate)
            hp_out = r * (hp_out + x - hp_in)
            hp_in = x
            x = hp_out
        values.append(envelope(t) * x)
    return values


def note_frequency(name):
    """'C5' -> Hz (A4 = 440)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    return 440.0 * 2.0 ** ((steps[name[0]] + 12 * (int(name[1:]) - 4)) / 12.0)


def hit(rate):
    """The crusher's teeth biting wood: a low thud under a short woody chop."""
    track = Track(0.22, rate)
    track.add(0.0, tone(rate, 0.2, 0, lambda t: decay(t, 0.045), sweep=lambda t: 60 + 110 * decay(t, 0.03)))
    track.add(0.0, noise(rate, 0.08, lambda t: decay(t, 0.018), 11, low=lambda t: 3200, high=900), 0.8)
    track.add(0.003, tone(rate, 0.12, 420, lambda t: decay(t, 0.03), ((1, 1), (2.3, 0.4))), 0.35)
    track.normalise(0.9)
    track.fade_edges()
    return track


def fall(rate):
    """A stage of a tree giving way: splintering cracks, then the crash of it landing."""
    track = Track(1.0, rate)
    rng = random.Random(21)
    for k in range(9):
        start = 0.012 * k + rng.uniform(0, 0.01)
        track.add(start, noise(rate, 0.03, lambda t: decay(t, 0.006), 100 + k, high=1800), 0.9 - 0.06 * k)
    track.add(0.3, noise(rate, 0.7, lambda t: attack_decay(t, 0.02, 0.16), 31, low=lambda t: 900 * decay(t, 0.5) + 200), 1.2)
    track.add(0.3, tone(rate, 0.4, 0, lambda t: decay(t, 0.08), sweep=lambda t: 45 + 50 * decay(t, 0.05)), 1.0)
    track.normalise(0.9)
    track.fade_edges()
    return track


def pickup(rate):
    """A trunk hopping into the body: a quick rising pop."""
    track = Track(0.14, rate)
    track.add(0.0, tone(rate, 0.13, 0, lambda t: attack_decay(t, 0.004, 0.035), sweep=lambda t: 320 + 6000 * t))
    track.add(0.0, noise(rate, 0.01, lambda t: decay(t, 0.002), 41, high=2500), 0.3)
    track.normalise(0.8)
    track.fade_edges()
    return track


def coins(rate):
    """A sale: two coins clinking, bright inharmonic rings."""
    track = Track(0.45, rate)
    partials = ((1.0, 1.0), (1.47, 0.6), (1.93, 0.45), (2.61, 0.3))
    track.add(0.0, tone(rate, 0.35, 2350, lambda t: decay(t, 0.06), partials))
    track.add(0.075, tone(rate, 0.35, 2820, lambda t: decay(t, 0.07), partials), 0.8)
    track.add(0.0, noise(rate, 0.01, lambda t: decay(t, 0.002), 51, high=4000), 0.4)
    track.normalise(0.75)
    track.fade_edges()
    return track


def upgrade(rate):
    """An upgrade bought: a bell arpeggio rising an octave."""
    track = Track(1.0, rate)
    bell = ((1.0, 1.0), (2.0, 0.35), (2.76, 0.2))
    for k, name in enumerate(["C5", "E5", "G5", "C6"]):
        track.add(0.09 * k, tone(rate, 0.6, note_frequency(name), lambda t: attack_decay(t, 0.005, 0.18), bell))
    track.normalise(0.7)
    track.fade_edges()
    return track


def fanfare(rate):
    """The level completed: a short brass call ending on a held major chord."""
    track = Track(1.8, rate)
    brass = tuple((n, 1.0 / n) for n in range(1, 7))

    def horn(name, start, seconds, gain=1.0):
        base = note_frequency(name)
        envelope = lambda t: min(1.0, t / 0.02) * (1.0 if t < seconds - 0.08 else max(0.0, (seconds - t) / 0.08))
        vibrato = lambda t: base * (1.0 + 0.004 * math.sin(TAU * 5.5 * t) * min(1.0, t / 0.2))
        track.add(start, tone(rate, seconds, 0, envelope, brass, sweep=vibrato), gain)

    horn("G4", 0.0, 0.16)
    horn("C5", 0.18, 0.16)
    horn("E5", 0.36, 0.16)
    for name in ("C5", "E5", "G5", "C4"):
        horn(name, 0.54, 1.2, 0.7)
    track.normalise(0.8)
    track.fade_edges()
    return track


def explosion(rate):
    """The barrier blown open: a deep boom with rumble and debris crackle."""
    track = Track(1.5, rate)
    track.add(0.0, noise(rate, 1.5, lambda t: attack_decay(t, 0.008, 0.35), 61, low=lambda t: 150 + 1400 * decay(t, 0.12)), 1.3)
    track.add(0.0, tone(rate, 0.9, 0, lambda t: attack_decay(t, 0.005, 0.22), sweep=lambda t: 38 + 70 * decay(t, 0.06)), 1.1)
    rng = random.Random(62)
    for k in range(14):
        start = 0.1 + rng.uniform(0, 0.7)
        track.add(start, noise(rate, 0.02, lambda t: decay(t, 0.004), 200 + k, high=1500), 0.25 * rng.uniform(0.4, 1.0))
    track.normalise(0.95)
    track.fade_edges()
    return track


def click(rate):
    """A UI tap: a short soft tick."""
    track = Track(0.05, rate)
    track.add(0.0, tone(rate, 0.045, 1300, lambda t: attack_decay(t, 0.001, 0.008), ((1, 1), (2, 0.2))))
    track.add(0.0, noise(rate, 0.006, lambda t: decay(t, 0.0015), 71, high=3000), 0.3)
    track.normalise(0.6)
    track.fade_edges(0.002)
    return track


def music(rate):
    """A quiet loop of eight bars at 120 beats a minute (16 s): mallet melody, bass and a soft pad over
    C, A minor, F and G. Tails wrap round, so the end runs into the start without a seam."""
    beat = 0.5
    track = Track(32 * beat, rate, wrap=True)
    chords = [("C3", ["C4", "E4", "G4"]), ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]), ("G2", ["G3", "B3", "D4"])]
    melody = ["E5", "G5", "A5", "G5", "E5", "D5", "C5", "D5",
              "E5", "C5", "A4", "C5", "E5", "D5", "C5", "A4",
              "A4", "C5", "F5", "E5", "C5", "A4", "C5", "D5",
              "D5", "B4", "G4", "B4", "D5", "E5", "D5", "B4"]
    mallet = ((1.0, 1.0), (3.0, 0.12), (4.0, 0.05))
    for k, name in enumerate(melody):
        if k % 8 == 7:
            continue  # a breath at the end of each phrase
        track.add(k * beat, tone(rate, 1.2, note_frequency(name), lambda t: attack_decay(t, 0.004, 0.28), mallet), 0.28)
    for bar in range(8):
        root, pad = chords[bar // 2]
        start = bar * 4 * beat
        track.add(start, tone(rate, 2.0, note_frequency(root), lambda t: attack_decay(t, 0.01, 0.6), ((1, 1), (2, 0.3))), 0.35)
        track.add(start + 2 * beat, tone(rate, 1.0, note_frequency(root), lambda t: attack_decay(t, 0.01, 0.35), ((1, 1), (2, 0.3))), 0.25)
        for name in pad:
            for detune in (0.997, 1.003):
                swell = lambda t: math.sin(math.pi * min(t / (4 * beat), 1.0)) ** 2
                track.add(start, tone(rate, 4 * beat, note_frequency(name) * detune, swell), 0.05)
    track.normalise(0.35)
    return track


SOUNDS = {
    "hit": hit,
    "fall": fall,
    "pickup": pickup,
    "coins": coins,
    "upgrade": upgrade,
    "fanfare": fanfare,
    "explosion": explosion,
    "click": click,
    "music": music,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument(
        "--out",
        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "sounds"),
        help="folder of the sound files (default data/sounds)",
    )
    parser.add_argument("--rate", type=int, default=22050, help="samples per second (default 22050)")
    arguments = parser.parse_args()
    os.makedirs(arguments.out, exist_ok=True)
    for name, make in SOUNDS.items():
        path = os.path.join(arguments.out, name + ".wav")
        track = make(arguments.rate)
        track.write(path)
        print("wrote %s (%.2f s)" % (os.path.normpath(path), len(track.samples) / arguments.rate))


if __name__ == "__main__":
    main()
