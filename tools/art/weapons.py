from lib import *

# ---------------------------------------------------------------- building blocks
def shaft(x0, x1, r, pal, hl=True):
    """A round wooden/metal pole along x with a dark ring and a highlight."""
    s = [cap((x0, 0), (x1, 0), r + 0.016, pal[3]), cap((x0, 0), (x1, 0), r, pal[1])]
    if hl:
        s.append(cap((x0 + 0.04, r * 0.38), (x1 - 0.04, r * 0.38), r * 0.36, pal[0]))
    return s

def leaf_pts(b, L, w, prof=((0.0, 0.0), (0.1, 0.7), (0.35, 1.0), (0.7, 0.6), (1.0, 0.0))):
    top = [(b + L * u, w / 2 * v) for u, v in prof]
    return top

def blade(b, L, w, pal, prof=None, rib=True, ring=0.02):
    """Symmetric convex blade pointing +x from x=b: outline, light top half, mid bottom half, midrib."""
    top = leaf_pts(b, L, w, prof) if prof else leaf_pts(b, L, w)
    bot = [(x, -y) for x, y in top]
    full = top + list(reversed(bot[1:-1]))
    s = [outline(poly(full, pal[3]), ring, pal[3]),
         poly(bot, pal[1]), poly(top, pal[0])]
    if rib:
        s.append(line([(b + 0.02, 0), (b + L * 0.82, 0)], max(0.012, w * 0.08), pal[2] + 'C0'))
    return s

def bands(xs, r, col, w=0.025):
    return [rrect((x - w / 2, -r), (x + w / 2, r), w * 0.4, col) for x in xs]

def glow(c, r, col, layers=((1.0, '30'), (0.7, '50'))):
    return [circ(c, r * k, col + a) for k, a in layers]

def fletch(x_tail, L, h, pal, n=2):
    """Feathers on both sides of an arrow's tail (two convex vanes each side)."""
    s = []
    for sg in (1, -1):
        vane = [(x_tail + 0.02, sg * 0.02), (x_tail + L, sg * 0.02), (x_tail + L * 0.25, sg * h), (x_tail - 0.02, sg * h * 0.95)]
        s.append(outline(poly(vane, pal[3]), 0.015, pal[3]))
        s.append(poly(vane, pal[1] if sg < 0 else pal[0]))
    # barbs
    for i in range(n):
        x = x_tail + 0.06 + i * L * 0.3
        s.append(line([(x, 0.03), (x - 0.05, h * 0.8)], 0.012, pal[2] + 'A0'))
        s.append(line([(x, -0.03), (x - 0.05, -h * 0.8)], 0.012, pal[2] + 'A0'))
    return s

def W(shapes, grip, com):
    return {'held': sprite(shapes, (grip, 0.0)), 'fly': sprite(shapes, (com, 0.0))}

# ---------------------------------------------------------------- player weapons
def weapon_defaul():
    # fire-hardened stick with a knapped flint point lashed on with hide
    L = 2.2
    s = shaft(0.03, 1.82, 0.034, WOOD)
    s += [cap((0.03, 0), (0.12, 0), 0.036, WOOD[2])]  # charred butt
    s += blade(1.72, 0.48, 0.17, STONE, prof=((0, 0), (0.15, 0.75), (0.4, 1.0), (0.75, 0.55), (1, 0)), rib=False)
    s += [poly([(1.85, 0.02), (1.96, 0.05), (2.03, 0.01)], STONE[2]),  # chip facets
          poly([(1.9, -0.01), (2.02, -0.05), (2.08, -0.01)], STONE[3] + 'A0')]
    s += [cap((1.66, -0.03), (1.74, 0.03), 0.016, LEATHER[2]), cap((1.72, -0.03), (1.8, 0.03), 0.016, LEATHER[1]),
          cap((1.78, -0.03), (1.86, 0.03), 0.016, LEATHER[2])]
    return W(s, 0.85, 1.2)

def weapon_2():
    # hunting javelin: lighter shaft, bronze leaf head, a red rag tied below it
    s = shaft(0.03, 1.8, 0.032, WOOD)
    s += [poly([(1.62, 0.02), (1.7, 0.02), (1.58, -0.22), (1.5, -0.2)], RED[1]),
          poly([(1.66, 0.02), (1.72, 0.02), (1.68, -0.2), (1.62, -0.2)], RED[2])]
    s += [rrect((1.66, -0.045), (1.8, 0.045), 0.015, BRONZE[2])]
    s += blade(1.76, 0.44, 0.2, BRONZE)
    s += [cap((0.03, 0), (0.1, 0), 0.038, BRONZE[2])]
    return W(s, 0.85, 1.2)

def weapon_3():
    # iron spear with a socketed head and a butt spike
    s = shaft(0.08, 1.78, 0.036, DARKWOOD)
    s += [poly([(0.1, 0.04), (0.1, -0.04), (-0.02, 0)], IRON[2]), poly([(0.1, 0.04), (0.1, 0.0), (-0.02, 0)], IRON[0])]
    s += [rrect((1.62, -0.05), (1.8, 0.05), 0.02, IRON[3]), rrect((1.63, -0.04), (1.79, 0.04), 0.015, IRON[1]),
          rrect((1.64, 0.005), (1.78, 0.03), 0.01, IRON[0])]
    s += blade(1.78, 0.42, 0.2, IRON)
    s += bands([0.85, 0.95], 0.04, IRON[2])
    return W(s, 0.9, 1.22)

def weapon_4():
    # hunting arrow: iron broadhead, grey goose fletching
    L = 1.6
    s = fletch(0.06, 0.3, 0.11, ('#F4F1EA', '#C9C4B8', '#8C877D', '#3A3833'))
    s += shaft(0.02, 1.36, 0.022, WOOD)
    s += [cap((0.0, 0), (0.05, 0), 0.03, WOOD[2])]  # nock
    s += blade(1.32, 0.28, 0.16, IRON, prof=((0, 0), (0.05, 0.45), (0.3, 1.0), (1, 0)), rib=False)
    s += [line([(1.33, 0), (1.52, 0)], 0.014, IRON[2])]
    return W(s, 0.55, 0.92)

def axe_head(x, pal, h=0.42, w=0.3, beard=0.0):
    """Axe head on the handle end at x; the flared, curved edge faces -y."""
    neck = 0.05
    edge = arc(x - beard * 0.5, -h + 0.09, w / 2 + beard * 0.5, 0.09, 200, 340, 6)
    edge = [(px, py) for px, py in edge]
    bl = [(x - neck, -0.06), (x + neck, -0.06)] + list(reversed(edge))
    cheek = [(x - 0.075, 0.075), (x + 0.075, 0.075), (x + 0.07, -0.1), (x - 0.07, -0.1)]
    s = [outline(poly(bl, pal[3]), 0.022, pal[3]), poly(bl, pal[1])]
    # darker flanks suggest the concave flare of the head
    s += [poly([(x - neck, -0.06), (x - neck * 0.3, -0.06), (x - w / 2 - beard + 0.05, -h + 0.12), (x - w / 2 - beard, -h + 0.1)], pal[2]),
          poly([(x + neck * 0.3, -0.06), (x + neck, -0.06), (x + w / 2, -h + 0.1), (x + w / 2 - 0.05, -h + 0.12)], pal[2])]
    s += [poly(edge + [(x + w * 0.3, -h + 0.14), (x - w * 0.3 - beard, -h + 0.14)], pal[0])]
    s += [outline(poly(cheek, pal[3]), 0.02, pal[3]), poly(cheek, pal[2]),
          rrect((x - 0.055, -0.005), (x + 0.055, 0.055), 0.012, pal[0])]
    return s

def weapon_5():
    # throwing hatchet: ash handle, plain iron head
    s = shaft(0.03, 0.86, 0.036, WOOD)
    s += [cap((0.03, 0), (0.2, 0), 0.04, LEATHER[2]), line([(0.06, -0.04), (0.1, 0.04), (0.14, -0.04), (0.18, 0.04)], 0.012, LEATHER[0])]
    s += axe_head(0.76, IRON, h=0.36, w=0.26)
    return W(s, 0.2, 0.62)

def weapon_6():
    # steel spear with the red horsehair tassel
    s = shaft(0.04, 1.74, 0.036, ('#C0553A', '#8E2F22', '#5C1A12', '#2A0A06'))
    s += [rrect((0.02, -0.045), (0.12, 0.045), 0.02, STEEL[2])]
    tas = [(1.66, 0.04), (1.72, 0.04), (1.5, -0.26), (1.36, -0.2)]
    s += [poly(tas, RED[3]), poly([(1.64, 0.03), (1.7, 0.03), (1.44, -0.24), (1.4, -0.16)], RED[1]),
          poly([(1.67, 0.03), (1.71, 0.03), (1.52, -0.22), (1.47, -0.2)], RED[0])]
    s += [rrect((1.62, -0.052), (1.78, 0.052), 0.02, STEEL[3]), rrect((1.63, -0.042), (1.77, 0.042), 0.015, STEEL[1]),
          cap((1.64, 0.02), (1.76, 0.02), 0.008, STEEL[0])]
    s += blade(1.76, 0.46, 0.18, STEEL, prof=((0, 0), (0.08, 0.8), (0.3, 1.0), (0.75, 0.55), (1, 0)))
    s += bands([0.8, 0.9, 1.0], 0.04, '#1A1A1A')
    return W(s, 0.9, 1.22)

def weapon_7():
    # steel war arrow: blackened shaft, bodkin point, red fletching
    s = fletch(0.06, 0.32, 0.12, RED)
    s += shaft(0.02, 1.34, 0.023, DARKWOOD)
    s += [cap((0.0, 0), (0.05, 0), 0.032, STEEL[2]), rrect((1.26, -0.035), (1.36, 0.035), 0.012, STEEL[2])]
    s += blade(1.32, 0.3, 0.12, STEEL, prof=((0, 0), (0.1, 0.85), (0.55, 1.0), (1, 0)))
    s += bands([0.4, 0.44], 0.028, GOLD[2], w=0.018)
    return W(s, 0.55, 0.92)

def weapon_8():
    # bearded steel axe with a wrapped grip
    s = shaft(0.03, 0.87, 0.038, DARKWOOD)
    s += [cap((0.03, 0), (0.26, 0), 0.045, LEATHER[3]), cap((0.03, 0), (0.26, 0), 0.037, LEATHER[1]),
          line([(0.06, -0.04), (0.1, 0.04), (0.14, -0.04), (0.18, 0.04), (0.22, -0.04)], 0.012, LEATHER[0])]
    s += axe_head(0.76, STEEL, h=0.46, w=0.3, beard=0.14)
    s += [circ((0.76, 0.02), 0.02, GOLD[1]), circ((0.03, 0), 0.04, STEEL[2])]
    return W(s, 0.2, 0.62)

def weapon_9():
    # steel trident on a blue-wrapped shaft
    s = shaft(0.04, 1.72, 0.036, ('#7FA6D8', '#3C5F98', '#243D66', '#0E1A30'))
    s += bands([0.2, 0.6, 1.0, 1.4], 0.04, '#D8E2F0', w=0.03)
    # crossbar carrying the prongs
    s += [rrect((1.68, -0.2), (1.8, 0.2), 0.04, STEEL[3]), rrect((1.695, -0.185), (1.785, 0.185), 0.03, STEEL[1]),
          rrect((1.7, 0.05), (1.78, 0.17), 0.02, STEEL[0])]
    for y, L in ((0.15, 0.34), (-0.15, 0.34)):
        p = [(1.78, y + 0.032), (1.78 + L, y + 0.01), (1.78 + L + 0.08, y), (1.78 + L, y - 0.01), (1.78, y - 0.032)]
        s += [outline(poly(p, STEEL[3]), 0.018, STEEL[3]), poly(p, STEEL[1]),
              poly([(1.78 + L - 0.06, y), (1.78 + L - 0.14, y + (0.07 if y > 0 else -0.07)), (1.78 + L - 0.08, y)], STEEL[2])]
    s += blade(1.78, 0.44, 0.13, STEEL, prof=((0, 0), (0.1, 0.75), (0.6, 1.0), (1, 0)))
    return W(s, 0.9, 1.24)

def weapon_10():
    # winged partisan: lacquered shaft with gold bands, steel blade with gold lugs
    s = shaft(0.04, 1.72, 0.037, ('#4C3A60', '#2E2140', '#1C1428', '#08050E'))
    s += bands([0.14, 0.8, 0.9, 1.5], 0.043, GOLD[1], w=0.03)
    s += [rrect((0.01, -0.05), (0.1, 0.05), 0.02, GOLD[2])]
    wing = lambda sg: [(1.66, sg * 0.03), (1.76, sg * 0.03), (1.7, sg * 0.2), (1.6, sg * 0.24)]
    for sg in (1, -1):
        s += [outline(poly(wing(sg), GOLD[3]), 0.02, GOLD[3]), poly(wing(sg), GOLD[1] if sg > 0 else GOLD[2])]
    s += [rrect((1.6, -0.055), (1.78, 0.055), 0.025, GOLD[3]), rrect((1.61, -0.045), (1.77, 0.045), 0.02, GOLD[1]),
          rrect((1.63, 0.01), (1.75, 0.035), 0.01, GOLD[0])]
    s += blade(1.76, 0.5, 0.22, STEEL, prof=((0, 0), (0.12, 0.75), (0.32, 1.0), (0.72, 0.62), (1, 0)))
    s += [circ((1.68, 0), 0.03, RED[1]), circ((1.675, 0.008), 0.012, RED[0])]
    return W(s, 0.9, 1.24)

def weapon_11():
    # golden arrow, its point glowing
    s = glow((1.48, 0), 0.24, '#FFE680')
    s += fletch(0.06, 0.32, 0.13, GOLD)
    s += shaft(0.02, 1.34, 0.024, ('#FFF7D0', '#E9D79A', '#B8A060', '#5A4A20'))
    s += [cap((0.0, 0), (0.05, 0), 0.032, GOLD[2]), rrect((1.26, -0.036), (1.36, 0.036), 0.014, GOLD[2])]
    s += blade(1.32, 0.3, 0.17, GOLD, prof=((0, 0), (0.05, 0.5), (0.3, 1.0), (1, 0)))
    s += [circ((1.44, 0), 0.025, '#FFFFFF'), line([(1.38, 0), (1.6, 0)], 0.01, '#FFFFFFB0')]
    return W(s, 0.55, 0.92)

def weapon_12():
    # golden double-bitted battle axe set with a ruby
    s = [ell((0.74, 0), 0.34, 0.52, '#FFE07A26'), ell((0.74, 0), 0.26, 0.44, '#FFE07A40')]
    s += shaft(0.03, 0.9, 0.038, ('#6A4A8A', '#452C64', '#2A1A40', '#0E0818'))
    s += bands([0.3, 0.5], 0.044, GOLD[1], w=0.03)
    s += [cap((0.03, 0), (0.22, 0), 0.046, GOLD[3]), cap((0.03, 0), (0.22, 0), 0.038, GOLD[2])]
    def bit(sg):
        x = 0.76
        b = [(x - 0.06, sg * 0.05), (x + 0.06, sg * 0.05), (x + 0.2, sg * 0.3), (x + 0.15, sg * 0.4),
             (x - 0.15, sg * 0.4), (x - 0.2, sg * 0.3)]
        e = [(x + 0.2, sg * 0.3), (x + 0.15, sg * 0.4), (x - 0.15, sg * 0.4), (x - 0.2, sg * 0.3)]
        return [outline(poly(b, GOLD[3]), 0.022, GOLD[3]), poly(b, GOLD[1] if sg > 0 else GOLD[2]), poly(e, GOLD[0])]
    s += bit(1) + bit(-1)
    s += [rrect((0.68, -0.09), (0.84, 0.09), 0.03, GOLD[3]), rrect((0.69, -0.08), (0.83, 0.08), 0.025, GOLD[1])]
    s += [circ((0.76, 0), 0.05, RED[3]), circ((0.76, 0), 0.04, RED[1]), circ((0.748, 0.012), 0.015, '#FFB0A8')]
    s += [poly([(0.88, 0.04), (1.02, 0), (0.88, -0.04)], GOLD[2])]  # top spike
    return W(s, 0.2, 0.64)

def weapon_13():
    # flame spear: the blade is living fire
    s = glow((1.95, 0), 0.42, '#FF6A1A', ((1.0, '20'), (0.7, '40')))
    s += shaft(0.04, 1.74, 0.037, ('#5A3030', '#2E1414', '#1A0A0A', '#000000'))
    s += bands([0.14, 0.85, 0.95, 1.55], 0.043, GOLD[1], w=0.03)
    s += [rrect((1.6, -0.06), (1.8, 0.06), 0.03, GOLD[3]), rrect((1.61, -0.05), (1.79, 0.05), 0.025, GOLD[1]),
          rrect((1.63, 0.01), (1.77, 0.035), 0.01, GOLD[0])]
    s += [poly([(1.62, 0.05), (1.72, 0.05), (1.6, 0.16)], GOLD[2]), poly([(1.62, -0.05), (1.72, -0.05), (1.6, -0.16)], GOLD[2])]
    s += blade(1.76, 0.5, 0.24, ('#FFE07A', '#FF8A1E', '#C83C0A', '#6A1200'),
               prof=((0, 0), (0.12, 0.8), (0.35, 1.0), (0.7, 0.55), (1, 0)), rib=False)
    s += [poly([(1.8, 0), (1.9, 0.05), (2.12, 0), (1.9, -0.05)], '#FFF6C8')]
    s += [circ((1.7, 0), 0.028, '#FF3A10'), circ((1.7, 0), 0.014, '#FFE0A0')]
    return W(s, 0.9, 1.24)

def weapon_14():
    # celestial spear: a crystal blade of cold light on a gold dragon socket
    s = glow((1.95, 0), 0.45, '#7FF0FF', ((1.0, '20'), (0.72, '3C')))
    s += shaft(0.04, 1.74, 0.037, PURPLE)
    s += bands([0.14, 0.8, 0.9, 1.0, 1.55], 0.043, GOLD[1], w=0.03)
    s += [poly([(0.04, 0.05), (0.04, -0.05), (-0.08, 0)], GOLD[1])]
    for sg in (1, -1):
        wing = [(1.6, sg * 0.04), (1.76, sg * 0.05), (1.66, sg * 0.2), (1.52, sg * 0.26), (1.5, sg * 0.2)]
        s += [outline(poly(wing, GOLD[3]), 0.018, GOLD[3]), poly(wing, GOLD[1] if sg > 0 else GOLD[2])]
    s += [rrect((1.6, -0.06), (1.8, 0.06), 0.03, GOLD[3]), rrect((1.61, -0.05), (1.79, 0.05), 0.025, GOLD[1])]
    s += blade(1.76, 0.52, 0.22, CYAN, prof=((0, 0), (0.15, 1.0), (0.55, 0.8), (1, 0)), rib=False)
    s += [poly([(1.8, 0), (1.95, 0.05), (2.2, 0), (1.95, -0.015)], '#FFFFFFC0')]
    s += [circ((1.7, 0), 0.032, '#2FD0FF'), circ((1.695, 0.01), 0.013, '#FFFFFF')]
    return W(s, 0.9, 1.24)

# ---------------------------------------------------------------- soldier weapons (held at the grip, +x is the blade)
def soldier_1():
    # knotted wooden club
    s = [cap((-0.12, 0), (0.1, 0), 0.045, WOOD[3]), cap((-0.12, 0), (0.1, 0), 0.032, WOOD[2])]
    head = [(0.05, 0.045), (0.95, 0.1), (1.02, 0.05), (1.02, -0.06), (0.95, -0.11), (0.05, -0.045)]
    s += [outline(poly(head, WOOD[3]), 0.02, WOOD[3]), poly(head, WOOD[1]),
          poly([(0.05, 0.045), (0.95, 0.1), (1.02, 0.05), (0.9, 0.02)], WOOD[0]),
          poly([(0.05, -0.045), (0.95, -0.11), (1.02, -0.06), (0.5, -0.04)], WOOD[2])]
    for x, y in ((0.45, 0.05), (0.7, -0.07), (0.85, 0.08)):
        s += [circ((x, y), 0.035, WOOD[3]), circ((x - 0.005, y + 0.005), 0.024, WOOD[2])]
    return W(s, 0.0, 0.6)

def sword(L, w, pal, guard_pal, grip_pal, curve=False):
    s = [cap((-0.2, 0), (0.0, 0), 0.035, grip_pal[3]), cap((-0.2, 0), (0.0, 0), 0.026, grip_pal[1]),
         line([(-0.18, -0.025), (-0.15, 0.025), (-0.12, -0.025), (-0.09, 0.025), (-0.06, -0.025), (-0.03, 0.025)], 0.01, grip_pal[0]),
         circ((-0.22, 0), 0.045, guard_pal[3]), circ((-0.22, 0), 0.034, guard_pal[1])]
    if curve:
        # curved single-edged blade from convex pieces
        pts = [(0.04, 0.0), (L * 0.35, 0.02), (L * 0.7, 0.08), (L, 0.2)]
        for i in range(3):
            a, b = pts[i], pts[i + 1]
            wa = w * (1.0 if i < 2 else 0.9); wb = w * (0.95 if i < 1 else (0.85 if i < 2 else 0.0))
            q = [(a[0], a[1] + 0.03), (b[0], b[1] + 0.03), (b[0] + (0.04 if wb == 0 else 0), b[1] - wb), (a[0], a[1] - wa)]
            s += [outline(poly(q, pal[3]), 0.018, pal[3])]
        for i in range(3):
            a, b = pts[i], pts[i + 1]
            wa = w * (1.0 if i < 2 else 0.9); wb = w * (0.95 if i < 1 else (0.85 if i < 2 else 0.0))
            q = [(a[0], a[1] + 0.03), (b[0], b[1] + 0.03), (b[0] + (0.04 if wb == 0 else 0), b[1] - wb), (a[0], a[1] - wa)]
            s += [poly(q, pal[1])]
            s += [poly([(a[0], a[1] + 0.03), (b[0], b[1] + 0.03), (b[0], b[1]), (a[0], a[1])], pal[0])]
    else:
        s += blade(0.02, L, w, pal, prof=((0, 0.85), (0.8, 1.0), (0.92, 0.6), (1, 0)), rib=False)
        s += [line([(0.08, 0.0), (L * 0.72, 0.0)], w * 0.22, pal[2] + '90')]
    s += [rrect((-0.02, -w * 1.3), (0.05, w * 1.3), 0.02, guard_pal[3]), rrect((-0.01, -w * 1.2), (0.04, w * 1.2), 0.015, guard_pal[1]),
          rrect((-0.005, 0), (0.03, w * 1.1), 0.01, guard_pal[0])]
    return s

def soldier_2():
    # iron short sword
    return W(sword(0.82, 0.13, IRON, BRONZE, LEATHER), 0.0, 0.25)

def soldier_3():
    # flanged iron mace
    s = shaft(-0.14, 0.78, 0.032, IRON)
    s += [cap((-0.14, 0), (0.08, 0), 0.042, LEATHER[3]), cap((-0.14, 0), (0.08, 0), 0.034, LEATHER[1])]
    for sg in (1, -1):
        fl = [(0.72, sg * 0.04), (1.0, sg * 0.04), (0.96, sg * 0.16), (0.8, sg * 0.2)]
        s += [outline(poly(fl, IRON[3]), 0.018, IRON[3]), poly(fl, IRON[0] if sg > 0 else IRON[2])]
    s += [ell((0.86, 0), 0.16, 0.08, IRON[3]), ell((0.86, 0), 0.145, 0.065, IRON[1]), ell((0.84, 0.02), 0.09, 0.025, IRON[0]),
          poly([(1.0, 0.03), (1.1, 0), (1.0, -0.03)], IRON[2])]
    return W(s, 0.0, 0.6)

def soldier_4():
    # steel falchion with a brass guard
    return W(sword(1.0, 0.11, STEEL, BRONZE, ('#7A2A2A', '#5A1A1A', '#3A0E0E', '#1A0404'), curve=True), 0.0, 0.3)

def soldier_5():
    # halberd: axe blade, spike and hook on a long haft
    s = shaft(-0.5, 1.3, 0.034, DARKWOOD)
    s += bands([-0.45, 0.0], 0.04, IRON[2])
    x = 1.2
    ab = [(x - 0.1, 0.04), (x + 0.1, 0.04), (x + 0.14, 0.34), (x - 0.18, 0.34)]
    s += [outline(poly(ab, STEEL[3]), 0.02, STEEL[3]), poly(ab, STEEL[1]), poly([(x + 0.14, 0.34), (x - 0.18, 0.34), (x - 0.17, 0.28), (x + 0.13, 0.28)], STEEL[0])]
    hook = [(x - 0.05, -0.04), (x + 0.05, -0.04), (x - 0.12, -0.22)]
    s += [outline(poly(hook, STEEL[3]), 0.02, STEEL[3]), poly(hook, STEEL[2])]
    s += [rrect((x - 0.12, -0.055), (x + 0.12, 0.055), 0.02, STEEL[3]), rrect((x - 0.11, -0.045), (x + 0.11, 0.045), 0.015, STEEL[2])]
    s += blade(1.3, 0.42, 0.1, STEEL, prof=((0, 0.9), (0.6, 1.0), (1, 0)))
    return W(s, 0.0, 0.55)

def soldier_6():
    # spiked steel war hammer
    s = shaft(-0.14, 0.84, 0.033, DARKWOOD)
    s += [cap((-0.14, 0), (0.1, 0), 0.043, LEATHER[3]), cap((-0.14, 0), (0.1, 0), 0.035, LEATHER[1])]
    x = 0.86
    face = [(x - 0.1, -0.03), (x + 0.1, -0.03), (x + 0.12, -0.22), (x - 0.12, -0.22)]
    spike = [(x - 0.07, 0.03), (x + 0.07, 0.03), (x, 0.3)]
    s += [outline(poly(face, STEEL[3]), 0.02, STEEL[3]), outline(poly(spike, STEEL[3]), 0.02, STEEL[3]),
          poly(face, STEEL[1]), poly([(x - 0.12, -0.2), (x + 0.12, -0.2), (x + 0.12, -0.22), (x - 0.12, -0.22)], STEEL[0]),
          poly(spike, STEEL[2]), poly([(x - 0.07, 0.03), (x, 0.03), (x, 0.3)], STEEL[0])]
    s += [rrect((x - 0.1, -0.06), (x + 0.1, 0.06), 0.025, STEEL[3]), rrect((x - 0.09, -0.05), (x + 0.09, 0.05), 0.02, STEEL[1]),
          circ((x, 0), 0.02, GOLD[1]), poly([(x + 0.08, 0.03), (x + 0.22, 0), (x + 0.08, -0.03)], STEEL[2])]
    return W(s, 0.0, 0.7)

def soldier_7():
    # golden greatsword with a glowing fuller
    s = [ell((0.68, 0), 0.72, 0.2, '#FFE07A2A'), ell((0.66, 0), 0.6, 0.14, '#FFE07A48')]
    s += [cap((-0.32, 0), (0.0, 0), 0.036, PURPLE[3]), cap((-0.32, 0), (0.0, 0), 0.027, PURPLE[1]),
          line([(-0.3, -0.025), (-0.26, 0.025), (-0.22, -0.025), (-0.18, 0.025), (-0.14, -0.025), (-0.1, 0.025), (-0.06, -0.025)], 0.01, GOLD[1]),
          circ((-0.34, 0), 0.05, GOLD[3]), circ((-0.34, 0), 0.04, GOLD[1]), circ((-0.34, 0), 0.018, RED[1])]
    s += blade(0.02, 1.25, 0.17, STEEL, prof=((0, 0.8), (0.85, 1.0), (0.94, 0.6), (1, 0)), rib=False)
    s += [line([(0.1, 0), (1.0, 0)], 0.03, '#FFE27AC0'), line([(0.1, 0), (1.0, 0)], 0.012, '#FFFFFF')]
    for sg in (1, -1):
        q = [(-0.03, sg * 0.02), (0.06, sg * 0.02), (0.02, sg * 0.28), (-0.06, sg * 0.24)]
        s += [outline(poly(q, GOLD[3]), 0.018, GOLD[3]), poly(q, GOLD[1] if sg > 0 else GOLD[2])]
    s += [circ((0.02, 0), 0.045, GOLD[3]), circ((0.02, 0), 0.035, RED[1]), circ((0.01, 0.01), 0.012, '#FFC0B8')]
    return W(s, 0.0, 0.4)

# ---------------------------------------------------------------- fireballs
def tongue(r, ang, L, half, col, base=0.85):
    """A flame tongue rooted on the ball's rim at angle ang, reaching L beyond the centre."""
    def at(a, d):
        return (d * math.cos(math.radians(a)), d * math.sin(math.radians(a)))
    return poly([at(ang - half, r * base), at(ang, L), at(ang + half, r * base), at(ang, r * 0.2)], col)

def fireball(r, outer, mid, core, hot, tail_len, extra=(), glow_col=None, half=28):
    """Held: a ball of flame licking upwards; flying: the same ball with a comet tail trailing -x."""
    g = glow_col or outer
    halo = [circ((0, 0), r * 1.7, g + '22'), circ((0, 0), r * 1.3, g + '44')]
    crown = [tongue(r, a, r * k, half, outer) for a, k in ((60, 1.7), (95, 2.0), (130, 1.6), (20, 1.35), (165, 1.3))]
    crown += [tongue(r, a, r * k, half * 0.85, mid) for a, k in ((75, 1.45), (115, 1.5))]
    ball = [circ((0, 0), r, outer), circ((0.0, -0.05 * r), r * 0.8, mid), circ((0.05 * r, -0.12 * r), r * 0.52, core),
            ell((0.15 * r, 0.05 * r), r * 0.22, r * 0.14, hot, -20)]
    tail = []
    for col, k in ((outer, 1.0), (mid, 0.72), (core, 0.45)):
        tail += [tongue(r, 180, tail_len * k + r * 0.5, 34 if col == outer else 28, col, 0.95),
                 tongue(r, 158, tail_len * k * 0.7 + r * 0.4, 24, col, 0.9),
                 tongue(r, 203, tail_len * k * 0.62 + r * 0.4, 24, col, 0.9)]
    fly_crown = [tongue(r, a, r * k, half * 0.9, outer) for a, k in ((138, 1.5), (222, 1.45), (115, 1.22), (245, 1.2))]
    held = halo + crown + ball + list(extra)
    fly = halo + tail + fly_crown + ball + list(extra)
    return {'held': sprite(held), 'fly': sprite(fly)}

def fireball_yellow():
    return fireball(0.2, '#E8540C', '#FF9A1E', '#FFE05A', '#FFFBE0', 0.6)

def fireball_blue():
    return fireball(0.2, '#1638C8', '#2F8CFF', '#9CE8FF', '#F0FFFF', 0.66)

def fireball_freeze():
    ex = []
    for a in range(0, 180, 60):
        c, s_ = math.cos(math.radians(a)), math.sin(math.radians(a))
        ex.append(cap((-0.12 * c, -0.12 * s_), (0.12 * c, 0.12 * s_), 0.016, '#FFFFFF'))
    ex.append(circ((0, 0), 0.035, '#E8FBFF'))
    return fireball(0.2, '#2E8CC8', '#7FD8FF', '#D8F8FF', '#FFFFFF', 0.55, extra=ex, glow_col='#9FEFFF', half=14)

def fireball_boss():
    ex = [ell((0.02, -0.03), 0.12, 0.09, '#3A0038'), ell((0.03, -0.02), 0.06, 0.045, '#FF4AD8'), circ((0.04, -0.01), 0.02, '#FFFFFF')]
    return fireball(0.32, '#5A0A6E', '#C8126A', '#FF6A3A', '#FFD0F0', 0.95, extra=ex, glow_col='#C020A0')

PLAYER = [('weapon_defaul', weapon_defaul)] + [(f'weapon_{i}', globals()[f'weapon_{i}']) for i in range(2, 15)]
SOLDIER = [(f'soldier_weapon_{i}', globals()[f'soldier_{i}']) for i in range(1, 8)]
FIRE = [('fireball_yellow', fireball_yellow), ('fireball_blue', fireball_blue), ('fireball_freeze', fireball_freeze), ('fireball_boss', fireball_boss)]

def build(items):
    out = {}
    for name, fn in items:
        w = fn()
        out[name] = w['held']
        out[f'{name}_fly'] = w['fly']
    return out
