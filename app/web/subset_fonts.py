#!/usr/bin/python3
"""Cuts the page's fonts down to the characters the game can show.

The desktop game draws with the installed Noto Sans CJK SC (regular and bold); a page that brought the whole
collection would download some 40 MB. Every text the game shows comes from its content files or its sources, so
the characters found there, with printable ASCII, Latin-1 and the common punctuation, are all it needs.

    subset_fonts.py OUT_DIR REGULAR.ttc BOLD.ttc FACE_INDEX ROOT_DIR...
writes OUT_DIR/Regular.otf and OUT_DIR/Bold.otf.
"""
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_SUFFIXES = {".json", ".cpp", ".hpp"}
# Printable ASCII, Latin-1, general punctuation, CJK symbols and punctuation, full-width forms.
ALWAYS = [range(0x20, 0x7F), range(0xA0, 0x100), range(0x2000, 0x2070), range(0x3000, 0x3040),
          range(0xFF00, 0xFFF0)]


def characters(roots):
    found = set()
    for block in ALWAYS:
        found.update(block)
    for root in roots:
        for path in pathlib.Path(root).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                found.update(ord(c) for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F)
    return sorted(found)


def cut(source, face, unicodes, target):
    options = subset.Options()
    options.font_number = face
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = TTFont(source, fontNumber=face)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    font.save(target)


def main(argv):
    if len(argv) < 6:
        sys.exit(__doc__)
    out, regular, bold, face, roots = pathlib.Path(argv[1]), argv[2], argv[3], int(argv[4]), argv[5:]
    out.mkdir(parents=True, exist_ok=True)
    unicodes = characters(roots)
    cut(regular, face, unicodes, out / "Regular.otf")
    cut(bold, face, unicodes, out / "Bold.otf")
    print(f"subset_fonts.py: {len(unicodes)} characters into {out}")


if __name__ == "__main__":
    main(sys.argv)
