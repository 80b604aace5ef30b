#!/usr/bin/env python3
"""Writes the Munch Lane application icon as one self-contained SVG.

Usage: gen_icon.py OUT.svg

The icon is made of the game's own art: the fox (eater A) on a sky and meadow
tile, holding up a carrot, with blueberries beside it. The pieces come from
tools/art/gen_svg.py, so the icon changes with the sprites.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # leave no cache folder in tools/art
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import gen_svg as art  # noqa: E402

SIZE = 256


def placed(sprite_doc, x, y, w, h, rotate=0.0):
    """A sprite's SVG document nested at (x, y) with size (w, h), turned about its centre."""
    body = re.sub(r"<\?xml[^>]*\?>\s*", "", sprite_doc)
    body = re.sub(r'\swidth="\d+" height="\d+"', ' x="%s" y="%s" width="%s" height="%s"'
                  % (art.f(x), art.f(y), art.f(w), art.f(h)), body, count=1)
    if rotate:
        return '<g transform="rotate(%s %s %s)">%s</g>' % (
            art.f(rotate), art.f(x + w / 2), art.f(y + h / 2), body)
    return body


def tile():
    r = 52
    defs = ('<linearGradient id="iconsky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#8FD3FF"/><stop offset="1" stop-color="#D8F1FF"/>'
            '</linearGradient>'
            '<clipPath id="icontile"><rect x="8" y="8" width="240" height="240" rx="%d"/></clipPath>' % r)
    hills = ('<g clip-path="url(#icontile)">'
             '<rect x="8" y="8" width="240" height="240" fill="url(#iconsky)"/>'
             '<ellipse cx="70" cy="236" rx="150" ry="74" fill="%s"/>'
             '<ellipse cx="220" cy="246" rx="120" ry="70" fill="%s"/>'
             '</g>' % (art.GREEN_LIGHT, art.GREEN))
    border = ('<rect x="8" y="8" width="240" height="240" rx="%d" fill="none" stroke="%s" stroke-width="6"/>'
              % (r, art.OL))
    return defs, hills, border


def icon():
    defs, hills, border = tile()
    pieces = [
        placed(art.food2(), 156, 154, 80, 80),
        placed(art.fox(0), 14, 52, 190, 190),
        placed(art.food1(), 168, 26, 74, 74, rotate=-35),
    ]
    ids = re.findall(r'id="([^"]+)"', defs + "".join(pieces))
    if len(ids) != len(set(ids)):
        raise SystemExit("gen_icon: the sprites share an id: %s" % sorted(ids))
    return art.doc(SIZE, SIZE, hills + "".join(pieces) + border, defs)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: gen_icon.py OUT.svg\n")
        return 2
    with open(sys.argv[1], "w", encoding="utf-8") as fh:
        fh.write(icon())
    return 0


if __name__ == "__main__":
    sys.exit(main())
