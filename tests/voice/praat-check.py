#!/usr/bin/env python3
"""Pitch accuracy of the voice analysis against Praat on ten course phrases.

For each phrase, Praat's pitch (To Pitch, 10 ms, 75-600 Hz) and our contour (voice_figures --track) are
compared frame by frame: of the frames that both call voiced, the share that differ by under one semitone
must be at least 90 %. Needs sox, praat and a build with the tests (default folder: build).

    tests/voice/praat-check.py [BUILD_DIR]
"""
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PHRASES = ["001/01-phrase", "001/05-phrase2", "002/03-phrase", "003/07-phrase", "004/02-phrase2",
           "005/11-phrase", "006/14-phrase2", "007/09-phrase", "009/18-phrase", "010/22-phrase2"]
GOAL = 0.90
PRAAT_SCRIPT = """form Pitch
    sentence In
endform
Read from file: in$
To Pitch: 0.01, 75, 600
n = Get number of frames
for i to n
    t = Get time from frame number: i
    f = Get value in frame: i, "Hertz"
    appendInfoLine: fixed$(t, 4), " ", f
endfor
"""


def praat_track(wav, script):
    out = subprocess.run(["praat", "--run", script, wav], check=True, capture_output=True, text=True).stdout
    track = []
    for line in out.split("\n"):
        parts = line.split()
        if len(parts) == 2:
            hz = float(parts[1]) if parts[1] != "--undefined--" else 0.0
            track.append((float(parts[0]), hz))
    return track


def our_track(tool, wav):
    out = subprocess.run([tool, "--track", wav], check=True, capture_output=True, text=True).stdout
    return [tuple(map(float, line.split())) for line in out.split("\n") if line.strip()]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    tool = os.path.join(build, "tests", "voice", "voice_figures")
    if not os.path.exists(tool):
        sys.exit(f"no {tool}: build the target voice_figures first")
    total_both = total_close = 0
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "pitch.praat")
        with open(script, "w") as f:
            f.write(PRAAT_SCRIPT)
        print(f"{'phrase':18} {'ours':>5} {'praat':>5} {'both':>5} {'< 1 st':>7}  voicing agrees")
        for name in PHRASES:
            wav = os.path.join(work, name.replace("/", "-") + ".wav")
            # Praat does not read IMA ADPCM: the same samples as 16-bit PCM.
            subprocess.run(["sox", os.path.join(ROOT, "content/course/sounds", name + ".wav"), "-e", "signed-integer",
                            "-b", "16", wav], check=True)
            praat = praat_track(wav, script)
            ours = our_track(tool, wav)
            both = close = agree = compared = ours_voiced = praat_voiced = 0
            for t, hz in ours:
                # Praat's frames are centred on the sound; ours start at 0: the nearest frame within 5 ms.
                nearest = min(praat, key=lambda p: abs(p[0] - t))
                if abs(nearest[0] - t) > 0.005:
                    continue
                compared += 1
                ours_voiced += hz > 0
                praat_voiced += nearest[1] > 0
                agree += (hz > 0) == (nearest[1] > 0)
                if hz > 0 and nearest[1] > 0:
                    both += 1
                    close += abs(12 * math.log2(hz / nearest[1])) < 1
            total_both += both
            total_close += close
            print(f"{name:18} {ours_voiced:5} {praat_voiced:5} {both:5} {100 * close / max(both, 1):6.1f}%  "
                  f"{100 * agree / max(compared, 1):.1f}%")
    share = total_close / max(total_both, 1)
    print(f"all ten: {total_close} of {total_both} frames voiced by both differ by under 1 semitone: "
          f"{100 * share:.1f}% (goal {100 * GOAL:.0f}%)")
    return 0 if share >= GOAL else 1


if __name__ == "__main__":
    sys.exit(main())
