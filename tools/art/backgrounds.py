"""Writes the battle backdrops: content/sprites/backgrounds.json (the art) and content/bgs/bg_0..bg_9.json.

    python3 backgrounds.py [REPO]

Layout rules: the battlefield is x -12..12, y -6.75..6.75; feet stand on y = -4.9; the player stands at x -6.57.
Scenery stays low and hazy in the middle so characters and flying spears read against it; detail goes to the sides
and to the ground band below the feet.
"""
import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Run from tools/art the repository is two folders up; elsewhere pass it.
REPO = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..')
sys.path.insert(0, os.path.join(REPO, 'tools', 'art'))
from lib import dump, poly, circ, ell, cap, rrect, line  # noqa: E402

X0, X1 = -12.4, 12.4      # a little past the edges so feathered borders never show
TOP, GROUND = 6.9, -4.9
BOTTOM = -6.9


def hx(c):
    c = c.lstrip('#')
    return [int(c[i:i + 2], 16) for i in (0, 2, 4)] + ([int(c[6:8], 16)] if len(c) == 8 else [])


def mix(a, b, t):
    A, B = hx(a), hx(b)
    v = [round(A[i] + (B[i] - A[i]) * t) for i in range(3)]
    return '#%02X%02X%02X' % tuple(v)


def alpha(c, a):
    return c[:7] + '%02X' % round(a * 255)


def ramp(stops, t):
    """stops: [(t, colour)] ascending."""
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 0)
    return stops[-1][1]


def rect(x0, y0, x1, y1, c):
    return poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], c)


# ---- sky -----------------------------------------------------------------------------------------------------

def sky(stops, horizon=-3.0, bands=64):
    """Vertical gradient from TOP (t=0) to the horizon (t=1); overlapping strips so no seam shows."""
    shapes = [rect(X0, BOTTOM, X1, TOP, stops[-1][1])]
    h = (TOP - horizon) / bands
    for i in range(bands):
        y1 = TOP - i * h
        y0 = y1 - h - 0.04
        shapes.append(rect(X0, max(y0, horizon), X1, y1, ramp(stops, (i + 0.5) / bands)))
    return shapes


def glow(cx, cy, r, core, halo, rings=9, spread=2.4, a0=0.12):
    s = []
    for i in range(rings, 0, -1):
        s.append(circ((cx, cy), r * (1 + (spread - 1) * i / rings), alpha(halo, a0 * (1 - (i - 1) / rings) * 0.8)))
    s.append(circ((cx, cy), r, core))
    return s


def stars(rng, n, y0, colour='#FFFFFF'):
    s = []
    for _ in range(n):
        x, y = rng.uniform(-12, 12), rng.uniform(y0, 6.6)
        r = rng.choice([0.025, 0.035, 0.045, 0.06])
        s.append(circ((x, y), r, alpha(colour, rng.uniform(0.45, 0.95))))
    for _ in range(5):  # a few twinkles
        x, y = rng.uniform(-11, 11), rng.uniform(y0 + 1, 6.3)
        s += [circ((x, y), 0.12, alpha(colour, 0.08)), circ((x, y), 0.055, alpha(colour, 0.9))]
    return s


def cloud(w, body, shade, puffs=5, seed=0):
    """A flat-bottomed cumulus centred on the origin, w units wide."""
    rng = random.Random(seed)
    s = [rrect((-w / 2, -0.28), (w / 2, 0.25), 0.26, shade)]
    top = []
    for i in range(puffs):
        t = (i + 0.5) / puffs
        x = -w / 2 + w * t
        r = (0.35 + 0.55 * math.sin(math.pi * t)) * w / 4.2 * rng.uniform(0.85, 1.1)
        top.append((x, 0.05 + r * 0.55, r))
    for x, y, r in top:
        s.append(circ((x, y - 0.07), r, shade))
    for x, y, r in top:
        s.append(circ((x, y), r * 0.96, body))
    s.append(rrect((-w / 2 + 0.1, -0.2), (w / 2 - 0.1, 0.2), 0.2, body))
    return s


def streak(w, c, c2):
    """A thin evening cloud band."""
    return [cap((-w / 2, 0), (w / 2, 0), 0.16, c), cap((-w / 2 + 0.8, 0.14), (w / 2 - 1.2, 0.14), 0.14, c),
            cap((-w / 2 + 0.4, -0.08), (w / 2 - 0.3, -0.08), 0.06, c2)]


# ---- land ----------------------------------------------------------------------------------------------------

def hills(specs, c):
    return [ell((x, y), rx, ry, c) for x, y, rx, ry in specs]


def ground(top, lip, soil, soil_dark, rng, stones=None, y=GROUND):
    s = [rect(X0, BOTTOM, X1, y + 0.05, top)]
    s.append(rect(X0, y - 0.1, X1, y + 0.05, lip))
    # a soft darker seam below the lip gives the edge depth
    s.append(rect(X0, y - 0.32, X1, y - 0.1, mix(top, soil, 0.35)))
    # the soil below, with a wavy top
    s.append(rect(X0, BOTTOM, X1, y - 0.95, soil))
    x = X0
    while x < X1:
        w = rng.uniform(1.4, 2.6)
        s.append(ell((x + w / 2, y - 0.95), w / 2 + 0.2, rng.uniform(0.18, 0.35), soil))
        x += w
    s.append(rect(X0, BOTTOM, X1, y - 1.55, soil_dark))
    if stones:
        for _ in range(16):
            sx, sy = rng.uniform(-12, 12), rng.uniform(-6.5, y - 1.1)
            w = rng.uniform(0.18, 0.42)
            s.append(ell((sx, sy), w, w * 0.55, stones, rng.uniform(-15, 15)))
            s.append(ell((sx - w * 0.2, sy + w * 0.15), w * 0.45, w * 0.2, mix(stones, '#FFFFFF', 0.25)))
    return s


def tufts(rng, c, c2, y=GROUND, n=34, hmax=0.32):
    s = []
    for i in range(n):
        x = -12 + 24 * (i + rng.uniform(0.1, 0.9)) / n
        for k in range(3):
            h = rng.uniform(0.12, hmax)
            dx = (k - 1) * 0.07
            s.append(poly([(x + dx - 0.05, y - 0.02), (x + dx + 0.05, y - 0.02), (x + dx + (k - 1) * 0.08, y + h)],
                          c if k != 1 else c2))
    return s


def flowers(rng, colours, y=GROUND, n=18):
    s = []
    for _ in range(n):
        x = rng.uniform(-12, 12)
        fy = rng.uniform(y - 0.7, y - 0.15)
        c = rng.choice(colours)
        s += [circ((x, fy), 0.07, c), circ((x, fy), 0.03, '#FFF3B0')]
    return s


def round_tree(x, base, h, r, trunk, leaf, leaf_hi, leaf_dark):
    s = [rrect((x - 0.12 * h, base - 0.05), (x + 0.12 * h, base + h * 0.6), 0.05, trunk)]
    cy = base + h * 0.6 + r * 0.6
    s += [circ((x - r * 0.55, cy - r * 0.15), r * 0.7, leaf_dark), circ((x + r * 0.55, cy - r * 0.1), r * 0.72, leaf_dark),
          circ((x, cy + r * 0.3), r * 0.85, leaf), circ((x - r * 0.5, cy - r * 0.05), r * 0.6, leaf),
          circ((x + r * 0.5, cy), r * 0.62, leaf), circ((x - r * 0.2, cy + r * 0.5), r * 0.4, leaf_hi)]
    return s


def pine(x, base, h, w, trunk, c, c_dark, snow=None):
    s = [rect(x - 0.07 * w, base - 0.05, x + 0.07 * w, base + h * 0.2, trunk)]
    tiers = 3
    for i in range(tiers):
        y0 = base + h * (0.15 + 0.25 * i)
        ww = w * (1 - 0.25 * i) / 2
        top = y0 + h * 0.45
        s.append(poly([(x - ww, y0), (x + ww, y0), (x, top)], c_dark))
        s.append(poly([(x - ww * 0.05, y0), (x + ww * 0.95, y0 + 0.02), (x, top)], c))
        if snow:
            s.append(poly([(x - ww * 0.45, top - (top - y0) * 0.45), (x + ww * 0.45, top - (top - y0) * 0.45), (x, top)],
                          snow))
    return s


def mountain(x, base, h, w, c, shade, snow=None):
    s = [poly([(x - w / 2, base), (x + w / 2, base), (x, base + h)], c),
         poly([(x, base), (x + w / 2, base), (x, base + h)], shade)]
    if snow:
        f = 0.32
        s.append(poly([(x - w / 2 * f, base + h * (1 - f)), (x + w / 2 * f, base + h * (1 - f)), (x, base + h)], snow))
        # the drip edge of the cap
        for k in (-0.6, -0.2, 0.2):
            cx = x + w / 2 * f * k
            s.append(poly([(cx - 0.18, base + h * (1 - f) + 0.01), (cx + 0.18, base + h * (1 - f) + 0.01),
                           (cx, base + h * (1 - f) - 0.22)], snow))
    return s


# ---- themes --------------------------------------------------------------------------------------------------

def meadow(p, seed):
    rng = random.Random(seed)
    far = hills([(-9, -3.5, 6.5, 2.2), (-1, -3.9, 6.0, 1.7), (7.5, -3.4, 7.0, 2.3)], p['far'])
    far += hills([(-4.5, -4.0, 5.0, 1.2), (3.5, -4.1, 5.5, 1.1)], mix(p['far'], p['mid'], 0.4))
    mid = hills([(-10.5, -4.5, 5.0, 2.1), (10.5, -4.4, 5.5, 2.3), (0.5, -5.0, 7.0, 1.1)], p['mid'])
    mid += round_tree(-10.8, -3.1, 1.0, 0.95, p['trunk'], p['leaf'], p['leaf_hi'], p['leaf_dark'])
    mid += round_tree(-9.2, -3.2, 0.7, 0.65, p['trunk'], p['leaf'], p['leaf_hi'], p['leaf_dark'])
    mid += round_tree(10.2, -2.9, 1.1, 1.05, p['trunk'], p['leaf'], p['leaf_hi'], p['leaf_dark'])
    mid += round_tree(11.8, -3.2, 0.8, 0.7, p['trunk'], p['leaf'], p['leaf_hi'], p['leaf_dark'])
    # a far-off fence line gives scale without cluttering
    for i in range(9):
        fx = -3.6 + i * 0.9
        mid.append(rect(fx - 0.03, -4.5, fx + 0.03, -4.05, alpha(p['fence'], 0.7)))
    mid.append(rect(-3.6, -4.28, 3.6, -4.22, alpha(p['fence'], 0.7)))
    gnd = ground(p['grass'], p['grass_hi'], p['soil'], p['soil_dark'], rng, p['stone'])
    decor = tufts(rng, p['grass'], p['grass_hi']) + flowers(rng, p['flowers'])
    return {'far': far, 'mid': mid, 'ground': gnd, 'decor': decor}


def forest(p, seed):
    rng = random.Random(seed)
    far = []
    x = -12.5
    while x < 12.5:  # a distant wood line as a row of soft crowns
        r = rng.uniform(0.7, 1.2)
        far.append(circ((x, -2.9 + rng.uniform(-0.2, 0.3)), r, p['far']))
        x += r * 1.1
    far.append(rect(X0, -4.9, X1, -2.9, p['far']))
    far2 = []
    x = -12.2
    while x < 12.5:
        r = rng.uniform(0.6, 1.0)
        far2.append(circ((x, -3.7 + rng.uniform(-0.2, 0.2)), r, p['far2']))
        x += r * 1.3
    far2.append(rect(X0, -4.9, X1, -3.7, p['far2']))
    far += far2
    mid = []
    leaves = p['leaves']
    for x, base, h, r in [(-11.6, -4.9, 2.6, 1.5), (-9.4, -4.7, 1.7, 1.0), (9.8, -4.8, 2.2, 1.25), (11.7, -4.9, 2.8, 1.6),
                          (-0.5, -4.3, 0.9, 0.55)]:
        c = rng.choice(leaves)
        mid += round_tree(x, base, h, r, p['trunk'], c, mix(c, '#FFF0C0', 0.35), mix(c, '#3A1A10', 0.3))
    gnd = ground(p['grass'], p['grass_hi'], p['soil'], p['soil_dark'], rng, p['stone'])
    decor = tufts(rng, p['grass'], p['grass_hi'], n=26, hmax=0.22)
    for _ in range(40):  # fallen leaves
        lx, ly = rng.uniform(-12, 12), rng.uniform(-6.6, -4.95)
        decor.append(ell((lx, ly), 0.1, 0.05, rng.choice(leaves), rng.uniform(-60, 60)))
    # mushrooms by the trees
    for mx in (-10.3, 10.9, 8.9):
        decor += [rrect((mx - 0.04, -4.92), (mx + 0.04, -4.72), 0.02, '#F2E6D0'),
                  ell((mx, -4.72), 0.13, 0.08, '#C8452C'), circ((mx - 0.04, -4.69), 0.02, '#FFFFFF')]
    return {'far': far, 'mid': mid, 'ground': gnd, 'decor': decor}


def desert(p, seed):
    rng = random.Random(seed)
    far = []
    for x, h, w in [(5.5, 1.7, 3.0), (7.6, 1.1, 2.0), (-8.0, 1.0, 1.8)]:  # pyramids far away
        far += [poly([(x - w / 2, -3.2), (x + w / 2, -3.2), (x, -3.2 + h)], p['pyramid']),
                poly([(x, -3.2), (x + w / 2, -3.2), (x, -3.2 + h)], mix(p['pyramid'], '#000000', 0.15))]
    far += hills([(-7, -4.1, 8.0, 1.3), (6.5, -4.0, 8.5, 1.1)], p['far'])
    mid = hills([(-10, -5.0, 6.5, 1.3), (9.5, -5.0, 6.0, 1.45), (1, -5.3, 6.0, 0.9)], p['mid'])
    mid += hills([(-10, -5.05, 6.3, 1.2), (9.5, -5.05, 5.8, 1.35)], alpha(mix(p['mid'], '#000000', 0.12), 0.5))
    for x, h in [(-10.6, 1.6), (10.9, 1.3), (-8.6, 0.9)]:  # cacti
        c, cd = p['cactus'], mix(p['cactus'], '#000000', 0.25)
        base = -4.9 + (0.45 if abs(x) < 10 else 0.3)
        mid += [cap((x, base), (x, base + h), 0.16, cd), cap((x - 0.03, base), (x - 0.03, base + h), 0.12, c),
                cap((x - 0.45, base + h * 0.45), (x - 0.45, base + h * 0.75), 0.09, c),
                cap((x - 0.45, base + h * 0.45), (x - 0.05, base + h * 0.45), 0.09, c),
                cap((x + 0.4, base + h * 0.35), (x + 0.4, base + h * 0.6), 0.08, c),
                cap((x + 0.4, base + h * 0.35), (x + 0.05, base + h * 0.35), 0.08, c)]
    gnd = ground(p['sand'], p['sand_hi'], p['soil'], p['soil_dark'], rng, p['stone'])
    decor = []
    for _ in range(22):  # wind ripples
        rx, ry = rng.uniform(-12, 12), rng.uniform(-6.5, -5.2)
        w = rng.uniform(0.5, 1.2)
        decor.append(line([(rx - w / 2, ry), (rx, ry + 0.05), (rx + w / 2, ry)], 0.04, alpha(p['soil_dark'], 0.5)))
    for bx in (-11.2, 6.3, 11.4):  # bleached stones
        decor += [ell((bx, -4.88), 0.28, 0.13, p['stone']), ell((bx - 0.06, -4.83), 0.16, 0.06,
                                                               mix(p['stone'], '#FFFFFF', 0.3))]
    return {'far': far, 'mid': mid, 'ground': gnd, 'decor': decor}


def snow(p, seed):
    rng = random.Random(seed)
    far = []
    for x, h, w in [(-9.5, 6.0, 8.0), (-5.5, 4.2, 6.0), (8.8, 6.5, 8.5), (4.5, 3.8, 6.0), (0.0, 2.6, 6.0)]:
        far += mountain(x, -3.4, h, w, p['rock_far'], mix(p['rock_far'], '#000000', 0.12), p['snow_far'])
    far += hills([(-6, -3.9, 9.0, 1.2), (6, -3.9, 9.0, 1.0)], p['haze'])
    mid = hills([(-10, -4.9, 6.0, 1.5), (10, -4.9, 6.5, 1.6), (0, -5.2, 8, 0.8)], p['drift'])
    for x, base, h, w in [(-11.5, -3.6, 2.6, 1.5), (-10.2, -3.8, 2.0, 1.2), (-8.9, -4.3, 1.3, 0.8), (9.6, -3.7, 2.3, 1.3),
                          (11.0, -3.5, 2.8, 1.6), (8.3, -4.2, 1.2, 0.75)]:
        mid += pine(x, base, h, w, p['trunk'], p['pine'], mix(p['pine'], '#000000', 0.25), p['snow'])
    gnd = ground(p['snow'], p['snow_hi'], p['ice'], p['rock'], rng, p['stone'])
    decor = []
    for _ in range(14):  # drifts on the field
        dx, dy = rng.uniform(-12, 12), rng.uniform(-6.4, -5.2)
        decor.append(ell((dx, dy), rng.uniform(0.4, 0.9), 0.1, alpha('#FFFFFF', 0.35)))
    return {'far': far, 'mid': mid, 'ground': gnd, 'decor': decor}


def snowfall(rng, c):
    """Flakes over a 24-unit tile; two tiles side by side drift as one endless curtain."""
    s = []
    for _ in range(70):
        x, y = rng.uniform(-12, 12), rng.uniform(-4.6, 6.6)
        r = rng.choice([0.04, 0.05, 0.06, 0.08])
        s.append(circ((x, y), r, alpha(c, rng.uniform(0.4, 0.85))))
    return s


def castle(p, seed):
    rng = random.Random(seed)
    far = []
    # the keep on the far hill
    far += hills([(5.5, -3.6, 6.5, 1.6)], p['hill'])
    for x, w, h in [(4.2, 0.9, 3.1), (5.6, 1.4, 2.3), (7.0, 0.9, 2.8)]:
        far.append(rect(x - w / 2, -2.6, x + w / 2, -2.6 + h, p['keep']))
        far.append(poly([(x - w / 2 - 0.15, -2.6 + h), (x + w / 2 + 0.15, -2.6 + h), (x, -2.6 + h + w)],
                        mix(p['keep'], '#000000', 0.2)))
        for k in range(2):
            far.append(rrect((x - 0.08, -2.2 + k * 0.9), (x + 0.08, -1.9 + k * 0.9), 0.05, p['window']))
    # the wall across the back of the courtyard
    wall, stone, mortar = p['wall'], mix(p['wall'], '#FFFFFF', 0.08), mix(p['wall'], '#000000', 0.25)
    wtop = -2.0
    mid = [rect(X0, -5.0, X1, wtop, wall)]
    for row in range(6):
        y = -4.9 + row * 0.48
        mid.append(rect(X0, y - 0.02, X1, y + 0.02, mortar))
        off = 0.45 if row % 2 else 0
        x = -12.4 + off
        while x < 12.4:
            mid.append(rect(x - 0.02, y, x + 0.02, min(y + 0.48, wtop), mortar))
            if rng.random() < 0.25:
                mid.append(rect(x + 0.08, y + 0.06, x + 0.82, min(y + 0.42, wtop - 0.02), stone))
            x += 0.9
    for i in range(14):  # merlons
        mx = -12 + i * 1.8 + 0.4
        mid.append(rect(mx - 0.45, wtop - 0.02, mx + 0.45, wtop + 0.55, wall))
        mid.append(rect(mx - 0.45, wtop + 0.49, mx + 0.45, wtop + 0.55, stone))
    mid.append(rect(X0, wtop - 0.1, X1, wtop + 0.04, stone))
    # towers at both ends frame the field
    for tx in (-10.9, 10.9):
        mid.append(rect(tx - 1.2, -5.0, tx + 1.2, 2.4, mix(wall, '#000000', 0.08)))
        mid.append(rect(tx - 1.2, 2.35, tx + 1.2, 2.5, stone))
        mid.append(poly([(tx - 1.5, 2.45), (tx + 1.5, 2.45), (tx, 4.6)], p['roof']))
        mid.append(poly([(tx, 2.45), (tx + 1.5, 2.45), (tx, 4.6)], mix(p['roof'], '#000000', 0.2)))
        mid.append(line([(tx, 4.55), (tx, 5.2)], 0.05, '#2A2A2A'))
        mid.append(poly([(tx, 5.2), (tx + 0.55, 5.02), (tx, 4.85)], p['banner']))
        for wy in (-0.4, 1.2):
            mid += [rrect((tx - 0.18, wy), (tx + 0.18, wy + 0.55), 0.17, p['window']),
                    circ((tx, wy + 0.3), 0.5, alpha(p['window'], 0.08))]
        for row in range(14):
            y = -4.9 + row * 0.52
            mid.append(rect(tx - 1.2, y - 0.02, tx + 1.2, y + 0.02, mortar))
    # torches on the wall, with their glow
    for tx in (-4.0, 3.0):
        mid += glow(tx, -2.8, 0.14, p['flame'], p['flame'], rings=6, spread=5, a0=0.12)
        mid += [rect(tx - 0.05, -3.4, tx + 0.05, -2.9, '#3A2A1A'),
                poly([(tx - 0.12, -2.92), (tx + 0.12, -2.92), (tx, -2.5)], p['flame']),
                poly([(tx - 0.06, -2.92), (tx + 0.06, -2.92), (tx, -2.68)], '#FFF2B0')]
    gnd = [rect(X0, BOTTOM, X1, GROUND + 0.05, p['cobble'])]
    gnd.append(rect(X0, GROUND - 0.12, X1, GROUND + 0.05, mix(p['cobble'], '#FFFFFF', 0.18)))
    for row in range(5):
        y = GROUND - 0.3 - row * 0.38
        x = -12.4 + (0.3 if row % 2 else 0)
        while x < 12.4:
            w = rng.uniform(0.45, 0.7)
            gnd.append(rrect((x + 0.04, y - 0.3), (x + w - 0.04, y), 0.09, mix(p['cobble'], '#FFFFFF', rng.uniform(0.06, 0.16))))
            x += w
    gnd.append(rect(X0, BOTTOM, X1, -6.35, mix(p['cobble'], '#000000', 0.25)))
    decor = []
    return {'far': far, 'mid': mid, 'ground': gnd, 'decor': decor}


# ---- the ten backgrounds -------------------------------------------------------------------------------------

MEADOW_NOON = dict(far='#A9D8B8', mid='#79C267', trunk='#7A5230', leaf='#4FA34A', leaf_hi='#7CC85E', leaf_dark='#3C8440',
                   fence='#8C6A48', grass='#5FAE3E', grass_hi='#86CF52', soil='#9A6B43', soil_dark='#7A5233',
                   stone='#8A7F74', flowers=['#FFFFFF', '#FFD34D', '#FF8FB1'])
MEADOW_DUSK = dict(far='#8E7FA8', mid='#5E7E58', trunk='#4A3328', leaf='#3F6A45', leaf_hi='#6C8A52', leaf_dark='#2F5038',
                   fence='#5A4038', grass='#4C7C3A', grass_hi='#80A050', soil='#6E4B36', soil_dark='#553828',
                   stone='#6E6470', flowers=['#F0D0E0', '#FFC86A'])
FOREST_AUTUMN = dict(far='#E5B88E', far2='#D29A6B', trunk='#5E3A22', leaves=['#E07B2E', '#C8452C', '#F0B43C', '#D35E2A'],
                     grass='#B07A34', grass_hi='#D4A044', soil='#7A4A28', soil_dark='#5E3820', stone='#8E7A68')
FOREST_MIST = dict(far='#C8CFC6', far2='#A9B6A6', trunk='#4E3A2C', leaves=['#B89A4A', '#9AA050', '#C87E3E', '#8C9A58'],
                   grass='#7E8C48', grass_hi='#A2AE5C', soil='#6A5038', soil_dark='#503C2A', stone='#8A867C')
DESERT_SUNSET = dict(pyramid='#B86A5C', far='#C97A5E', mid='#E59A5E', cactus='#5E7A4A', sand='#F0B46C',
                     sand_hi='#FFD08A', soil='#D8924E', soil_dark='#B8743C', stone='#C8A080')
DESERT_NOON = dict(pyramid='#E2C08A', far='#EDCB92', mid='#F2C27A', cactus='#4E9A4E', sand='#F6D08A', sand_hi='#FFE6AE',
                   soil='#E4AE62', soil_dark='#C99248', stone='#D8C0A0')
SNOW_DAY = dict(rock_far='#8EA3C2', snow_far='#F2F6FB', haze='#C9D8EA', drift='#E4EDF7', trunk='#5A4030', pine='#2F6A5A',
                snow='#F4F8FC', snow_hi='#FFFFFF', ice='#BFD3E6', rock='#8A9AB0', stone='#A8B8CC')
SNOW_NIGHT = dict(rock_far='#34486E', snow_far='#A8BCD8', haze='#2E4266', drift='#6E86AE', trunk='#2A2230', pine='#1E3A44',
                  snow='#B6C8E2', snow_hi='#D6E2F2', ice='#7E96BC', rock='#4A5A7C', stone='#5E7096')
CASTLE_NIGHT = dict(hill='#1E2A48', keep='#27345A', window='#F2C14E', wall='#4A5272', roof='#5A3A5E', banner='#C0392B',
                    flame='#FF9A3C', cobble='#3C4258')
CASTLE_DAWN = dict(hill='#B88CA0', keep='#A07896', window='#FFE08A', wall='#7C7890', roof='#7A4A5A', banner='#2E6FB8',
                   flame='#FFB050', cobble='#7A7488')

THEMES = [
    # number, theme, palette, sky stops, horizon, extras
    (0, 'meadow_noon', meadow, MEADOW_NOON, [(0, '#4FA8EA'), (0.6, '#8FCDF2'), (1, '#D8F2FF')], dict(sun=(7.6, 4.9))),
    (1, 'forest_autumn', forest, FOREST_AUTUMN, [(0, '#6FB0DE'), (0.55, '#B8D8E6'), (1, '#FBE3B8')], dict(sun=(-7.5, 5.0))),
    (2, 'desert_sunset', desert, DESERT_SUNSET, [(0, '#2E2F73'), (0.45, '#9A4C78'), (0.75, '#F07A5A'), (1, '#FFC46B')],
     dict(setting_sun=(1.5, -2.6), streaks=True)),
    (3, 'snow_mountains', snow, SNOW_DAY, [(0, '#5C98D8'), (0.6, '#A8CCEE'), (1, '#EAF4FB')], dict(sun=(-2.0, 5.4), flakes=True)),
    (4, 'castle_night', castle, CASTLE_NIGHT, [(0, '#080C24'), (0.6, '#18224A'), (1, '#34487A')], dict(moon=(-5.0, 4.6), stars=True)),
    (5, 'meadow_dusk', meadow, MEADOW_DUSK, [(0, '#3A3C7A'), (0.5, '#B06A8A'), (1, '#FFB27A')], dict(setting_sun=(6.0, -2.8), streaks=True)),
    (6, 'forest_mist', forest, FOREST_MIST, [(0, '#9FB4C4'), (0.6, '#CCD6DA'), (1, '#EEF0E8')], dict(sun=(5.5, 4.6), pale=True)),
    (7, 'desert_noon', desert, DESERT_NOON, [(0, '#3D8FE0'), (0.6, '#8AC4F0'), (1, '#F6E8C8')], dict(sun=(-6.5, 5.2))),
    (8, 'snow_night', snow, SNOW_NIGHT, [(0, '#0A1230'), (0.6, '#1E2E5C'), (1, '#46609A')],
     dict(moon=(6.5, 4.8), stars=True, flakes=True)),
    (9, 'castle_dawn', castle, CASTLE_DAWN, [(0, '#5A78C0'), (0.55, '#E0A0B4'), (1, '#FFD6A0')], dict(sun=(0.5, -1.2))),
]


def build():
    sprites, files = {}, {}
    for number, name, theme, pal, stops, extra in THEMES:
        rng = random.Random(number * 101 + 7)
        pre = f'bg_{name}_'
        layers = []

        def add(key, shapes, order, pos=(0.0, 0.0), drift=0.0):
            sprites[pre + key] = {'shapes': shapes}
            layer = {'sprite': pre + key, 'sortingOrder': order, 'position': [round(pos[0], 2), round(pos[1], 2)]}
            if drift:
                layer['driftSpeed'] = round(drift, 2)
            layers.append(layer)

        horizon_colour = stops[-1][1]
        add('sky', sky(stops), -1000)
        heavens = []
        if 'stars' in extra:
            heavens += stars(rng, 60 if extra.get('flakes') else 90, -1.0)
        if 'sun' in extra:
            x, y = extra['sun']
            heavens += glow(x, y, 0.85, mix('#FFF6D0', horizon_colour, 0.1), '#FFF2B0', spread=2.8)
        if 'setting_sun' in extra:
            x, y = extra['setting_sun']
            heavens += glow(x, y, 1.9, '#FFD98A', '#FFC070', rings=10, spread=2.6, a0=0.14)
        if 'moon' in extra:
            x, y = extra['moon']
            heavens += glow(x, y, 0.75, '#F4F0D8', '#C8D4FF', rings=8, spread=3.0, a0=0.08)
            heavens += [circ((x - 0.25, y + 0.15), 0.14, '#E2DDC2'), circ((x + 0.2, y - 0.25), 0.1, '#E2DDC2'),
                        circ((x + 0.28, y + 0.28), 0.07, '#E2DDC2')]
        if heavens:
            add('heavens', heavens, -990)

        # clouds: each its own drifting layer; high up, so the spears' arcs cross open sky
        night = 'stars' in extra
        if 'streaks' in extra:
            for i, (x, y, w) in enumerate([(-6, 3.6, 6.5), (4, 4.8, 8.0), (9, 2.2, 5.0)]):
                key = f'cloud_{i + 1}'
                sprites[pre + key] = {'shapes': streak(w, alpha('#FFC0A0', 0.75), alpha('#FFE0C0', 0.6))}
                layers.append({'sprite': pre + key, 'sortingOrder': -985, 'position': [x, y],
                               'driftSpeed': round(0.12 + 0.05 * i, 2)})
        else:
            body = '#FFFFFF' if not night else '#3A4A78'
            shade = '#D6E6F4' if not night else '#2A3866'
            if extra.get('pale'):
                body, shade = '#F4F6F4', '#D8DEDC'
            if name == 'forest_autumn':
                shade = '#F0DCD0'
            if name == 'castle_dawn':
                body, shade = '#FFE8E8', '#E8C0CC'
            for i, (x, y, w) in enumerate([(-8.5, 4.3, 3.6), (-0.5, 5.4, 2.6), (6.0, 3.4, 4.2), (11.0, 5.6, 2.2)]):
                key = f'cloud_{i + 1}'
                c = cloud(w, body, shade, puffs=4 + (i % 3), seed=number * 10 + i)
                if night:
                    c = [dict(s, color=alpha(s['color'], 0.8)) for s in c]
                sprites[pre + key] = {'shapes': c}
                layers.append({'sprite': pre + key, 'sortingOrder': -985, 'position': [x, y],
                               'driftSpeed': round(0.1 + 0.06 * ((i * 7) % 4), 2)})

        parts = theme(pal, number * 31 + 3)
        add('far', parts['far'], -970)
        add('mid', parts['mid'], -960)
        add('ground', parts['ground'], -900)
        if parts['decor']:
            add('decor', parts['decor'], -890)
        if extra.get('flakes'):
            frng = random.Random(number)
            sprites[pre + 'snowfall'] = {'shapes': snowfall(frng, '#FFFFFF')}
            # two copies side by side: each wraps after leaving the field, so the curtain never has a gap
            for x in (0.0, 24.0):
                layers.append({'sprite': pre + 'snowfall', 'sortingOrder': -880, 'position': [x, 0.0],
                               'driftSpeed': 0.35})
        clear = stops[0][1]
        files[number] = {'name': name, 'clearColor': clear, 'layers': layers}
    return sprites, files


def write_bg(path, doc):
    lines = ['{', f'  "name": {json.dumps(doc["name"])},', f'  "clearColor": {json.dumps(doc["clearColor"])},',
             '  "layers": [']
    for i, layer in enumerate(doc['layers']):
        lines.append('    ' + json.dumps(layer, separators=(', ', ': ')) + (',' if i < len(doc['layers']) - 1 else ''))
    lines += ['  ]', '}', '']
    open(path, 'w').write('\n'.join(lines))


def main():
    sprites, files = build()
    dump(os.path.join(REPO, 'content', 'sprites', 'backgrounds.json'), sprites)
    os.makedirs(os.path.join(REPO, 'content', 'bgs'), exist_ok=True)
    for number, doc in files.items():
        write_bg(os.path.join(REPO, 'content', 'bgs', f'bg_{number}.json'), doc)
    print(len(sprites), 'sprites,', len(files), 'backgrounds')


if __name__ == '__main__':
    main()
