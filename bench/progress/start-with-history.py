#!/usr/bin/env python3
"""Start-up of Voxtera with a history of a million answers against an empty one, under Xvfb: the time from the
process's start to the lesson window's first exposure (as bench/desktop/figures.py measures it), the median of
--starts starts each, alternating, each under a fresh home. The history is made once: a first-schema file from
tools/progress-stores/make-v1-history.py, brought up to date by one start of the program.

    bench/progress/start-with-history.py [--build DIR] [--starts 7]

Target: the start with the history at most 1.1 times the start without. Exits 1 when it is missed.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "bench", "desktop"))
import figures  # noqa: E402


def store_folder(home):
    return os.path.join(home, ".local", "share", "voxtera")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--starts", type=int, default=7)
    args = parser.parse_args()
    program = [os.path.join(args.build, "voxtera", "voxtera")]
    server, display = figures.start_xvfb()
    made = tempfile.mkdtemp(prefix="vx-history-")
    try:
        first = os.path.join(made, "first-schema.sqlite")
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "progress-stores", "make-v1-history.py"), first],
                       check=True)

        def with_first_schema(home):
            os.makedirs(store_folder(home))
            shutil.copy(first, os.path.join(store_folder(home), "progress.sqlite"))

        migration = figures.Run(program, display, with_first_schema)
        migration_ms = migration.wait_exposed(timeout=300)
        migration.process.terminate()
        migration.process.wait()
        current = os.path.join(made, "current")
        shutil.copytree(store_folder(migration.home), current, ignore=shutil.ignore_patterns("backups"))
        migration.stop()

        def with_history(home):
            shutil.copytree(current, store_folder(home))

        times = {"empty": [], "million": []}
        for _ in range(args.starts):
            for name, prepare in (("empty", None), ("million", with_history)):
                run = figures.Run(program, display, prepare)
                times[name].append(run.wait_exposed())
                run.stop()
        empty = statistics.median(times["empty"])
        million = statistics.median(times["million"])
        print(f"first start over a first-schema history of a million answers (migration): {migration_ms:.0f} ms")
        print(f"start to the lesson window, empty history: {empty:.0f} ms (median of {args.starts}; "
              f"{min(times['empty']):.0f}-{max(times['empty']):.0f})")
        print(f"start to the lesson window, a million answers: {million:.0f} ms (median of {args.starts}; "
              f"{min(times['million']):.0f}-{max(times['million']):.0f})")
        ratio = million / empty
        print(f"ratio {ratio:.3f} (target at most 1.10)")
        return 0 if ratio <= 1.10 else 1
    finally:
        shutil.rmtree(made, ignore_errors=True)
        server.kill()


if __name__ == "__main__":
    sys.exit(main())
