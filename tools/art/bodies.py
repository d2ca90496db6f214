"""Body-part art of the jointed figures (content/sprites/bodies.json).

    python3 bodies.py [REPO]        # REPO defaults to this repository; uses REPO/tools/art/lib.py

Every sprite is drawn in the frame of the rig node that shows it (content/characters/*.json), facing +x:
  torso   body frame: the hips at the origin, the torso centre at (0, 0.4), the neck at (0.03, 0.8)
  head    head frame: the neck at the origin, the head centre at (0, 0.3), radius about 0.275
  arm     arm frame: the shoulder at the origin, the hand at HAND (the held weapon's grip)
  leg     leg frame: the hip at the origin, the sole at y = -1.02, the toes towards +x
  forearm forearm frame: the elbow at the origin (ELBOW_* in the arm frame)
  shin    shin frame: the knee at the origin (KNEE in the leg frame)
"""
import math
import os
import sys

REPO = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
sys.path.insert(0, os.path.join(REPO, 'tools', 'art'))
from lib import *  # noqa: E402,F401

OUT = os.path.join(REPO, 'content', 'sprites', 'bodies.json')

INK = '#24160E'          # outline of skin and cloth
RING = 0.022             # outline width
HEAD_C = (0.0, 0.3)      # head centre in the head frame
HAND_FRONT = (0.37, -0.33)
HAND_BACK = (0.35, -0.38)
ELBOW_FRONT = (0.07, -0.31)
ELBOW_BACK = (0.05, -0.33)
KNEE = (0.0, -0.49)       # in the leg frame; the shin's origin


def shade(hex_color, f):
    """Scale an #RRGGBB colour by f (f < 1 darker, f > 1 lighter, towards white)."""
    h = hex_color.lstrip('#')
    r, g, b = int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16)
    if f <= 1:
        r, g, b = r * f, g * f, b * f
    else:
        t = f - 1
        r, g, b = r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t
    return '#%02X%02X%02X' % (int(max(0, min(255, r))), int(max(0, min(255, g))), int(max(0, min(255, b))))


def pal(mid, ink=INK):
    """(light, mid, dark, outline) from one mid colour."""
    return (shade(mid, 1.28), mid, shade(mid, 0.74), ink)


def add(p, q):
    return (p[0] + q[0], p[1] + q[1])


def C(dx, dy):
    return (HEAD_C[0] + dx, HEAD_C[1] + dy)


FACE_DROP = -0.1  # the features sit below the hat brims, which ride at the head centre


def F(dx, dy):
    """A point of the face: like C, but lowered so eyes show under a helmet."""
    return C(dx, dy + FACE_DROP)


def inked(shapes, d=RING, col=INK):
    """Outlines of all shapes under all fills: one silhouette with one ink line."""
    return [outline(s, d, col) for s in shapes] + list(shapes)


# ---------------------------------------------------------------------------------------------- heads
def face(skin, eye='#2A1A10', brow=None, mouth=None, age=0.0, scar=False, glow=None):
    """Eye, brow, nose and mouth on a head of skin palette `skin` (drawn over the skull)."""
    brow = brow or shade(skin[2], 0.6)
    mouth = mouth or shade(skin[2], 0.7)
    s = []
    # nose: a soft wedge out past the cheek
    nose = [F(0.2, 0.06), F(0.3, -0.03), F(0.285, -0.06), F(0.2, -0.05)]
    s += [outline(poly(nose, INK), RING * 0.8, INK), poly(nose, skin[1]),
          poly([F(0.2, -0.015), F(0.285, -0.06), F(0.2, -0.05)], skin[2])]
    # eye: white, iris towards the front, upper lid
    if glow:
        s += [ell(F(0.145, 0.045), 0.06, 0.05, glow + '60'), ell(F(0.145, 0.045), 0.036, 0.03, glow)]
    else:
        s += [ell(F(0.15, 0.045), 0.046, 0.05, '#F8F4EA'), circ(F(0.17, 0.04), 0.028, eye),
              circ(F(0.172, 0.04), 0.014, '#120A06'), circ(F(0.18, 0.05), 0.008, '#FFFFFF'),
              line([F(0.1, 0.08), F(0.15, 0.097), F(0.2, 0.082)], 0.016, INK)]
    s += [line([F(0.085, 0.115), F(0.14, 0.13), F(0.2, 0.118)], 0.028, brow)]
    if age > 0:
        s += [line([F(0.09, 0.0), F(0.12, -0.035)], 0.01, shade(skin[2], 0.85)),
              line([F(0.1, 0.17), F(0.18, 0.175)], 0.01, shade(skin[2], 0.9))]
    s += [line([F(0.17, -0.13), F(0.21, -0.135), F(0.245, -0.125)], 0.016, mouth)]
    if scar:
        s += [line([F(0.07, 0.16), F(0.12, 0.08), F(0.15, -0.02)], 0.016, '#A8403A'),
              line([F(0.09, 0.13), F(0.125, 0.125)], 0.01, '#A8403A')]
    # cheek warmth
    s += [circ(F(0.13, -0.06), 0.05, '#E0605010')]
    return s


def skull(skin):
    """The head silhouette: skull, jaw and ear."""
    base = [ell(HEAD_C, 0.262, 0.278, skin[1]), ell(C(0.13, -0.15), 0.145, 0.12, skin[1], -15)]
    s = inked(base)
    s += [poly([C(-0.2, -0.14), C(-0.05, -0.2), C(0.05, -0.24), C(-0.1, -0.24)], skin[2] + '80')]
    s += [ell(C(-0.03, -0.05), 0.055, 0.072, skin[2]), ell(C(-0.025, -0.05), 0.03, 0.045, shade(skin[2], 0.85))]
    s += [ell(C(0.04, 0.12), 0.13, 0.09, skin[0] + '70', -10)]
    return s


def hair_short(col, front=0.1):
    """Cropped hair: over the crown and the back of the head, a ragged fringe above the brow."""
    p = pal(col)
    cap_pts = hull(arc(HEAD_C[0], HEAD_C[1], 0.278, 0.292, 30, 200, 10) + [C(-0.26, -0.04), C(-0.1, 0.1), C(front, 0.2)])
    s = inked([poly(cap_pts, p[1])])
    s += [poly(hull(arc(HEAD_C[0], HEAD_C[1], 0.262, 0.276, 125, 200, 6) + [C(-0.24, -0.03), C(-0.12, 0.1)]), p[2])]
    # fringe: a few locks falling over the forehead
    for x, y, w in ((front + 0.02, 0.2, 0.06), (front + 0.08, 0.17, 0.05), (front - 0.06, 0.16, 0.06)):
        lock = [C(x - w, y + 0.06), C(x + w * 0.6, y + 0.05), C(x + 0.02, y - 0.06)]
        s += [outline(poly(lock, INK), RING * 0.6, INK), poly(lock, p[1])]
    s += [line(arc(HEAD_C[0] - 0.02, HEAD_C[1] + 0.02, 0.21, 0.22, 60, 125, 5), 0.026, p[0] + 'B0'),
          line(arc(HEAD_C[0] - 0.02, HEAD_C[1] + 0.02, 0.16, 0.16, 140, 175, 3), 0.02, p[0] + '70')]
    # sideburn down to the ear
    s += [poly([C(-0.05, 0.1), C(0.03, 0.1), C(0.03, 0.0), C(-0.02, -0.03)], p[1])]
    return s


def hair_long(col, length=-0.32):
    """Long hair falling behind the neck (drawn first, so the face overlaps it)."""
    p = pal(col)
    back = hull([C(-0.27, 0.12), C(-0.05, 0.29), C(0.1, 0.2), C(0.0, -0.02), C(-0.12, length), C(-0.3, length + 0.04)])
    s = inked([poly(back, p[1])])
    s += [poly([C(-0.2, 0.1), C(-0.14, 0.1), C(-0.17, length + 0.04), C(-0.24, length + 0.06)], p[2])]
    return s


def hair_top(col, front=0.12, bun=False, spiky=False):
    p = pal(col)
    cap = hull(arc(HEAD_C[0], HEAD_C[1], 0.28, 0.295, 20, 195, 10) + [C(front, 0.14), C(-0.1, 0.06)])
    s = inked([poly(cap, p[1])])
    s += [poly(hull(arc(HEAD_C[0], HEAD_C[1], 0.27, 0.28, 120, 195, 6) + [C(-0.12, 0.08)]), p[2])]
    s += [line(arc(HEAD_C[0], HEAD_C[1] + 0.02, 0.21, 0.21, 45, 125, 5), 0.024, p[0] + 'A0')]
    if spiky:
        for a in (60, 95, 130):
            r = math.radians(a)
            tip = C(0.32 * math.cos(r), 0.33 * math.sin(r))
            base1 = C(0.25 * math.cos(r - 0.25), 0.26 * math.sin(r - 0.25))
            base2 = C(0.25 * math.cos(r + 0.25), 0.26 * math.sin(r + 0.25))
            s += [outline(poly([base1, tip, base2], INK), RING * 0.7, INK), poly([base1, tip, base2], p[1])]
    return s


def beard(col, kind='full', length=0.0):
    p = pal(col)
    if kind == 'short':
        jaw = hull([F(-0.05, 0.04), F(0.0, -0.08), F(0.12, -0.17), F(0.25, -0.18), F(0.27, -0.23), F(0.16, -0.28),
                    F(0.04, -0.24), F(-0.06, -0.1)])
        s = inked([poly(jaw, p[1])], RING * 0.8)
        s += [poly(hull([F(-0.05, 0.02), F(-0.01, -0.1), F(0.06, -0.23), F(-0.06, -0.1)]), p[2]),
              poly([F(0.15, -0.09), F(0.28, -0.08), F(0.29, -0.115), F(0.16, -0.13)], p[1]),
              line([F(0.18, -0.155), F(0.24, -0.15)], 0.014, '#5A2A20'),
              line([F(0.08, -0.2), F(0.2, -0.24)], 0.012, p[0] + '80')]
        return s
    if kind == 'stubble':
        return [poly(hull([F(-0.01, -0.04), F(0.08, -0.1), F(0.22, -0.16), F(0.26, -0.19), F(0.12, -0.25), F(0.0, -0.17)]),
                     p[1] + '55')]
    if kind == 'goatee':
        g = [F(0.15, -0.15), F(0.26, -0.16), F(0.25, -0.27), F(0.18, -0.3)]
        m = [F(0.16, -0.1), F(0.27, -0.09), F(0.28, -0.12), F(0.15, -0.13)]
        return inked([poly(g, p[1]), poly(m, p[1])], RING * 0.7)
    bottom = -0.27 - length
    shape = hull([F(-0.04, 0.04), F(0.02, -0.06), F(0.15, -0.1), F(0.27, -0.11), F(0.28, -0.2), F(0.2, bottom),
                  F(0.06, bottom + 0.02), F(-0.06, -0.14)])
    s = inked([poly(shape, p[1])])
    s += [poly(hull([F(-0.04, 0.02), F(0.0, -0.1), F(0.06, bottom + 0.04), F(-0.05, -0.14)]), p[2])]
    for k in range(3):
        x = 0.06 + 0.06 * k
        s += [line([F(x, -0.13), F(x + 0.01, bottom + 0.06)], 0.012, p[2] + 'B0')]
    # moustache over the mouth
    s += [poly([F(0.15, -0.09), F(0.29, -0.08), F(0.3, -0.12), F(0.16, -0.14)], p[0] if length > 0.2 else p[1]),
          line([F(0.16, -0.135), F(0.29, -0.12)], 0.012, p[2])]
    # the mouth shows through
    s += [line([F(0.19, -0.155), F(0.24, -0.15)], 0.014, '#5A2A20')]
    return s


def headband(col):
    p = pal(col)
    band = [C(-0.27, 0.12), C(0.24, 0.2), C(0.25, 0.14), C(-0.27, 0.05)]
    tail = [C(-0.26, 0.1), C(-0.44, 0.02), C(-0.46, -0.06), C(-0.26, 0.05)]
    return inked([poly(tail, p[2]), poly(band, p[1])], RING * 0.8) + [line([C(-0.2, 0.11), C(0.2, 0.18)], 0.012, p[0])]


def warpaint(col):
    return [poly([F(0.1, 0.02), F(0.23, 0.0), F(0.22, -0.03), F(0.09, -0.02)], col),
            poly([F(0.1, -0.05), F(0.2, -0.07), F(0.19, -0.1), F(0.09, -0.08)], col)]


def neck(skin):
    return inked([cap((0.02, 0.72), (0.04, 0.9), 0.085, skin[2])])


# ---------------------------------------------------------------------------------------------- limbs
def arm(skin, sleeve, hand_at, elbow, cuff=None, bare=True, sleeve_len=0.36, hand=True, thick=1.0, glove=None):
    """A bent arm from the shoulder (origin) through the elbow to the hand, as two sprites: the upper arm in the
    arm frame and the forearm (with cuff and hand) in its own frame, the elbow at its origin."""
    r_up, r_fore, r_hand = 0.066 * thick, 0.056 * thick, 0.07 * thick
    wrist = lerp(elbow, hand_at, 0.84)
    up = inked([cap((0, 0), elbow, r_up, skin[1])])
    up += [cap(lerp((0, 0), elbow, 0.2), lerp((0, 0), elbow, 0.85), r_up * 0.35, skin[0] + '70')]
    fore_pieces = [cap(elbow, wrist, r_fore, skin[1])]
    if hand:
        fore_pieces.append(circ(hand_at, r_hand, (glove or skin)[1]))
    fore = inked(fore_pieces)
    fore += [cap(lerp(elbow, wrist, 0.15), lerp(elbow, wrist, 0.7), r_fore * 0.3, skin[0] + '60'),
             line([add(elbow, (-0.03, 0.03)), add(elbow, (0.015, 0.0))], 0.012, skin[2])]
    if sleeve:
        sp = sleeve
        if bare:
            end = lerp((0, 0), elbow, sleeve_len)
            up += inked([cap((0, 0.015), end, r_up + 0.022, sp[1])], RING * 0.8)
            up += [line([lerp((0, 0), end, 0.1), end], 0.018, sp[2]), cap((0.0, 0.0), lerp((0, 0), end, 0.6), 0.03, sp[0] + '90')]
        else:
            # a full sleeve, wide at the cuff
            up += inked([cap((0, 0.015), elbow, r_up + 0.02, sp[1])], RING * 0.8)
            up += [cap((0.0, 0.0), lerp((0, 0), elbow, 0.8), 0.03, sp[0] + '80')]
            fore += inked([cap(elbow, lerp(elbow, hand_at, 0.7), r_fore + 0.03, sp[1])], RING * 0.8)
            fore += [line([lerp(elbow, hand_at, 0.68), lerp(elbow, hand_at, 0.7)], 0.1, sp[2])]
    if cuff:
        cp = cuff
        a, b = lerp(elbow, hand_at, 0.5), lerp(elbow, hand_at, 0.84)
        fore += inked([cap(a, b, r_fore + 0.01, cp[1])], RING * 0.7)
        fore += [cap(add(a, (0.0, 0.016)), add(b, (0.0, 0.016)), 0.009, cp[0] + 'B0'),
                 line([add(a, (0.0, r_fore + 0.01)), add(a, (0.0, -r_fore - 0.01))], 0.012, cp[2])]
    if hand:
        hp = glove or skin
        fore += [circ(add(hand_at, (-0.01, 0.02)), r_hand * 0.45, hp[0] + '70')]
    return up, transform(fore, -elbow[0], -elbow[1])


def fist(skin, at=(0.0, 0.0), glove=None):
    """The hand drawn over the held weapon's grip: knuckles wrap the shaft."""
    p = glove or skin
    s = inked([circ(at, 0.074, p[1])])
    s += [line([add(at, (0.035, 0.045)), add(at, (0.055, 0.0)), add(at, (0.035, -0.045))], 0.014, p[2]),
          circ(add(at, (-0.015, 0.02)), 0.03, p[0] + '70')]
    return s


def leg(cloth, boot, skin=None, shin_cloth=True, wrap=None, short=False, sandal=False, greave=None):
    """A straight leg from the hip (origin) to the sole (y -1.02), the foot towards +x, as two sprites: the thigh
    in the leg frame and the shin with the boot in its own frame, the knee (KNEE) at its origin."""
    thigh = [(-0.125, 0.02), (0.12, 0.02), (0.1, -0.5), (-0.095, -0.5)]
    shin = [(-0.095, -0.46), (0.1, -0.46), (0.085, -0.84), (-0.08, -0.84)]
    foot_top = -0.8
    booty = [(-0.095, foot_top), (0.1, foot_top), (0.11, -0.9), (0.25, -0.94), (0.27, -1.02), (-0.1, -1.02)]
    shin_col = cloth[1] if shin_cloth else skin[1]
    up = inked([poly(thigh, cloth[1])])
    up += [poly([(-0.125, 0.02), (-0.03, 0.02), (-0.02, -0.5), (-0.095, -0.5)], cloth[2])]
    up += [line([(0.06, -0.05), (0.05, -0.42)], 0.025, cloth[0] + '90')]
    s = inked([poly(shin, shin_col), poly(hull(booty), boot[1])])
    s += [poly([(-0.095, -0.46), (-0.02, -0.46), (-0.02, -0.84), (-0.08, -0.84)],
               cloth[2] if shin_cloth else skin[2])]
    # knee
    s += [ell((0.03, -0.49), 0.07, 0.05, (cloth if shin_cloth else skin)[0] + '50')]
    if wrap:
        for k in range(4):
            y = -0.56 - 0.07 * k
            s += [line([(-0.09, y + 0.02), (0.095, y - 0.02)], 0.024, wrap)]
    if greave:
        g = [(-0.07, -0.5), (0.115, -0.5), (0.1, -0.8), (-0.05, -0.8)]
        s += inked([poly(g, greave[1])], RING * 0.8) + [poly([(0.04, -0.52), (0.09, -0.52), (0.08, -0.78), (0.04, -0.78)], greave[0])]
    # boot: sole, cuff and a highlight
    s += [poly([(-0.1, -0.99), (0.27, -0.99), (0.27, -1.02), (-0.1, -1.02)], boot[3]),
          poly([(-0.1, foot_top), (0.1, foot_top), (0.105, foot_top - 0.05), (-0.1, foot_top - 0.05)], boot[2]),
          poly([(0.13, -0.92), (0.23, -0.945), (0.24, -0.965), (0.13, -0.95)], boot[0] + 'A0')]
    if sandal:
        s += [line([(-0.08, -0.88), (0.1, -0.9)], 0.02, boot[2]), line([(-0.06, -0.95), (0.2, -0.97)], 0.02, boot[2])]
    return up, transform(s, -KNEE[0], -KNEE[1])


# ---------------------------------------------------------------------------------------------- torsos
# The armor pieces fit over a torso a little inside this outline (torso-centre coordinates).
TORSO = [(-0.22, 0.37), (0.1, 0.39), (0.24, 0.26), (0.29, 0.06), (0.27, -0.2), (0.2, -0.36), (-0.2, -0.37),
         (-0.26, -0.2), (-0.27, 0.16)]


def up(pts, dy=0.4):
    return [(x, y + dy) for x, y in pts]


def torso(cloth, skin, trim=None, belt_col=None, skirt=0.2, skirt_flare=0.04, chest=None, pattern=(),
          skirt_col=None, sash=None, collar=None, robe=None, scale=0.94):
    """A tunic in the body frame (hips at the origin, torso centre at (0, 0.4))."""
    body = up([(x * scale, y * scale) for x, y in TORSO])
    s = neck(skin)
    pieces = []
    sk = skirt_col or cloth
    if robe:
        # a long robe: a flared skirt down to the ankles
        hem = -robe
        pieces.append(poly([(-0.25, 0.2), (0.25, 0.2), (0.36, hem), (0.1, hem - 0.03), (-0.2, hem - 0.02), (-0.34, hem)], sk[1]))
    elif skirt > 0:
        pieces.append(poly([(-0.24, 0.14), (0.25, 0.14), (0.27 + skirt_flare, 0.12 - skirt),
                            (-0.26 - skirt_flare, 0.12 - skirt)], sk[1]))
    pieces.append(poly(body, cloth[1]))
    s += inked(pieces)
    # shade the back half, light the chest
    s += [poly(hull([p for p in body if p[0] < -0.05] + [(-0.05, 0.77), (-0.05, 0.05)]), cloth[2]),
          poly([(0.06, 0.69), (0.17, 0.63), (0.22, 0.46), (0.14, 0.42), (0.05, 0.55)], cloth[0] + 'A0')]
    if robe:
        hem = -robe
        s += [poly([(-0.25, 0.2), (-0.05, 0.2), (-0.08, hem - 0.025), (-0.34, hem)], sk[2])]
        for k, x in enumerate((0.0, 0.12, 0.22)):
            s += [line([(x * 0.6, 0.1), (x + 0.02, hem + 0.03)], 0.018, sk[2] + 'C0')]
        if trim:
            s += [line([(-0.33, hem + 0.03), (-0.2, hem + 0.01), (0.1, hem), (0.35, hem + 0.03)], 0.05, trim[1]),
                  line([(0.2, 0.15), (0.27, hem + 0.05)], 0.04, trim[1])]
    elif skirt > 0:
        y0, y1 = 0.12, 0.12 - skirt
        s += [poly([(-0.24, y0), (-0.04, y0), (-0.05, y1), (-0.26 - skirt_flare, y1)], sk[2])]
        for x in (-0.12, 0.04, 0.16):
            s += [line([(x, y0 - 0.02), (x + x * 0.15, y1 + 0.02)], 0.016, sk[2] + 'C0')]
        if trim:
            s += [line([(-0.26 - skirt_flare, y1 + 0.02), (0.27 + skirt_flare, y1 + 0.02)], 0.035, trim[1])]
    if chest:
        s += chest
    s += list(pattern)
    if sash:
        sp = sash
        s += inked([poly([(0.2, 0.74), (0.27, 0.6), (-0.2, 0.1), (-0.27, 0.22)], sp[1])], RING * 0.7)
        s += [line([(0.22, 0.68), (-0.22, 0.18)], 0.014, sp[0])]
    if collar:
        s += inked([ell((0.0, 0.77), 0.2, 0.07, collar[1], 8)], RING * 0.7) + [ell((0.02, 0.785), 0.12, 0.03, collar[0], 8)]
    if belt_col:
        bp = belt_col
        s += [rrect((-0.27, 0.07), (0.28, 0.16), 0.03, bp[3]), rrect((-0.26, 0.085), (0.27, 0.145), 0.025, bp[1]),
              rrect((0.16, 0.06), (0.28, 0.17), 0.025, GOLD[3]), rrect((0.175, 0.075), (0.265, 0.155), 0.02, GOLD[1]),
              rrect((0.195, 0.095), (0.245, 0.135), 0.012, bp[2])]
    if trim and not robe:
        s += [line([(0.05, 0.78), (0.14, 0.6), (0.2, 0.36)], 0.03, trim[1])]
    return s


def quiver(leather, feathers):
    """On the back, behind the torso: a case slung from the right shoulder with fletchings showing."""
    case = [(-0.34, 0.92), (-0.2, 1.0), (0.02, 0.3), (-0.1, 0.24)]
    s = []
    for k, (dx, dy) in enumerate(((-0.28, 1.06), (-0.22, 1.1), (-0.16, 1.05))):
        tip = (dx, dy)
        s += [line([tip, (dx + 0.06, dy - 0.2)], 0.016, '#6E4A2A')]
        s += inked([poly([(dx - 0.04, dy - 0.02), tip, (dx + 0.05, dy - 0.06), (dx + 0.02, dy - 0.12)], feathers)], RING * 0.6)
    s += inked([poly(case, leather[1])])
    s += [poly([(-0.34, 0.92), (-0.28, 0.95), (-0.05, 0.26), (-0.1, 0.24)], leather[2]),
          line([(-0.28, 0.86), (-0.03, 0.36)], 0.02, leather[0] + 'A0'),
          line([(-0.35, 0.9), (-0.18, 0.99)], 0.05, leather[3]), line([(-0.34, 0.9), (-0.19, 0.98)], 0.03, GOLD[2])]
    return s


def mail_pattern(col, x0=-0.22, x1=0.25, y0=0.2, y1=0.72):
    s = []
    y = y0
    row = 0
    while y < y1:
        x = x0 + (0.03 if row % 2 else 0.0)
        while x < x1:
            s.append(line(arc(x, y, 0.03, 0.022, 200, 340, 4), 0.011, col))
            x += 0.07
        y += 0.055
        row += 1
    return s


# ---------------------------------------------------------------------------------------------- weapons and kit
def staff(wood, orb, boss=False):
    """A mage's staff held at the grip (origin), pointing +x: the orb sits at the far end."""
    s = inked([cap((-0.75, 0.0), (1.0, 0.0), 0.04, wood[1])])
    s += [line([(-0.72, 0.012), (0.96, 0.012)], 0.014, wood[0] + 'A0')]
    for x in (-0.5, -0.1, 0.5):
        s += [line([(x, -0.04), (x + 0.05, 0.04)], 0.012, wood[2])]
    if boss:
        horns = [[(0.95, 0.02), (1.05, 0.2), (1.22, 0.26), (1.12, 0.12)], [(0.95, -0.02), (1.05, -0.2), (1.22, -0.26), (1.12, -0.12)]]
        s += inked([poly(h, '#3A3A44') for h in horns])
    else:
        claws = [[(0.95, 0.02), (1.02, 0.14), (1.12, 0.16)], [(0.95, -0.02), (1.02, -0.14), (1.12, -0.16)]]
        s += inked([poly(c + [(1.0, 0.0)], wood[2]) for c in claws], RING * 0.7)
    s += [circ((1.13, 0.0), 0.2, orb[1] + '30'), circ((1.13, 0.0), 0.14, orb[1] + '50')]
    s += inked([circ((1.13, 0.0), 0.1, orb[1])], RING * 0.8)
    s += [circ((1.13, 0.0), 0.065, orb[0]), circ((1.1, 0.03), 0.025, '#FFFFFF')]
    return s


def bubble():
    """The raised shield's bubble, centred on the figure."""
    r = 1.55
    s = [circ((0, 0), r + 0.08, '#9FE8FF18'), circ((0, 0), r, '#7FDCFF30'), circ((0, 0), r * 0.8, '#BFF2FF14')]
    s += [line(arc(0, 0, r, r, 0, 360, 49), 0.05, '#CFF6FFB0', closed=False)]
    s += [line(arc(0, 0, r - 0.12, r - 0.12, 105, 165, 9), 0.09, '#FFFFFF70'),
          line(arc(0, 0, r - 0.12, r - 0.12, 175, 190, 3), 0.09, '#FFFFFF50'),
          line(arc(0, 0, r - 0.1, r - 0.1, 290, 330, 6), 0.05, '#FFFFFF40')]
    # a few hexagonal glints on the surface
    for cx, cy in ((0.9, 0.8), (-0.5, -1.1), (1.1, -0.6)):
        s.append(line(arc(cx, cy, 0.12, 0.12, 0, 360, 7), 0.02, '#E0FAFF60'))
    return s


def shadow():
    return [ell((0.02, 0.0), 0.62, 0.1, '#1A140E30'), ell((0.02, 0.0), 0.44, 0.07, '#1A140E40')]


def hp_back():
    return [rrect((-0.52, -0.09), (0.52, 0.09), 0.06, '#1A1210'), rrect((-0.49, -0.06), (0.49, 0.06), 0.04, '#4A2A24')]


def hp_fill():
    return [rrect((-0.46, -0.045), (0.46, 0.045), 0.03, '#E23B2E'), rrect((-0.44, 0.0), (0.44, 0.03), 0.015, '#FF8A70A0')]


# ---------------------------------------------------------------------------------------------- the cast
def skin_pal(mid):
    return (shade(mid, 1.2), mid, shade(mid, 0.8), INK)


SKIN_LIGHT = skin_pal('#EDB98E')
SKIN_TAN = skin_pal('#D99C6C')
SKIN_DARK = skin_pal('#9A623E')
SKIN_PALE = skin_pal('#E6C2A4')
SKIN_ASH = skin_pal('#B8A898')


def character(prefix, look):
    """All the parts of one look: torso, head, arms, front hand, legs (+ extras)."""
    L = look
    out = {}
    out[prefix + '_torso'] = sprite(L['torso'])
    out[prefix + '_head'] = sprite(L['head'])
    for side in ('back', 'front'):
        upper, fore = L['arm_' + side]
        out[prefix + '_arm_' + side] = sprite(upper)
        out[prefix + '_forearm_' + side] = sprite(fore)
        thigh, shin = L['leg_' + side]
        out[prefix + '_leg_' + side] = sprite(thigh)
        out[prefix + '_shin_' + side] = sprite(shin)
    out[prefix + '_hand'] = sprite(L['hand'])
    for k, v in L.get('extra', {}).items():
        out[prefix + '_' + k] = sprite(v)
    return out


def back(p):
    """The far limb is a little darker."""
    return tuple(shade(c, 0.82) if i < 3 else c for i, c in enumerate(p))


def look_warrior():
    skin, tunic, trim, leather = SKIN_LIGHT, pal('#B8322A'), pal('#E0B040'), pal('#7A4E2C')
    trousers, boot = pal('#5C4A3A'), pal('#4A3020')
    head = skull(skin) + face(skin) + beard('#5A3520', 'short') + hair_short('#5A3520')
    return {
        'torso': torso(tunic, skin, trim=trim, belt_col=leather, skirt=0.22,
                       chest=[poly([(0.04, 0.79), (0.2, 0.74), (0.16, 0.62)], skin[1]),
                              line([(0.04, 0.79), (0.16, 0.62), (0.2, 0.74)], 0.02, tunic[2])]),
        'head': head,
        'arm_back': arm(back(skin), back(tunic), HAND_BACK, ELBOW_BACK, cuff=back(leather)),
        'arm_front': arm(skin, tunic, HAND_FRONT, ELBOW_FRONT, cuff=leather, hand=False),
        'hand': fist(skin),
        'leg_back': leg(back(trousers), back(boot)),
        'leg_front': leg(trousers, boot),
    }


def look_archer(variant):
    if variant == 1:
        skin, tunic, hood = SKIN_PALE, pal('#4E8A3A'), pal('#6B4A2A')
        trousers, boot, leather = pal('#6B5A3E'), pal('#4A3422'), pal('#8A5A34')
        head = hair_long('#D8A850', -0.14) + skull(skin) + face(skin, eye='#3A5A2A') + hair_top('#D8A850', 0.1)
        feathers = '#F0EEE4'
    elif variant == 2:
        skin, tunic, hood = SKIN_DARK, pal('#2E7C8A'), pal('#8A2A2A')
        trousers, boot, leather = pal('#3E3A48'), pal('#2E241E'), pal('#7A4A2A')
        head = skull(skin) + face(skin, eye='#2A1A10') + beard('#1E1410', 'goatee') + hair_top('#1E1410', 0.08) + headband('#C0392B')
        feathers = '#D04A3A'
    else:  # boss
        skin, tunic, hood = SKIN_TAN, pal('#3A2030'), pal('#2A2A30')
        trousers, boot, leather = pal('#2A2228'), pal('#1E1818'), pal('#5A2A2A')
        head = (hair_long('#16100E', -0.3) + skull(skin) + face(skin, eye='#C02020', scar=True) + warpaint('#B0201A') +
                beard('#16100E', 'goatee') + hair_top('#16100E', 0.1, spiky=True))
        feathers = '#1E1E1E'
    trim = pal('#D8B040') if variant == 3 else None
    return {
        'torso': torso(tunic, skin, trim=trim, belt_col=leather, skirt=0.2, collar=hood,
                       sash=pal('#B02A24') if variant == 3 else None),
        'head': head,
        'arm_back': arm(back(skin), back(tunic), HAND_BACK, ELBOW_BACK, cuff=back(leather), sleeve_len=0.7),
        'arm_front': arm(skin, tunic, HAND_FRONT, ELBOW_FRONT, cuff=leather, hand=False, sleeve_len=0.7),
        'hand': fist(skin, glove=leather if variant == 3 else None),
        'leg_back': leg(back(trousers), back(boot)),
        'leg_front': leg(trousers, boot),
        'extra': {'quiver': quiver(leather, feathers)},
    }


def look_soldier(boss=False):
    if boss:
        skin, mail, tabard, leather = SKIN_TAN, pal('#5A5E66'), pal('#2A2A30'), pal('#4A2A1A')
        trousers, boot, greave = pal('#2E2A2A'), pal('#1E1A18'), pal('#C8A040')
        head = skull(skin) + face(skin, eye='#2A1A10', scar=True, age=1) + beard('#C0501E', 'full', 0.12) + hair_top('#C0501E', 0.06)
        trim = pal('#D8B040')
    else:
        skin, mail, tabard, leather = SKIN_TAN, pal('#8D939B'), pal('#9A2A24'), pal('#6A4428')
        trousers, boot, greave = pal('#4A4038'), pal('#3A2A1E'), pal('#8D939B')
        head = skull(skin) + face(skin, eye='#2A1A10', age=1) + beard('#3A2616', 'full') + hair_short('#3A2616', 0.06)
        trim = None
    chest = mail_pattern(mail[2] + 'C0', x1=0.04)  # the tabard covers the front half
    tab = [(0.02, 0.72), (0.2, 0.7), (0.26, -0.12), (0.02, -0.14)]
    chest += inked([poly(tab, tabard[1])], RING * 0.8)
    chest += [poly([(0.02, 0.72), (0.09, 0.72), (0.08, -0.13), (0.02, -0.14)], tabard[2])]
    if trim:
        chest += [line([(0.03, -0.11), (0.25, -0.09)], 0.035, trim[1]), line([(0.2, 0.68), (0.255, -0.08)], 0.025, trim[1])]
        chest += [circ((0.14, 0.45), 0.06, trim[3]), circ((0.14, 0.45), 0.045, trim[1]), circ((0.13, 0.46), 0.016, trim[0])]
    return {
        'torso': torso(mail, skin, trim=None, belt_col=leather, skirt=0.24, skirt_flare=0.06, chest=chest, scale=0.97),
        'head': head,
        'arm_back': arm(back(skin), back(mail), HAND_BACK, ELBOW_BACK, cuff=back(leather), thick=1.12, sleeve_len=0.8),
        'arm_front': arm(skin, mail, HAND_FRONT, ELBOW_FRONT, cuff=leather, hand=False, thick=1.12, sleeve_len=0.8),
        'hand': fist(skin, glove=leather),
        'leg_back': leg(back(trousers), back(boot), greave=back(greave)),
        'leg_front': leg(trousers, boot, greave=greave),
    }


def look_mage(boss=False):
    if boss:
        skin, robe, trim = SKIN_ASH, pal('#5A1420'), pal('#E0B040')
        boot = pal('#1E1418')
        head = (hair_long('#E8E8F0', -0.36) + skull(skin) + face(skin, glow='#FF4A2A', age=1) +
                beard('#E8E8F0', 'full', 0.36) + hair_top('#E8E8F0', 0.02))
        wood, orb = pal('#3A2A30'), ('#FFB0A0', '#E02A1A', '#8A1008', INK)
    else:
        skin, robe, trim = SKIN_PALE, pal('#5A3A9A'), pal('#E0B040')
        boot = pal('#3A2A22')
        head = (hair_long('#C8C8D0', -0.3) + skull(skin) + face(skin, eye='#3A4A8A', age=1) +
                beard('#D8D8E0', 'full', 0.3) + hair_top('#C8C8D0', 0.0))
        wood, orb = pal('#7A5232'), CYAN
    legs = pal('#3A2A4A') if not boss else pal('#2A1418')
    staff_name = 'mage_staff_boss' if boss else 'mage_staff'
    return {
        'torso': torso(robe, skin, trim=trim, belt_col=pal('#C8A040'), robe=0.96, collar=trim),
        'head': head,
        'arm_back': arm(back(skin), back(robe), HAND_BACK, ELBOW_BACK, bare=False, sleeve_len=1.0),
        'arm_front': arm(skin, robe, HAND_FRONT, ELBOW_FRONT, bare=False, sleeve_len=1.0, hand=False),
        'hand': fist(skin),
        'leg_back': leg(back(legs), back(boot)),
        'leg_front': leg(legs, boot),
        'extra': {},
        'staff': (staff_name, staff(wood, orb, boss)),
    }


def build():
    sprites = {}
    sprites.update(character('warrior', look_warrior()))
    sprites.update(character('archer', look_archer(1)))
    sprites.update(character('archer2', look_archer(2)))
    sprites.update(character('archer_boss', look_archer(3)))
    sprites.update(character('soldier', look_soldier()))
    sprites.update(character('soldier_boss', look_soldier(True)))
    for boss in (False, True):
        look = look_mage(boss)
        sprites.update(character('mage_boss' if boss else 'mage', look))
        name, shapes = look['staff']
        sprites[name] = sprite(shapes)
    sprites['invincible_bubble'] = sprite(bubble())
    sprites['figure_shadow'] = sprite(shadow())
    sprites['hp_bar_back'] = sprite(hp_back())
    sprites['hp_bar_fill'] = sprite(hp_fill())
    return sprites


if __name__ == '__main__':
    dump(OUT, build())
    print('wrote', OUT)
