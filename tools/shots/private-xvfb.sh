# Sourced by the screenshot scripts: StartPrivateXvfb NAME FIRST starts Xvfb on the first display number from
# FIRST on that no server holds, sets `display` to it, stops the server when the script exits, and waits until
# it takes connections (NAME prefixes the error when it does not start).
StartPrivateXvfb() {
    local name="$1"
    display="$2"
    while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
        display=$((display + 1))
    done
    Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$display" ] && return 0
        kill -0 "$xvfb" 2>/dev/null || { echo "$name: Xvfb did not start" >&2; exit 1; }
        sleep 0.1
    done
}
