from lib import *

# Body pieces and cloaks share one pivot: the centre of the torso (torso about 0.5 deep and 0.8 tall,
# the chest facing +x, the neck at y = +0.4). Icons are front views centred on their pivot.

TORSO = [(-0.22, 0.37), (0.1, 0.39), (0.24, 0.26), (0.29, 0.06), (0.27, -0.2), (0.2, -0.36), (-0.2, -0.37), (-0.26, -0.2), (-0.27, 0.16)]

def torso_parts(pal, ring=0.022, hl=True):
    s = [outline(poly(TORSO, pal[3]), ring, pal[3]), poly(TORSO, pal[1]),
         hpoly([p for p in TORSO if p[0] < -0.08] + [(-0.08, 0.38), (-0.08, -0.37)], pal[2])]
    if hl:
        s.append(poly([(0.06, 0.3), (0.18, 0.24), (0.23, 0.08), (0.14, 0.02), (0.04, 0.16)], pal[0] + 'C0'))
    return s

def tassets(pal, n=3, top=-0.33, bottom=-0.56, x0=-0.24, x1=0.28):
    s = []
    w = (x1 - x0) / n
    for i in range(n):
        a = x0 + i * w
        q = [(a, top), (a + w, top), (a + w - 0.01, bottom), (a + 0.015, bottom + 0.02)]
        s += [outline(poly(q, pal[3]), 0.016, pal[3]), poly(q, pal[1] if i else pal[2])]
    return s

def belt(col_a, col_b, buckle):
    return [rrect((-0.29, -0.37), (0.3, -0.27), 0.03, col_a), rrect((-0.28, -0.355), (0.29, -0.285), 0.025, col_b),
            rrect((0.18, -0.38), (0.3, -0.26), 0.025, buckle[3]), rrect((0.195, -0.365), (0.285, -0.275), 0.02, buckle[1])]

def pauldron(pal, c=(-0.02, 0.28), r=(0.17, 0.12), rings=1):
    s = [ell(c, r[0] + 0.02, r[1] + 0.02, pal[3], -8), ell(c, r[0], r[1], pal[1], -8),
         ell((c[0] + 0.02, c[1] + 0.035), r[0] * 0.6, r[1] * 0.4, pal[0], -8)]
    for k in range(rings):
        s.append(line(arc(c[0], c[1] - 0.02 - 0.04 * k, r[0] * 0.95, r[1] * 0.9, 195, 345, 6), 0.018, pal[2]))
    return s

def cloak_shape(pal, trim=None, pattern=None, length=-0.95, sweep=-0.7):
    body = [(-0.02, 0.42), (0.1, 0.38), (0.02, length + 0.05), (sweep * 0.55, length), (sweep, length + 0.08), (-0.2, 0.36)]
    body = hull(body)
    s = [outline(poly(body, pal[3]), 0.02, pal[3]), poly(body, pal[1])]
    # folds: long darker wedges fanning from the shoulder
    for k, (bx, w) in enumerate(((-0.1, 0.07), (-0.27, 0.06), (-0.42, 0.05))):
        s.append(poly([(-0.06 - 0.03 * k, 0.3), (-0.04 - 0.03 * k, 0.3), (bx + w, length + 0.04 + 0.02 * k), (bx - w * 0.2, length + 0.04 + 0.03 * k)], pal[2]))
    s.append(poly([(-0.03, 0.36), (0.06, 0.36), (0.0, length + 0.1), (-0.04, length + 0.1)], pal[0] + 'A0'))
    if pattern:
        s += pattern
    if trim:
        s.append(line([(sweep + 0.02, length + 0.08), (sweep * 0.55, length + 0.005), (0.015, length + 0.055)], 0.04, trim))
    s += [ell((-0.06, 0.36), 0.16, 0.07, pal[3]), ell((-0.06, 0.365), 0.145, 0.055, pal[2])]
    return s

def icon_base(pal, wide=0.36):
    """Front view: chest plate, neck hole, shoulders."""
    chest = [(-wide, 0.3), (wide, 0.3), (wide * 0.95, -0.05), (wide * 0.8, -0.3), (-wide * 0.8, -0.3), (-wide * 0.95, -0.05)]
    s = [outline(poly(chest, pal[3]), 0.024, pal[3]), poly(chest, pal[1]),
         poly([(0.0, 0.3), (wide, 0.3), (wide * 0.95, -0.05), (wide * 0.8, -0.3), (0.0, -0.3)], pal[2]),
         poly([(-wide * 0.8, 0.22), (-0.08, 0.22), (-0.12, -0.05), (-wide * 0.75, 0.0)], pal[0] + 'B0'),
         ell((0, 0.3), 0.13, 0.07, pal[3])]
    return s

def icon_shoulders(pal, r=(0.16, 0.13), y=0.24, x=0.4):
    s = []
    for sg in (-1, 1):
        s += [ell((sg * x, y), r[0] + 0.022, r[1] + 0.022, pal[3]), ell((sg * x, y), r[0], r[1], pal[1] if sg < 0 else pal[2]),
              ell((sg * x - 0.03, y + 0.04), r[0] * 0.5, r[1] * 0.35, pal[0])]
    return s

def icon_skirt(pal, n=4, top=-0.3, bottom=-0.5, w=0.3):
    s = []
    step = 2 * w / n
    for i in range(n):
        a = -w + i * step
        q = [(a, top), (a + step, top), (a + step - 0.01, bottom), (a + 0.01, bottom)]
        s += [outline(poly(q, pal[3]), 0.016, pal[3]), poly(q, pal[1] if i < n // 2 else pal[2])]
    return s

def icon_belt(col_a, col_b, buckle):
    return [rrect((-0.32, -0.34), (0.32, -0.24), 0.03, col_a), rrect((-0.31, -0.325), (0.31, -0.255), 0.025, col_b),
            rrect((-0.07, -0.35), (0.07, -0.23), 0.025, buckle[3]), rrect((-0.055, -0.335), (0.055, -0.245), 0.02, buckle[1])]

# ------------------------------------------------------------------ the six armors
HIDE = ('#C89868', '#A0703F', '#6E4824', '#2E1A0A')
MANE = ('#F0C878', '#D09A48', '#9A6A28', '#4A3010')
MAIL = ('#C4C8CE', '#9298A0', '#60666E', '#2A2E34')

def armor_1():
    # Abyssinian armor: studded hide with a lion-mane collar; the cloak is a spotted pelt
    body = torso_parts(HIDE)
    body += [line([(0.2, 0.2), (-0.2, -0.25)], 0.05, LEATHER[3]), line([(0.2, 0.2), (-0.2, -0.25)], 0.03, LEATHER[1])]
    body += [circ(p, 0.022, '#E0D4B0') for p in ((0.12, 0.1), (0.2, -0.05), (0.05, -0.12), (0.16, -0.2), (-0.12, 0.05))]
    body += belt(LEATHER[3], LEATHER[2], BRONZE)
    body += tassets(HIDE, 3)
    mane = [(-0.28, 0.3), (-0.1, 0.5), (0.16, 0.46), (0.26, 0.3), (0.14, 0.2), (-0.22, 0.16)]
    body += [outline(hpoly(mane, MANE[3]), 0.02, MANE[3]), hpoly(mane, MANE[1])]
    body += [poly([(x, 0.24), (x + 0.06, 0.24), (x + 0.01, 0.1)], MANE[2]) for x in (-0.22, -0.1, 0.02, 0.14)]
    body += [poly([(-0.1, 0.46), (0.12, 0.43), (0.0, 0.32)], MANE[0])]
    spots = [circ(p, 0.03, '#4A2E14C0') for p in ((-0.25, -0.3), (-0.12, -0.55), (-0.38, -0.62), (-0.2, -0.8), (-0.45, -0.85), (-0.08, -0.2))]
    cloak = cloak_shape(MANE, trim='#4A3010', pattern=spots, length=-0.85, sweep=-0.62)
    icon = icon_base(HIDE) + icon_skirt(HIDE, 4) + icon_belt(LEATHER[3], LEATHER[2], BRONZE)
    icon += [circ(p, 0.024, '#E0D4B0') for p in ((-0.2, 0.05), (0.2, 0.05), (-0.12, -0.15), (0.12, -0.15), (0.0, 0.05))]
    m = [(-0.42, 0.26), (-0.2, 0.46), (0.2, 0.46), (0.42, 0.26), (0.3, 0.12), (-0.3, 0.12)]
    icon += [outline(poly(m, MANE[3]), 0.02, MANE[3]), poly(m, MANE[1])]
    icon += [poly([(x, 0.22), (x + 0.08, 0.22), (x + 0.02, 0.04)], MANE[2]) for x in (-0.34, -0.2, -0.06, 0.08, 0.22)]
    icon += [ell((0, 0.36), 0.12, 0.06, MANE[3])]
    return icon, body, cloak

def mail_rows(x0, x1, y0, y1, col, step=0.075):
    s = []
    y = y1
    while y > y0:
        pts = []
        x = x0; k = 0
        while x <= x1 + 1e-6:
            pts.append((x, y - (0.025 if k % 2 else 0.0))); x += 0.05; k += 1
        s.append(line(pts, 0.014, col))
        y -= step
    return s

def armor_2():
    # chain mail hauberk over a padded coat; a forest-green wool cloak
    body = torso_parts(MAIL)
    body += mail_rows(-0.2, 0.22, -0.22, 0.3, MAIL[2] + 'C0')
    body += belt(LEATHER[3], LEATHER[1], IRON)
    mail_skirt = [(-0.26, -0.33), (0.28, -0.33), (0.26, -0.56), (-0.24, -0.54)]
    body += [outline(poly(mail_skirt, MAIL[3]), 0.016, MAIL[3]), poly(mail_skirt, MAIL[1])]
    body += mail_rows(-0.2, 0.22, -0.52, -0.4, MAIL[2] + 'C0')
    GREEN = ('#6AAE6A', '#3C7A44', '#25502C', '#0E2412')
    cloak = cloak_shape(GREEN, trim='#C8A060')
    icon = icon_base(MAIL) + [outline(poly([(-0.3, -0.3), (0.3, -0.3), (0.32, -0.52), (-0.32, -0.52)], MAIL[3]), 0.016, MAIL[3]),
                              poly([(-0.3, -0.3), (0.3, -0.3), (0.32, -0.52), (-0.32, -0.52)], MAIL[1])]
    icon += mail_rows(-0.28, 0.28, -0.48, 0.18, MAIL[2] + 'C0', 0.08)
    icon += icon_belt(LEATHER[3], LEATHER[1], IRON)
    icon += [ell((0, 0.32), 0.2, 0.09, '#25502C'), ell((0, 0.3), 0.13, 0.06, MAIL[3])]
    return icon, body, cloak

def armor_3():
    # steel lamellar laced with blue cord; a blue cloak
    body = torso_parts(STEEL)
    for k, y in enumerate((0.24, 0.12, 0.0, -0.12, -0.22)):
        body.append(line([(-0.24, y), (0.27, y - 0.01)], 0.016, CLOTH_BLUE[2]))
    for x in (-0.14, -0.02, 0.1, 0.2):
        body.append(line([(x, 0.3), (x, -0.25)], 0.012, STEEL[2]))
    body += belt(CLOTH_BLUE[3], CLOTH_BLUE[1], STEEL)
    body += tassets(STEEL, 3)
    body += pauldron(STEEL, rings=2)
    cloak = cloak_shape(CLOTH_BLUE, trim='#E8EEF4')
    icon = icon_base(STEEL) + icon_skirt(STEEL, 4)
    for y in (0.16, 0.04, -0.08, -0.18):
        icon.append(line([(-0.32, y), (0.32, y)], 0.018, CLOTH_BLUE[2]))
    for x in (-0.18, -0.06, 0.06, 0.18):
        icon.append(line([(x, 0.24), (x, -0.24)], 0.012, STEEL[2]))
    icon += icon_belt(CLOTH_BLUE[3], CLOTH_BLUE[1], STEEL) + icon_shoulders(STEEL)
    return icon, body, cloak

def armor_4():
    # polished plate with a gold-edged crimson cloak
    body = torso_parts(STEEL)
    body += [line([(0.26, 0.2), (0.28, -0.05), (0.22, -0.3)], 0.02, STEEL[0]), line([(-0.18, 0.05), (0.28, 0.02)], 0.02, STEEL[2])]
    body += belt(LEATHER[3], LEATHER[1], GOLD)
    body += tassets(STEEL, 3)
    body += [line([(-0.22, -0.45), (0.26, -0.45)], 0.015, STEEL[2])]
    body += pauldron(STEEL, r=(0.19, 0.13), rings=2)
    body += [circ((0.0, 0.31), 0.02, GOLD[1])]
    cloak = cloak_shape(RED, trim=GOLD[1])
    icon = icon_base(STEEL) + icon_skirt(STEEL, 4) + icon_belt(LEATHER[3], LEATHER[1], GOLD) + icon_shoulders(STEEL, r=(0.18, 0.14))
    icon += [line([(0, 0.24), (0, -0.22)], 0.02, STEEL[0]), line([(-0.3, -0.02), (0.3, -0.02)], 0.016, STEEL[2])]
    icon += [ell((0, 0.33), 0.22, 0.08, RED[2]), ell((0, 0.3), 0.13, 0.06, STEEL[3])]
    return icon, body, cloak

def armor_5():
    # general's armor: gold-trimmed mountain-pattern scales, a lion-face buckle, a crimson cape edged in gold
    DK = ('#E04A3A', '#B02020', '#6E1010', '#2A0404')
    body = torso_parts(('#D8DCE2', '#A8B0BA', '#727C88', '#2C3038'))
    for y in (0.22, 0.1, -0.02, -0.14):
        body.append(line([(-0.22, y), (-0.1, y + 0.05), (0.02, y), (0.14, y + 0.05), (0.26, y)], 0.018, GOLD[2]))
    body += [line([(0.08, 0.38), (0.27, 0.12), (0.27, -0.18)], 0.03, GOLD[1])]
    body += [rrect((-0.29, -0.37), (0.3, -0.27), 0.03, GOLD[3]), rrect((-0.28, -0.355), (0.29, -0.285), 0.025, DK[1])]
    body += [circ((0.24, -0.3), 0.08, GOLD[3]), circ((0.24, -0.3), 0.067, GOLD[1]), circ((0.24, -0.3), 0.035, DK[2]),
             circ((0.235, -0.295), 0.025, DK[0])]
    body += tassets(DK, 3)
    body += [line([(-0.23, -0.53), (0.27, -0.53)], 0.025, GOLD[1])]
    body += pauldron(GOLD, r=(0.18, 0.13), rings=2)
    cloak = cloak_shape(DK, trim=GOLD[1], sweep=-0.78)
    icon = icon_base(('#D8DCE2', '#A8B0BA', '#727C88', '#2C3038'))
    for y in (0.16, 0.04, -0.08):
        icon.append(line([(-0.3, y), (-0.15, y + 0.06), (0.0, y), (0.15, y + 0.06), (0.3, y)], 0.02, GOLD[2]))
    icon += icon_skirt(DK, 4)
    icon += [rrect((-0.32, -0.34), (0.32, -0.24), 0.03, GOLD[3]), rrect((-0.31, -0.325), (0.31, -0.255), 0.025, DK[1]),
             circ((0, -0.29), 0.085, GOLD[3]), circ((0, -0.29), 0.07, GOLD[1]), circ((0, -0.29), 0.038, DK[2]),
             circ((-0.006, -0.284), 0.027, DK[0])]
    icon += icon_shoulders(GOLD, r=(0.18, 0.14))
    icon += [ell((0, 0.3), 0.13, 0.06, '#2C3038')]
    return icon, body, cloak

def armor_6():
    # dragon-scale armor: gold scales over glowing jade, a violet mantle with a shining hem
    SC = ('#FFF0A0', '#E8B830', '#A87818', '#4A3006')
    body = [poly(offset_convex(TORSO, 0.08), '#6FF0FF22')]
    body += torso_parts(('#7FF0E0', '#2FB8A8', '#187A70', '#06302C'))
    for row, y in enumerate((0.22, 0.08, -0.06, -0.2)):
        for k in range(4):
            x = -0.17 + 0.12 * k + (0.06 if row % 2 else 0.0)
            if x > 0.24:
                continue
            body += [poly([(x - 0.055, y + 0.04), (x + 0.055, y + 0.04), (x + 0.04, y - 0.03), (x, y - 0.06), (x - 0.04, y - 0.03)], SC[1] if k % 2 else SC[0])]
    body += [rrect((-0.29, -0.37), (0.3, -0.27), 0.03, SC[3]), rrect((-0.28, -0.355), (0.29, -0.285), 0.025, PURPLE[1]),
             circ((0.24, -0.31), 0.06, SC[3]), circ((0.24, -0.31), 0.045, '#5FF0FF'), circ((0.23, -0.3), 0.015, '#FFFFFF')]
    body += tassets(SC, 3)
    body += pauldron(SC, r=(0.19, 0.13), rings=2)
    body += [poly([(-0.12, 0.36), (-0.02, 0.4), (-0.2, 0.52)], SC[1])]
    pattern = [line([(-0.04, 0.1), (-0.2, -0.3), (-0.3, -0.7)], 0.02, '#FFE07A80')]
    cloak = cloak_shape(PURPLE, trim='#7FF0FF', pattern=pattern, sweep=-0.8)
    icon = [circ((0, 0), 0.62, '#6FF0FF1C')] + icon_base(('#7FF0E0', '#2FB8A8', '#187A70', '#06302C'))
    for row, y in enumerate((0.16, 0.03, -0.1)):
        for k in range(5):
            x = -0.24 + 0.12 * k + (0.06 if row % 2 else 0.0)
            if x > 0.27:
                continue
            icon += [poly([(x - 0.055, y + 0.04), (x + 0.055, y + 0.04), (x + 0.04, y - 0.03), (x, y - 0.06), (x - 0.04, y - 0.03)], SC[1] if (k + row) % 2 else SC[0])]
    icon += icon_skirt(SC, 4)
    icon += [rrect((-0.32, -0.34), (0.32, -0.24), 0.03, SC[3]), rrect((-0.31, -0.325), (0.31, -0.255), 0.025, PURPLE[1]),
             circ((0, -0.29), 0.065, SC[3]), circ((0, -0.29), 0.05, '#5FF0FF'), circ((-0.015, -0.275), 0.016, '#FFFFFF')]
    icon += icon_shoulders(SC, r=(0.19, 0.15))
    icon += [ell((0, 0.3), 0.13, 0.06, '#06302C')]
    return icon, body, cloak

def build():
    out = {}
    for i in range(1, 7):
        icon, body, cloak = globals()[f'armor_{i}']()
        out[f'armor_{i}_icon'] = sprite(icon)
        out[f'armor_{i}'] = sprite(body)
        out[f'armor_{i}_cloak'] = sprite(cloak)
    return out
