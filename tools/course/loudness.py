#!/usr/bin/env python3
"""Measures the speech loudness and the peak of course sounds.

Usage:
  tools/course/loudness.py FILE...            one line per file: loudness, peak, name
  tools/course/loudness.py --gain TARGET FILE gain in dB that brings FILE's loudness to TARGET
  tools/course/loudness.py --table [DIR]      per unit min/median/max of loudness and peak
                                              (DIR: content/course/sounds, one folder per unit)

Loudness follows EBU R128's gating (400 ms blocks every 100 ms, absolute gate -70, relative gate
-10 dB) on the signal K-weighted by sox (high-pass 38 Hz, +4 dB shelf above 1.5 kHz, an approximation
of the standard filter), so silences and pauses do not count. It is given in dB relative to full
scale, like LUFS. The peak is the largest decoded sample, in dBFS. Needs sox.
"""
import array
import math
import os
import statistics
import subprocess
import sys

RATE = 16000
BLOCK = RATE * 4 // 10
HOP = RATE // 10


def samples(path, weighted):
    """The file's first channel as 16-bit samples at 16 kHz, K-weighted when asked."""
    effects = ["remix", "1", "rate", str(RATE)]
    if weighted:
        effects += ["highpass", "38", "treble", "4", "1500"]
    raw = subprocess.run(["sox", path, "-t", "s16", "-e", "signed-integer", "-c", "1", "-",
                          *effects], check=True, capture_output=True).stdout
    data = array.array("h")
    data.frombytes(raw[: len(raw) // 2 * 2])
    if sys.byteorder != "little":
        data.byteswap()
    return data


def loudness(path):
    x = samples(path, True)
    n = len(x)
    if n == 0:
        return -math.inf
    # Power of every 100 ms step; a block is four steps.
    steps = [sum(v * v for v in x[i:i + HOP]) / (32768.0 * 32768.0) for i in range(0, n, HOP)]
    per_block = BLOCK // HOP
    if len(steps) < per_block:
        blocks = [sum(steps) / n]
    else:
        blocks = [sum(steps[i:i + per_block]) / BLOCK for i in range(len(steps) - per_block + 1)]

    def db(p):
        return 10 * math.log10(p) if p > 0 else -math.inf

    gated = [p for p in blocks if db(p) > -70]
    if not gated:
        return -math.inf
    relative = db(sum(gated) / len(gated)) - 10
    speech = [p for p in gated if db(p) > relative]
    return db(sum(speech) / len(speech))


def peak(path):
    x = samples(path, False)
    top = max((abs(v) for v in x), default=0)
    return 20 * math.log10(top / 32768.0) if top else -math.inf


def table(root):
    print("| Unit | Sounds | Loudness min | median | max | Peak min | median | max |")
    print("|------|-------:|------:|------:|------:|------:|------:|------:|")
    everything_l, everything_p = [], []
    for unit in sorted(d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d))):
        folder = os.path.join(root, unit)
        files = sorted(f for f in os.listdir(folder) if f.endswith(".wav"))
        l = [loudness(os.path.join(folder, f)) for f in files]
        p = [peak(os.path.join(folder, f)) for f in files]
        everything_l += l
        everything_p += p
        print(f"| {unit} | {len(files)} | {min(l):.1f} | {statistics.median(l):.1f} | {max(l):.1f} "
              f"| {min(p):.1f} | {statistics.median(p):.1f} | {max(p):.1f} |")
    if everything_l:
        print(f"| all | {len(everything_l)} | {min(everything_l):.1f} | {statistics.median(everything_l):.1f} "
              f"| {max(everything_l):.1f} | {min(everything_p):.1f} | {statistics.median(everything_p):.1f} "
              f"| {max(everything_p):.1f} |")


def main(args):
    if not args or args[0] in ("-h", "--help"):
        print(__doc__)
        return 0 if args else 2
    if args[0] == "--gain":
        print(f"{float(args[1]) - loudness(args[2]):.2f}")
        return 0
    if args[0] == "--table":
        root = args[1] if len(args) > 1 else os.path.join(
            os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "course", "sounds")
        table(root)
        return 0
    for f in args:
        print(f"{loudness(f):7.2f} {peak(f):7.2f}  {f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
