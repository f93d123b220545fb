#!/usr/bin/env python3
"""Decodes each word sound of the course with an offline recogniser, to choose which sounds to listen to.

Usage: tools/course/spot-check-words.py [UNIT...]     default: every unit with sounds

Each NN-word.wav is decoded by pocketsphinx (Debian's pocketsphinx + pocketsphinx-en-us) against a grammar
of all the course's words, so a sound is either heard as the word of its card or as another course word.
Pronunciations come from the recogniser's CMU dictionary; words it lacks take festival's, including the
explicit ones of synthesize-sounds.sh, and upper-case abbreviations are spelt. The recogniser is unreliable
on short one-syllable words: a miss says "listen to this one", not "this one is wrong".
Prints one line per miss and a count per unit. Needs pocketsphinx_batch, festival and sox.
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
UNITS = os.path.join(ROOT, "content", "course", "units")
SOUNDS = os.path.join(ROOT, "content", "course", "sounds")
MODEL = "/usr/share/pocketsphinx/model/en-us"
LETTERS = {
    "a": "EY", "b": "B IY", "c": "S IY", "d": "D IY", "e": "IY", "f": "EH F", "g": "JH IY", "h": "EY CH",
    "i": "AY", "j": "JH EY", "k": "K EY", "l": "EH L", "m": "EH M", "n": "EH N", "o": "OW", "p": "P IY",
    "q": "K Y UW", "r": "AA R", "s": "EH S", "t": "T IY", "u": "Y UW", "v": "V IY", "w": "D AH B AH L Y UW",
    "x": "EH K S", "y": "W AY", "z": "Z IY",
}


def words_of_course():
    cards = {}
    for name in sorted(os.listdir(UNITS)):
        if name.endswith(".tsv"):
            with open(os.path.join(UNITS, name), encoding="utf-8") as table:
                rows = table.read().split("\n")[1:]
            cards[name[:-4]] = [r.split("\t")[0] for r in rows if r]
    return cards


def tokens(word):
    return [t for t in re.split(r"[\s\-]+", word) if t]


def explicit_pronunciations():
    """The festival entries that synthesize-sounds.sh adds, as Scheme expressions."""
    script = open(os.path.join(ROOT, "tools", "course", "synthesize-sounds.sh"), encoding="utf-8").read()
    table = script[script.index("declare -A pronunciations=("):]
    table = table[: table.index("\n)\n")]
    return re.findall(r"\[([a-z']+)(?:/(\w+))?\]='([^']+)'", table)


def festival_phones(words):
    """festival's pronunciation of each word (its lexicon, our entries, else letter to sound), CMU style."""
    lines = ["(voice_cmu_us_slt_arctic_hts)"]
    for word, pos, entry in explicit_pronunciations():
        lines.append(f"(lex.add.entry '(\"{word}\" {pos or 'nil'} {entry}))")
    for w in words:
        lines.append(f'(format t "@@ %s %l\\n" "{w}" (lex.lookup "{w}"))')
    out = subprocess.run(["festival", "--pipe"], input="\n".join(lines), capture_output=True, text=True).stdout
    phones = {}
    for line in out.splitlines():
        if line.startswith("@@ "):
            _, word, rest = line.split(" ", 2)
            found = re.findall(r"\b([a-z]+)\b", rest.split("nil", 1)[-1])
            phones[word] = " ".join("AH" if p == "ax" else p.upper() for p in found)
    return phones


def dictionary(cards):
    cmu = {}
    with open(os.path.join(MODEL, "cmudict-en-us.dict"), encoding="utf-8") as f:
        for line in f:
            head, _, phones = line.strip().partition(" ")
            cmu.setdefault(re.sub(r"\(\d+\)$", "", head), []).append(phones)
    entries, missing = {}, set()
    for word in (w for unit in cards.values() for w in unit):
        for t in tokens(word):
            key = t.lower()
            if t.isupper() and len(t) > 1:
                entries[key] = [" ".join(LETTERS[c] for c in key)]
            elif key in cmu:
                entries[key] = cmu[key]
            else:
                missing.add(key)
    for word, phones in festival_phones(sorted(missing)).items():
        entries[word] = [phones]
    return entries


def main(units):
    cards = words_of_course()
    units = units or [u for u in cards if os.path.isdir(os.path.join(SOUNDS, u))]
    with tempfile.TemporaryDirectory() as work:
        entries = dictionary(cards)
        with open(os.path.join(work, "course.dict"), "w") as f:
            for word, variants in sorted(entries.items()):
                for n, phones in enumerate(variants):
                    f.write(f"{word}{'' if n == 0 else f'({n + 1})'} {phones}\n")
        phrases = sorted({" ".join(t.lower() for t in tokens(w)) for unit in cards.values() for w in unit})
        with open(os.path.join(work, "course.gram"), "w") as f:
            f.write("#JSGF V1.0;\ngrammar course;\npublic <word> = " + " | ".join(phrases) + " ;\n")
        jobs = []
        for unit in units:
            for n, word in enumerate(cards[unit], 1):
                wav = os.path.join(SOUNDS, unit, f"{n:02d}-word.wav")
                name = f"{unit}-{n:02d}"
                subprocess.run(["sox", wav, "-b", "16", "-e", "signed-integer", "-c", "1", "-r", "16000",
                                os.path.join(work, name + ".wav")], check=True)
                jobs.append((name, unit, n, word))
        with open(os.path.join(work, "ctl"), "w") as f:
            f.write("".join(name + "\n" for name, *_ in jobs))
        subprocess.run(["pocketsphinx_batch", "-hmm", os.path.join(MODEL, "en-us"), "-dict",
                        os.path.join(work, "course.dict"), "-jsgf", os.path.join(work, "course.gram"),
                        "-adcin", "yes", "-cepdir", work, "-cepext", ".wav", "-ctl", os.path.join(work, "ctl"),
                        "-hyp", os.path.join(work, "hyp"), "-logfn", os.path.join(work, "log")], check=True)
        heard = {}
        with open(os.path.join(work, "hyp")) as f:
            for line in f:
                m = re.match(r"(.*?)\s*\((\S+)(?: .*)?\)$", line.strip())
                if m:
                    heard[m.group(2)] = m.group(1)
    per_unit = {}
    for name, unit, n, word in jobs:
        expected = " ".join(t.lower() for t in tokens(word))
        got = heard.get(name, "")
        right = got == expected
        per_unit.setdefault(unit, [0, 0])
        per_unit[unit][0] += right
        per_unit[unit][1] += 1
        if not right:
            print(f"{unit}/{n:02d} {word!r}: heard {got!r}")
    total = [sum(v[0] for v in per_unit.values()), sum(v[1] for v in per_unit.values())]
    for unit, (right, count) in sorted(per_unit.items()):
        print(f"{unit}: {right} of {count} heard as their word")
    print(f"all: {total[0]} of {total[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
