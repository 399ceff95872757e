#!/usr/bin/env python3
"""Write sample/atarigrp.txt: a made-up history of 600 draws of a 6-of-43 lottery.

The file is written the way Kazumiru reads a real history: Shift-JIS (cp932),
every line ended by CR LF, line 0 a heading, line k the draw k as
"第k回=" followed by six ascending numbers and a bonus number, each written in
two characters (" 7", "23") and separated by commas.

The seed is fixed, so running the script again gives the same file.

With arguments, `make_sample.py DRAWS OUT` writes a history of DRAWS made-up
draws to the file OUT instead (tools/screenshots.sh looks at the windows over
1,000,000 draws).
"""

import pathlib
import random
import sys

SEED = 20261220
DRAWS = 600
HEADING = "[ Kazumiru サンプルデータ (架空の当選番号です) ]"


def two_chars(number: int) -> str:
    return f"{number:2d}"


def draw_text(rng: random.Random) -> str:
    picked = rng.sample(range(1, 44), 7)
    numbers = sorted(picked[:6])
    bonus = picked[6]
    return ",".join(two_chars(n) for n in numbers + [bonus])


def main() -> None:
    draws = DRAWS
    out = pathlib.Path(__file__).resolve().parent.parent / "sample" / "atarigrp.txt"
    if len(sys.argv) == 3:
        draws = int(sys.argv[1])
        out = pathlib.Path(sys.argv[2])
    elif len(sys.argv) != 1:
        sys.exit("usage: make_sample.py [DRAWS OUT]")
    rng = random.Random(SEED)
    lines = [HEADING]
    for k in range(1, draws + 1):
        lines.append(f"第{k}回={draw_text(rng)}")
    out.parent.mkdir(exist_ok=True)
    out.write_bytes("".join(line + "\r\n" for line in lines).encode("cp932"))
    print(f"wrote {out} ({draws} draws)")


if __name__ == "__main__":
    main()
