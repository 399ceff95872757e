#!/usr/bin/env bash
# Usage: tools/measure_memory.sh [PROGRAM] [DRAWS]
#
# Measures the resident memory of the desktop program at rest. Builds nothing:
# it starts PROGRAM (default build-release/src/kazumiru) in a temporary folder
# that holds a history of DRAWS made-up draws (default 2000) and an environment
# file, on a virtual X display (Xvfb) or, without one, on Qt's offscreen
# platform; waits until the window has settled, reads VmRSS from
# /proc/PID/status, prints it and ends the program.
#
# With xdotool on the virtual display it then plays a short session (the
# draw browser, so the history is read, and the check over a typed
# combination) and prints the figure after it as well.
#
# Environment: KZ_MEASURE_WAIT, seconds to wait for the window (default 3);
# KZ_MEASURE_SCREENSHOT, a PNG file to keep a picture of the display in at
# the end (needs ImageMagick's import), to see that the session did its work.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$repo/build-release/src/kazumiru}
draws=${2:-2000}
settle=${KZ_MEASURE_WAIT:-3}

if [[ ! -x $program ]]; then
    echo "error: no program at $program" >&2
    echo "Build it first: cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release" \
         "-DKZ_TESTS=OFF && cmake --build build-release" >&2
    exit 1
fi
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

work=$(mktemp -d "${TMPDIR:-/tmp}/kazumiru-memory.XXXXXX")
xvfb_pid=
app_pid=
cleanup()
{
    local status=$?
    if [[ -n $app_pid ]]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# The history: a heading and DRAWS lines "第k回=" + six ascending numbers and a
# bonus, two characters each, in Shift-JIS with CR LF, as the program reads it.
# 第 is 0x91 0xE6 and 回 is 0x89 0xF1 in Shift-JIS.
awk -v draws="$draws" 'BEGIN {
    srand(20261220)
    printf "[ measure ]\r\n"
    for (k = 1; k <= draws; k++) {
        n = 0
        delete used
        while (n < 7) {
            v = int(rand() * 43) + 1
            if (!(v in used)) { used[v] = 1; pick[++n] = v }
        }
        for (i = 1; i <= 6; i++)
            for (j = i + 1; j <= 6; j++)
                if (pick[j] < pick[i]) { t = pick[i]; pick[i] = pick[j]; pick[j] = t }
        printf "\221\346%d\211\361=", k
        for (i = 1; i <= 7; i++)
            printf "%2d%s", pick[i], (i < 7 ? "," : "\r\n")
    }
}' > "$work/atarigrp.txt"
# The environment file as the program writes it at a first start (Shift-JIS).
printf '[ Kazumiru \x82\xcc\x8a\xc2\x8b\xab\xcc\xa7\xb2\xd9 ]\r\nYour editor=\r\nYour data dirctory=\r\nYour calcsoft=\r\nYour browser=\r\n' \
    > "$work/Kazumiru.ini"

display_kind=offscreen
if command -v Xvfb >/dev/null 2>&1; then
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 10 -u "$fd" number || true
    exec {fd}>&-
    if [[ -n ${number:-} ]]; then
        export DISPLAY=":$number"
        export QT_QPA_PLATFORM=xcb
        display_kind="Xvfb $DISPLAY"
    fi
fi
if [[ $display_kind == offscreen ]]; then
    export QT_QPA_PLATFORM=offscreen
fi

rss_mb()
{
    awk -v field="$1" '$1 == field ":" { printf "%.1f", $2 / 1024 }' "/proc/$app_pid/status"
}

cd "$work"
"$program" >"$work/program.log" 2>&1 &
app_pid=$!
sleep "$settle"
if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "error: the program ended early:" >&2
    cat "$work/program.log" >&2
    exit 1
fi

history_kb=$(( $(stat -c %s "$work/atarigrp.txt") / 1024 ))
echo "program:  $program"
echo "display:  $display_kind"
echo "history:  $draws draws ($history_kb KB)"
echo "at rest:  VmRSS $(rss_mb VmRSS) MB (peak so far $(rss_mb VmHWM) MB)"

if [[ $display_kind != offscreen ]] && command -v xdotool >/dev/null 2>&1; then
    window=$(xdotool search --sync --onlyvisible --name '^Kazumiru$' 2>/dev/null | head -n 1 || true)
    if [[ -n $window ]]; then
        # Right arrow of the draw browser's scroll bar: reads the history and
        # shows the newest draw. Then row A gets a combination typed into it,
        # and Ctrl+C runs the check over the whole history.
        xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
        eval "$(xdotool getwindowgeometry --shell "$window")"
        xdotool mousemove --window "$window" 263 62 click 1
        sleep 0.5
        xdotool mousemove --window "$window" 120 107 click 1
        xdotool type --delay 20 ' 3,11,17,25,38,43'
        xdotool key ctrl+c
        sleep "$settle"
        echo "working:  VmRSS $(rss_mb VmRSS) MB (peak $(rss_mb VmHWM) MB)" \
             "after the browser and a check over the history"
    fi
    if [[ -n ${KZ_MEASURE_SCREENSHOT:-} ]] && command -v import >/dev/null 2>&1; then
        import -window root "$KZ_MEASURE_SCREENSHOT"
    fi
fi
