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
# Output: mono 16 kHz IMA ADPCM, silence trimmed to a 0.1 s pad and the last ADPCM block filled with silence
# (so readers that ignore the stored sample count decode the same samples), integrated loudness (EBU R128) brought to
# $target_loudness LUFS with the true peak at or below -1 dBTP, both measured by course-loudness (libebur128).
# sounds/UUU/manifest.tsv keeps a hash of each spoken text, so a rerun only redoes changed cards.
# Exits non-zero when a sound cannot be made or comes out silent, clipped or off the loudness target.
# Needs: festival + festvox-us-slt-hts (or flite), sox, sha1sum, and the course-loudness program of this
# repository (cmake --build build --target course-loudness; COURSE_LOUDNESS names another build's copy).

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
units_dir="$root/content/course/units"
sounds_dir="$root/content/course/sounds"

# Part of every sound's hash: bump it when the voice or the synthesis chain changes, and every sound is
# made again. (Its text is that of the first chain; the loudness stage came later and is checked on
# every run instead: a sound off the target is made again from its text.)
pipeline="slt-hts/16k-ima/trim0.1/norm-1/fill-block/v2"

# Festival guesses these words from their spelling, and guesses wrong (e.g. "schema" as "shkeema").
# Entries use festival's CMU phone set; an entry takes part in the hash of every text that contains the
# word, so correcting one redoes only the sounds that use it.
# A key "word/pos" makes the entry for that part of speech only: festival tells homographs apart by
# such a tag ("read" is "riid" or "red"), and an entry without one does not override a tagged one.
declare -A pronunciations=(
    [admin]='(((ae d) 1) ((m ih n) 0))'
    [archived]='(((aa r) 1) ((k ay v d) 0))'
    [assignee]='(((ae) 0) ((s ay) 0) ((n iy) 1))'
    [autoscaling]='(((ao) 1) ((t ow) 0) ((s k ey) 1) ((l ih ng) 0))'
    [backend]='(((b ae k) 1) ((eh n d) 0))'
    [badmouthing]='(((b ae d) 1) ((m aw) 0) ((dh ih ng) 0))'
    [caching]='(((k ae) 1) ((sh ih ng) 0))'
    [changelog]='(((ch ey n jh) 1) ((l ao g) 0))'
    [config]='(((k aa n) 1) ((f ih g) 0))'
    [coworking]='(((k ow) 1) ((w er) 0) ((k ih ng) 0))'
    [debug]='(((d iy) 0) ((b ah g) 1))'
    [deprecate]='(((d eh) 1) ((p r ax) 0) ((k ey t) 1))'
    [deprecated]='(((d eh) 1) ((p r ax) 0) ((k ey) 1) ((t ih d) 0))'
    [dereference]='(((d iy) 0) ((r eh) 1) ((f er) 0) ((ax n s) 0))'
    [frontend]='(((f r ah n t) 1) ((eh n d) 0))'
    [github]='(((g ih t) 1) ((hh ah b) 0))'
    [hostname]='(((hh ow s t) 1) ((n ey m) 0))'
    [idempotent]='(((ay) 0) ((d eh m) 0) ((p ow) 1) ((t ax n t) 0))'
    [invalid]='(((ih n) 0) ((v ae) 1) ((l ih d) 0))'
    [ip]='(((ay) 1) ((p iy) 1))'
    [kubernetes]='(((k uw) 0) ((b er) 0) ((n eh) 1) ((t iy z) 0))'
    [lead]='(((l iy d) 1))'
    [lead/led]='(((l iy d) 1))'
    [lead/n]='(((l iy d) 1))'
    [lead/v_p]='(((l iy d) 1))'
    [linkedin]='(((l ih ng k t) 1) ((ih n) 0))'
    [linter]='(((l ih n) 1) ((t er) 0))'
    [localhost]='(((l ow) 1) ((k ax l) 0) ((hh ow s t) 1))'
    [logger]='(((l ao) 1) ((g er) 0))'
    [login]='(((l ao) 1) ((g ih n) 0))'
    [microservice]='(((m ay) 1) ((k r ow) 0) ((s er) 1) ((v ih s) 0))'
    [microservices]='(((m ay) 1) ((k r ow) 0) ((s er) 1) ((v ih) 0) ((s ih z) 0))'
    [milliseconds]='(((m ih) 1) ((l ih) 0) ((s eh) 1) ((k ax n d z) 0))'
    [mockup]='(((m aa k) 1) ((ah p) 0))'
    [mockups]='(((m aa k) 1) ((ah p s) 0))'
    [multimeter]='(((m ah l) 0) ((t ih) 1) ((m ax) 0) ((t er) 0))'
    [nitpick]='(((n ih t) 1) ((p ih k) 0))'
    [nitpicks]='(((n ih t) 1) ((p ih k s) 0))'
    [onboarding]='(((aa n) 1) ((b ao r) 0) ((d ih ng) 0))'
    [outlier]='(((aw t) 1) ((l ay) 0) ((er) 0))'
    [phishing]='(((f ih) 1) ((sh ih ng) 0))'
    [pixel]='(((p ih k) 1) ((s ax l) 0))'
    [postgres]='(((p ow s t) 1) ((g r eh s) 0))'
    [postmortem]='(((p ow s t) 0) ((m ao r) 1) ((t ax m) 0))'
    [read]='(((r iy d) 1))'
    [read/red]='(((r iy d) 1))'
    [rebase]='(((r iy) 0) ((b ey s) 1))'
    [refactor]='(((r iy) 0) ((f ae k) 1) ((t er) 0))'
    [refactoring]='(((r iy) 0) ((f ae k) 1) ((t er) 0) ((ih ng) 0))'
    [rephrased]='(((r iy) 0) ((f r ey z d) 1))'
    [restarts]='(((r iy) 0) ((s t aa r t s) 1))'
    [resume]='(((r eh) 1) ((z ax) 0) ((m ey) 0))'
    [retries]='(((r iy) 0) ((t r ay z) 1))'
    [reviewable]='(((r iy) 0) ((v y uw) 1) ((ax) 0) ((b ax l) 0))'
    [roadmap]='(((r ow d) 1) ((m ae p) 0))'
    [router]='(((r aw) 1) ((t er) 0))'
    [schema]='(((s k iy) 1) ((m ax) 0))'
    [takeaway]='(((t ey) 1) ((k ax) 0) ((w ey) 1))'
    [timeout]='(((t ay m) 1) ((aw t) 0))'
    [tooltip]='(((t uw l) 1) ((t ih p) 0))'
    [troubleshoot]='(((t r ah) 1) ((b ax l) 0) ((sh uw t) 1))'
    [troubleshooting]='(((t r ah) 1) ((b ax l) 0) ((sh uw) 1) ((t ih ng) 0))'
    [upsert]='(((ah p) 1) ((s er t) 0))'
    [usability]='(((y uw) 1) ((z ax) 0) ((b ih) 1) ((l ih) 0) ((t iy) 0))'
    [webcam]='(((w eh b) 1) ((k ae m) 0))'
    [webcams]='(((w eh b) 1) ((k ae m z) 0))'
    [workaround]='(((w er k) 1) ((er) 0) ((aw n d) 1))'
)
festival_args=(-eval '(voice_cmu_us_slt_arctic_hts)')
for key in "${!pronunciations[@]}"; do
    pos=nil
    [[ $key == */* ]] && pos=${key#*/}
    festival_args+=(-eval "(lex.add.entry '(\"${key%%/*}\" $pos ${pronunciations[$key]}))")
done

# Prints the pronunciation entries that apply to text $1, in a fixed order.
pronunciations_in() {
    local key text=" ${1,,} "
    text=${text//[^a-z\']/ }
    for key in "${!pronunciations[@]}"; do
        [[ $text == *" ${key%%/*} "* ]] && printf '%s=%s;\n' "$key" "${pronunciations[$key]}"
    done | sort | tr -d '\n'
    return 0
}

min_rms=0.005       # speech at the target measures about 0.03 to 0.08; below this it is silence or noise
max_peak=0.9999     # a decoded peak of 1.0 means the encoder clipped
target_loudness=-23 # LUFS, the EBU R128 target; low enough that no sound needs limiting
loudness_tolerance=0.5
level_tolerance=0.1 # what levelling aims at, well inside the tolerance that the check allows
max_peak_db=-1      # dBTP
block_samples=505   # samples in one of sox's mono IMA ADPCM blocks (256 bytes)
meter=${COURSE_LOUDNESS:-$root/build/tools/course/course-loudness}
# Prints "LUFS dBTP dBFS file" per file, or with --gain TARGET FILE the gain to the target.
loudness() { "$meter" "$@"; }

for tool in sox sha1sum; do
    command -v "$tool" >/dev/null || { echo "error: $tool not found" >&2; exit 2; }
done
[[ -x $meter ]] || {
    echo "error: $meter not found: cmake --build build --target course-loudness (needs libebur128-dev)" >&2
    exit 2
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
made=0
kept=0
remade=0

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

# Converts raw synthesiser output $1 to the course format in $2: silence trimmed (the silence effect
# trims from the start only, hence the reverse sandwich for the end), then levelled. The end pad is
# lengthened to fill the last ADPCM block: the encoder would fill it with samples past the stored count,
# which the program skips but a reader that decodes whole blocks (ffmpeg) measures.
process() {
    local samples fill
    sox -q "$1" -b 16 -c 1 -r 16000 "$work/trim.wav" \
        remix - rate 16000 \
        silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse \
        pad 0.1 0.1 norm -1 || return 1
    samples=$(soxi -s "$work/trim.wav") || return 1
    fill=$(((block_samples - samples % block_samples) % block_samples))
    sox -q "$work/trim.wav" "$work/filled.wav" pad 0 "${fill}s" || return 1
    level "$work/filled.wav" "$2"
}

# Prints the sample count stored in the fact chunk of WAV file $1 (the length the program plays).
stored_samples() {
    local at
    at=$(grep -obUa fact "$1" | head -n 1 | cut -d: -f1)
    [[ -n $at ]] || return 1
    od -An -tu4 -j $((at + 8)) -N 4 "$1" | tr -d ' '
}

# Writes $2, the course format of PCM sound $1, at the target loudness. The encoder moves the level a
# little (short words most, up to a dB), so the gain is corrected from the encoded result. At -23 LUFS
# speech from this voice peaks 2 to 12 dB under full scale; when the encoder's overshoot still takes the
# true peak past -1 dBTP, the gain drops by the excess (a fraction of a dB).
level() {
    local in=$1 out=$2 gain measured peak step
    gain=$(loudness --gain "$target_loudness" "$in") || return 1
    for _ in 1 2 3 4; do
        sox -q "$in" -e ima-adpcm -b 4 -c 1 -r 16000 "$out" gain "$gain" || return 1
        read -r measured peak _ < <(loudness "$out")
        step=$(awk -v l="$measured" -v p="$peak" -v t="$target_loudness" -v d="$level_tolerance" -v m="$max_peak_db" 'BEGIN {
            if (p > m) print m - p - 0.05;
            else if (l < t - d || l > t + d) print t - l;
            else print 0 }')
        [[ $step == 0 ]] && return 0
        gain=$(awk -v g="$gain" -v s="$step" 'BEGIN { print g + s }')
    done
    return 0  # check() names the sound that is still off
}

# Prints "duration loudness peak" of $1; prints the problem and returns 1 when it is silent, clipped,
# off the target loudness by more than the tolerance, its true peak is above -1 dBTP, or its last ADPCM
# block holds samples past the stored count.
check() {
    local f=$1 stat rms maxa mina peak dur level peak_db stored decoded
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
    stored=$(stored_samples "$f") || { echo "no sample count"; return 1; }
    decoded=$(soxi -s "$f")  # sox decodes whole blocks
    if ((stored != decoded)); then
        echo "last ADPCM block not filled ($stored samples stored, $decoded decoded)"
        return 1
    fi
    read -r level peak_db _ < <(loudness "$f")
    if awk -v l="$level" -v t="$target_loudness" -v d="$loudness_tolerance" 'BEGIN { exit !(l < t - d || l > t + d) }'; then
        echo "loudness $level LUFS, off the target $target_loudness LUFS"
        return 1
    fi
    if awk -v p="$peak_db" -v m="$max_peak_db" 'BEGIN { exit !(p > m) }'; then
        echo "true peak $peak_db dBTP, above $max_peak_db dBTP"
        return 1
    fi
    echo "$dur $level $peak_db"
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
            # Unchanged text: the sound stays when it passes the check. One that does not is made again
            # from its text rather than re-encoded, which would add a second generation of ADPCM noise.
            if why=$(check "$out"); then
                printf '%s\n' "${old_line[$file]}" >>"$new_manifest"
                kept=$((kept + 1))
                continue
            fi
            echo "$unit/$file: $why; made again"
            remade=$((remade + 1))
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
        printf '%s/%s  %-8s %5.2f s  loudness %s LUFS  true peak %s dBTP  %s\n' "$unit" "$file" "$engine" "$dur" "$rms" "$peak" "$text"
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

echo "sounds: $made made ($remade of them off the target before), $kept unchanged, $failures failed"
((failures == 0))
