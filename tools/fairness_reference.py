#!/usr/bin/env python3
"""Reference figures of the detailed fairness report, computed apart from the
program: the history read and judged anew, the statistics from their plain
definitions, the p-values from exact formulas at 30 digits (mpmath), and the
Monte Carlo p-values estimated with Python's own random numbers. The numbers it
prints went into tests/stats/tst_fairnessreport.cpp.

    python3 tools/fairness_reference.py FILE [all|20|10] [SIMULATIONS]
"""
import itertools
import math
import random
import re
import sys

import mpmath as mp

mp.mp.dps = 30
PIECE = re.compile(r"^( [1-9]|[1-4][0-9])$")


def number(piece):
    if not PIECE.match(piece):
        return 0
    n = int(piece)
    return n if n <= 43 else 0


def separator(c):
    return not ("0" <= c <= "9") and c != " "


def well_formed(text):
    """Six ascending different numbers at 0, 3, ..., 15, separators between,
    then separators and a bonus of two characters that is none of them."""
    if len(text) < 20:
        return None
    mains = [number(text[3 * i : 3 * i + 2]) for i in range(6)]
    if 0 in mains:
        return None
    if not all(separator(text[3 * i + 2]) for i in range(5)):
        return None
    tail = text[17:]
    if text[-1] == " " or not all(separator(c) for c in tail[:-2]):
        return None
    bonus = number(tail[-2:])
    if bonus == 0 or mains != sorted(set(mains)) or bonus in mains:
        return None
    return mains, bonus


def read_history(path):
    raw = open(path, "rb").read()
    try:
        text = raw.decode("utf-8")
        if text.isascii():
            raise ValueError
    except ValueError:
        text = raw.decode("cp932")
    lines = re.split(r"\r\n|\r|\n", text)
    if lines and lines[-1] == "":
        lines.pop()
    return [line.split("=", 1)[1] if "=" in line else line for line in lines]


def chi2_sf(x, df):
    return mp.gammainc(mp.mpf(df) / 2, mp.mpf(x) / 2, mp.inf, regularized=True)


def pair_stat(draws):
    counts = {}
    for d in draws:
        for p in itertools.combinations(sorted(d), 2):
            counts[p] = counts.get(p, 0) + 1
    e = 15 * len(draws) / 903
    seen = sum((c - e) ** 2 / e for c in counts.values())
    return seen + (903 - len(counts)) * e


GEO = [(6 / 43) * (37 / 43) ** (g - 1) for g in range(1, 20)] + [(37 / 43) ** 19]


def gap_bins(draws):
    last = {}
    bins = [0] * 20
    for pos, d in enumerate(draws, 1):
        for n in d:
            if n in last:
                bins[min(pos - last[n], 20) - 1] += 1
            last[n] = pos
    return bins


def binned_stat(bins, shares):
    total = sum(bins)
    if total == 0:
        return 0.0
    return sum((o - total * s) ** 2 / (total * s) for o, s in zip(bins, shares))


def noncentral_cdf(x, df, lam):
    total = mp.mpf(0)
    for j in range(0, 2000):
        w = mp.exp(-lam / 2) * (lam / 2) ** j / mp.factorial(j)
        total += w * mp.gammainc(mp.mpf(df) / 2 + j, 0, mp.mpf(x) / 2, regularized=True)
        if j > lam and w < mp.mpf(10) ** -40:
            break
    return total


def main():
    path = sys.argv[1]
    window = sys.argv[2] if len(sys.argv) > 2 else "all"
    sims = int(sys.argv[3]) if len(sys.argv) > 3 else 4000
    texts = read_history(path)[1:]
    if window != "all":
        texts = texts[-int(window) :]
    used = [d for d in map(well_formed, texts) if d]
    n = len(used)
    draws = [m for m, _ in used]
    print("draws", n)

    counts = [sum(k in d for d in draws) for k in range(1, 44)]
    e = 6 * n / 43
    mains = sum((c - e) ** 2 / e for c in counts) * 42 / 37
    print("mains %.12f %.12f" % (mains, chi2_sf(mains, 42)))

    bcounts = [sum(b == k for _, b in used) for k in range(1, 44)]
    eb = n / 43
    bonus = sum((c - eb) ** 2 / eb for c in bcounts)
    print("bonus %.12f %.12f" % (bonus, chi2_sf(bonus, 42)))

    pairs = pair_stat(draws)
    gbins = gap_bins(draws)
    gaps = binned_stat(gbins, GEO)
    rng = random.Random(12345)
    above_p = above_g = 0
    for _ in range(sims):
        fair = [rng.sample(range(1, 44), 6) for _ in range(n)]
        above_p += pair_stat(fair) >= pairs - 1e-9 * max(1, pairs)
        above_g += binned_stat(gap_bins(fair), GEO) >= gaps - 1e-9 * max(1, gaps)
    print("pairs %.12f mc %.4f" % (pairs, (1 + above_p) / (1 + sims)))
    print("gaps %.12f mc %.4f bins %s" % (gaps, (1 + above_g) / (1 + sims), gbins))

    c = math.comb
    hyper = [c(6, k) * c(37, 6 - k) / c(43, 6) for k in range(3)]
    hyper.append(sum(c(6, k) * c(37, 6 - k) for k in range(3, 7)) / c(43, 6))
    rbins = [0] * 4
    for a, b in zip(draws, draws[1:]):
        rbins[min(len(set(a) & set(b)), 3)] += 1
    rep = binned_stat(rbins, hyper)
    print("repeats %.12f %.12f bins %s" % (rep, chi2_sf(rep, 3) if n > 1 else 1, rbins))

    mean = sum(map(sum, draws)) / n
    z = (mean - 132) / math.sqrt(814 / n)
    print("sum %.12f %.12f mean %.6f" % (z, mp.erfc(abs(z) / mp.sqrt(2)), mean))

    crit = mp.findroot(lambda x: chi2_sf(x, 42) - mp.mpf("0.01"), 66)
    lam = mp.findroot(lambda l: noncentral_cdf(crit, 42, l) - mp.mpf("0.2"), 20)
    print("power %.12f (critical %.10f, lambda %.10f)" % (mp.sqrt(37 * lam / (6 * n)), crit, lam))


if __name__ == "__main__":
    main()
