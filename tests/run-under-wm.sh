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
stop_servers() {
    if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    xvfb= wm=
}
stop() {
    stop_servers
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

# Starts Xvfb on a free display and openbox on it. A display number that
# another run has just given up can still be losing its socket to that run's
# server as it ends, so a start that cannot be reached is tried afresh.
start_servers() {
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    await test -s "$work/display" || return 1
    export DISPLAY=":$(head -n 1 "$work/display")"
    await xprop -root || return 1
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm=$!
    await sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

for attempt in 1 2 3; do
    start_servers && break
    if [ "$attempt" -eq 3 ]; then
        echo "Xvfb and openbox did not start:" >&2
        cat "$work/xvfb.log" "$work/openbox.log" >&2 2>/dev/null || true
        exit 1
    fi
    stop_servers
done

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale"
timeout --kill-after=5 100 "$@"
