from lib import *

# Support icons are about one unit across, centred on the pivot.

def mini_spear(L, pal_shaft, pal_head):
    s = [cap((0, 0), (L * 0.78, 0), 0.042, pal_shaft[3]), cap((0, 0), (L * 0.78, 0), 0.026, pal_shaft[1])]
    head = [(L * 0.72, 0), (L * 0.78, 0.07), (L, 0), (L * 0.78, -0.07)]
    s += [outline(poly(head, pal_head[3]), 0.022, pal_head[3]), poly([(L * 0.72, 0), (L * 0.78, -0.07), (L, 0)], pal_head[1]),
          poly([(L * 0.72, 0), (L * 0.78, 0.07), (L, 0)], pal_head[0])]
    return s

def supper_arrow():
    # a volley: five spears flying side by side, staggered, with speed streaks
    s = [circ((0.0, 0.0), 0.56, '#FFE07A22')]
    ang = 35.0
    c, sn = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    nx, ny = -sn, c
    for k, (off, lag) in enumerate(((-0.32, 0.1), (-0.16, -0.04), (0.0, 0.06), (0.16, -0.06), (0.32, 0.08))):
        L = 0.72
        x0 = -L / 2 * c + off * nx + lag * c
        y0 = -L / 2 * sn + off * ny + lag * sn
        s += transform(mini_spear(L, WOOD, STEEL), dx=x0, dy=y0, rot=ang)
    for off, lag, ln in ((-0.24, -0.34, 0.22), (0.08, -0.4, 0.28), (0.24, -0.3, 0.18)):
        x0 = lag * c + off * nx; y0 = lag * sn + off * ny
        s.append(cap((x0, y0), (x0 - ln * c, y0 - ln * sn), 0.014, '#FFFFFFB0'))
    return s

def freeze():
    s = [circ((0, 0), 0.56, '#9FEFFF22'), circ((0, 0), 0.44, '#9FEFFF30')]
    arms, fills = [], []
    for k in range(6):
        a = math.radians(90 + 60 * k)
        c, sn = math.cos(a), math.sin(a)
        tip = (0.46 * c, 0.46 * sn)
        arms.append(cap((0, 0), tip, 0.05, CYAN[3]))
        fills.append(cap((0, 0), tip, 0.032, '#E8FCFF'))
        m = (0.28 * c, 0.28 * sn)
        b1 = (m[0] + 0.14 * math.cos(a + 0.8), m[1] + 0.14 * math.sin(a + 0.8))
        b2 = (m[0] + 0.14 * math.cos(a - 0.8), m[1] + 0.14 * math.sin(a - 0.8))
        arms.append(line([b1, m, b2], 0.09, CYAN[3]))
        fills.append(line([b1, m, b2], 0.05, CYAN[1]))
    s += arms + fills
    hexa = [(0.11 * math.cos(math.radians(30 + 60 * k)), 0.11 * math.sin(math.radians(30 + 60 * k))) for k in range(6)]
    s += [outline(poly(hexa, CYAN[3]), 0.025, CYAN[3]), poly(hexa, CYAN[1]), circ((0, 0), 0.05, '#FFFFFF')]
    return s

def heart_parts(col, grow=0.0):
    r = 0.23 + grow
    tip = (0.0, -0.44 - grow * 1.4)
    out = [circ((-0.2, 0.14), r, col), circ((0.2, 0.14), r, col)]
    # tangent points from the tip to each lobe keep the outline smooth
    pts = []
    for sg in (-1, 1):
        cx, cy = 0.2 * sg, 0.14
        dx, dy = cx - tip[0], cy - tip[1]
        d = math.hypot(dx, dy)
        base = math.atan2(dy, dx)
        off = math.asin(r / d)
        a = base - sg * off
        t = math.sqrt(d * d - r * r)
        pts.append((tip[0] + t * math.cos(a), tip[1] + t * math.sin(a)))
    out.append(poly([pts[0], (0.0, 0.2), pts[1], tip], col))
    return out, pts, tip

def more_hp():
    s = [circ((0, 0), 0.58, '#FF807022')]
    o, _, _ = heart_parts(RED[3], 0.035)
    f, pts, tip = heart_parts(RED[1])
    s += o + f
    s += [poly([(0.0, 0.2), pts[1], tip], RED[2])]
    s += [ell((-0.2, 0.22), 0.1, 0.07, '#FF9A8A', -30), circ((-0.26, 0.26), 0.03, '#FFFFFF')]
    s += [rrect((-0.075, -0.2), (0.075, 0.22), 0.03, '#6A0A06'), rrect((-0.2, -0.065), (0.2, 0.085), 0.03, '#6A0A06'),
          rrect((-0.05, -0.175), (0.05, 0.195), 0.02, '#FFFFFF'), rrect((-0.175, -0.04), (0.175, 0.06), 0.02, '#FFFFFF')]
    return s

def shield():
    dome = arc(0, -0.32, 0.5, 0.62, 0, 180, 14)
    s = [ell((0, -0.34), 0.6, 0.12, '#00000030')]
    s += [poly(dome, '#5FE0FF40'), poly(arc(0, -0.32, 0.42, 0.52, 0, 180, 12), '#5FE0FF30')]
    s += [rrect((-0.56, -0.36), (0.56, -0.3), 0.03, CYAN[3]), rrect((-0.54, -0.35), (0.54, -0.31), 0.02, CYAN[1])]
    # the little guarded shield inside
    h = [(-0.16, 0.12), (0.16, 0.12), (0.16, -0.04), (0.0, -0.26), (-0.16, -0.04)]
    s += [outline(poly(h, STEEL[3]), 0.025, STEEL[3]), poly(h, STEEL[1]), poly([(0.0, 0.12), (0.16, 0.12), (0.16, -0.04), (0.0, -0.26)], STEEL[2]),
          poly([(-0.03, 0.08), (0.03, 0.08), (0.03, -0.15), (0.0, -0.19), (-0.03, -0.15)], GOLD[1])]
    s += [line(dome, 0.05, CYAN[3]), line(dome, 0.03, '#BFF8FF'), line(arc(0, -0.32, 0.38, 0.48, 110, 160, 5), 0.04, '#FFFFFFB0')]
    for p in ((0.32, 0.1), (-0.3, -0.1), (0.2, -0.2)):
        s += [poly([(p[0], p[1] + 0.05), (p[0] + 0.02, p[1]), (p[0], p[1] - 0.05), (p[0] - 0.02, p[1])], '#FFFFFFC0')]
    return s

def build():
    return {'support_supper_arrow': sprite(supper_arrow()), 'support_freeze': sprite(freeze()),
            'support_more_hp': sprite(more_hp()), 'support_shield': sprite(shield())}
