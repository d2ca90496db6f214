"""Authoring helpers for vector sprites (throwaway; output is the JSON in content/sprites)."""
import math, json

def R(v):
    v = round(v, 3)
    return 0.0 if v == 0 else v

def P(p):
    return [R(p[0]), R(p[1])]

def poly(pts, c):
    return {'type': 'polygon', 'points': [P(p) for p in pts], 'color': c}

def circ(c, r, col):
    return {'type': 'circle', 'center': P(c), 'radius': R(r), 'color': col}

def ell(c, rx, ry, col, rot=0.0):
    s = {'type': 'ellipse', 'center': P(c), 'radii': [R(rx), R(ry)], 'color': col}
    if rot:
        s['rotation'] = R(rot)
    return s

def cap(a, b, r, col):
    return {'type': 'capsule', 'from': P(a), 'to': P(b), 'radius': R(r), 'color': col}

def rrect(mn, mx, r, col):
    return {'type': 'roundrect', 'min': P(mn), 'max': P(mx), 'radius': R(r), 'color': col}

def line(pts, w, col, closed=False):
    s = {'type': 'line', 'points': [P(p) for p in pts], 'width': R(w), 'color': col}
    if closed:
        s['closed'] = True
    return s

def arc(cx, cy, rx, ry, a0, a1, n):
    """Points on an elliptic arc, degrees a0..a1 inclusive."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]

def offset_convex(pts, d):
    """Grow a convex polygon outward by d (works for either winding)."""
    n = len(pts)
    area = sum(pts[i][0] * pts[(i + 1) % n][1] - pts[(i + 1) % n][0] * pts[i][1] for i in range(n))
    sgn = 1 if area > 0 else -1
    normals = []
    for i in range(n):
        ax, ay = pts[i]; bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        L = math.hypot(ex, ey)
        # outward normal: for CCW polygons it is (ey, -ex)
        normals.append((sgn * ey / L, -sgn * ex / L))
    out = []
    for i in range(n):
        n1 = normals[i - 1]; n2 = normals[i]
        dot = n1[0] * n2[0] + n1[1] * n2[1]
        k = d / (1 + dot) if dot > -0.9 else d
        out.append((pts[i][0] + (n1[0] + n2[0]) * k, pts[i][1] + (n1[1] + n2[1]) * k))
    return out

def outline(s, d, col):
    """A darker ring: the same shape grown by d, to be drawn underneath."""
    t = s['type']
    o = dict(s); o['color'] = col
    if t == 'polygon':
        o['points'] = [P(p) for p in offset_convex(s['points'], d)]
    elif t == 'circle':
        o['radius'] = R(s['radius'] + d)
    elif t == 'ellipse':
        o['radii'] = [R(s['radii'][0] + d), R(s['radii'][1] + d)]
    elif t == 'capsule':
        o['radius'] = R(s['radius'] + d)
    elif t == 'roundrect':
        o['min'] = P((s['min'][0] - d, s['min'][1] - d)); o['max'] = P((s['max'][0] + d, s['max'][1] + d))
        o['radius'] = R(s['radius'] + d)
    elif t == 'line':
        o['width'] = R(s['width'] + 2 * d)
    return o

def ol(shapes, d, col):
    """Outline each shape (all outlines first, then the shapes)."""
    return [outline(s, d, col) for s in shapes] + list(shapes)

# ---- transforms over shape lists -------------------------------------------------------------
def _tp(p, f):
    return P(f(p))

def xform(shapes, f, scale=1.0, rot_deg=0.0):
    """Apply a point map f (which must be a similarity with the given scale and rotation)."""
    out = []
    for s in shapes:
        s = dict(s); t = s['type']
        if t in ('polygon', 'line'):
            s['points'] = [_tp(p, f) for p in s['points']]
            if t == 'line':
                s['width'] = R(s['width'] * scale)
        elif t == 'circle':
            s['center'] = _tp(s['center'], f); s['radius'] = R(s['radius'] * scale)
        elif t == 'ellipse':
            s['center'] = _tp(s['center'], f); s['radii'] = [R(r * scale) for r in s['radii']]
            rot = s.get('rotation', 0) + rot_deg
            if rot: s['rotation'] = R(rot)
        elif t == 'capsule':
            s['from'] = _tp(s['from'], f); s['to'] = _tp(s['to'], f); s['radius'] = R(s['radius'] * scale)
        elif t == 'roundrect':
            if abs(rot_deg) % 90 > 1e-6:
                # a rotated rounded rectangle becomes a polygon (corners lose their rounding)
                (x0, y0), (x1, y1) = s['min'], s['max']
                s = poly([f(p) for p in [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]], s['color'])
            else:
                a = f(s['min']); b = f(s['max'])
                s['min'] = P((min(a[0], b[0]), min(a[1], b[1]))); s['max'] = P((max(a[0], b[0]), max(a[1], b[1])))
                s['radius'] = R(s['radius'] * scale)
        out.append(s)
    return out

def transform(shapes, dx=0.0, dy=0.0, scale=1.0, rot=0.0, flipy=False):
    c, sn = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    def f(p):
        x, y = p[0] * scale, (-p[1] if flipy else p[1]) * scale
        return (x * c - y * sn + dx, x * sn + y * c + dy)
    if flipy:
        shapes = [dict(s, rotation=-s['rotation']) if 'rotation' in s else s for s in shapes]
    return xform(shapes, f, scale, rot)

def mirror_y(shapes):
    return transform(shapes, flipy=True)

def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)

def taper(pts, w0, w1, col):
    """A tapering stroke along a polyline as convex quads (one per segment)."""
    n = len(pts)
    widths = [w0 + (w1 - w0) * i / (n - 1) for i in range(n)]
    normals = []
    for i in range(n):
        a = pts[max(i - 1, 0)]; b = pts[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]; L = math.hypot(dx, dy)
        normals.append((-dy / L, dx / L))
    out = []
    for i in range(n - 1):
        a, b = pts[i], pts[i + 1]; na, nb = normals[i], normals[i + 1]; wa, wb = widths[i] / 2, widths[i + 1] / 2
        q = [(a[0] + na[0] * wa, a[1] + na[1] * wa), (b[0] + nb[0] * wb, b[1] + nb[1] * wb),
             (b[0] - nb[0] * wb, b[1] - nb[1] * wb), (a[0] - na[0] * wa, a[1] - na[1] * wa)]
        if wb < 1e-4:
            q = [q[0], (b[0], b[1]), q[3]]
        out.append(poly(q, col))
    return out

def sprite(shapes, pivot=(0.0, 0.0)):
    s = {'shapes': shapes}
    if pivot != (0.0, 0.0) and list(pivot) != [0.0, 0.0]:
        s = {'pivot': P(pivot), 'shapes': shapes}
    return s

def dump(path, sprites):
    """One shape per line so diffs stay readable."""
    lines = ['{', '  "sprites": {']
    names = list(sprites)
    for i, name in enumerate(names):
        sp = sprites[name]
        lines.append(f'    {json.dumps(name)}: {{')
        if 'pivot' in sp:
            lines.append(f'      "pivot": {json.dumps(sp["pivot"])},')
        lines.append('      "shapes": [')
        for j, s in enumerate(sp['shapes']):
            lines.append('        ' + json.dumps(s, separators=(', ', ': ')) + (',' if j < len(sp['shapes']) - 1 else ''))
        lines.append('      ]')
        lines.append('    }' + (',' if i < len(names) - 1 else ''))
    lines += ['  }', '}', '']
    open(path, 'w').write('\n'.join(lines))

# ---- palettes (light, mid, dark, outline) ----------------------------------------------------
WOOD = ('#D2A26A', '#A8743F', '#744B27', '#3A2414')
DARKWOOD = ('#9C6A45', '#6E4529', '#4A2C19', '#24150B')
STONE = ('#B7B0A4', '#8C857A', '#5E5952', '#2E2B28')
BRONZE = ('#E8B27A', '#C07F45', '#8A5326', '#3E240F')
IRON = ('#B9BEC5', '#8D939B', '#62676F', '#2C2F34')
STEEL = ('#F0F5FA', '#BCC8D4', '#83919F', '#313A44')
GOLD = ('#FFF0A0', '#F0C040', '#B8841E', '#5A3A08')
LEATHER = ('#B07A4E', '#8A5A34', '#5E3A1F', '#2E1B0E')
RED = ('#F05A4A', '#C02A24', '#7E1612', '#3A0806')
CLOTH_BLUE = ('#6A9AE0', '#3E6CB8', '#25447C', '#101E38')
PURPLE = ('#B88AF0', '#7E4EC8', '#4C2A84', '#1E0E3A')
CYAN = ('#CFFFFF', '#6FE8FF', '#1FA8D8', '#0A3A5A')

def hull(pts):
    """Convex hull (monotone chain), counter-clockwise."""
    pts = sorted(set((round(x, 5), round(y, 5)) for x, y in pts))
    if len(pts) <= 2:
        return pts
    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lo, up = [], []
    for p in pts:
        while len(lo) >= 2 and cross(lo[-2], lo[-1], p) <= 1e-9:
            lo.pop()
        lo.append(p)
    for p in reversed(pts):
        while len(up) >= 2 and cross(up[-2], up[-1], p) <= 1e-9:
            up.pop()
        up.append(p)
    return lo[:-1] + up[:-1]

def hpoly(pts, c):
    return poly(hull(pts), c)
