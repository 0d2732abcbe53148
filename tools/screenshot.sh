#!/usr/bin/env bash
# Makes docs/screenshot.png: the calculator on a virtual X display after Enter
# in the Circumference field, so the initial values are listed and drawn.
# Rerun it after any change to the window's look.
source "$(dirname "$0")/build-env.sh"
zurvel_install_missing xvfb xauth xdotool imagemagick
zurvel_build >/dev/null

out="$ZURVEL_SOURCE/docs/screenshot.png"
mkdir -p "$(dirname "$out")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export ZURVEL_EXE="$ZURVEL_BUILD/app/zurvel" ZURVEL_SHOT="$work/screen.png" ZURVEL_GEOMETRY="$work/geometry"
xvfb-run -a -s "-screen 0 640x760x24" bash -euo pipefail -c '
    QT_QPA_PLATFORM=xcb "$ZURVEL_EXE" &
    app=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Quorvane$" | head -n1)
    xdotool windowfocus --sync "$window"
    sleep 0.5
    # The focus starts in Circumference.
    xdotool key --window "$window" Return
    sleep 0.5
    xdotool getwindowgeometry --shell "$window" >"$ZURVEL_GEOMETRY"
    import -window root "$ZURVEL_SHOT"
    kill "$app"
'
# shellcheck disable=SC1090
source "$ZURVEL_GEOMETRY"
convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "Wrote $out (${WIDTH}x${HEIGHT})"
