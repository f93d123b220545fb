#!/usr/bin/env bash
# Synthesises the course sounds from the unit tables.
#
# Usage: tools/course/synthesize-sounds.sh [UNIT...]
#   UNIT    unit number such as 001; default: every content/course/units/*.tsv
#   FORCE=1 regenerate every sound, even when its text is unchanged
#
# For card NN (01..) of unit UUU it writes content/course/sounds/UUU/NN-word.wav,
# NN-phrase.wav and NN-phrase2.wav (the word, phrase and phrase2 columns, spoken as written).
# Voice: festival with cmu_us_slt_arctic_hts, flite's slt when festival fails.
# Output: mono 16 kHz IMA ADPCM, silence trimmed to a 0.1 s pad, peak normalised to -1 dBFS.
# sounds/UUU/manifest.tsv keeps a hash of each spoken text, so a rerun only redoes changed cards.
# Exits non-zero when a sound cannot be made or comes out silent or clipped.
# Needs: festival + festvox-us-slt-hts (or flite), sox, sha1sum.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
units_dir="$root/content/course/units"
sounds_dir="$root/content/course/sounds"

# Bump when the voice or the processing chain changes: every hash changes, so every sound is redone.
pipeline="slt-hts/16k-ima/trim0.1/norm-1/v1"

# Festival guesses these words from their spelling, and guesses wrong (e.g. "schema" as "shkeema").
# Entries use festival's CMU phone set; an entry takes part in the hash of every text that contains the
# word, so correcting one redoes only the sounds that use it.
declare -A pronunciations=(
    [deprecate]='(((d eh) 1) ((p r ax) 0) ((k ey t) 1))'
    [deprecated]='(((d eh) 1) ((p r ax) 0) ((k ey) 1) ((t ih d) 0))'
    [milliseconds]='(((m ih) 1) ((l ih) 0) ((s eh) 1) ((k ax n d z) 0))'
    [phishing]='(((f ih) 1) ((sh ih ng) 0))'
    [postmortem]='(((p ow s t) 0) ((m ao r) 1) ((t ax m) 0))'
    [schema]='(((s k iy) 1) ((m ax) 0))'
)
festival_args=(-eval '(voice_cmu_us_slt_arctic_hts)')
for w in "${!pronunciations[@]}"; do
    festival_args+=(-eval "(lex.add.entry '(\"$w\" nil ${pronunciations[$w]}))")
done

# Prints the pronunciation entries that apply to text $1.
pronunciations_in() {
    local w text=${1,,}
    text=${text//[^a-z\']/ }
    for w in $text; do
        [[ -n ${pronunciations[$w]:-} ]] && printf '%s=%s;' "$w" "${pronunciations[$w]}"
    done
    return 0
}

min_rms=0.01        # normalised speech measures about 0.1 to 0.2; below this it is silence or noise
max_peak=0.9999     # a decoded peak of 1.0 means the encoder clipped

for tool in sox sha1sum; do
    command -v "$tool" >/dev/null || { echo "error: $tool not found" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
made=0
kept=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Writes $2 (WAV) from the text in file $1; prints the engine used.
speak() {
    local text_file=$1 out=$2
    rm -f "$out"
    if command -v text2wave >/dev/null &&
        text2wave "${festival_args[@]}" -o "$out" "$text_file" >/dev/null 2>&1 &&
        [[ -s $out ]] && [[ $(soxi -s "$out" 2>/dev/null || echo 0) -gt 1600 ]]; then
        echo festival
        return 0
    fi
    rm -f "$out"
    if command -v flite >/dev/null && flite -voice slt -f "$text_file" -o "$out" >/dev/null 2>&1 && [[ -s $out ]]; then
        echo flite
        return 0
    fi
    return 1
}

# Converts raw synthesiser output $1 to the course format in $2.
# The silence effect trims from the start only, hence the reverse sandwich for the end.
process() {
    local in=$1 out=$2
    sox -q "$in" -e ima-adpcm -b 4 -c 1 -r 16000 "$out" \
        remix - rate 16000 \
        silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse \
        pad 0.1 0.1 norm -1
}

# Prints "duration rms peak" of $1; prints the problem and returns 1 when it is silent or clipped.
check() {
    local f=$1 stat rms maxa mina peak dur
    stat=$(sox "$f" -n stat 2>&1) || { echo "sox cannot read it"; return 1; }
    rms=$(awk -F: '/^RMS +amplitude/ {gsub(/ /, "", $2); print $2}' <<<"$stat")
    maxa=$(awk -F: '/^Maximum amplitude/ {gsub(/ /, "", $2); print $2}' <<<"$stat")
    mina=$(awk -F: '/^Minimum amplitude/ {gsub(/ /, "", $2); print $2}' <<<"$stat")
    dur=$(awk -F: '/^Length/ {gsub(/ /, "", $2); print $2}' <<<"$stat")
    peak=$(awk -v a="$maxa" -v b="$mina" 'BEGIN { b = -b; print (a > b ? a : b) }')
    if awk -v r="$rms" -v m="$min_rms" 'BEGIN { exit !(r < m) }'; then
        echo "silent (RMS $rms)"
        return 1
    fi
    if awk -v p="$peak" -v m="$max_peak" 'BEGIN { exit !(p > m) }'; then
        echo "clipped (peak $peak)"
        return 1
    fi
    echo "$dur $rms $peak"
}

if (($# > 0)); then
    units=("$@")
else
    units=()
    for t in "$units_dir"/*.tsv; do
        [[ -e $t ]] && units+=("$(basename "$t" .tsv)")
    done
fi
((${#units[@]} > 0)) || { echo "error: no unit tables in $units_dir" >&2; exit 2; }

for unit in "${units[@]}"; do
    table="$units_dir/$unit.tsv"
    [[ -f $table ]] || { fail "$table: no such unit table"; continue; }
    dir="$sounds_dir/$unit"
    manifest="$dir/manifest.tsv"
    mkdir -p "$dir"

    # manifest.tsv: file <TAB> hash <TAB> engine <TAB> text
    declare -A old_hash=() old_line=()
    if [[ -f $manifest ]]; then
        while IFS= read -r line; do
            IFS=$'\t' read -r file hash _ <<<"$line"
            [[ -n $file ]] || continue
            old_hash[$file]=$hash
            old_line[$file]=$line
        done <"$manifest"
    fi

    # awk, not read: read would merge empty fields around tabs.
    jobs_file="$work/$unit.jobs"
    awk -F'\t' 'NR > 1 && NF > 1 {
            n = sprintf("%02d", NR - 1)
            print n "-word.wav\t" $1
            print n "-phrase.wav\t" $3
            print n "-phrase2.wav\t" $4
        }' "$table" >"$jobs_file"

    new_manifest="$work/$unit.manifest"
    : >"$new_manifest"
    declare -A wanted=()
    # The synthesisers must not eat the job list, hence fd 3.
    while IFS=$'\t' read -r -u 3 file text; do
        wanted[$file]=1
        out="$dir/$file"
        if [[ -z ${text// /} ]]; then
            fail "$unit/$file: empty text in $table"
            continue
        fi
        key=$(printf '%s\t%s' "$pipeline" "$text")
        fixes=$(pronunciations_in "$text")
        [[ -z $fixes ]] || key+=$'\t'$fixes
        hash=$(printf '%s' "$key" | sha1sum | cut -c1-16)
        if [[ ${FORCE:-0} != 1 && -f $out && ${old_hash[$file]:-} == "$hash" ]]; then
            printf '%s\n' "${old_line[$file]}" >>"$new_manifest"
            kept=$((kept + 1))
            continue
        fi
        printf '%s\n' "$text" >"$work/text.txt"
        if ! engine=$(speak "$work/text.txt" "$work/raw.wav"); then
            fail "$unit/$file: no synthesiser could speak \"$text\""
            continue
        fi
        if ! process "$work/raw.wav" "$work/out.wav"; then
            fail "$unit/$file: sox could not process the synthesised sound"
            continue
        fi
        if ! info=$(check "$work/out.wav"); then
            fail "$unit/$file: $info: \"$text\""
            continue
        fi
        mv "$work/out.wav" "$out"
        printf '%s\t%s\t%s\t%s\n' "$file" "$hash" "$engine" "$text" >>"$new_manifest"
        made=$((made + 1))
        read -r dur rms peak <<<"$info"
        printf '%s/%s  %-8s %5.2f s  rms %s  peak %s  %s\n' "$unit" "$file" "$engine" "$dur" "$rms" "$peak" "$text"
        # Keep the manifest current so an interrupted run loses at most one sound:
        # entries made so far, then the old entries of cards not reached yet.
        awk -F'\t' 'NR == FNR { seen[$1] = 1; print; next } !($1 in seen)' \
            "$new_manifest" "$manifest" 2>/dev/null >"$manifest.tmp" || cp "$new_manifest" "$manifest.tmp"
        mv "$manifest.tmp" "$manifest"
    done 3<"$jobs_file"

    # Cards removed from the table leave sounds behind: drop them.
    for f in "$dir"/*.wav; do
        [[ -e $f ]] || continue
        name=$(basename "$f")
        if [[ -z ${wanted[$name]:-} ]]; then
            rm -f "$f"
            echo "removed stale $unit/$name"
        fi
    done
    sort -o "$new_manifest" "$new_manifest"
    mv "$new_manifest" "$manifest"
    unset old_hash old_line wanted
done

echo "sounds: $made made, $kept unchanged, $failures failed"
((failures == 0))
