#!/usr/bin/env bash
# Usage: tools/screenshots.sh [--review DIR] [BUILD_DIR]
#
# Remakes the pictures of the manual, docs/manual/*.png (and the README's two,
# docs/screenshot.png and docs/chart.png), from the real window
# offscreen over the sample history (sample/atarigrp.txt) on a 1366 × 768
# screen; the history check is shot over a copy of it with a few damaged
# lines. Builds the program kazumiru-screenshots in BUILD_DIR (default
# build-shots, configured Release without tests when it is new). Each picture
# is reduced to 256 colours with ImageMagick's convert and squeezed with
# optipng where they are installed, so that each stays small.
#
# With --review DIR it makes no pictures of the manual but shoots every window
# into DIR at 1366 × 768 and 1920 × 1080, over the sample history and over
# 1,000,000 made-up draws (the backtest of those walks only the last 10,000),
# for a person to look at.
#
# Run by hand; no test or CI stage runs it.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
review=
if [[ ${1:-} == --review ]]; then
    review=${2:?--review needs a folder}
    shift 2
fi
build=${1:-$repo/build-shots}
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKZ_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target kazumiru-screenshots
shoot=$build/tools/screenshots/kazumiru-screenshots
export QT_QPA_PLATFORM=offscreen

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if [[ -n $review ]]; then
    mkdir -p "$review"
    python3 "$repo/tools/make_sample.py" 1000000 "$scratch/million.txt" >/dev/null
    for size in 1366x768 1920x1080; do
        "$shoot" "$repo/sample/atarigrp.txt" "$review/sample-$size" "$size" 2>/dev/null
        KZ_SHOT_FROM=990001 "$shoot" "$scratch/million.txt" "$review/million-$size" "$size" \
            2>/dev/null
    done
    cat "$review"/*/sizes.txt
    exit 0
fi

# A copy of the sample with damaged lines, for the window of the history check.
python3 - "$repo/sample/atarigrp.txt" "$scratch/damaged.txt" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().decode("cp932").split("\r\n")
lines[5] = lines[5].replace(",", "  ", 1)       # a separator missing
lines[9] = lines[9][: lines[9].rindex(",")]    # the bonus number missing
lines[12] = lines[12].replace("=", "", 1)       # no "="
open(sys.argv[2], "wb").write("\r\n".join(lines).encode("cp932"))
PY
"$shoot" "$repo/sample/atarigrp.txt" "$scratch/sample" 1366x768 2>/dev/null
"$shoot" "$scratch/damaged.txt" "$scratch/damaged" 1366x768 2>/dev/null

pictures=(main marksheet menu-file menu-tbango menu-dmake menu-mseet menu-ksettei menu-game
          menu-analysis menu-help settings about limits numberchart windistribution summary
          wheel backtest purchases)
for name in "${pictures[@]}"; do
    cp "$scratch/sample/$name.png" "$repo/docs/manual/$name.png"
done
cp "$scratch/damaged/historycheck.png" "$repo/docs/manual/historycheck.png"
pictures+=(historycheck)
# The README shows the main window and the number chart too.
cp "$repo/docs/manual/main.png" "$repo/docs/screenshot.png"
cp "$repo/docs/manual/numberchart.png" "$repo/docs/chart.png"

for file in "${pictures[@]/#/$repo/docs/manual/}" "$repo/docs/screenshot.png" "$repo/docs/chart.png"; do
    [[ $file == *.png ]] || file=$file.png
    if convert -version 2>/dev/null | grep -q ImageMagick; then
        convert "$file" -strip -colors 256 "PNG8:$file"
    fi
    if command -v optipng >/dev/null; then
        optipng -quiet -o5 "$file"
    fi
    printf '%-28s %6d bytes\n' "${file#"$repo"/}" "$(stat -c %s "$file")"
done
