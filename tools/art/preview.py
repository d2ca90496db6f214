#!/usr/bin/env python3
"""Contact sheets of content/sprites/*.json for looking at the art: SVG, then PNG through rsvg-convert
(Debian librsvg2-bin). python3 tools/art/preview.py [DIR] [OUT_DIR]."""
import json, math, os, subprocess, sys, glob

def col(c):
    c = c.lstrip('#')
    rgb = '#' + c[:6]
    a = int(c[6:8], 16) / 255.0 if len(c) == 8 else 1.0
    return rgb, a

def shape_svg(s):
    t = s['type']
    rgb, a = col(s['color'])
    fill = f'fill="{rgb}" fill-opacity="{a:.3f}"'
    if t == 'polygon':
        pts = ' '.join(f'{x:.4f},{y:.4f}' for x, y in s['points'])
        return f'<polygon points="{pts}" {fill}/>'
    if t == 'circle':
        (x, y), r = s['center'], s['radius']
        return f'<circle cx="{x}" cy="{y}" r="{r}" {fill}/>'
    if t == 'ellipse':
        (x, y), (rx, ry) = s['center'], s['radii']
        rot = s.get('rotation', 0)
        return f'<ellipse cx="0" cy="0" rx="{rx}" ry="{ry}" transform="translate({x},{y}) rotate({rot})" {fill}/>'
    if t == 'capsule':
        (x1, y1), (x2, y2), r = s['from'], s['to'], s['radius']
        return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{rgb}" stroke-opacity="{a:.3f}" '
                f'stroke-width="{2*r}" stroke-linecap="round"/>')
    if t == 'roundrect':
        (x1, y1), (x2, y2), r = s['min'], s['max'], s['radius']
        r = min(r, (x2 - x1) / 2, (y2 - y1) / 2)
        return f'<rect x="{x1}" y="{y1}" width="{x2-x1}" height="{y2-y1}" rx="{r}" {fill}/>'
    if t == 'line':
        pts = ' '.join(f'{x:.4f},{y:.4f}' for x, y in s['points'])
        tag = 'polygon' if s.get('closed') else 'polyline'
        return (f'<{tag} points="{pts}" fill="none" stroke="{rgb}" stroke-opacity="{a:.3f}" stroke-width="{s["width"]}" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')
    raise ValueError(t)

def bounds(sp):
    xs, ys = [], []
    for s in sp['shapes']:
        t = s['type']
        if t in ('polygon', 'line'):
            w = s.get('width', 0) / 2
            for x, y in s['points']:
                xs += [x - w, x + w]; ys += [y - w, y + w]
        elif t == 'circle':
            (x, y), r = s['center'], s['radius']; xs += [x - r, x + r]; ys += [y - r, y + r]
        elif t == 'ellipse':
            (x, y), (rx, ry) = s['center'], s['radii']; m = max(rx, ry); xs += [x - m, x + m]; ys += [y - m, y + m]
        elif t == 'capsule':
            r = s['radius']
            for x, y in (s['from'], s['to']):
                xs += [x - r, x + r]; ys += [y - r, y + r]
        elif t == 'roundrect':
            xs += [s['min'][0], s['max'][0]]; ys += [s['min'][1], s['max'][1]]
    px, py = sp.get('pivot', [0, 0])
    xs += [px]; ys += [py]
    return min(xs), min(ys), max(xs), max(ys)

def sprite_group(sp, ox, oy, scale, show_pivot=True):
    """Draw sprite so that its pivot lands at pixel (ox, oy)."""
    px, py = sp.get('pivot', [0, 0])
    body = ''.join(shape_svg(s) for s in sp['shapes'])
    g = f'<g transform="translate({ox},{oy}) scale({scale},{-scale}) translate({-px},{-py})">{body}</g>'
    if show_pivot:
        g += (f'<line x1="{ox-5}" y1="{oy}" x2="{ox+5}" y2="{oy}" stroke="#ff00ff" stroke-width="1"/>'
              f'<line x1="{ox}" y1="{oy-5}" x2="{ox}" y2="{oy+5}" stroke="#ff00ff" stroke-width="1"/>')
    return g

def sheet(items, out, cell=240, cols=6, fixed_scale=None, bg='#5d7a8c', label=True, cellh=None, extra_pivots=None, under=None):
    cellw = cell; cell_h = cellh or cell
    rows = (len(items) + cols - 1) // cols
    W, H = cols * cellw, rows * (cell_h + (18 if label else 0))
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}"><rect width="{W}" height="{H}" fill="{bg}"/>']
    for i, (name, sp) in enumerate(items):
        cx, cy = (i % cols) * cellw, (i // cols) * (cell_h + (18 if label else 0))
        parts.append(f'<rect x="{cx+2}" y="{cy+2}" width="{cellw-4}" height="{cell_h-4}" fill="none" stroke="#ffffff30"/>')
        x0, y0, x1, y1 = bounds(sp)
        pad = 14
        sc = fixed_scale or min((cellw - 2 * pad) / max(x1 - x0, 1e-3), (cell_h - 2 * pad) / max(y1 - y0, 1e-3))
        px, py = sp.get('pivot', [0, 0])
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        ox = cx + cellw / 2 + (px - mx) * sc
        oy = cy + cell_h / 2 - (py - my) * sc
        if under:
            u = under(name)
            if u:
                parts.append(sprite_group({'pivot': [0, 0], 'shapes': u}, ox - px * sc * 0, oy, sc, show_pivot=False))
        parts.append(sprite_group(sp, ox, oy, sc))
        if extra_pivots and name in extra_pivots:
            qx, qy = extra_pivots[name]
            ex, ey = ox + (qx - px) * sc, oy - (qy - py) * sc
            parts.append(f'<circle cx="{ex}" cy="{ey}" r="4" fill="none" stroke="#00ffff" stroke-width="1.5"/>')
        if label:
            parts.append(f'<text x="{cx+cellw/2}" y="{cy+cell_h+13}" font-size="12" font-family="sans-serif" fill="white" text-anchor="middle">{name} ({len(sp["shapes"])})</text>')
    parts.append('</svg>')
    svg = out[:-4] + '.svg'
    open(svg, 'w').write(''.join(parts))
    subprocess.run(['rsvg-convert', '-o', out, svg], check=True)

def load(d):
    allsp = {}
    per = {}
    for f in sorted(glob.glob(os.path.join(d, '*.json'))):
        sps = json.load(open(f))['sprites']
        per[os.path.basename(f)] = list(sps.items())
        allsp.update(sps)
    return per, allsp

if __name__ == '__main__':
    d = sys.argv[1] if len(sys.argv) > 1 else '/work/main/content/sprites'
    outdir = sys.argv[2] if len(sys.argv) > 2 else 'sprite-sheets'
    os.makedirs(outdir, exist_ok=True)
    per, allsp = load(d)
    for fname, items in per.items():
        base = fname[:-5]
        if base in ('weapons', 'fireballs'):
            d_ = dict(items)
            held = [(n, s) for n, s in items if not (n.endswith('_fly') and d_.get(n[:-4], {}).get('shapes') == s['shapes'])]
            fly = {n: d_[n + '_fly'].get('pivot', [0, 0]) for n, s in held if n + '_fly' in d_ and d_[n + '_fly']['shapes'] == s['shapes']}
            sheet(held, f'{outdir}/{base}.png', cell=380, cellh=150 if base == 'weapons' else 200, cols=4,
                  fixed_scale=150 if base == 'weapons' else 220, extra_pivots=fly)
            sheet(items, f'{outdir}/{base}_battle.png', cell=150, cols=8, fixed_scale=720 / 13.5)
            continue
        if base == 'hats':
            head = lambda n: [{'type': 'circle', 'center': [0, 0], 'radius': 0.275, 'color': '#E8B890'},
                              {'type': 'circle', 'center': [0.16, 0.0], 'radius': 0.03, 'color': '#302020'},
                              {'type': 'circle', 'center': [-0.04, -0.02], 'radius': 0.06, 'color': '#D8A07A'}]
            sheet(items, f'{outdir}/{base}.png', cell=300, cols=4, fixed_scale=190, under=head)
            sheet(items, f'{outdir}/{base}_battle.png', cell=150, cols=8, fixed_scale=720 / 13.5, under=head)
            continue
        cols = 4 if base in ('logos',) else 6
        cell = 700 if base == 'logos' else 240
        sheet(items, f'{outdir}/{base}.png', cell=cell, cols=cols if len(items) > 2 else 2)
        # true battle scale: 720 px for 13.5 units (a 1280x720 window)
        sheet(items, f'{outdir}/{base}_battle.png', cell=150 if base != 'logos' else 500, cols=8, fixed_scale=720 / 13.5, label=True)
    print('sheets in', outdir)
