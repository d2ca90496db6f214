from lib import *

# Hats sit on a head of radius ~0.275 centred on the pivot; the face looks towards +x.

def dome(r=0.31, cy=0.02, a_front=-5, a_back=200, n=12):
    return arc(0, cy, r, r * 1.02, a_front, a_back, n)

def dome_parts(pal, r=0.31, cy=0.02, a_front=-5, a_back=200, ring=0.022):
    pts = dome(r, cy, a_front, a_back)
    hl = arc(0.02, cy + 0.06, r * 0.72, r * 0.7, 35, 120, 6)
    return [outline(poly(pts, pal[3]), ring, pal[3]), poly(pts, pal[1]),
            poly(arc(0, cy, r, r * 1.02, 110, a_back, 7) + [(0, cy)], pal[2]),
            poly(hl + [(0.02, cy + 0.1)], pal[0] + 'D0')]

def rivets(pts, r, col, hl=None):
    s = []
    for p in pts:
        s.append(circ(p, r, col))
        if hl:
            s.append(circ((p[0] - r * 0.3, p[1] + r * 0.3), r * 0.4, hl))
    return s

def hat_1():
    # domed helmet: a hammered iron bowl with a brass brow band
    s = dome_parts(IRON)
    s += [rrect((-0.34, -0.06), (0.34, 0.03), 0.03, BRONZE[3]), rrect((-0.33, -0.05), (0.33, 0.02), 0.025, BRONZE[1]),
          rrect((-0.31, -0.005), (0.31, 0.015), 0.01, BRONZE[0])]
    s += rivets([(-0.2, -0.015), (0.0, -0.015), (0.2, -0.015)], 0.018, BRONZE[2])
    s += [line(arc(0, 0.02, 0.31, 0.316, 95, 100, 2) + [(0.0, 0.03)], 0.015, IRON[2] + 'A0')]
    s += [circ((0.0, 0.36), 0.045, BRONZE[3]), circ((0.0, 0.36), 0.033, BRONZE[1]), circ((-0.01, 0.37), 0.012, BRONZE[0])]
    return s

def hat_2():
    # spangenhelm with a nasal guard and a leather neck flap
    flap = [(-0.33, 0.0), (-0.12, 0.0), (-0.16, -0.3), (-0.34, -0.24)]
    s = [outline(poly(flap, LEATHER[3]), 0.02, LEATHER[3]), poly(flap, LEATHER[1]),
         poly([(-0.33, 0.0), (-0.25, 0.0), (-0.28, -0.26), (-0.34, -0.24)], LEATHER[2])]
    cone = [(-0.32, -0.02), (0.32, -0.02), (0.25, 0.2), (0.05, 0.42), (-0.05, 0.42), (-0.25, 0.2)]
    s += [outline(poly(cone, IRON[3]), 0.022, IRON[3]), poly(cone, IRON[1]),
          poly([(-0.32, -0.02), (-0.05, -0.02), (-0.05, 0.42), (-0.25, 0.2)], IRON[2]),
          poly([(0.06, 0.0), (0.3, 0.0), (0.24, 0.18), (0.06, 0.36)], IRON[0] + 'C0')]
    s += [rrect((-0.03, -0.02), (0.03, 0.42), 0.02, BRONZE[2]), rrect((-0.34, -0.06), (0.34, 0.03), 0.03, BRONZE[3]),
          rrect((-0.33, -0.05), (0.33, 0.02), 0.025, BRONZE[2])]
    nasal = [(0.27, 0.0), (0.33, 0.0), (0.33, -0.22), (0.3, -0.25), (0.27, -0.22)]
    s += [outline(poly(nasal, IRON[3]), 0.018, IRON[3]), poly(nasal, IRON[1])]
    s += rivets([(-0.22, -0.015), (0.2, -0.015)], 0.016, BRONZE[0])
    return s

def hat_3():
    # steel sallet: long tail over the neck, a visor with an eye slit
    shell = arc(0.0, 0.02, 0.32, 0.33, -10, 190, 11)
    tail = [(-0.3, 0.08), (-0.12, -0.02), (-0.28, -0.2), (-0.44, -0.17)]
    s = [outline(poly(tail, STEEL[3]), 0.022, STEEL[3]), outline(poly(shell, STEEL[3]), 0.022, STEEL[3]),
         poly(tail, STEEL[2]), poly(shell, STEEL[1]),
         poly(arc(0.0, 0.02, 0.32, 0.33, 120, 190, 5) + [(-0.05, 0.0)], STEEL[2]),
         poly(arc(0.03, 0.08, 0.22, 0.2, 40, 130, 5) + [(0.03, 0.12)], STEEL[0])]
    visor = [(0.12, 0.1), (0.33, 0.04), (0.36, -0.12), (0.3, -0.22), (0.12, -0.2)]
    s += [outline(poly(visor, STEEL[3]), 0.02, STEEL[3]), poly(visor, STEEL[1]),
          poly([(0.12, -0.04), (0.35, -0.04), (0.33, -0.16), (0.12, -0.2)], STEEL[2]),
          rrect((0.14, -0.015), (0.36, 0.025), 0.012, '#1A1E24')]
    s += rivets([(0.15, 0.07), (0.15, -0.16)], 0.016, STEEL[0])
    s += [line(arc(0.0, 0.02, 0.32, 0.33, 5, 170, 9), 0.02, STEEL[0] + '90')]
    return s

def hat_4():
    # horned steel helm: the far horn behind the bowl, the near one in front
    far = [(-0.16, 0.12), (-0.32, 0.2), (-0.42, 0.36), (-0.4, 0.54)]
    near = [(0.12, 0.1), (0.3, 0.18), (0.42, 0.34), (0.4, 0.54)]
    s = taper(far, 0.15, 0.02, '#3A3020') + taper(far, 0.11, 0.0, '#B8A888')
    s += dome_parts(STEEL, r=0.31)
    s += [rrect((-0.34, -0.07), (0.34, 0.03), 0.03, STEEL[3]), rrect((-0.33, -0.06), (0.33, 0.02), 0.025, STEEL[2])]
    s += rivets([(-0.24, -0.02), (-0.08, -0.02), (0.08, -0.02), (0.24, -0.02)], 0.016, STEEL[0])
    s += [line([(0.0, 0.02), (0.0, 0.33)], 0.03, STEEL[2])]
    s += taper(near, 0.16, 0.02, '#3A3020') + taper(near, 0.12, 0.0, '#F2E6C8')
    s += [line([(0.16, 0.16), (0.3, 0.22)], 0.02, '#C8B890'), circ((0.13, 0.11), 0.05, STEEL[3]), circ((0.13, 0.11), 0.038, STEEL[1]), circ((0.12, 0.12), 0.014, STEEL[0])]
    return s

def hat_5():
    # closed knight's helm with a crimson plume sweeping back
    pl = [(0.04, 0.3), (-0.08, 0.48), (-0.3, 0.56), (-0.5, 0.46), (-0.58, 0.3)]
    s = taper(pl, 0.3, 0.08, RED[3]) + taper(pl, 0.25, 0.04, RED[1])
    s += taper([(0.02, 0.38), (-0.1, 0.52), (-0.3, 0.59)], 0.07, 0.01, RED[0])
    s += taper([(-0.12, 0.36), (-0.3, 0.44), (-0.46, 0.34)], 0.06, 0.01, RED[2])
    shell = hull(arc(0.0, 0.03, 0.32, 0.33, -20, 200, 12) + [(-0.28, -0.3), (0.24, -0.3)])
    s += [outline(poly(shell, STEEL[3]), 0.022, STEEL[3]), poly(shell, STEEL[1]),
          hpoly(arc(0.0, 0.03, 0.32, 0.33, 120, 200, 5) + [(-0.28, -0.3), (-0.05, -0.3), (-0.05, 0.03)], STEEL[2]),
          poly(arc(0.03, 0.1, 0.22, 0.2, 40, 130, 5) + [(0.03, 0.14)], STEEL[0])]
    s += [rrect((0.06, 0.02), (0.36, 0.07), 0.02, '#14181E'), rrect((0.1, -0.08), (0.34, -0.05), 0.012, '#14181E'),
          rrect((0.14, -0.16), (0.32, -0.135), 0.01, '#14181E')]
    s += [line([(0.0, -0.3), (0.0, 0.35)], 0.03, GOLD[2]), line([(-0.3, 0.1), (0.35, 0.1)], 0.025, GOLD[2])]
    s += rivets([(-0.2, -0.2), (0.2, -0.22)], 0.018, GOLD[1])
    return s

def hat_6():
    # general's helmet: steel bowl with gold trim, neck flaps and a red tassel on a spike
    tassel = [(-0.04, 0.5), (0.04, 0.5), (-0.04, 0.74), (-0.28, 0.64)]
    s = [outline(poly(tassel, RED[3]), 0.02, RED[3]), poly(tassel, RED[1]),
         poly([(-0.01, 0.5), (0.03, 0.5), (-0.08, 0.68), (-0.14, 0.65)], RED[0])]
    s += [rrect((-0.025, 0.3), (0.025, 0.52), 0.012, GOLD[3]), rrect((-0.015, 0.3), (0.015, 0.51), 0.01, GOLD[1]),
          circ((0.0, 0.43), 0.04, GOLD[2])]
    flap = [(-0.36, 0.0), (0.04, 0.0), (0.0, -0.2), (-0.4, -0.3)]
    s += [outline(poly(flap, GOLD[3]), 0.02, GOLD[3]), poly(flap, '#2C2C3C'),
          line([(-0.38, -0.08), (0.02, -0.05)], 0.02, GOLD[2]), line([(-0.39, -0.18), (0.01, -0.13)], 0.02, GOLD[2])]
    s += dome_parts(STEEL, r=0.3)
    s += [rrect((-0.35, -0.05), (0.35, 0.04), 0.03, GOLD[3]), rrect((-0.34, -0.04), (0.34, 0.03), 0.025, GOLD[1]),
          rrect((-0.32, 0.005), (0.32, 0.022), 0.01, GOLD[0])]
    s += [line(arc(0, 0.02, 0.24, 0.24, 40, 140, 6), 0.03, GOLD[1])]
    visor = [(0.12, 0.04), (0.38, 0.04), (0.34, -0.02), (0.12, -0.02)]
    s += [poly(visor, GOLD[2]), circ((0.0, 0.2), 0.04, RED[1]), circ((-0.01, 0.21), 0.015, '#FFB8B0')]
    return s

def hat_7():
    # golden crested helmet with cheek guards
    crest_pts = arc(0.0, 0.1, 0.42, 0.42, 30, 170, 8)
    s = [line(crest_pts, 0.17, RED[3]), line(crest_pts, 0.13, RED[1]), line(arc(0.0, 0.1, 0.45, 0.45, 45, 160, 6), 0.04, RED[0])]
    shell = hull(arc(0.0, 0.02, 0.32, 0.33, -15, 200, 12) + [(-0.3, -0.2)])
    s += [outline(poly(shell, GOLD[3]), 0.022, GOLD[3]), poly(shell, GOLD[1]),
          hpoly(arc(0.0, 0.02, 0.32, 0.33, 120, 200, 5) + [(-0.3, -0.2), (-0.05, 0.02)], GOLD[2]),
          poly(arc(0.03, 0.08, 0.22, 0.2, 40, 130, 5) + [(0.03, 0.12)], GOLD[0])]
    cheek = [(0.06, 0.02), (0.31, 0.02), (0.3, -0.12), (0.2, -0.3), (0.08, -0.26)]
    s += [outline(poly(cheek, GOLD[3]), 0.02, GOLD[3]), poly(cheek, GOLD[1]),
          poly([(0.06, -0.08), (0.3, -0.08), (0.2, -0.3), (0.08, -0.26)], GOLD[2])]
    s += [line(arc(0.0, 0.02, 0.27, 0.27, 10, 175, 9), 0.02, GOLD[3] + 'A0')]
    s += [rrect((0.0, -0.02), (0.34, 0.04), 0.02, GOLD[3]), rrect((0.01, -0.01), (0.33, 0.03), 0.015, GOLD[0])]
    s += [circ((-0.12, 0.12), 0.05, GOLD[3]), circ((-0.12, 0.12), 0.04, '#2FC46A'), circ((-0.13, 0.13), 0.014, '#D0FFE0')]
    return s

def hat_8():
    # dragon crown helm: gold with swept wings and a glowing star gem
    s = [circ((0.0, 0.18), 0.5, '#7FF0FF18'), circ((0.0, 0.18), 0.38, '#7FF0FF30')]
    for base, tip, col in (((-0.2, 0.14), (-0.6, 0.52), GOLD[2]), ((-0.1, 0.2), (-0.42, 0.66), GOLD[1])):
        w = [base, (base[0] + 0.14, base[1] + 0.04), tip, (base[0] - 0.1, base[1] - 0.02)]
        s += [outline(poly(w, GOLD[3]), 0.02, GOLD[3]), poly(w, col)]
    shell = hull(arc(0.0, 0.02, 0.32, 0.34, -15, 200, 12) + [(-0.3, -0.22)])
    s += [outline(poly(shell, GOLD[3]), 0.022, GOLD[3]), poly(shell, GOLD[1]),
          hpoly(arc(0.0, 0.02, 0.32, 0.34, 120, 200, 5) + [(-0.3, -0.22), (-0.05, 0.02)], GOLD[2]),
          poly(arc(0.03, 0.08, 0.22, 0.2, 40, 130, 5) + [(0.03, 0.12)], GOLD[0])]
    # crown points along the top
    for x in (-0.15, 0.0, 0.15):
        y0 = math.sqrt(max(0.0, 0.32 ** 2 - x * x)) * 1.06 + 0.0
        p = [(x - 0.06, y0 - 0.04), (x + 0.06, y0 - 0.04), (x, y0 + 0.14)]
        s += [outline(poly(p, GOLD[3]), 0.016, GOLD[3]), poly(p, GOLD[0])]
    cheek = [(0.06, 0.02), (0.33, 0.02), (0.31, -0.12), (0.2, -0.3), (0.08, -0.26)]
    s += [outline(poly(cheek, GOLD[3]), 0.02, GOLD[3]), poly(cheek, GOLD[1]),
          poly([(0.06, -0.08), (0.31, -0.08), (0.2, -0.3), (0.08, -0.26)], GOLD[2])]
    s += [rrect((0.0, -0.02), (0.36, 0.04), 0.02, PURPLE[3]), rrect((0.01, -0.01), (0.35, 0.03), 0.015, PURPLE[1])]
    s += [circ((0.05, 0.2), 0.11, '#7FF0FF50'), circ((0.05, 0.2), 0.065, GOLD[3]),
          poly([(0.05, 0.27), (0.1, 0.2), (0.05, 0.13), (0.0, 0.2)], '#3FE0FF'), poly([(0.05, 0.25), (0.075, 0.2), (0.05, 0.2)], '#FFFFFF')]
    return s

OPEN_FACED = (1, 2, 4, 6)  # sit a little higher so the brow stays above the eyes

def build():
    return {f'hat_{i}': sprite(transform(globals()[f'hat_{i}'](), dy=0.05 if i in OPEN_FACED else 0.0))
            for i in range(1, 9)}
