#!/usr/bin/env python3
"""Start-up time, peak memory and idle processor time of Voxtera, side by side with the smallest Qt Widgets
window (vx_minimal_window: one label, a 100 ms timer, the lesson window's size), under Xvfb.

    bench/desktop/figures.py [--build DIR] [--starts 7] [--idle 60]

Start-up: from just before the process is started to its first window exposure with the picture flushed,
as each program logs it with VOXTERA_TEST_HOOKS set ("main window exposed at T us"; for Voxtera that is the
lesson window, after the splash). The median of --starts starts each, alternating, each under a fresh HOME
and XDG folders (a first start). Peak memory: VmHWM at the end of the idle run. Idle processor time: the
scheduler's run time of all threads over --idle seconds once the window is up (both programs side by side).
Targets: start-up at most 1.6 times the minimal window's; peak memory at most the minimal window's plus
twice the inflated size of the unit shown; idle time at most 1.5 times. Exits 1 when a target is missed.
"""
import argparse
import os
import selectors
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
EXPOSED = "main window exposed at "


def start_xvfb():
    for number in range(120, 140):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                       "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    return server, f":{number}"
                time.sleep(0.05)
            server.kill()
    sys.exit("no free display for Xvfb")


class Run:
    """One started program under a fresh home; knows when its window was first exposed."""

    def __init__(self, command, display, prepare=None):
        self.home = tempfile.mkdtemp(prefix="vx-bench-")
        if prepare:
            prepare(self.home)  # files the run finds in its fresh home
        runtime = os.path.join(self.home, "run")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_CACHE_HOME=os.path.join(self.home, ".cache"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local/share"), XDG_RUNTIME_DIR=runtime,
                   DISPLAY=display, SDL_AUDIODRIVER="dummy", VOXTERA_TEST_HOOKS="1")
        env.pop("QT_QPA_PLATFORM", None)
        self.started_us = time.time_ns() // 1000
        self.process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        self.exposed_us = None

    def wait_exposed(self, timeout=60.0):
        selector = selectors.DefaultSelector()
        selector.register(self.process.stderr, selectors.EVENT_READ)
        deadline = time.monotonic() + timeout
        while self.exposed_us is None and time.monotonic() < deadline:
            if not selector.select(timeout=deadline - time.monotonic()):
                break
            line = self.process.stderr.readline()
            if not line:
                break
            if EXPOSED in line:
                self.exposed_us = int(line.split(EXPOSED)[1].split()[0])
        selector.close()
        if self.exposed_us is None:
            self.stop()
            sys.exit(f"{self.process.args[0]}: no window exposure logged")
        # Keep its stderr drained so that it never blocks on a full pipe.
        self.drain = subprocess.Popen(["cat"], stdin=self.process.stderr, stdout=subprocess.DEVNULL)
        return (self.exposed_us - self.started_us) / 1000.0

    def cpu_seconds(self):
        """Time on the processor of all the process's threads, in nanoseconds from the scheduler (the 10 ms
        ticks of /proc/PID/stat are too coarse for an idle minute)."""
        total = 0
        for task in os.listdir(f"/proc/{self.process.pid}/task"):
            try:
                with open(f"/proc/{self.process.pid}/task/{task}/schedstat") as f:
                    total += int(f.read().split()[0])
            except FileNotFoundError:
                pass  # a thread that ended in between
        return total / 1e9

    def memory_kib(self, field):
        """A figure of /proc/PID/status in KiB: VmHWM (the peak), RssAnon (private data), RssFile (mapped files,
        mostly the libraries' pages)."""
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


def window_size(pid, display):
    """The size of the visible window of process pid (the lesson window once the splash is gone)."""
    env = dict(os.environ, DISPLAY=display)
    for _ in range(100):
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."], env=env,
                             capture_output=True, text=True).stdout.split()
        sizes = []
        for wid in ids:
            shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid], env=env, capture_output=True,
                                   text=True).stdout
            values = dict(line.split("=", 1) for line in shell.split())
            sizes.append((int(values["WIDTH"]), int(values["HEIGHT"])))
        if sizes:
            return max(sizes, key=lambda s: s[0] * s[1])
        time.sleep(0.05)
    sys.exit("the lesson window was not found")


def inflated_size(unit_file):
    """The unit file's data size: its ends unscrambled (the layout of course/UnitFile.h), then inflated."""
    data = bytearray(open(unit_file, "rb").read())
    n = len(data)
    for i in range(100):
        data[i] ^= data[4321 - i]
        data[n - 1 - i] ^= data[98765 - i]
    return len(zlib.decompress(bytes(data)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--idle", type=int, default=60)
    args = parser.parse_args()
    program = os.path.join(args.build, "voxtera", "voxtera")
    minimal = os.path.join(args.build, "bench", "desktop", "vx_minimal_window")
    units = sorted(os.listdir(os.path.join(args.build, "voxtera", "units")))
    unit_bytes = inflated_size(os.path.join(args.build, "voxtera", "units", units[0]))

    server, display = start_xvfb()
    # Killed, it still ends the display server and the programs (through the finally blocks).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
    try:
        first = Run([program], display)
        first.wait_exposed()
        width, height = window_size(first.process.pid, display)
        first.stop()
        yardstick = [minimal, str(width), str(height)]

        starts = {"voxtera": [], "minimal": []}
        for _ in range(args.starts):
            for name, command in (("voxtera", [program]), ("minimal", yardstick)):
                run = Run(command, display)
                starts[name].append(run.wait_exposed())
                run.stop()

        runs = {"voxtera": Run([program], display), "minimal": Run(yardstick, display)}
        for run in runs.values():
            run.wait_exposed()
        time.sleep(2)  # past the first paints and the start-up's own timers
        before = {name: run.cpu_seconds() for name, run in runs.items()}
        time.sleep(args.idle)
        idle = {name: run.cpu_seconds() - before[name] for name, run in runs.items()}
        peak = {name: run.memory_kib("VmHWM") for name, run in runs.items()}
        split = {name: (run.memory_kib("RssAnon"), run.memory_kib("RssFile")) for name, run in runs.items()}
        for run in runs.values():
            run.stop()
    finally:
        server.terminate()
        server.wait()

    start_ms = {name: statistics.median(values) for name, values in starts.items()}
    print(f"Window {width} x {height}; unit {units[0]} inflated: {unit_bytes / 1024:.0f} KiB")
    for name in ("voxtera", "minimal"):
        print(f"{name:8} start-up ms: " + " ".join(f"{v:.0f}" for v in starts[name])
              + f"  (median {start_ms[name]:.0f})")
    print(f"{'':8} {'voxtera':>12} {'minimal':>12}")
    print(f"{'start-up':8} {start_ms['voxtera']:10.0f}ms {start_ms['minimal']:10.0f}ms")
    print(f"{'peak RSS':8} {peak['voxtera'] / 1024:9.1f}MiB {peak['minimal'] / 1024:9.1f}MiB")
    print(f"{'  private':8} {split['voxtera'][0] / 1024:9.1f}MiB {split['minimal'][0] / 1024:9.1f}MiB  (RssAnon at the end)")
    print(f"{'  files':8} {split['voxtera'][1] / 1024:9.1f}MiB {split['minimal'][1] / 1024:9.1f}MiB  (RssFile: libraries, fonts)")
    print(f"{'idle CPU':8} {idle['voxtera'] * 1000:10.1f}ms {idle['minimal'] * 1000:10.1f}ms  (over {args.idle} s)")

    memory_limit = peak["minimal"] * 1024 + 2 * unit_bytes
    checks = [
        ("start-up ratio", start_ms["voxtera"] / start_ms["minimal"], "<= 1.6",
         start_ms["voxtera"] <= 1.6 * start_ms["minimal"]),
        ("peak memory ratio", peak["voxtera"] / peak["minimal"],
         f"<= (minimal + 2 x unit) / minimal = {memory_limit / (peak['minimal'] * 1024):.2f}",
         peak["voxtera"] * 1024 <= memory_limit),
        ("idle CPU ratio", idle["voxtera"] / idle["minimal"], "<= 1.5", idle["voxtera"] <= 1.5 * idle["minimal"]),
    ]
    missed = False
    for name, ratio, target, met in checks:
        print(f"{name:18} {ratio:6.2f}  target {target}: {'met' if met else 'MISSED'}")
        missed |= not met
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
