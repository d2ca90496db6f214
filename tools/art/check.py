#!/usr/bin/env python3
"""Checks content/sprites/*.json against the vector sprite format: python3 tools/art/check.py [DIR]."""
import json, math, re, sys, glob, os

COLOR = re.compile(r'^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$')
FIELDS = {
    'polygon': {'points': 'pts', 'color': 'color'},
    'circle': {'center': 'vec', 'radius': 'pos', 'color': 'color'},
    'ellipse': {'center': 'vec', 'radii': 'posvec', 'rotation?': 'num', 'color': 'color'},
    'capsule': {'from': 'vec', 'to': 'vec', 'radius': 'pos', 'color': 'color'},
    'roundrect': {'min': 'vec', 'max': 'vec', 'radius': 'pos', 'color': 'color'},
    'line': {'points': 'pts2', 'width': 'pos', 'color': 'color', 'closed?': 'bool'},
}

def isnum(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)

def isvec(v):
    return isinstance(v, list) and len(v) == 2 and all(isnum(x) for x in v)

def convex(pts):
    n = len(pts)
    sign = 0
    area = 0.0
    for i in range(n):
        ax, ay = pts[i]; bx, by = pts[(i + 1) % n]; cx, cy = pts[(i + 2) % n]
        cr = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        area += ax * by - bx * ay
        if abs(cr) < 1e-9:
            continue
        s = 1 if cr > 0 else -1
        if sign == 0:
            sign = s
        elif s != sign:
            return False, 'not convex'
    if abs(area) < 1e-6:
        return False, 'degenerate (zero area)'
    # a star polygon turns the same way at every corner but winds more than once
    ang = 0.0
    for i in range(n):
        ax, ay = pts[i]; bx, by = pts[(i + 1) % n]; cx, cy = pts[(i + 2) % n]
        a1 = math.atan2(by - ay, bx - ax); a2 = math.atan2(cy - by, cx - bx)
        d = (a2 - a1 + math.pi) % (2 * math.pi) - math.pi
        ang += d
    if abs(abs(ang) - 2 * math.pi) > 1e-3:
        return False, 'self-intersecting (winds %.2f turns)' % (ang / (2 * math.pi))
    return True, ''

def check_file(path, seen, errs, max_shapes):
    try:
        doc = json.load(open(path))
    except Exception as e:
        errs.append(f'{path}: {e}'); return
    if not isinstance(doc, dict) or set(doc) != {'sprites'} or not isinstance(doc['sprites'], dict):
        errs.append(f'{path}: expected exactly an object "sprites"'); return
    for name, sp in doc['sprites'].items():
        where = f'{path}: sprite "{name}"'
        if name in seen:
            errs.append(f'{where}: duplicate of a sprite in {seen[name]}')
        seen[name] = path
        if not isinstance(sp, dict) or not set(sp) <= {'pivot', 'shapes'} or 'shapes' not in sp:
            errs.append(f'{where}: expected "shapes" and optional "pivot" only'); continue
        if 'pivot' in sp and not isvec(sp['pivot']):
            errs.append(f'{where}: pivot: expected [x, y]')
        shapes = sp['shapes']
        if not isinstance(shapes, list) or not shapes:
            errs.append(f'{where}: shapes: expected a non-empty array'); continue
        if len(shapes) > max_shapes:
            errs.append(f'{where}: {len(shapes)} shapes (> {max_shapes})')
        for i, s in enumerate(shapes):
            w = f'{where}: shapes[{i}]'
            t = s.get('type') if isinstance(s, dict) else None
            if t not in FIELDS:
                errs.append(f'{w}.type: unknown {t!r}'); continue
            spec = FIELDS[t]
            allowed = {k.rstrip('?') for k in spec} | {'type'}
            for k in s:
                if k not in allowed:
                    errs.append(f'{w}.{k}: unknown field')
            for k, kind in spec.items():
                opt = k.endswith('?'); k = k.rstrip('?')
                if k not in s:
                    if not opt: errs.append(f'{w}.{k}: missing')
                    continue
                v = s[k]
                ok = {
                    'vec': lambda v: isvec(v),
                    'num': lambda v: isnum(v),
                    'pos': lambda v: isnum(v) and v > 0,
                    'posvec': lambda v: isvec(v) and v[0] > 0 and v[1] > 0,
                    'bool': lambda v: isinstance(v, bool),
                    'color': lambda v: isinstance(v, str) and COLOR.match(v),
                    'pts': lambda v: isinstance(v, list) and len(v) >= 3 and all(isvec(p) for p in v),
                    'pts2': lambda v: isinstance(v, list) and len(v) >= 2 and all(isvec(p) for p in v),
                }[kind](v)
                if not ok:
                    errs.append(f'{w}.{k}: bad value {v!r} ({kind})')
            if t == 'polygon' and isinstance(s.get('points'), list) and len(s['points']) >= 3 and all(isvec(p) for p in s['points']):
                good, why = convex(s['points'])
                if not good:
                    errs.append(f'{w}.points: {why}')
            if t == 'roundrect' and isvec(s.get('min')) and isvec(s.get('max')):
                if not (s['min'][0] < s['max'][0] and s['min'][1] < s['max'][1]):
                    errs.append(f'{w}: min must be below-left of max')
            if t == 'capsule' and isvec(s.get('from')) and s.get('from') == s.get('to'):
                errs.append(f'{w}: capsule with from == to (use a circle)')

def expected_names():
    w = ['weapon_defaul'] + [f'weapon_{i}' for i in range(2, 15)] + [f'soldier_weapon_{i}' for i in range(1, 8)] \
        + ['fireball_yellow', 'fireball_blue', 'fireball_freeze', 'fireball_boss']
    names = set()
    for x in w:
        names |= {x, f'{x}_fly'}
    names |= {f'hat_{i}' for i in range(1, 9)}
    names |= {f'shield_{i}' for i in range(1, 9)}
    for i in range(1, 7):
        names |= {f'armor_{i}_icon', f'armor_{i}', f'armor_{i}_cloak'}
    names |= {f'support_{s}' for s in ('supper_arrow', 'freeze', 'more_hp', 'shield')}
    names |= {'logo_en', 'logo_cn'}
    return names

# The item art this folder's generator writes; the other files (bodies, backgrounds) come from their own
# generators and are only checked for the format.
ITEM_FILES = {'weapons.json', 'fireballs.json', 'hats.json', 'shields.json', 'armors.json', 'supports.json',
              'logos.json'}

if __name__ == '__main__':
    here = os.path.dirname(os.path.abspath(__file__))
    d = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', '..', 'content', 'sprites')
    errs, seen, items = [], {}, {}
    for f in sorted(glob.glob(os.path.join(d, '*.json'))):
        if os.path.basename(f) in ITEM_FILES:
            check_file(f, items, errs, max_shapes=int(os.environ.get('MAX_SHAPES', 40)))
        else:
            check_file(f, seen, errs, max_shapes=10**6)
    for n in set(items) & set(seen): errs.append(f'sprite {n} is defined twice')
    exp = expected_names()
    for n in sorted(exp - set(items)): errs.append(f'missing sprite {n}')
    for n in sorted(set(items) - exp): errs.append(f'unexpected sprite {n}')
    for e in errs: print(e)
    print(f'{len(seen) + len(items)} sprites, {len(errs)} problems')
    sys.exit(1 if errs else 0)
