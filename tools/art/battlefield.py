from lib import *

# Pieces of the battlefield itself: the ledge an enemy archer or mage stands on and the ice block of a freeze.

def enemy_ground():
    # a floating rock ledge, 1.6 wide, its top at y 0.15 (where the soles stand); moss on the top
    w = 0.8
    s = [ell((0.0, -0.55), 0.62, 0.1, '#00000022')]
    s += [poly([(-w, 0.15), (w, 0.15), (w - 0.12, -0.1), (0.35, -0.32), (0.0, -0.42), (-0.35, -0.32),
                (-w + 0.12, -0.1)], STONE[3])]
    s += [poly([(-w + 0.04, 0.12), (w - 0.04, 0.12), (w - 0.15, -0.08), (0.33, -0.28), (0.0, -0.37),
                (-0.33, -0.28), (-w + 0.15, -0.08)], STONE[2])]
    s += [poly([(-w + 0.06, 0.12), (w - 0.06, 0.12), (w - 0.14, 0.0), (-w + 0.14, 0.0)], STONE[1])]
    s += [rrect((-w, 0.08), (w, 0.18), 0.05, '#4E7A2E'), rrect((-w + 0.05, 0.12), (w - 0.05, 0.17), 0.03, '#7DB04A')]
    for x, y, r in ((-0.4, -0.12, 0.05), (0.2, -0.2, 0.04), (0.5, -0.06, 0.03)):
        s.append(circ((x, y), r, STONE[0] + '80'))
    return s

def ice_block():
    # a translucent block around a standing figure (2.4 tall), its base at the pivot (the feet)
    s = [rrect((-0.62, 0.0), (0.62, 2.6), 0.12, '#7FD6FF70')]
    s += [rrect((-0.55, 0.06), (0.55, 2.52), 0.1, '#BFEFFF40')]
    s += [poly([(-0.45, 2.3), (-0.25, 2.45), (-0.4, 1.4), (-0.5, 1.5)], '#FFFFFF70')]
    s += [poly([(0.3, 0.5), (0.45, 0.7), (0.4, 0.2)], '#FFFFFF50')]
    s += [line([(-0.62, 0.0), (0.62, 0.0), (0.62, 2.6), (-0.62, 2.6)], 0.04, '#E8FCFFC0', closed=True)]
    return s

def aim_dot():
    # one dot of the aiming preview, 1 across: white on a dark ring so it reads over sky and grass alike
    return [circ((0.0, 0.0), 0.5, '#2B2118C0'), circ((0.0, 0.0), 0.38, '#FFFFFF'), circ((-0.1, 0.1), 0.12, '#FFFFFFB0')]

def build():
    return {'enemy_ground': sprite(enemy_ground()), 'ice_block': sprite(ice_block()), 'aim_dot': sprite(aim_dot())}
