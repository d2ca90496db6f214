from lib import *

def bowl(x0, top, bottom, w):
    """Right-hand bowl of P/R: from (x0, top) round to (x0, bottom)."""
    r = (top - bottom) / 2
    cy = (top + bottom) / 2
    return [(x0, top), (x0 + w - r, top)] + arc(x0 + w - r, cy, r, r, 90, -90, 7)[1:-1] + [(x0 + w - r, bottom), (x0, bottom)]

# strokes of each letter in a box 0.62 wide, 1 tall (baseline 0)
def letters():
    L = {}
    L['S'] = [arc(0.31, 0.745, 0.26, 0.235, 15, 270, 9) + arc(0.31, 0.275, 0.26, 0.24, 90, -165, 9)[1:]]
    L['P'] = [[(0.06, 0.0), (0.06, 1.0)] + bowl(0.06, 1.0, 0.44, 0.54)[1:]]
    L['E'] = [[(0.58, 1.0), (0.06, 1.0), (0.06, 0.0), (0.58, 0.0)], [(0.06, 0.52), (0.46, 0.52)]]
    L['A'] = [[(0.0, 0.0), (0.31, 1.0), (0.62, 0.0)], [(0.14, 0.34), (0.48, 0.34)]]
    L['R'] = [[(0.06, 0.0), (0.06, 1.0)] + bowl(0.06, 1.0, 0.46, 0.54)[1:], [(0.3, 0.46), (0.6, 0.0)]]
    L['T'] = [[(0.0, 1.0), (0.62, 1.0)], [(0.31, 1.0), (0.31, 0.0)]]
    L['N'] = [[(0.06, 0.0), (0.06, 1.0), (0.56, 0.0), (0.56, 1.0)]]
    L['D'] = [[(0.06, 0.0), (0.06, 1.0), (0.18, 1.0)] + arc(0.14, 0.5, 0.44, 0.5, 90, -90, 9)[1:-1] + [(0.18, 0.0), (0.06, 0.0)]]
    return L

def logo_en():
    word = 'SPEARSTAND'
    L = letters()
    adv = 0.8
    shear = 0.18
    total = adv * (len(word) - 1) + 0.62
    strokes = []
    for i, ch in enumerate(word):
        for st in L[ch]:
            strokes.append([(x + i * adv - total / 2 + y * shear - 0.5 * shear, y - 0.5) for x, y in st])
    W = 0.2
    s = []
    # the spear runs under the word, its head past the D
    shaft_y = -0.78
    s += [cap((-total / 2 - 0.5, shaft_y), (total / 2 + 0.1, shaft_y), 0.1, '#2A1606'),
          cap((-total / 2 - 0.5, shaft_y), (total / 2 + 0.1, shaft_y), 0.07, WOOD[1]),
          cap((-total / 2 - 0.45, shaft_y + 0.025), (total / 2 + 0.05, shaft_y + 0.025), 0.022, WOOD[0])]
    hx = total / 2 + 0.05
    head = [(hx, shaft_y + 0.0), (hx + 0.3, shaft_y + 0.26), (hx + 1.25, shaft_y), (hx + 0.3, shaft_y - 0.26)]
    s += [outline(poly(head, '#2A1606'), 0.04, '#2A1606'), poly([head[0], head[3], head[2]], STEEL[1]), poly(head[:3], STEEL[0])]
    tas = [(hx - 0.05, shaft_y + 0.02), (hx + 0.1, shaft_y + 0.02), (hx - 0.3, shaft_y - 0.5), (hx - 0.5, shaft_y - 0.4)]
    s += [poly(tas, RED[1]), rrect((hx - 0.14, shaft_y - 0.12), (hx + 0.08, shaft_y + 0.12), 0.04, GOLD[3]),
          rrect((hx - 0.12, shaft_y - 0.1), (hx + 0.06, shaft_y + 0.1), 0.03, GOLD[1])]
    # the dark ring doubles as a drop shadow: shifted down and right
    s += [line([(x + 0.035, y - 0.05) for x, y in st], W + 0.12, '#2A1606') for st in strokes]
    s += [line(st, W, GOLD[1]) for st in strokes]
    return s

def cn_strokes():
    chang = [[(0.7, 0.98), (0.34, 0.64)],
             [(0.04, 0.5), (0.96, 0.5)],
             [(0.3, 0.98), (0.3, 0.08), (0.54, 0.24)],
             [(0.48, 0.46), (0.96, 0.02)]]
    mao = [[(0.16, 0.95), (0.8, 0.95), (0.42, 0.72)],
           [(0.58, 0.82), (0.72, 0.7)],
           [(0.08, 0.6), (0.9, 0.6), (0.78, 0.48)],
           [(0.5, 0.6), (0.5, 0.02), (0.36, 0.1)],
           [(0.76, 0.44), (0.1, 0.1)]]
    return chang, mao

def logo_cn():
    chang, mao = cn_strokes()
    size = 1.7
    strokes = []
    for k, ch in enumerate((chang, mao)):
        ox = -1.95 + k * 2.0
        for st in ch:
            strokes.append([(ox + x * size, -0.8 + y * size) for x, y in st])
    s = []
    # a spear lies diagonally behind the characters
    a, b = (-2.6, -1.0), (2.3, 1.05)
    s += [cap(a, b, 0.07, '#2A0A04'), cap(a, b, 0.045, '#7A2A18')]
    d = math.atan2(b[1] - a[1], b[0] - a[0])
    c, sn = math.cos(d), math.sin(d)
    base = b
    head = [base, (base[0] + 0.28 * c - 0.17 * sn, base[1] + 0.28 * sn + 0.17 * c), (base[0] + 0.95 * c, base[1] + 0.95 * sn),
            (base[0] + 0.28 * c + 0.17 * sn, base[1] + 0.28 * sn - 0.17 * c)]
    s += [outline(poly(head, '#2A0A04'), 0.04, '#2A0A04'), poly([head[0], head[3], head[2]], STEEL[1]), poly(head[:3], STEEL[0])]
    s += [poly([(base[0] - 0.05 * c, base[1] - 0.05 * sn), (base[0] + 0.05 * c, base[1] + 0.05 * sn), (base[0] - 0.5, base[1] - 0.45), (base[0] - 0.62, base[1] - 0.3)], RED[1])]
    s += [line(st, 0.3, GOLD[1]) for st in strokes]
    s += [line(st, 0.2, '#A8140E') for st in strokes]
    # the seal: a vermilion square with a white spear mark
    sx, sy = 2.45, -0.75
    s += [rrect((sx - 0.34, sy - 0.34), (sx + 0.34, sy + 0.34), 0.06, '#C8281C'),
          line([(sx - 0.26, sy - 0.26), (sx + 0.26, sy - 0.26), (sx + 0.26, sy + 0.26), (sx - 0.26, sy + 0.26)], 0.035, '#FBE8D8', closed=True),
          line([(sx - 0.16, sy - 0.16), (sx + 0.12, sy + 0.12)], 0.05, '#FBE8D8'),
          poly([(sx + 0.08, sy + 0.16), (sx + 0.18, sy + 0.18), (sx + 0.16, sy + 0.08)], '#FBE8D8'),
          line([(sx - 0.16, sy + 0.08), (sx - 0.04, sy + 0.08)], 0.04, '#FBE8D8'),
          line([(sx + 0.04, sy - 0.1), (sx + 0.16, sy - 0.1)], 0.04, '#FBE8D8')]
    return s

def build():
    return {'logo_en': sprite(logo_en()), 'logo_cn': sprite(logo_cn())}
