#!/usr/bin/env python3
"""Made-up fair histories of any of the three games, for measuring the
programs as whole processes (/usr/bin/time -v kazumiru-cli --game ...).

    python3 bench/make_history.py GAME DRAWS FOLDER [SEED]

GAME is 6of43, 7of37 or 5of31. The history file of the game (atarigrp.txt,
atarigrp7.txt or atarigrp5.txt) is written into FOLDER in Shift-JIS with CR LF
line ends: a heading line, then "第k回=" and the main numbers ascending, then
the bonus numbers ascending, each in two characters, joined by commas. Each
draw takes the main numbers and then the bonus numbers from the numbers left,
without putting any back. The same seed gives the same file.
"""
import os
import random
import sys

# numbers per ticket, highest number, bonus numbers per draw, file name
GAMES = {
    "6of43": (6, 43, 1, "atarigrp.txt"),
    "7of37": (7, 37, 2, "atarigrp7.txt"),
    "5of31": (5, 31, 1, "atarigrp5.txt"),
}


def draw_text(rng, numbers, highest, bonus):
    picked = rng.sample(range(1, highest + 1), numbers + bonus)
    main = sorted(picked[:numbers])
    extra = sorted(picked[numbers:])
    return ",".join("%2d" % n for n in main + extra)


def main():
    if len(sys.argv) not in (4, 5) or sys.argv[1] not in GAMES:
        sys.exit(__doc__)
    numbers, highest, bonus, name = GAMES[sys.argv[1]]
    draws = int(sys.argv[2])
    folder = sys.argv[3]
    rng = random.Random(int(sys.argv[4]) if len(sys.argv) == 5 else 1)
    lines = ["[ Kazumiru の当選番号ﾌｧｲﾙ ]"]
    for k in range(1, draws + 1):
        lines.append("第%d回=%s" % (k, draw_text(rng, numbers, highest, bonus)))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()
