"""Writes the item art (content/sprites/*.json) from the shape code in this folder.

    python3 tools/art/gen.py [OUT_DIR]      # default: content/sprites beside this repository's tools/
"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from lib import dump  # noqa: E402
import weapons  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', 'content', 'sprites')
os.makedirs(OUT, exist_ok=True)
dump(f'{OUT}/weapons.json', weapons.build(weapons.PLAYER + weapons.SOLDIER))
dump(f'{OUT}/fireballs.json', weapons.build(weapons.FIRE))
for mod in ('hats', 'shields', 'armors', 'supports', 'logos', 'battlefield'):
    dump(f'{OUT}/{mod}.json', importlib.import_module(mod).build())
print('written to', OUT)
