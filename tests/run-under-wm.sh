#!/usr/bin/env bash
# Runs a program on a display of its own: a fresh Xvfb with a screen of the
# given size, framed by openbox, at the given Qt scale factor. Xvfb picks a
# free display number itself, so several runs can go side by side; both
# servers are stopped however the program ends, and every wait has a limit so
# that a run never hangs.
#   run-under-wm.sh WIDTHxHEIGHT SCALE PROGRAM [ARGUMENTS...]
set -euo pipefail

size=$1 scale=$2
shift 2

work=$(mktemp -d)
xvfb= wm=
stop() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT
trap 'exit 1' INT TERM

# Waits up to five seconds for a command to succeed.
await() {
    local tries
    for tries in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.05
    done
    return 1
}

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
if ! await test -s "$work/display"; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
if ! await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
    echo "openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale"
timeout --kill-after=5 100 "$@"
