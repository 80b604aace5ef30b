#!/usr/bin/env python3
"""Writes the sample cross-promotion ad art as SVG files, from the game's own characters.

Usage: gen_ad_svg.py OUT_DIR

Three made-up apps of our own (Fox Dash, Frog Hop, Boss Bites) and Munch Lane itself get a
200x200 icon; Fox Dash and Frog Hop get a 720x1280 full-screen insert.  The files land in
OUT_DIR/icons/<app>.svg and OUT_DIR/inserts/<app>.svg; tools/make_ad_art.sh renders them.
"""

import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_svg as g  # noqa: E402  (the game's palette, shapes and characters)

APPS = {
    "munchlane": ("Munch Lane", (g.GOLD_LIGHT, g.GOLD), lambda: g.fox(0), "Feed them right!"),
    "foxdash": ("Fox Dash", (g.ORANGE_LIGHT, g.ORANGE_DARK), lambda: g.fox(3), "Dash, dodge, munch!"),
    "froghop": ("Frog Hop", (g.BLUE_LIGHT, g.BLUE_DARK), lambda: g.frog(2), "Hop across the pond!"),
    "bossbites": ("Boss Bites", (g.PURPLE_LIGHT, g.PURPLE_DARK), lambda: g.boss(True), "Feed the greedy boss!"),
}


def place(svg_doc, x, y, w, h):
    """Nests a whole SVG document as an element drawn into the box (x, y, w, h)."""
    body = re.sub(r"^<\?xml[^>]*>\s*", "", svg_doc)
    return re.sub(r'width="\d+" height="\d+"',
                  'x="%s" y="%s" width="%s" height="%s"' % (g.f(x), g.f(y), g.f(w), g.f(h)), body, count=1)


def gradient(name, top, bottom):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (name, top, bottom))


def label(text, x, y, size, fill="#FFFFFF", outline=g.OL, width=8):
    common = ('x="%s" y="%s" font-family="%s" font-weight="bold" font-size="%s" text-anchor="middle"'
              % (g.f(x), g.f(y), g.FONT, g.f(size)))
    return ('<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>'
            '<text %s fill="%s">%s</text>' % (common, outline, outline, g.f(width), text, common, fill, text))


def icon(key):
    name, (light, dark), character, _ = APPS[key]
    body = g.rrect(6, 6, 188, 188, 40, "url(#bg)", g.OL, 6)
    body += g.circ(100, 86, 66, "#FFFFFF", extra='opacity="0.35"')
    body += place(character(), 26, 14, 148, 148)
    body += g.rrect(20, 148, 160, 38, 19, "#FFFFFF", g.OL, 4)
    body += '<text x="100" y="175" font-family="%s" font-weight="bold" font-size="22" text-anchor="middle" fill="%s">%s</text>' % (
        g.FONT, g.OL, name)
    return g.doc(200, 200, body, gradient("bg", light, dark))


def insert(key):
    name, (light, dark), character, tagline = APPS[key]
    W, H = 720, 1280
    body = '<rect x="0" y="0" width="%d" height="%d" fill="url(#bg)"/>' % (W, H)
    # soft rays behind the hero
    for k in range(12):
        body += g.path("M360 560 L%s %s L%s %s Z" % (
            g.f(360 + 900 * math.cos(k * 0.5236)), g.f(560 + 900 * math.sin(k * 0.5236)),
            g.f(360 + 900 * math.cos(k * 0.5236 + 0.22)), g.f(560 + 900 * math.sin(k * 0.5236 + 0.22))),
            "#FFFFFF", extra='opacity="0.12"')
    body += g.circ(360, 560, 250, "#FFFFFF", extra='opacity="0.3"')
    body += place(character(), 130, 330, 460, 460)
    body += label(name, 360, 250, 104, "#FFFFFF", g.OL, 18)
    body += label(tagline, 360, 900, 46, "#FFFFFF", g.OL, 10)
    # the call to action, in the game's green button colours
    body += g.rrect(170, 990, 380, 130, 60, g.GREEN_DARK, g.OL, 6)
    body += g.rrect(176, 990, 368, 112, 56, g.GREEN)
    body += label("PLAY FREE", 360, 1068, 56, "#FFFFFF", g.GREEN_DARK, 8)
    body += '<text x="360" y="1220" font-family="%s" font-size="28" text-anchor="middle" fill="#FFFFFF" opacity="0.8">A sample ad of our own</text>' % g.FONT
    return g.doc(W, H, body, gradient("bg", light, dark))


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: gen_ad_svg.py OUT_DIR\n")
        return 2
    out = {"icons/" + k: icon(k) for k in APPS}
    out.update({"inserts/" + k: insert(k) for k in ("foxdash", "froghop")})
    for name, text in sorted(out.items()):
        p = os.path.join(sys.argv[1], name + ".svg")
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as fh:
            fh.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
