#!/usr/bin/env bash
# Remakes the derived sounds of the voice tests from one course phrase: tempo and pitch changes with sox, and
# a monotone resynthesis with Praat (a flat pitch tier at the phrase's median). Needs sox and praat.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
model="$root/content/course/sounds/001/01-phrase.wav"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out() { sox "$1" -r 16000 -c 1 -e ima-adpcm "$here/$2"; }

sox "$model" -e signed-integer -b 16 "$work/model.wav"
sox "$work/model.wav" "$work/slow.wav" tempo -s 0.8
sox "$work/model.wav" "$work/fast.wav" tempo -s 1.25
sox "$work/model.wav" "$work/up4.wav" pitch 400
cat > "$work/flat.praat" <<'PRAAT'
form Flatten
    sentence In
    sentence Out
endform
sound = Read from file: in$
pitch = To Pitch: 0.01, 75, 600
median = Get quantile: 0, 0, 0.5, "Hertz"
selectObject: sound
duration = Get total duration
manipulation = To Manipulation: 0.01, 75, 600
tier = Create PitchTier: "flat", 0, duration
Add point: duration / 2, median
selectObject: manipulation, tier
Replace pitch tier
selectObject: manipulation
flat = Get resynthesis (overlap-add)
Save as WAV file: out$
PRAAT
praat --run "$work/flat.praat" "$work/model.wav" "$work/flat.wav"
for v in slow fast up4 flat; do out "$work/$v.wav" "phrase-$v.wav"; done
