#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) in build-package/, installs it with dpkg -i, starts the installed
# program from its launcher under Xvfb until the lesson window is shown (a picture of the screen goes to
# build-package/installed.png), and removes the package with dpkg -r, checking that none of its files is
# left. Not part of the test command: it installs into the system.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VOXTERA_PACKAGE_BUILD_DIR:-$root/build-package}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DVOXTERA_TESTS=OFF -DVOXTERA_BENCH=OFF >/dev/null
nice -n 10 cmake --build "$build" -j "$(nproc)"
rm -f "$build"/voxtera_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/voxtera_*.deb)"
echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg-deb --contents "$deb" >"$build/contents.txt"

echo "== dpkg -i"
$SUDO dpkg -i "$deb"
dpkg -L voxtera >"$build/installed-files.txt"
launcher="$(command -v voxtera)"
echo "launcher: $launcher"
[ "$launcher" = /usr/bin/voxtera ] || { echo "the launcher is not /usr/bin/voxtera" >&2; exit 1; }
for tool in voxtera-unit-writer voxtera-cue-builder voxtera-override-signer; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

echo "== starting the installed program under Xvfb"
display=""
for n in $(seq 120 139); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
home="$(mktemp -d)"
mkdir -m 0700 "$home/run"
cleanup() {
  [ -n "${program:-}" ] && kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
env -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" \
  DISPLAY="$display" SDL_AUDIODRIVER=dummy VOXTERA_TEST_HOOKS=1 voxtera 2>"$build/installed-stderr.txt" &
program=$!
shown=0
for _ in $(seq 300); do
  if grep -q "main window exposed at" "$build/installed-stderr.txt"; then shown=1; break; fi
  sleep 0.1
done
if [ "$shown" -ne 1 ]; then
  echo "the lesson window was not shown; the program said:" >&2
  cat "$build/installed-stderr.txt" >&2
  exit 1
fi
sleep 1
DISPLAY="$display" import -window root "$build/installed.png"
DISPLAY="$display" xdotool search --onlyvisible --pid "$program" --name . getwindowname %@ 2>/dev/null || true
kill "$program"
wait "$program" 2>/dev/null || true
program=""
echo "shown: $(grep -o 'main window exposed.*' "$build/installed-stderr.txt")"
echo "picture: $build/installed.png"

echo "== dpkg -r"
$SUDO dpkg -r voxtera
left=0
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then echo "left behind: $path" >&2; left=1; fi
done <"$build/installed-files.txt"
[ ! -e /opt/voxtera ] || { echo "left behind: /opt/voxtera" >&2; left=1; }
[ "$left" -eq 0 ] || exit 1
echo "removed cleanly"
