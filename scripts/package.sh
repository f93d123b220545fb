#!/usr/bin/env bash
# Builds the Debian package (cpack -G DEB) in build-package/ (or VOXTERA_PACKAGE_BUILD_DIR) with the data in
# /usr/share/voxtera, checks it with lintian (an error or a warning fails), installs it with dpkg -i, starts
# the installed program with the menu entry's command under Xvfb until the lesson window is shown (a picture
# of the screen goes to installed.png in the build folder), checks that the manual pages render, and removes
# the package with dpkg -r, checking that none of its files is left. Not part of the test command: it
# installs into the system.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VOXTERA_PACKAGE_BUILD_DIR:-$root/build-package}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

"$root/scripts/install-deps.sh"
# Debian's compiler and linker flags with every hardening feature, as a Debian build would use them.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$root" -B "$build" -G Ninja -DVOXTERA_TESTS=OFF -DVOXTERA_BENCH=OFF \
  -DVOXTERA_DATA_RELATIVE=../../share/voxtera \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
nice -n 10 cmake --build "$build" -j "$(nproc)"
rm -f "$build"/voxtera_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/voxtera_*.deb)"
echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends
dpkg-deb --contents "$deb" >"$build/contents.txt"

echo "== lintian"
# Informational tags are shown too; only errors and warnings fail the check.
if ! lintian --info --display-info --fail-on error,warning "$deb" >"$build/lintian.txt" 2>&1; then
  cat "$build/lintian.txt" >&2
  echo "lintian reports errors or warnings" >&2
  exit 1
fi
grep -v "^N:" "$build/lintian.txt" | grep -v "running with root privileges" || echo "no tags"

echo "== dpkg -i"
$SUDO dpkg -i "$deb"
dpkg -L voxtera >"$build/installed-files.txt"
launcher="$(command -v voxtera)"
echo "launcher: $launcher"
[ "$launcher" = /usr/bin/voxtera ] || { echo "the launcher is not /usr/bin/voxtera" >&2; exit 1; }
for tool in voxtera-unit-writer voxtera-cue-builder voxtera-override-signer; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done

echo "== manual pages"
for page in voxtera voxtera-unit-writer voxtera-cue-builder voxtera-override-signer; do
  MANPAGER=cat MANWIDTH=80 man "$page" 2>"$build/man-stderr.txt" >"$build/man-$page.txt" || {
    echo "man $page failed:" >&2; cat "$build/man-stderr.txt" >&2; exit 1; }
  grep -q "^NAME" "$build/man-$page.txt" || { echo "man $page shows no NAME section" >&2; exit 1; }
done
sed -n '1,12p' "$build/man-voxtera-unit-writer.txt"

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
# The command the menu starts.
command_line="$(sed -n 's/^Exec=//p' /usr/share/applications/org.voxtera.Voxtera.desktop)"
echo "menu command: $command_line"
[ "$command_line" = /usr/bin/voxtera ] || { echo "the menu entry does not start /usr/bin/voxtera" >&2; exit 1; }
env -u QT_QPA_PLATFORM -u XDG_DATA_HOME HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" \
  DISPLAY="$display" SDL_AUDIODRIVER=dummy VOXTERA_TEST_HOOKS=1 $command_line 2>"$build/installed-stderr.txt" &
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
DISPLAY="$display" xdotool search --onlyvisible --pid "$program" --name . getwindowname %@ 2>/dev/null \
  | tee "$build/installed-windows.txt" || true
# A fresh learner starts on unit 1: the lesson window's title ends in the unit's caption.
grep -q "Voxtera  :  .* 1$" "$build/installed-windows.txt" || { echo "the lesson window is not on unit 1" >&2; exit 1; }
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
for folder in /usr/lib/voxtera /usr/share/voxtera /usr/share/doc/voxtera; do
  [ ! -e "$folder" ] || { echo "left behind: $folder" >&2; left=1; }
done
[ "$left" -eq 0 ] || exit 1
echo "$(wc -l <"$build/installed-files.txt") paths listed by dpkg -L, none left"
echo "removed cleanly"
