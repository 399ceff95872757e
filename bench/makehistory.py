#!/usr/bin/env python3
"""Writes a made-up history file for the benchmarks and the side-by-side runs.

Usage: makehistory.py DRAWS OUT [--seed N] [--game 6of43|7of37|5of31]

The file is written the way the program writes its history: a heading line,
then "第k回=" and the draw's text (the main numbers ascending, then the bonus
numbers, each in two characters, commas between), CR LF ended, Shift-JIS.
"""
import argparse
import random

GAMES = {"6of43": (6, 43, 1), "7of37": (7, 37, 2), "5of31": (5, 31, 1)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("draws", type=int)
    parser.add_argument("out")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--game", choices=sorted(GAMES), default="6of43")
    args = parser.parse_args()
    numbers, highest, bonus = GAMES[args.game]
    rnd = random.Random(args.seed)
    texts = ["%2d" % n for n in range(highest + 1)]
    with open(args.out, "wb") as out:
        lines = ["[ ベンチマーク用の当選番号 ]"]
        for k in range(1, args.draws + 1):
            drawn = rnd.sample(range(1, highest + 1), numbers + bonus)
            main_numbers = sorted(drawn[:numbers])
            pieces = [texts[n] for n in main_numbers] + [texts[n] for n in drawn[numbers:]]
            lines.append("第%d回=%s" % (k, ",".join(pieces)))
            if len(lines) >= 65536:
                out.write(("\r\n".join(lines) + "\r\n").encode("cp932"))
                lines = []
        if lines:
            out.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()
