#!/usr/bin/env python3
"""Writes a history file of the program's first schema (version 1) with N answers, as a learner who used an
early build for years would have it: for timing the migration to the current schema and for a picture of the
splash while it runs.

    make-v1-history.py PATH [N]      (N defaults to 1,000,000)
"""
import random
import sqlite3
import sys
from datetime import datetime, timedelta, timezone


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    path = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) == 3 else 1_000_000
    db = sqlite3.connect(path)
    db.executescript(
        "CREATE TABLE answers (id INTEGER PRIMARY KEY, time TEXT NOT NULL, unit INTEGER NOT NULL, "
        "card INTEGER NOT NULL, word TEXT NOT NULL, stage INTEGER NOT NULL, kind INTEGER NOT NULL, "
        "verdict INTEGER NOT NULL, response_ms INTEGER NOT NULL);"
        "CREATE TABLE completions (id INTEGER PRIMARY KEY, time TEXT NOT NULL, unit INTEGER NOT NULL, stage INTEGER);"
        "PRAGMA user_version = 1;")
    rng = random.Random(7)
    start = datetime(2024, 1, 1, 8, 0, tzinfo=timezone.utc)
    step = timedelta(seconds=max(1, int(3 * 365 * 86400 / count)))

    def rows():
        when = start
        for _ in range(count):
            when += step
            unit = rng.randint(1, 30)
            card = rng.randint(0, 21)
            yield (when.strftime("%Y-%m-%dT%H:%M:%S.000Z"), unit, card, f"word-{unit}-{card}",
                   rng.randint(1, 4), rng.randint(1, 3), rng.choice((1, 1, 1, 2, 3)), rng.randint(600, 9000))

    db.executemany("INSERT INTO answers (time, unit, card, word, stage, kind, verdict, response_ms) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)", rows())
    db.commit()
    db.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
