#!/usr/bin/env bash
# Makes docs/screenshot.png: the calculator on a virtual X display after Enter
# in the Circumference field, so the initial values are listed and drawn.
# With "help" it makes docs/help-screenshot.png instead: the same, and then
# the Help button pressed, so the usage notes lie over the main window.
# Rerun it after any change to the windows' look.
source "$(dirname "$0")/build-env.sh"

case "${1:-main}" in
    main) shot=screenshot.png ;;
    help) shot=help-screenshot.png ;;
    *) echo "usage: $0 [main|help]" >&2; exit 2 ;;
esac

zurvel_install_missing xvfb xauth xdotool imagemagick
zurvel_build >/dev/null

out="$ZURVEL_SOURCE/docs/$shot"
mkdir -p "$(dirname "$out")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

export ZURVEL_EXE="$ZURVEL_BUILD/app/zurvel" ZURVEL_SHOT="$work/screen.png" ZURVEL_GEOMETRY="$work/geometry"
export ZURVEL_MODE="${1:-main}"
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
    if [ "$ZURVEL_MODE" = help ]; then
        # Four Tabs reach the Help button; Space presses it.
        xdotool key --window "$window" Tab Tab Tab Tab space
        help=$(timeout 20 xdotool search --sync --onlyvisible --name "^Help$" | head -n1)
        sleep 0.5
        xdotool getwindowgeometry --shell "$help" | sed "s/^/HELP_/" >>"$ZURVEL_GEOMETRY"
    fi
    import -window root "$ZURVEL_SHOT"
    kill "$app"
'
# shellcheck disable=SC1090
source "$ZURVEL_GEOMETRY"
if [ "$ZURVEL_MODE" = help ]; then
    # Both windows, whichever reaches further.
    right=$(( X + WIDTH > HELP_X + HELP_WIDTH ? X + WIDTH : HELP_X + HELP_WIDTH ))
    bottom=$(( Y + HEIGHT > HELP_Y + HELP_HEIGHT ? Y + HEIGHT : HELP_Y + HELP_HEIGHT ))
    X=$(( X < HELP_X ? X : HELP_X ))
    Y=$(( Y < HELP_Y ? Y : HELP_Y ))
    WIDTH=$(( right - X ))
    HEIGHT=$(( bottom - Y ))
fi
convert "$work/screen.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out"
echo "Wrote $out (${WIDTH}x${HEIGHT})"
