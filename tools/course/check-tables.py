#!/usr/bin/env python3
"""Checks the course tables against the rules of content/course/README.md that the unit writer cannot see.

Usage: tools/course/check-tables.py [TABLE...]   default: every content/course/units/*.tsv

Across the whole course no word and no first translation may repeat. Within a card: English fields plain
ASCII, Russian fields encodable in Windows-1251, phrases of 4 to 10 words, and the gap target found in the
phrase translation (as the gap exercise sees it) with its first occurrence a whole word. Exits 1 on a fault.
"""
import glob
import os
import re
import sys

COLUMNS = ["word", "translation", "phrase", "phrase2", "extra", "phrase_translation", "phrase2_translation",
           "gap_target"]
LETTERS = re.compile(r"[A-Za-zА-Яа-яЁё]")


def gap_line(phrase_translation):
    """The phrase translation as the gap exercise searches it: first parenthesised part gone, spaces collapsed."""
    text = re.sub(r"\([^)]*\)", "", phrase_translation, count=1)
    return re.sub(r" {2,}", " ", text).strip()


def main(paths):
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    paths = paths or sorted(glob.glob(os.path.join(root, "content", "course", "units", "*.tsv")))
    faults = []
    words, labels = {}, {}
    for path in paths:
        unit = os.path.basename(path)[:-4]
        with open(path, encoding="utf-8") as table:
            lines = table.read().split("\n")
        if lines[0].split("\t") != COLUMNS:
            faults.append(f"{unit}: header is not {COLUMNS}")
        for n, line in enumerate((l for l in lines[1:] if l), 1):
            where = f"{unit}/{n:02d}"
            f = dict(zip(COLUMNS, line.split("\t")))
            if len(f) != len(COLUMNS) or line.count("\t") != len(COLUMNS) - 1:
                faults.append(f"{where}: {line.count(chr(9)) + 1} fields")
                continue
            for key in ("word", "phrase", "phrase2", "extra"):
                if not f[key].isascii():
                    faults.append(f"{where}: {key} is not plain ASCII")
            for key in ("translation", "phrase_translation", "phrase2_translation", "gap_target"):
                try:
                    f[key].encode("cp1251")
                except UnicodeEncodeError:
                    faults.append(f"{where}: {key} is not Windows-1251")
            for key in ("phrase", "phrase2"):
                count = len(f[key].split())
                if not 4 <= count <= 10:
                    faults.append(f"{where}: {key} has {count} words")
            word = f["word"].lower()
            label = f["translation"].split("###")[0].lower()
            if word in words:
                faults.append(f"{where}: word '{f['word']}' also in {words[word]}")
            words.setdefault(word, where)
            if label in labels:
                faults.append(f"{where}: first translation '{label}' also in {labels[label]}")
            labels.setdefault(label, where)
            target = f["gap_target"]
            text = gap_line(f["phrase_translation"])
            at = text.find(target) if target.strip() else -1
            if at < 0:
                faults.append(f"{where}: gap target '{target}' not in '{text}'")
                continue
            before = text[at - 1] if at > 0 else " "
            after = text[at + len(target)] if at + len(target) < len(text) else " "
            if LETTERS.match(before) or LETTERS.match(after):
                faults.append(f"{where}: first '{target}' in '{text}' is part of a word")
    for fault in faults:
        print(fault)
    print(f"{len(paths)} tables, {len(words)} words, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
