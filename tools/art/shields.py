from lib import *

# Shields are seen face-on, about 0.9 tall, pivot at the grip in the centre.

def heater(w=0.38, top=0.42, bottom=-0.5, shoulder=0.05, n=6):
    right = [(w, top), (w, shoulder)] + [(w * math.cos(math.radians(a)), shoulder + (bottom - shoulder) * math.sin(math.radians(a)))
                                        for a in [15 * k for k in range(1, n)]] + [(0.0, bottom)]
    left = [(-x, y) for x, y in reversed(right[:-1])]
    return right + left

def inset(pts, d):
    return offset_convex(pts, -d)

def shield_1():
    # plank buckler: three boards, a darker rim and a small wooden boss
    s = [circ((0, 0), 0.45, WOOD[3]), circ((0, 0), 0.43, WOOD[2]), circ((0, 0), 0.385, WOOD[1])]
    for x in (-0.13, 0.13):
        s.append(line([(x, -0.37), (x, 0.37)], 0.02, WOOD[2]))
    s += [poly(arc(0, 0, 0.385, 0.385, 100, 170, 5) + [(-0.13, 0.2)], WOOD[0] + '90')]
    s += [rrect((-0.38, 0.14), (0.38, 0.2), 0.02, WOOD[3]), rrect((-0.38, -0.2), (0.38, -0.14), 0.02, WOOD[3])]
    s += [circ((0, 0), 0.1, WOOD[3]), circ((0, 0), 0.085, WOOD[2]), circ((-0.02, 0.02), 0.045, WOOD[0])]
    return s

def shield_2():
    # Abyssinian shield: a domed hide shield with embossed rings, studs and a pointed boss
    s = [circ((0, 0), 0.46, LEATHER[3]), circ((0, 0), 0.44, '#7A4A26'), circ((0, 0), 0.4, '#A06A3A')]
    s += [line(arc(0, 0, 0.34, 0.34, 0, 360, 25), 0.03, '#6A3E1E'), line(arc(0, 0, 0.25, 0.25, 0, 360, 19), 0.03, '#6A3E1E')]
    s += [poly(arc(0, 0, 0.4, 0.4, 95, 175, 6) + [(-0.12, 0.12)], '#C89060A0')]
    for k in range(8):
        a = math.radians(22.5 + 45 * k)
        s += [circ((0.295 * math.cos(a), 0.295 * math.sin(a)), 0.022, '#E8D8B0')]
    s += [circ((0, 0), 0.16, '#4A2810'), circ((0, 0), 0.14, '#B88A4A'), circ((0, 0), 0.09, '#D8B070'),
          circ((-0.02, 0.025), 0.04, '#F4E4C0')]
    return s

def shield_3():
    # iron-bound wooden heater with an iron boss
    h = heater()
    s = [outline(poly(h, IRON[3]), 0.02, IRON[3]), poly(h, IRON[1]), poly(inset(h, 0.045), WOOD[1])]
    left = [p for p in inset(h, 0.045) if p[0] <= 0.001]
    s += [poly(left, WOOD[2])]
    s += [line([(-0.14, 0.36), (-0.14, -0.2)], 0.018, WOOD[3] + 'A0'), line([(0.14, 0.36), (0.14, -0.2)], 0.018, WOOD[3] + 'A0')]
    s += [rrect((-0.35, 0.12), (0.35, 0.18), 0.02, IRON[2]), rrect((-0.35, -0.12), (0.35, -0.06), 0.02, IRON[2])]
    s += [circ((0, 0.03), 0.1, IRON[3]), circ((0, 0.03), 0.085, IRON[1]), circ((-0.025, 0.055), 0.035, IRON[0])]
    s += [circ((x, y), 0.016, IRON[0]) for x, y in ((-0.3, 0.15), (0.3, 0.15), (-0.3, -0.09), (0.3, -0.09))]
    return s

def shield_4():
    # iron targe: studded rings and a spiked boss
    s = [circ((0, 0), 0.46, IRON[3]), circ((0, 0), 0.44, IRON[2]), circ((0, 0), 0.4, IRON[1])]
    s += [poly(arc(0, 0, 0.4, 0.4, 95, 175, 6) + [(-0.14, 0.14)], IRON[0] + 'A0')]
    s += [line(arc(0, 0, 0.3, 0.3, 0, 360, 25), 0.025, IRON[2])]
    for k in range(10):
        a = math.radians(36 * k + 18)
        s += [circ((0.36 * math.cos(a), 0.36 * math.sin(a)), 0.02, IRON[0])]
    s += [circ((0, 0), 0.15, IRON[3]), circ((0, 0), 0.13, IRON[1]), circ((-0.03, 0.03), 0.06, IRON[0]),
          poly([(-0.05, 0.0), (0.0, 0.05), (0.05, 0.0), (0.0, -0.05)], IRON[3]),
          poly([(-0.04, 0.0), (0.0, 0.04), (0.0, 0.0)], STEEL[0])]
    return s

def shield_5():
    # steel heater with a blue field and a silver chevron
    h = heater(0.39, 0.43, -0.52)
    f = inset(h, 0.045)
    s = [outline(poly(h, STEEL[3]), 0.022, STEEL[3]), poly(h, STEEL[1]), poly(f, CLOTH_BLUE[1]),
         poly([p for p in f if p[0] <= 0.001], CLOTH_BLUE[2])]
    chev_l = [(0.0, 0.12), (0.0, -0.02), (-0.33, -0.24), (-0.33, -0.1)]
    chev_r = [(0.0, 0.12), (0.33, -0.1), (0.33, -0.24), (0.0, -0.02)]
    s += [poly(chev_l, STEEL[2]), poly(chev_r, STEEL[0])]
    s += [circ((0, 0.26), 0.075, STEEL[3]), circ((0, 0.26), 0.06, STEEL[0]),
          poly([(0, 0.31), (0.035, 0.26), (0, 0.21), (-0.035, 0.26)], CLOTH_BLUE[2])]
    s += [line([(-0.36, 0.4), (0.36, 0.4)], 0.02, STEEL[0])]
    return s

def shield_6():
    # crimson tower shield: steel frame, gold wings and a central boss
    body = [(-0.34, 0.5), (0.34, 0.5), (0.38, 0.42), (0.38, -0.44), (0.34, -0.52), (-0.34, -0.52), (-0.38, -0.44), (-0.38, 0.42)]
    f = inset(body, 0.045)
    s = [outline(poly(body, STEEL[3]), 0.022, STEEL[3]), poly(body, STEEL[1]), poly(f, RED[1]),
         hpoly([p for p in f if p[0] <= 0.001] + [(0.0, f[0][1]), (0.0, f[5][1])], RED[2])]
    s += [rrect((-0.04, -0.47), (0.04, 0.46), 0.02, GOLD[2])]
    for sg in (1, -1):
        wing = [(sg * 0.08, 0.02), (sg * 0.3, 0.2), (sg * 0.32, 0.1), (sg * 0.1, -0.06)]
        wing2 = [(sg * 0.08, -0.04), (sg * 0.28, 0.02), (sg * 0.28, -0.08), (sg * 0.1, -0.12)]
        s += [poly(wing, GOLD[1] if sg > 0 else GOLD[2]), poly(wing2, GOLD[2] if sg > 0 else GOLD[3])]
    s += [circ((0, -0.02), 0.11, GOLD[3]), circ((0, -0.02), 0.095, GOLD[1]), circ((-0.025, 0.005), 0.04, GOLD[0])]
    s += [rrect((-0.3, 0.37), (0.3, 0.41), 0.015, GOLD[1]), rrect((-0.3, -0.43), (0.3, -0.39), 0.015, GOLD[1])]
    return s

def shield_7():
    # golden sun shield with a ruby boss
    s = [circ((0, 0), 0.55, '#FFE07A20'), circ((0, 0), 0.47, GOLD[3]), circ((0, 0), 0.45, GOLD[2]), circ((0, 0), 0.41, '#F8F2E0'),
         circ((0, 0), 0.37, CLOTH_BLUE[2])]
    for k in range(12):
        a = 30 * k
        c, sn = math.cos(math.radians(a)), math.sin(math.radians(a))
        d = 0.12
        s.append(poly([(0.13 * math.cos(math.radians(a - 10)), 0.13 * math.sin(math.radians(a - 10))),
                       (0.34 * c, 0.34 * sn),
                       (0.13 * math.cos(math.radians(a + 10)), 0.13 * math.sin(math.radians(a + 10)))], GOLD[1] if k % 2 else GOLD[0]))
    s += [circ((0, 0), 0.15, GOLD[3]), circ((0, 0), 0.135, GOLD[1]), circ((0, 0), 0.085, RED[3]), circ((0, 0), 0.07, RED[1]),
          circ((-0.02, 0.02), 0.025, '#FFC8C0')]
    s += [hpoly(arc(0, 0, 0.45, 0.45, 100, 170, 5) + [(-0.3, 0.3)], '#FFF6C860')]
    return s

def shield_8():
    # dragon-crystal shield: gold frame around a glowing crystal heart
    h = heater(0.4, 0.44, -0.54)
    f = inset(h, 0.05)
    s = [poly(offset_convex(h, 0.12), '#5FE8FF1C'), poly(offset_convex(h, 0.06), '#5FE8FF38')]
    s += [outline(poly(h, GOLD[3]), 0.022, GOLD[3]), poly(h, GOLD[1]), poly(f, PURPLE[2]),
          poly([p for p in f if p[0] <= 0.001], PURPLE[3])]
    for sg in (1, -1):
        s += [poly([(sg * 0.06, 0.32), (sg * 0.34, 0.36), (sg * 0.3, 0.1), (sg * 0.12, 0.16)], GOLD[2] if sg < 0 else GOLD[1])]
    crystal = [(0.0, 0.26), (0.14, 0.06), (0.1, -0.2), (0.0, -0.34), (-0.1, -0.2), (-0.14, 0.06)]
    s += [poly(offset_convex(crystal, 0.06), '#7FF0FF50'), outline(poly(crystal, CYAN[3]), 0.02, CYAN[3]), poly(crystal, CYAN[1]),
          poly([(0.0, 0.26), (0.0, -0.34), (-0.1, -0.2), (-0.14, 0.06)], CYAN[2]),
          poly([(0.0, 0.2), (0.08, 0.06), (0.0, -0.02)], CYAN[0])]
    s += [circ((0, 0.4), 0.035, CYAN[1]), circ((-0.3, 0.38), 0.022, GOLD[0]), circ((0.3, 0.38), 0.022, GOLD[0])]
    return s

def build():
    return {f'shield_{i}': sprite(globals()[f'shield_{i}']()) for i in range(1, 9)}
