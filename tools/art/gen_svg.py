#!/usr/bin/env python3
"""Writes every Munch Lane sprite as an SVG file.

Usage: gen_svg.py OUT_DIR

The files land in OUT_DIR/<folder>/<name>.svg, mirroring the PNG layout under
assets/sprites/.  Only the Python standard library is used, so the SVGs can be
regenerated anywhere; tools/make_art.sh turns them into PNGs.
"""

import math
import os
import random
import sys

# ---------------------------------------------------------------------------
# Palette (one place, so the whole game keeps one look)
# ---------------------------------------------------------------------------
OL = "#4A3B52"          # soft plum outline used everywhere
OL_W = 5                # outline width at eater scale

ORANGE = "#FF8A3D"      # eater A main colour (matches the HUD flash)
ORANGE_DARK = "#E8702A"
ORANGE_LIGHT = "#FFB07A"
CREAM = "#FFF1E2"
CREAM_DEEP = "#FFE2C4"

BLUE = "#3DB8FF"        # eater B main colour (matches the HUD flash)
BLUE_DARK = "#2497DD"
BLUE_LIGHT = "#8AD6FF"
BLUE_BELLY = "#D6F2FF"

PURPLE = "#8E5BD6"      # boss
PURPLE_DARK = "#6D3FB8"
PURPLE_LIGHT = "#B48AF0"
LAVENDER = "#EBDDFF"

PINK = "#FF7E8E"
MOUTH = "#6B2E3A"
EYE = "#3A2E3F"
BLUSH = "#FF6F6F"
BLUSH_ON_BLUE = "#FF8FB0"

GOLD = "#FFC83D"
GOLD_LIGHT = "#FFE07A"
GOLD_DARK = "#D9961A"

GREEN = "#5CCB5F"
GREEN_LIGHT = "#86DE86"
GREEN_DARK = "#3A9A42"

LEAF = "#5CC25A"
LEAF_DARK = "#3E9A45"

BERRY = "#3DB8FF"
BERRY_DARK = "#1F7FCC"
BERRY_DEEP = "#2A5FB8"

FONT = "DejaVu Sans"


def f(v):
    """Short number formatting for SVG text."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def doc(w, h, body, defs=""):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" '
        'xmlns:xlink="http://www.w3.org/1999/xlink" '
        'width="%d" height="%d" viewBox="0 0 %d %d">\n'
        "<defs>%s</defs>\n%s\n</svg>\n" % (w, h, w, h, defs, body)
    )


def ell(cx, cy, rx, ry, fill, stroke=None, sw=OL_W, extra=""):
    s = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"' % (f(cx), f(cy), f(rx), f(ry), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    return s + " %s/>" % extra


def circ(cx, cy, r, fill, stroke=None, sw=OL_W, extra=""):
    return ell(cx, cy, r, r, fill, stroke, sw, extra)


def rrect(x, y, w, h, r, fill, stroke=None, sw=OL_W, extra=""):
    s = '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" fill="%s"' % (
        f(x), f(y), f(w), f(h), f(r), f(r), fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    return s + " %s/>" % extra


def path(d, fill="none", stroke=None, sw=OL_W, extra=""):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw))
    return s + " %s/>" % extra


def star_d(cx, cy, ro, ri, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append("%s %s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return "M" + " L".join(pts) + " Z"


def rounded_star_d(cx, cy, ro, ri, n=5, rot=-90.0, soft=0.18):
    """A star whose points are softened with quadratic curves."""
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    m = len(pts)
    d = ""
    for i in range(m):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * soft, p1[1] + (p0[1] - p1[1]) * soft)
        b = (p1[0] + (p2[0] - p1[0]) * soft, p1[1] + (p2[1] - p1[1]) * soft)
        d += ("M" if i == 0 else " L") + "%s %s Q%s %s %s %s" % (f(a[0]), f(a[1]), f(p1[0]), f(p1[1]), f(b[0]), f(b[1]))
    return d + " Z"


def group(body, extra=""):
    return "<g %s>%s</g>" % (extra, body)


def union_outlined(shapes, fill, sw=OL_W, stroke=OL):
    """Draws shapes so their union gets one clean outline.

    Every shape is first drawn with a doubled stroke, then filled again on top
    without stroke, which hides the inner seams.
    """
    out = []
    for s in shapes:
        out.append(s.replace("FILL", stroke).replace(
            "/>", ' stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (stroke, f(sw * 2)), 1))
    for s in shapes:
        out.append(s.replace("FILL", fill))
    return "".join(out)


SOFT_SHADOW = (
    '<filter id="softshadow" x="-20%" y="-20%" width="140%" height="160%">'
    '<feGaussianBlur stdDeviation="4"/></filter>'
)


# ---------------------------------------------------------------------------
# Eater A: a round orange fox.  Eater B: a sky-blue frog.
# Both face slightly to the right (the game mirrors them for the other side).
# ---------------------------------------------------------------------------
# stage:       normal chew1 chew2 chew3 chew4 chew5
PUFF = [0.00, 0.15, 0.35, 0.60, 0.82, 1.00]
OPEN = [0.00, 0.55, 1.00, 0.45, 0.80, 0.00]
CRUMBS = [0, 0, 2, 3, 4, 3]


def crumbs(rng, cx, cy, count, colour, spread=30):
    out = []
    for _ in range(count):
        a = rng.uniform(-2.6, -0.5) if rng.random() < 0.5 else rng.uniform(0.3, 0.9)
        d = rng.uniform(spread * 0.7, spread)
        x = cx + math.cos(a) * d * 1.3
        y = cy + math.sin(a) * d * 0.6 + 6
        r = rng.uniform(3.2, 5.0)
        out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="1.8" fill="%s" stroke="%s" '
                   'stroke-width="2" transform="rotate(%s %s %s)"/>' % (
                       f(x - r), f(y - r), f(2 * r), f(2 * r), colour, OL, f(rng.uniform(0, 90)), f(x), f(y)))
    return "".join(out)


def strain_marks(x, y, flip=1, k=0.7):
    """Little 'so full!' lines near the head."""
    out = []
    for i, (dx, dy, ang) in enumerate([(0, 0, -60), (14, 6, -30), (22, 20, 0)]):
        a = math.radians(ang)
        x0 = x + flip * dx * k
        y0 = y + dy * k
        x1 = x0 + flip * math.cos(a) * 10 * k
        y1 = y0 + math.sin(a) * 10 * k
        out.append(path("M%s %s L%s %s" % (f(x0), f(y0), f(x1), f(y1)), stroke=OL, sw=3.5))
    return "".join(out)


def eye(cx, cy, rx, ry, squeeze=False, look=(1.5, 0)):
    if squeeze:
        return path("M%s %s Q%s %s %s %s" % (f(cx - rx - 3), f(cy + 3), f(cx), f(cy - ry - 3), f(cx + rx + 3), f(cy + 3)),
                    stroke=EYE, sw=5)
    return (ell(cx + look[0], cy + look[1], rx, ry, EYE)
            + circ(cx + look[0] + rx * 0.35, cy + look[1] - ry * 0.4, rx * 0.42, "#FFFFFF")
            + circ(cx + look[0] - rx * 0.3, cy + look[1] + ry * 0.45, rx * 0.18, "#FFFFFF", extra='opacity="0.8"'))


def fox(stage):
    rng = random.Random(100 + stage)
    puff = PUFF[stage]
    op = OPEN[stage]
    fx = 120.0                      # face centre x (shifted right = facing right)
    bcx, bcy = 110.0, 132.0
    brx, bry = 78.0 + 3.0 * puff, 71.0 + 1.5 * puff

    out = []
    # tail, behind everything, on the left
    tail = ("M70 190 C24 196 2 166 6 128 C8 104 18 86 30 78 C40 72 46 80 40 90 "
            "C34 110 40 150 86 166 Z")
    out.append(path(tail, fill=ORANGE, stroke=OL))
    out.append(path("M6 128 C8 104 18 86 30 78 C40 72 46 80 40 90 C37 100 36 110 36 120 "
                    "C26 126 14 128 6 128 Z", fill=CREAM))
    out.append(path(tail, fill="none", stroke=OL))

    # feet
    out.append(ell(84, 203, 22, 11, ORANGE_DARK, OL, 4.5))
    out.append(ell(142, 203, 22, 11, ORANGE_DARK, OL, 4.5))

    # ears
    lear = "M56 94 L50 30 Q51 22 58 26 L104 64 Z"
    rear = "M130 62 L176 26 Q183 22 184 30 L180 94 Z"
    out.append(path(lear, ORANGE, OL))
    out.append(path(rear, ORANGE, OL))
    out.append(path("M62 84 L58 40 L92 66 Z", "#FFD3B8"))
    out.append(path("M140 62 L174 38 L172 84 Z", "#FFD3B8"))
    out.append(path("M50 30 Q51 22 58 26 L72 38 L54 46 Z", "#5A3A44"))
    out.append(path("M176 26 Q183 22 184 30 L183 46 L164 36 Z", "#5A3A44"))

    # body + puffed cheeks with one outline
    cheek_r = 16.0 + 22.0 * puff
    lcx, lcy = 70.0 - 14.0 * puff, 140.0
    rcx, rcy = 166.0 + 8.0 * puff, 138.0
    shapes = [ell(bcx, bcy, brx, bry, "FILL")]
    if puff > 0.01:
        shapes.append(circ(lcx, lcy, cheek_r, "FILL"))
        shapes.append(circ(rcx, rcy, cheek_r, "FILL"))
    out.append(union_outlined(shapes, ORANGE))
    # gentle shading clipped to the body
    out.append('<g clip-path="url(#foxbody)">')
    out.append(ell(bcx + 6, bcy + 70, brx + 20, 40, ORANGE_DARK, extra='opacity="0.55"'))
    out.append(ell(bcx - 26, bcy - 46, 30, 16, "#FFFFFF", extra='opacity="0.22" transform="rotate(-20 %s %s)"' % (f(bcx - 26), f(bcy - 46))))
    out.append("</g>")
    clip = '<clipPath id="foxbody">%s</clipPath>' % "".join(s.replace("FILL", "#000") for s in shapes)

    # belly and little paws
    out.append(ell(116, 172, 44, 26, CREAM_DEEP))
    out.append(ell(88, 170, 13, 11, ORANGE, OL, 4))
    out.append(ell(148, 168, 13, 11, ORANGE, OL, 4))

    # muzzle (grows a little with the cheeks)
    out.append(ell(fx + 4, 142, 34 + 6 * puff, 22 + 3 * puff, CREAM))
    # blush
    out.append(ell(lcx + 2 - 6 * puff, 140, 12, 7, BLUSH, extra='opacity="0.45"'))
    out.append(ell(rcx - 2 + 6 * puff, 138, 12, 7, BLUSH, extra='opacity="0.45"'))

    # eyes
    squeeze = stage == 5
    out.append(eye(fx - 24, 110 - 2 * puff, 8, 11, squeeze))
    out.append(eye(fx + 28, 108 - 2 * puff, 8.5, 11.5, squeeze))
    if stage == 0:
        out.append(path("M%s 93 Q%s 88 %s 92" % (f(fx - 32), f(fx - 24), f(fx - 16)), stroke=OL, sw=3.5))
        out.append(path("M%s 91 Q%s 86 %s 90" % (f(fx + 20), f(fx + 28), f(fx + 36)), stroke=OL, sw=3.5))

    # nose
    ny = 128
    out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(fx - 6), f(ny - 4), f(fx + 4), f(ny - 9), f(fx + 14), f(ny - 4),
        f(fx + 4), f(ny + 8), f(fx - 6), f(ny - 4)), fill=EYE, stroke=EYE, sw=2))
    out.append(ell(fx + 1, ny - 4, 3.5, 2, "#FFFFFF", extra='opacity="0.7"'))

    mx, my = fx + 4, 146.0
    if op <= 0.01:
        if stage == 0:
            out.append(path("M%s %s Q%s %s %s %s Q%s %s %s %s" % (
                f(mx - 14), f(my - 2), f(mx - 7), f(my + 8), f(mx), f(my - 1),
                f(mx + 7), f(my + 8), f(mx + 14), f(my - 2)), stroke=OL, sw=4))
        else:
            # stuffed: tight wobbly munch line
            out.append(path("M%s %s q5 -6 10 0 t10 0 t10 0" % (f(mx - 15), f(my + 2)), stroke=OL, sw=4))
    else:
        mrx = 11 + 5 * op
        mry = 5 + 10 * op
        out.append('<clipPath id="foxmouth">%s</clipPath>' % ell(mx, my + mry * 0.3, mrx, mry, "#000"))
        out.append(ell(mx, my + mry * 0.3, mrx, mry, MOUTH))
        out.append('<g clip-path="url(#foxmouth)">%s%s</g>' % (
            ell(mx, my + mry * 1.1, mrx * 0.8, mry * 0.6, PINK),
            rrect(mx - 7, my + mry * 0.3 - mry - 1, 14, 6, 2, "#FFFFFF")))
        out.append(ell(mx, my + mry * 0.3, mrx, mry, "none", OL, 4))
        # a carrot chunk being chewed
        if stage in (2, 4):
            out.append(path("M%s %s l10 -4 l2 8 l-10 3 Z" % (f(mx + mrx - 6), f(my + 2)), fill=ORANGE, stroke=OL, sw=2.5))

    out.append(crumbs(rng, mx, my + 10, CRUMBS[stage], ORANGE_LIGHT, 34))
    if stage == 5:
        out.append(strain_marks(190, 40, 1))
        out.append(strain_marks(32, 40, -1))
    return doc(220, 220, "".join(out), clip)


def frog(stage):
    rng = random.Random(200 + stage)
    puff = PUFF[stage]
    op = OPEN[stage]
    fx = 118.0
    bcx, bcy = 110.0, 140.0
    brx, bry = 84.0 + 3.0 * puff, 62.0 + 1.5 * puff

    out = []
    # back feet, webbed
    for cx, flip in ((70, -1), (150, 1)):
        shapes = [ell(cx, 201, 26, 10, "FILL")] + [
            circ(cx + flip * 4 + k * 14, 208 - abs(k) * 2, 6.5, "FILL") for k in (-1, 0, 1)]
        out.append(union_outlined(shapes, BLUE_DARK, 2.5))

    lex, ley, ler = 80.0, 82.0 - 3 * puff, 30.0
    rex, rey, rer = 148.0, 78.0 - 3 * puff, 32.0
    cheek_r = 15.0 + 20.0 * puff
    lcx, lcy = 58.0 - 6.0 * puff, 150.0
    rcx, rcy = 170.0 + 6.0 * puff, 146.0
    shapes = [ell(bcx, bcy, brx, bry, "FILL"), circ(lex, ley, ler, "FILL"), circ(rex, rey, rer, "FILL")]
    if puff > 0.01:
        shapes.append(circ(lcx, lcy, cheek_r, "FILL"))
        shapes.append(circ(rcx, rcy, cheek_r, "FILL"))
    out.append(union_outlined(shapes, BLUE))
    clip = '<clipPath id="frogbody">%s</clipPath>' % "".join(s.replace("FILL", "#000") for s in shapes)
    out.append('<g clip-path="url(#frogbody)">')
    out.append(ell(bcx + 6, bcy + 64, brx + 24, 36, BLUE_DARK, extra='opacity="0.45"'))
    # spots
    for sx, sy, sr in ((52, 118, 7), (64, 104, 4), (176, 112, 5), (104, 100, 4.5), (40, 140, 4)):
        out.append(circ(sx, sy, sr, BLUE_DARK, extra='opacity="0.6"'))
    out.append(ell(62, 66, 12, 6, "#FFFFFF", extra='opacity="0.3" transform="rotate(-35 62 66)"'))
    out.append("</g>")

    # belly
    out.append(ell(114, 178, 50, 24, BLUE_BELLY))
    # front hands
    out.append(ell(84, 178, 13, 10, BLUE, OL, 4))
    out.append(ell(146, 176, 13, 10, BLUE, OL, 4))

    # blush
    out.append(ell(lcx + 18 - 8 * puff, 134, 12, 7, BLUSH_ON_BLUE, extra='opacity="0.8"'))
    out.append(ell(rcx - 14 + 6 * puff, 130, 12, 7, BLUSH_ON_BLUE, extra='opacity="0.8"'))

    # eyes
    if stage == 5:
        out.append(path("M%s %s Q%s %s %s %s" % (f(lex - 16), f(ley + 4), f(lex), f(ley - 14), f(lex + 16), f(ley + 4)), stroke=EYE, sw=5))
        out.append(path("M%s %s Q%s %s %s %s" % (f(rex - 17), f(rey + 4), f(rex), f(rey - 15), f(rex + 17), f(rey + 4)), stroke=EYE, sw=5))
    else:
        for cx, cy, r in ((lex, ley, 19.0), (rex, rey, 21.0)):
            out.append(circ(cx, cy, r, "#FFFFFF", OL, 3.5))
            px, py = cx + 5, cy + 2
            out.append(circ(px, py, r * 0.5, EYE))
            out.append(circ(px + 3, py - 4, r * 0.2, "#FFFFFF"))
            out.append(circ(px - 3, py + 4, r * 0.08, "#FFFFFF"))
            if stage >= 3:
                # heavy happy lids as the cheeks fill up
                lid = r * (0.35 if stage == 3 else 0.55)
                out.append('<clipPath id="lid%d">%s</clipPath>' % (int(cx), circ(cx, cy, r, "#000")))
                out.append('<g clip-path="url(#lid%d)">%s</g>' % (int(cx), rrect(cx - r, cy - r - 2, 2 * r, lid + 2, 0, BLUE)))
                out.append(path("M%s %s L%s %s" % (f(cx - r), f(cy - r + lid), f(cx + r), f(cy - r + lid)), stroke=OL, sw=3.5))
                out.append(circ(cx, cy, r, "none", OL, 3.5))

    # nostrils
    out.append(ell(fx - 7, 116, 2.5, 2, EYE))
    out.append(ell(fx + 9, 115, 2.5, 2, EYE))

    my = 130.0
    if op <= 0.01:
        if stage == 0:
            out.append(path("M%s %s Q%s %s %s %s" % (f(fx - 44), f(my - 2), f(fx + 2), f(my + 28), f(fx + 48), f(my - 4)), stroke=OL, sw=4.5))
            out.append(path("M%s %s q-4 -2 -6 -6" % (f(fx - 44), f(my - 2)), stroke=OL, sw=3.5))
            out.append(path("M%s %s q4 -2 6 -6" % (f(fx + 48), f(my - 4)), stroke=OL, sw=3.5))
        else:
            out.append(path("M%s %s q6 -7 12 0 t12 0 t12 0" % (f(fx - 18), f(my + 8)), stroke=OL, sw=4.5))
    else:
        w = 34 + 12 * op
        dpt = 10 + 26 * op
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(fx - w), f(my), f(fx + 2), f(my + 6), f(fx + w + 2), f(my - 2),
            f(fx + 2), f(my + dpt * 2), f(fx - w), f(my))
        out.append('<clipPath id="frogmouth">%s</clipPath>' % path(d, "#000"))
        out.append(path(d, MOUTH))
        out.append('<g clip-path="url(#frogmouth)">%s</g>' % ell(fx + 4, my + dpt * 1.05, w * 0.6, dpt * 0.55, PINK))
        out.append(path(d, "none", OL, 4.5))
        if stage in (2, 4):
            out.append(circ(fx - w * 0.35, my + dpt * 0.45, 7, BERRY, OL, 2.5))
    out.append(crumbs(rng, fx, my + 14, CRUMBS[stage], BLUE_LIGHT, 36))
    if stage == 5:
        out.append(strain_marks(186, 34, 1))
        out.append(strain_marks(34, 34, -1))
    return doc(220, 220, "".join(out), clip)


# ---------------------------------------------------------------------------
# Food
# ---------------------------------------------------------------------------
def carrot_body(cx, cy, s, rot):
    """A chunky carrot, tip down-left, leaves up-right.  cx, cy is its centre."""
    g = []
    g.append(path("M%s %s c6 -14 14 -22 22 -22 c-2 8 -8 16 -16 24 Z" % (f(-2), f(-30)), LEAF, OL, 4))
    g.append(path("M2 -28 c0 -16 4 -26 12 -32 c4 10 2 20 -6 32 Z", LEAF_DARK, OL, 4))
    g.append(path("M-6 -26 c-12 -8 -18 -18 -16 -28 c10 2 18 12 20 26 Z", LEAF, OL, 4))
    body = "M-20 -26 C-10 -34 12 -34 20 -24 C26 -16 22 -4 14 8 L-14 40 C-20 46 -28 42 -26 34 L-24 -8 C-26 -16 -26 -20 -20 -26 Z"
    g.append(path(body, ORANGE, OL, 4.5))
    g.append(path("M-20 -22 C-12 -28 6 -28 12 -22 C6 -16 -8 -14 -22 -14 Z", ORANGE_LIGHT, extra='opacity="0.7"'))
    for (x0, y0, x1, y1) in ((-24, -2, -12, -4), (8, -6, 18, -10), (-22, 14, -12, 12), (-4, 20, 6, 16)):
        g.append(path("M%d %d L%d %d" % (x0, y0, x1, y1), stroke=ORANGE_DARK, sw=3.5))
    return group("".join(g), 'transform="translate(%s %s) rotate(%s) scale(%s)"' % (f(cx), f(cy), f(rot), f(s)))


def food1():
    body = ell(46, 89, 26, 4.5, "#000000", extra='opacity="0.12"')
    body += carrot_body(49, 61, 0.92, 28)
    return doc(96, 96, body)


def berry(cx, cy, r, shade=BERRY):
    g = circ(cx, cy, r, shade, OL, 4)
    g += ell(cx - r * 0.35, cy - r * 0.4, r * 0.28, r * 0.18, "#FFFFFF", extra='opacity="0.55" transform="rotate(-30 %s %s)"' % (f(cx - r * 0.35), f(cy - r * 0.4)))
    # the little crown on each berry
    g += path(star_d(cx + r * 0.25, cy - r * 0.05, r * 0.3, r * 0.14, 5, -90), BERRY_DEEP, BERRY_DEEP, 1.5)
    return g


def food2():
    body = ell(48, 88, 30, 5, "#000000", extra='opacity="0.12"')
    # a leaf and twig behind
    body += path("M48 30 C44 20 40 14 34 10", stroke=OL, sw=4)
    body += path("M44 22 C52 8 68 4 80 10 C72 24 58 28 44 22 Z", LEAF, OL, 4)
    body += path("M48 20 C58 14 66 12 74 12", stroke=LEAF_DARK, sw=2.5)
    body += berry(30, 46, 19, "#5AA8F0")
    body += berry(64, 48, 19, BERRY_DARK)
    body += berry(46, 68, 21, BERRY)
    return doc(96, 96, body)


# ---------------------------------------------------------------------------
# Boss: big greedy purple blob at the top of the lane
# ---------------------------------------------------------------------------
def boss(eating):
    W, H = 300, 240
    out = []
    # stubby arms
    out.append(ell(30, 150, 24, 18, PURPLE, OL, 5, 'transform="rotate(-25 30 150)"'))
    out.append(ell(270, 150, 24, 18, PURPLE, OL, 5, 'transform="rotate(25 270 150)"'))
    # horns
    out.append(path("M92 52 C80 30 82 14 92 6 C98 22 108 32 118 40 Z", LAVENDER, OL, 5))
    out.append(path("M208 52 C220 30 218 14 208 6 C202 22 192 32 182 40 Z", LAVENDER, OL, 5))
    body = "M150 26 C230 26 276 76 276 140 C276 196 226 226 150 226 C74 226 24 196 24 140 C24 76 70 26 150 26 Z"
    out.append(path(body, PURPLE, OL, 6))
    clip = '<clipPath id="bossbody">%s</clipPath>' % path(body, "#000")
    out.append('<g clip-path="url(#bossbody)">')
    out.append(ell(150, 250, 150, 60, PURPLE_DARK, extra='opacity="0.6"'))
    out.append(ell(96, 58, 40, 16, "#FFFFFF", extra='opacity="0.2" transform="rotate(-18 96 58)"'))
    # belly patch
    out.append(ell(150, 200, 92, 44, PURPLE_LIGHT, extra='opacity="0.55"'))
    out.append("</g>")
    out.append(path(body, "none", OL, 6))
    # spikes / tufts of hair on top
    out.append(path("M128 30 C132 14 142 8 150 4 C150 14 156 22 166 28", PURPLE, OL, 5))

    # eyes
    if eating:
        for cx in (108, 192):
            out.append(circ(cx, 92, 24, "#FFFFFF", OL, 4.5))
            out.append(circ(cx + 2, 94, 13, EYE))
            out.append(circ(cx + 6, 88, 5, "#FFFFFF"))
            out.append(circ(cx - 2, 99, 2.2, "#FFFFFF"))
        # raised greedy brows
        out.append(path("M84 58 Q106 46 128 56", stroke=OL, sw=6))
        out.append(path("M172 56 Q194 46 216 58", stroke=OL, sw=6))
    else:
        for cx in (108, 192):
            out.append(circ(cx, 96, 22, "#FFFFFF", OL, 4.5))
            out.append(circ(cx + (4 if cx < 150 else -4), 102, 11, EYE))
            out.append(circ(cx + (7 if cx < 150 else -1), 98, 3.5, "#FFFFFF"))
            # grumpy heavy lids
            out.append('<clipPath id="blid%d">%s</clipPath>' % (cx, circ(cx, 96, 22, "#000")))
            out.append('<g clip-path="url(#blid%d)">%s</g>' % (cx, rrect(cx - 24, 70, 48, 17, 0, PURPLE)))
            out.append(path("M%d 87 L%d 87" % (cx - 22, cx + 22), stroke=OL, sw=4))
            out.append(circ(cx, 96, 22, "none", OL, 4.5))
        # angry brows sloping to the middle
        out.append(path("M82 66 L130 78", stroke=OL, sw=7))
        out.append(path("M218 66 L170 78", stroke=OL, sw=7))

    if eating:
        mouth = "M84 138 C96 126 204 126 216 138 C226 170 196 212 150 212 C104 212 74 170 84 138 Z"
        out.append('<clipPath id="bmouth">%s</clipPath>' % path(mouth, "#000"))
        out.append(path(mouth, "#3A1F4D"))
        g = ell(150, 214, 56, 30, PINK)
        g += path("M150 190 L150 212", stroke="#E0596C", sw=3)
        # upper teeth row
        for i in range(6):
            x = 98 + i * 20.8
            g += path("M%s 128 L%s 146 Q%s 150 %s 146 L%s 128 Z" % (f(x), f(x + 3), f(x + 10.4), f(x + 17.8), f(x + 20.8)),
                      "#FFFFFF", OL, 2.5)
        out.append('<g clip-path="url(#bmouth)">%s</g>' % g)
        out.append(path(mouth, "none", OL, 5.5))
        # drool
        out.append(path("M206 170 C210 180 212 186 208 192 C204 196 198 192 200 186 C202 180 204 176 206 170 Z", "#BDE8FF", OL, 3))
    else:
        # closed frown with two fangs poking up
        out.append(path("M96 166 Q150 140 204 166", stroke=OL, sw=6))
        out.append(path("M112 159 L116 142 L124 154 Z", "#FFFFFF", OL, 3.5))
        out.append(path("M188 159 L184 142 L176 154 Z", "#FFFFFF", OL, 3.5))
        out.append(path("M92 162 q-4 -4 -4 -9", stroke=OL, sw=4))
        out.append(path("M208 162 q4 -4 4 -9", stroke=OL, sw=4))
    # blush
    out.append(ell(74, 130, 14, 8, BLUSH, extra='opacity="0.35"'))
    out.append(ell(226, 130, 14, 8, BLUSH, extra='opacity="0.35"'))
    return doc(W, H, "".join(out), clip)


# ---------------------------------------------------------------------------
# Burst: six frames of a white-gold star burst
# ---------------------------------------------------------------------------
def burst(frame):
    i = frame - 1
    ring_r = [34, 72, 104, 124, 136, 142][i]
    ring_w = [16, 11, 7, 4.5, 2.5, 1.2][i]
    ring_o = [0.95, 0.85, 0.65, 0.45, 0.25, 0.1][i]
    star_d_ = [22, 56, 88, 110, 122, 130][i]
    star_s = [12, 22, 25, 22, 16, 10][i]
    star_o = [1.0, 1.0, 1.0, 0.9, 0.6, 0.28][i]
    flash_r = [44, 62, 52, 28, 10, 0][i]
    flash_o = [1.0, 0.95, 0.7, 0.4, 0.2, 0][i]
    spin = i * 9.0
    out = []
    defs = ('<radialGradient id="flash"><stop offset="0" stop-color="#FFFFFF"/>'
            '<stop offset="0.55" stop-color="#FFF3B8"/><stop offset="1" stop-color="#FFE07A" stop-opacity="0"/></radialGradient>')
    if flash_r > 0:
        out.append(circ(150, 150, flash_r * 1.5, "url(#flash)", extra='opacity="%s"' % f(flash_o)))
    if ring_o > 0:
        out.append(circ(150, 150, ring_r, "none", "#FFE9A0", ring_w, 'opacity="%s"' % f(ring_o)))
    # streaks
    for k in range(12):
        a = math.radians(k * 30 + 15 + spin)
        r0 = star_d_ * 0.45
        r1 = star_d_ * 0.8
        out.append(path("M%s %s L%s %s" % (f(150 + math.cos(a) * r0), f(150 + math.sin(a) * r0),
                                            f(150 + math.cos(a) * r1), f(150 + math.sin(a) * r1)),
                        stroke="#FFFFFF", sw=max(1.5, star_s * 0.28), extra='opacity="%s"' % f(star_o * 0.9)))
    rng = random.Random(7)
    # confetti
    conf_cols = ["#FFFFFF", GOLD_LIGHT, GOLD, "#FFF6D8"]
    for k in range(14):
        a = math.radians(rng.uniform(0, 360))
        dd = star_d_ * rng.uniform(0.6, 1.05)
        x = 150 + math.cos(a) * dd
        y = 150 + math.sin(a) * dd + i * i * 0.8
        w = star_s * 0.45
        out.append(rrect(x - w / 2, y - w / 4, w, w / 2, w / 5, conf_cols[k % 4], GOLD_DARK, 1.5,
                         'opacity="%s" transform="rotate(%s %s %s)"' % (f(star_o), f(rng.uniform(0, 180) + i * 25), f(x), f(y))))
    # big stars
    for k in range(8):
        a = math.radians(k * 45 + spin)
        x = 150 + math.cos(a) * star_d_
        y = 150 + math.sin(a) * star_d_
        s = star_s * (1.0 if k % 2 == 0 else 0.72)
        fill = GOLD if k % 2 == 0 else "#FFFFFF"
        out.append(path(rounded_star_d(x, y, s, s * 0.48, 5, -90 + spin * 2 + k * 20), fill, GOLD_DARK, max(1.5, s * 0.14),
                        'opacity="%s"' % f(star_o)))
        if k % 2 == 0:
            out.append(circ(x - s * 0.2, y - s * 0.25, s * 0.16, "#FFFFFF", extra='opacity="%s"' % f(star_o * 0.9)))
    # centre sparkle in the first frames
    if i < 3:
        s = [26, 34, 20][i]
        out.append(path(star_d(150, 150, s, s * 0.22, 4, -90), "#FFFFFF", extra='opacity="%s"' % f([1, 0.9, 0.6][i])))
    return doc(300, 300, "".join(out), defs)


# ---------------------------------------------------------------------------
# Hand guide: white cartoon glove pointing right, fingertip at (137, 46)
# ---------------------------------------------------------------------------
def hand():
    out = []
    glove = "#FFFFFF"
    shade = "#E4DDEB"
    # cuff
    out.append(rrect(4, 30, 26, 62, 10, "#FFD04D", OL, 4.5))
    out.append(path("M12 36 L12 86", stroke=GOLD_DARK, sw=3))
    # curled fingers (behind the palm edge)
    for k, y in enumerate((56, 70, 84)):
        out.append(rrect(54, y - 2, 40 - k * 4, 16, 8, glove, OL, 4.5))
    # palm
    # palm and index finger share one outline
    out.append(union_outlined([path("M28 36 C40 26 58 28 66 34 L66 96 C52 102 36 100 28 90 Z", "FILL"),
                               rrect(56, 34, 81, 24, 12, "FILL")], glove, 2.25))
    # thumb over the curled fingers
    out.append(path("M32 78 C40 64 56 56 70 56 C80 56 82 66 74 70 C64 74 54 80 46 90 Z", glove, OL, 4.5))
    out.append(path("M68 60 Q74 60 76 64", stroke=shade, sw=2.5))
    # knuckle / nail hints
    out.append(path("M118 40 Q126 40 128 46", stroke=shade, sw=3))
    out.append(path("M34 80 Q40 92 56 94", stroke=shade, sw=4))
    out.append(path("M96 40 L96 52", stroke=shade, sw=2.5))
    return doc(140, 110, "".join(out))


# ---------------------------------------------------------------------------
# Background and lane
# ---------------------------------------------------------------------------
def background():
    # The portrait play area (720x1280) sits in the middle of a wider, taller meadow, so that
    # landscape, square and extra-tall screens see more of the same scene instead of bars.
    # Coordinates below are play-area pixels; the extension reaches X0..X1 and Y0..Y1.
    PW, PH = 720, 1280
    W, H = 2560, 1600
    OX, OY = (W - PW) // 2, (H - PH) // 2
    X0, X1, Y0, Y1 = -OX, PW + OX, -OY, PH + OY
    defs = (
        '<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="%d">'
        '<stop offset="0" stop-color="#9ED8F2"/><stop offset="0.55" stop-color="#D4F0F5"/>'
        '<stop offset="1" stop-color="#F3F9E8"/></linearGradient>'
        '<linearGradient id="meadow" gradientUnits="userSpaceOnUse" x1="0" y1="756" x2="0" y2="%d">'
        '<stop offset="0" stop-color="#A8DC92"/><stop offset="1" stop-color="#86C676"/></linearGradient>'
        '<radialGradient id="sun"><stop offset="0" stop-color="#FFF6C8"/><stop offset="0.45" stop-color="#FFEFA8"/>'
        '<stop offset="1" stop-color="#FFEFA8" stop-opacity="0"/></radialGradient>'
        '<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.35"/>'
        '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>'
    ) % (PH, PH)
    out = [rrect(X0, Y0, W, H, 0, "url(#sky)")]
    out.append(circ(600, 170, 150, "url(#sun)"))
    out.append(circ(600, 170, 52, "#FFF1B0", extra='opacity="0.9"'))

    def cloud(x, y, s, o=0.92):
        c = "".join(circ(x + dx * s, y + dy * s, r * s, "#FFFFFF") for dx, dy, r in
                    ((0, 0, 34), (36, -14, 40), (76, 0, 32), (38, 12, 34)))
        return group(c, 'opacity="%s"' % f(o))
    out.append(cloud(70, 230, 1.1))
    out.append(cloud(470, 360, 0.9, 0.85))
    out.append(cloud(250, 120, 0.7, 0.75))
    for x, y, s, o in ((-760, 150, 1.0, 0.9), (-480, 300, 0.8, 0.8), (-230, 60, 0.9, 0.85), (-120, 380, 0.6, 0.7),
                       (880, 250, 1.0, 0.9), (1130, 90, 0.8, 0.8), (1380, 330, 1.1, 0.85), (1560, 140, 0.7, 0.75),
                       (-600, -90, 0.9, 0.8), (1000, -100, 0.8, 0.8), (300, -110, 0.8, 0.75)):
        out.append(cloud(x, y, s, o))

    def ridge(left, centre, right, fill):
        """A hill line: extra curves on each side, joined smoothly to the play area's own."""
        d = "M%d %d %s %s %s L%d %d L%d %d Z" % (X0, left[0], left[1], centre, right, X1, Y1, X0, Y1)
        return path(d, fill)

    def ground_y(points, x):
        """Height of a hill line (list of cubic segments) at x, for placing trees on it."""
        best = None
        for p0, c1, c2, p1 in points:
            for k in range(201):
                t = k / 200.0
                bx = (1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * c1[0] + 3 * (1 - t) * t * t * c2[0] + t ** 3 * p1[0]
                by = (1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * c1[1] + 3 * (1 - t) * t * t * c2[1] + t ** 3 * p1[1]
                if best is None or abs(bx - x) < best[0]:
                    best = (abs(bx - x), by)
        return best[1]

    # far hills
    far = [((X0, 600), (X0 + 260, 540), (-520, 520), (-360, 570)),
           ((-360, 570), (-200, 620), (-120, 680), (0, 610)),
           ((0, 610), (120, 540), (240, 560), (340, 600)),
           ((340, 600), (440, 640), (560, 540), (720, 570)),
           ((720, 570), (880, 600), (980, 660), (1140, 610)),
           ((1140, 610), (1300, 560), (1420, 540), (X1, 590))]
    seg = lambda s: "C%d %d %d %d %d %d" % (s[1] + s[2] + s[3])
    out.append(path("M%d %d " % far[0][0] + " ".join(seg(s) for s in far) + " L%d %d L%d %d Z" % (X1, Y1, X0, Y1),
                    "#C4E8B4"))
    # little round trees on the far hills
    trees = [(90, 574, 1.0), (130, 586, 0.75), (610, 556, 1.0), (650, 566, 0.8), (560, 574, 0.65)]
    for x, s in ((-820, 0.9), (-760, 0.7), (-420, 1.0), (-370, 0.7), (-60, 0.8),
                 (900, 0.9), (1190, 1.0), (1240, 0.75), (1480, 0.85), (1530, 0.65)):
        trees.append((x, ground_y(far, x) + 6, s))
    for x, y, s in trees:
        out.append(rrect(x - 4 * s, y, 8 * s, 26 * s, 3, "#B99A86"))
        out.append(circ(x, y - 4 * s, 22 * s, "#9FD68E"))
        out.append(circ(x - 6 * s, y - 10 * s, 8 * s, "#B8E6A8"))
    # near hills
    near = [((X0, 690), (X0 + 240, 640), (-480, 650), (-320, 700)),
            ((-320, 700), (-200, 740), (-160, 760), (0, 700)),
            ((0, 700), (160, 640), (300, 660), (420, 700)),
            ((420, 700), (540, 740), (640, 680), (720, 670)),
            ((720, 670), (800, 660), (940, 620), (1080, 660)),
            ((1080, 660), (1240, 705), (1400, 720), (X1, 680))]
    out.append(path("M%d %d " % near[0][0] + " ".join(seg(s) for s in near) + " L%d %d L%d %d Z" % (X1, Y1, X0, Y1),
                    "#B4E0A0"))
    meadow = [((X0, 800), (X0 + 300, 770), (-360, 830), (-200, 840)),
              ((-200, 840), (-100, 845), (-80, 815), (0, 790)),
              ((0, 790), (200, 740), (520, 760), (720, 780)),
              ((720, 780), (920, 800), (1100, 850), (1300, 830)),
              ((1300, 830), (1450, 815), (1550, 790), (X1, 800))]
    out.append(path("M%d %d " % meadow[0][0] + " ".join(seg(s) for s in meadow) + " L%d %d L%d %d Z" % (X1, Y1, X0, Y1),
                    "url(#meadow)"))
    # soft light pool in the middle where the lane sits
    out.append(ell(360, 900, 330, 260, "url(#glow)"))
    # a winding path in the meadow, very pale
    out.append(path("M-20 1200 C120 1150 180 1060 150 980 C130 920 60 900 -20 905 C-140 910 -260 980 -300 1080"
                    " C-340 1180 -420 1300 -560 1440 L-300 1440 C-200 1320 -140 1230 -20 1200 Z",
                    "#9CD288", extra='opacity="0.6"'))
    out.append(path("M740 1150 C600 1120 560 1040 600 980 C630 940 700 930 740 940 C860 955 960 1010 1040 1090"
                    " C1120 1170 1160 1300 1200 1440 L960 1440 C930 1320 880 1200 740 1150 Z",
                    "#9CD288", extra='opacity="0.6"'))

    rng = random.Random(3)

    def tuft(x, y, s):
        return path("M%s %s q-6 -14 -10 -18 q8 4 10 10 q2 -12 8 -18 q-2 12 0 18 q4 -8 10 -10 q-6 6 -8 18 Z" % (f(x - 8 * s), f(y)),
                    "#79BC69", extra='opacity="0.8"')

    def flower(x, y, petal, centre, s=1.0):
        g = ""
        for k in range(5):
            a = math.radians(k * 72 - 90)
            g += circ(x + math.cos(a) * 6 * s, y + math.sin(a) * 6 * s, 5 * s, petal)
        g += circ(x, y, 4 * s, centre)
        return g

    for _ in range(26):
        side = rng.choice((0, 1))
        x = rng.uniform(20, 250) if side == 0 else rng.uniform(470, 700)
        y = rng.uniform(820, 1260)
        out.append(tuft(x, y, 1))
    cols = [("#FFFFFF", "#FFD25A"), ("#FFC4D6", "#FFE27A"), ("#FFF1A8", "#FF9F5A"), ("#D9CCFF", "#FFE27A")]
    for k in range(22):
        side = k % 2
        x = rng.uniform(24, 240) if side == 0 else rng.uniform(480, 696)
        y = rng.uniform(830, 1250)
        p, c = cols[k % 4]
        out.append(group(flower(x, y, p, c, rng.uniform(0.8, 1.2)), 'opacity="0.9"'))
    # tiny specks of pollen in the air
    for _ in range(18):
        out.append(circ(rng.uniform(0, PW), rng.uniform(380, 820), rng.uniform(1.5, 3), "#FFFFFF", extra='opacity="0.6"'))

    # The same meadow life around the play area: below it, and on both sides.
    more = random.Random(5)
    regions = [(X0 + 20, -20, 880, Y1 - 20), (PW + 20, X1 - 20, 880, Y1 - 20), (20, PW - 20, PH + 10, Y1 - 20)]
    for lo, hi, top, bottom in regions:
        area = (hi - lo) * (bottom - top)
        for _ in range(int(area / 16000)):
            out.append(tuft(more.uniform(lo, hi), more.uniform(top, bottom), more.uniform(0.9, 1.3)))
        for k in range(int(area / 14000)):
            p, c = cols[k % 4]
            out.append(group(flower(more.uniform(lo, hi), more.uniform(top + 10, bottom), p, c, more.uniform(0.8, 1.3)),
                             'opacity="0.9"'))
    for _ in range(60):
        x = more.uniform(X0, X1)
        if 0 <= x <= PW:
            continue
        out.append(circ(x, more.uniform(300, 820), more.uniform(1.5, 3), "#FFFFFF", extra='opacity="0.6"'))
    body = group("".join(out), 'transform="translate(%d %d)"' % (OX, OY))
    return doc(W, H, body, defs)


def lane():
    W, H = 180, 1100
    defs = (
        '<linearGradient id="rail" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#E3C9A4"/><stop offset="0.5" stop-color="#F3E0C2"/><stop offset="1" stop-color="#D9BC95"/></linearGradient>'
        '<linearGradient id="belt" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#F6E9D4"/><stop offset="0.5" stop-color="#FFF8EC"/><stop offset="1" stop-color="#F3E4CC"/></linearGradient>'
        '<pattern id="slats" x="0" y="0" width="140" height="64" patternUnits="userSpaceOnUse">'
        '<rect x="0" y="0" width="140" height="64" fill="url(#belt)"/>'
        '<path d="M0 1 L140 1" stroke="#EAD6B6" stroke-width="3"/>'
        '<path d="M48 42 L70 26 L92 42" fill="none" stroke="#F0DFC3" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
        '</pattern>'
    )
    out = []
    out.append(rrect(4, 4, 172, 1092, 44, "url(#rail)", OL, 5))
    out.append(rrect(22, 22, 136, 1056, 30, "url(#slats)", "#C9A77E", 3))
    # inner shadow along the belt edges
    out.append(rrect(22, 22, 136, 1056, 30, "none", "#000000", 6, 'opacity="0.06"'))
    # rollers at both ends
    for y in (40, 1060):
        out.append(rrect(30, y - 9, 120, 18, 9, "#E0CCB0", "#B8966E", 2.5))
        out.append(path("M40 %d L140 %d" % (y - 3, y - 3), stroke="#FFFFFF", sw=3, extra='opacity="0.6"'))
    # bolts along the rails
    for y in range(90, 1040, 120):
        for x in (13, 167):
            out.append(circ(x, y, 4, "#C9A77E"))
            out.append(circ(x - 1, y - 1, 1.6, "#FFF4E0"))
    return doc(W, H, "".join(out), defs)


# ---------------------------------------------------------------------------
# UI: bars, buttons, panel, logo, icons
# ---------------------------------------------------------------------------
def bar_bg():
    out = [rrect(1, 1, 258, 34, 17, "#5B4A66", extra='opacity="0.55"'),
           rrect(4, 4, 252, 28, 14, "#3A2E45", extra='opacity="0.55"'),
           rrect(6, 24, 248, 6, 3, "#FFFFFF", extra='opacity="0.08"'),
           rrect(1, 1, 258, 34, 17, "none", "#FFFFFF", 2, 'opacity="0.85"')]
    return doc(260, 36, "".join(out))


def bar_fill(main, light, dark):
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (light, main, dark))
    out = [rrect(0, 0, 252, 28, 14, "url(#g)"),
           rrect(8, 4, 236, 7, 3.5, "#FFFFFF", extra='opacity="0.45"')]
    return doc(252, 28, "".join(out), defs)


def button_shell(w, h, main, light, dark, round_=False):
    """Returns (svg body, face centre x, face centre y, face height)."""
    defs = SOFT_SHADOW + ('<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                          '<stop offset="1" stop-color="%s"/></linearGradient>' % (light, main))
    out = []
    pad = 6
    lip = max(5, h * 0.07)
    fh = h - pad * 2 - lip - 4
    fw = w - pad * 2
    x, y = pad, pad - 2
    r = fh / 2 if round_ else min(28, fh * 0.36)
    if round_:
        fw = fh = min(w - pad * 2, h - pad * 2 - lip - 2)
        x = (w - fw) / 2
        r = fw / 2
    out.append(rrect(x + 1, y + lip + 4, fw - 2, fh, r, "#2B2033", extra='opacity="0.35" filter="url(#softshadow)"'))
    out.append(rrect(x, y + lip, fw, fh, r, dark))
    out.append(rrect(x, y, fw, fh, r, "url(#face)"))
    out.append(rrect(x + fw * 0.06, y + 3, fw * 0.88, fh * 0.38, min(r, fh * 0.19), "#FFFFFF", extra='opacity="0.28"'))
    out.append(rrect(x, y, fw, fh + lip, r, "none", OL, 3.5, 'opacity="0.9"'))
    return defs, "".join(out), x + fw / 2, y + fh / 2, fh


def icon_shadowed(d, dark, fill="#FFFFFF", sw=0, stroke_icon=False):
    """An icon path in white with a soft darker offset copy under it."""
    if stroke_icon:
        return (path(d, "none", dark, sw, 'opacity="0.55" transform="translate(0 3)"')
                + path(d, "none", fill, sw))
    return (path(d, dark, dark, 4, 'opacity="0.55" transform="translate(0 3)"')
            + path(d, fill, fill, 4))


def play_tri(cx, cy, s):
    return "M%s %s L%s %s L%s %s Z" % (f(cx - s * 0.42), f(cy - s * 0.5), f(cx + s * 0.5), f(cy), f(cx - s * 0.42), f(cy + s * 0.5))


def btn(name, w, h, colours, icon=None, round_=False):
    main, light, dark = colours
    defs, body, cx, cy, fh = button_shell(w, h, main, light, dark, round_)
    s = fh * (0.55 if round_ else 0.66)
    ic = ""
    if icon == "play":
        ic = icon_shadowed(play_tri(cx + 4, cy, s * 1.05), dark)
    elif icon == "pause":
        bw = s * 0.24
        ic = icon_shadowed("M%s %s h%s v%s h-%s Z M%s %s h%s v%s h-%s Z" % (
            f(cx - s * 0.36), f(cy - s * 0.45), f(bw), f(s * 0.9), f(bw),
            f(cx + s * 0.36 - bw), f(cy - s * 0.45), f(bw), f(s * 0.9), f(bw)), dark)
    elif icon == "home":
        s *= 1.02
        d = ("M%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s L%s %s Z" % (
            f(cx - s * 0.62), f(cy - s * 0.02), f(cx), f(cy - s * 0.56), f(cx + s * 0.62), f(cy - s * 0.02),
            f(cx + s * 0.44), f(cy - s * 0.02), f(cx + s * 0.44), f(cy + s * 0.5),
            f(cx - s * 0.44), f(cy + s * 0.5), f(cx - s * 0.44), f(cy - s * 0.02),
            f(cx - s * 0.62), f(cy - s * 0.02), f(cx - s * 0.62), f(cy - s * 0.02)))
        ic = icon_shadowed(d, dark)
        ic += rrect(cx - s * 0.13, cy + s * 0.14, s * 0.26, s * 0.36, s * 0.06, dark)
    elif icon == "replay":
        # clockwise circular arrow with the head at the upper left
        r = s * 0.46
        cy += s * 0.07
        a0, a1 = math.radians(-40), math.radians(215)
        d = "M%s %s A%s %s 0 1 1 %s %s" % (f(cx + r * math.cos(a0)), f(cy + r * math.sin(a0)), f(r), f(r),
                                          f(cx + r * math.cos(a1)), f(cy + r * math.sin(a1)))
        ic = icon_shadowed(d, dark, sw=s * 0.2, stroke_icon=True)
        ex, ey = cx + r * math.cos(a1), cy + r * math.sin(a1)
        tx, ty = -math.sin(a1), math.cos(a1)          # travel direction
        nx, ny = -ty, tx                                # across the stroke
        hl, hw = s * 0.4, s * 0.25
        head = "M%s %s L%s %s L%s %s Z" % (f(ex + tx * hl), f(ey + ty * hl), f(ex + nx * hw - tx * 2), f(ey + ny * hw - ty * 2),
                                          f(ex - nx * hw - tx * 2), f(ey - ny * hw - ty * 2))
        ic += icon_shadowed(head, dark)
    elif icon == "forward":
        ic = icon_shadowed(play_tri(cx - s * 0.26, cy, s * 0.9) + " " + play_tri(cx + s * 0.32, cy, s * 0.9), dark)
    elif icon in ("sound_on", "sound_off"):
        # a speaker cone on the left; sound waves (on) or a cross (off) on the right
        sx = cx - s * 0.22
        d = "M%s %s h%s L%s %s V%s L%s %s h-%s Z" % (
            f(sx - s * 0.36), f(cy - s * 0.16), f(s * 0.2), f(sx + s * 0.16), f(cy - s * 0.44),
            f(cy + s * 0.44), f(sx - s * 0.16), f(cy + s * 0.16), f(s * 0.2))
        ic = icon_shadowed(d, dark)
        if icon == "sound_on":
            for r in (s * 0.22, s * 0.42):
                a = math.radians(48)
                wave = "M%s %s A%s %s 0 0 1 %s %s" % (f(sx + s * 0.2 + r * math.cos(-a)), f(cy + r * math.sin(-a)), f(r), f(r),
                                                   f(sx + s * 0.2 + r * math.cos(a)), f(cy + r * math.sin(a)))
                ic += icon_shadowed(wave, dark, sw=s * 0.11, stroke_icon=True)
        else:
            k, kx = s * 0.17, sx + s * 0.5
            cross = "M%s %s L%s %s M%s %s L%s %s" % (f(kx - k), f(cy - k), f(kx + k), f(cy + k), f(kx + k), f(cy - k), f(kx - k), f(cy + k))
            ic += icon_shadowed(cross, dark, sw=s * 0.13, stroke_icon=True)
    elif icon == "close":
        k = s * 0.36
        d = "M%s %s L%s %s M%s %s L%s %s" % (f(cx - k), f(cy - k), f(cx + k), f(cy + k), f(cx + k), f(cy - k), f(cx - k), f(cy + k))
        ic = icon_shadowed(d, dark, sw=s * 0.24, stroke_icon=True)
    elif icon == "share":
        # three linked dots: one on the left, two on the right
        r = s * 0.16
        left, top, bottom = (cx - s * 0.34, cy), (cx + s * 0.32, cy - s * 0.36), (cx + s * 0.32, cy + s * 0.36)
        links = "M%s %s L%s %s M%s %s L%s %s" % (f(left[0]), f(left[1]), f(top[0]), f(top[1]),
                                              f(left[0]), f(left[1]), f(bottom[0]), f(bottom[1]))
        ic = icon_shadowed(links, dark, sw=s * 0.12, stroke_icon=True)
        dots = " ".join("M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 -%s 0 Z" % (f(x - r), f(y), f(r), f(r), f(2 * r), f(r), f(r), f(2 * r))
                        for x, y in (left, top, bottom))
        ic += icon_shadowed(dots, dark)
    elif icon == "more":
        # a two-by-two grid of rounded tiles: more games
        k, gap = s * 0.34, s * 0.1
        tiles = ""
        for dx in (-1, 1):
            for dy in (-1, 1):
                x0 = cx + (gap / 2 if dx > 0 else -gap / 2 - k)
                y0 = cy + (gap / 2 if dy > 0 else -gap / 2 - k)
                tiles += "M%s %s h%s v%s h-%s Z " % (f(x0), f(y0), f(k), f(k), f(k))
        ic = icon_shadowed(tiles, dark)
    return doc(w, h, body + ic, defs)


def icon_offline():
    """A cloud with a slash through it: no connection."""
    cloud = ("M30 78 C14 78 10 58 24 52 C22 36 42 28 52 40 C58 24 86 24 88 46 "
             "C104 46 108 70 94 78 Z")
    out = [path(cloud, "#FFFFFF", OL, 5),
           path("M34 66 C44 60 76 60 86 66", stroke="#D6F2FF", sw=6),
           path("M24 24 L96 96", stroke=OL, sw=14),
           path("M24 24 L96 96", stroke="#FF6B6B", sw=7)]
    return doc(120, 120, "".join(out))


def panel():
    W, H = 600, 700
    defs = SOFT_SHADOW.replace('stdDeviation="4"', 'stdDeviation="7"') + (
        '<linearGradient id="card" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFBF3"/>'
        '<stop offset="1" stop-color="#FFF1DC"/></linearGradient>')
    out = [rrect(16, 22, 568, 666, 44, "#2B2033", extra='opacity="0.28" filter="url(#softshadow)"'),
           rrect(12, 12, 576, 666, 44, "#F6D9AE", OL, 4),
           rrect(24, 22, 552, 644, 36, "url(#card)"),
           rrect(38, 36, 524, 616, 28, "none", "#F2DDBD", 3, 'stroke-dasharray="2 12" stroke-linecap="round"')]
    return doc(W, H, "".join(out), defs)


LOGO_DEFS = ('<linearGradient id="og" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFB070"/>'
             '<stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
             '<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8AD8FF"/>'
             '<stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (ORANGE, ORANGE_DARK, BLUE, BLUE_DARK))


def logo_word(text, x, y, size, fill, rot, font=FONT, outline=20):
    """A logotype word: drop shadow, plum outline, white rim, then the gradient face."""
    common = 'x="%s" y="%s" font-family="%s" font-weight="bold" font-size="%s" text-anchor="middle" transform="rotate(%s %s %s)"' % (
        f(x), f(y), font, f(size), f(rot), f(x), f(y))
    return (
        '<text %s fill="#2B2033" opacity="0.25" stroke="#2B2033" stroke-width="%s" stroke-linejoin="round" dy="7">%s</text>' % (common, f(outline + 2), text)
        + '<text %s fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round">%s</text>' % (common, OL, OL, f(outline), text)
        + '<text %s fill="#FFFFFF" stroke="#FFFFFF" stroke-width="%s" stroke-linejoin="round">%s</text>' % (common, f(outline * 0.4), text)
        + '<text %s fill="%s">%s</text>' % (common, fill, text)
    )


def logo_garnish(carrot_at, berries_at, sparkles):
    """The carrot, the berry cluster and the sparkles around a logotype."""
    cx, cy, cs = carrot_at
    bx, by, bs = berries_at
    out = [carrot_body(cx, cy, cs, 30),
           group(berry(0, 0, 17, "#5AA8F0") + berry(26, 4, 17, BERRY_DARK) + berry(12, 22, 18, BERRY),
                 'transform="translate(%s %s) scale(%s)"' % (f(bx), f(by), f(bs)))]
    (x1, y1), (x2, y2) = sparkles
    out.append(path(star_d(x1, y1, 16, 4, 4), "#FFE07A", OL, 2.5))
    out.append(path(star_d(x2, y2, 13, 3, 4), "#FFFFFF", OL, 2.5))
    return "".join(out)


def brand_mark(x, y):
    """The game's Latin name, small, under a logotype in another script."""
    return logo_word("Munch Lane", x, y, 34, "url(#bg)", -2, outline=9)


def title_logo():
    W, H = 600, 260
    out = [logo_word("Munch", 266, 116, 112, "url(#og)", -4), logo_word("Lane", 322, 230, 104, "url(#bg)", -4)]
    out.append(logo_garnish((536, 94, 1.08), (100, 174, 1.2), ((40, 58), (532, 206))))
    return doc(W, H, "".join(out), LOGO_DEFS)


def title_logo_zh():
    W, H = 600, 260
    cjk = "Noto Sans CJK SC"
    out = [logo_word("贪吃", 178, 150, 118, "url(#og)", -4, cjk), logo_word("小道", 424, 133, 118, "url(#bg)", -4, cjk)]
    out.append(brand_mark(300, 232))
    out.append(logo_garnish((548, 70, 0.8), (44, 190, 0.95), ((28, 44), (560, 200))))
    return doc(W, H, "".join(out), LOGO_DEFS)


def title_logo_ar():
    W, H = 600, 260
    kufi = "Noto Kufi Arabic"
    # Read from the right: the blue word comes first.
    out = [logo_word("ممر", 500, 126, 88, "url(#bg)", -4, kufi), logo_word("القرمشة", 228, 144, 88, "url(#og)", -4, kufi)]
    out.append(brand_mark(300, 236))
    out.append(logo_garnish((560, 206, 0.8), (30, 60, 0.95), ((80, 210), (560, 40))))
    return doc(W, H, "".join(out), LOGO_DEFS)


def icon_star():
    out = [path(rounded_star_d(32, 34, 28, 13, 5, -90, 0.14), GOLD, OL, 3.5),
           path(rounded_star_d(32, 34, 19, 9, 5, -90, 0.14), GOLD_LIGHT, extra='opacity="0.7"'),
           ell(24, 24, 5, 3, "#FFFFFF", extra='opacity="0.85" transform="rotate(-30 24 24)"')]
    return doc(64, 64, "".join(out))


def icon_trophy():
    out = []
    out.append(path("M18 14 C2 14 4 34 20 36", stroke=OL, sw=8))
    out.append(path("M46 14 C62 14 60 34 44 36", stroke=OL, sw=8))
    out.append(path("M18 14 C2 14 4 34 20 36", stroke=GOLD, sw=3.5))
    out.append(path("M46 14 C62 14 60 34 44 36", stroke=GOLD, sw=3.5))
    out.append(rrect(18, 52, 28, 8, 3, GOLD_DARK, OL, 3))
    out.append(rrect(27, 40, 10, 14, 2, GOLD, OL, 3))
    out.append(path("M14 8 L50 8 L48 24 C46 36 40 42 32 42 C24 42 18 36 16 24 Z", GOLD, OL, 3.5))
    out.append(path("M20 12 L26 12 L26 26 C26 32 28 35 30 37 C24 35 21 30 20 24 Z", "#FFFFFF", extra='opacity="0.45"'))
    out.append(path(star_d(36, 22, 7, 3, 5), "#FFFFFF", extra='opacity="0.9"'))
    return doc(64, 64, "".join(out))


def countdown_ring():
    out = [circ(100, 100, 84, "none", "#2B2033", 30, 'opacity="0.18"'),
           circ(100, 100, 84, "none", "#FFFFFF", 22)]
    return doc(200, 200, "".join(out))


def white_pixel():
    return doc(4, 4, '<rect x="0" y="0" width="4" height="4" fill="#FFFFFF"/>')


def shadow_round():
    defs = ('<radialGradient id="s"><stop offset="0" stop-color="#000000" stop-opacity="0.5"/>'
            '<stop offset="0.55" stop-color="#000000" stop-opacity="0.3"/>'
            '<stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>')
    return doc(64, 64, circ(32, 32, 32, "url(#s)"), defs)


# showcase set -------------------------------------------------------------
def checker():
    out = []
    for y in range(8):
        for x in range(8):
            out.append('<rect x="%d" y="%d" width="8" height="8" fill="%s"/>' % (x * 8, y * 8, ORANGE if (x + y) % 2 else "#FFF1E2"))
    return doc(64, 64, "".join(out))


def arrow():
    d = "M8 22 L78 22 L78 8 L122 32 L78 56 L78 42 L8 42 Q4 42 4 38 L4 26 Q4 22 8 22 Z"
    out = [path(d, BLUE, OL, 4),
           path("M10 26 L80 26 L80 16 L110 32 L8 32 Z", "#FFFFFF", extra='opacity="0.35"'),
           circ(20, 32, 5, "#FFFFFF")]
    return doc(128, 64, "".join(out))


def badge():
    out = [path("M40 84 L26 124 L44 116 L52 126 L62 92 Z", "#FF6B6B", OL, 4),
           path("M88 84 L102 124 L84 116 L76 126 L66 92 Z", "#FF6B6B", OL, 4),
           path(rounded_star_d(64, 58, 52, 42, 12, -90, 0.3), GOLD, OL, 4),
           circ(64, 58, 34, "#FFF4D0", OL, 3.5),
           path(rounded_star_d(64, 60, 22, 10, 5, -90, 0.14), PURPLE, OL, 3)]
    return doc(128, 128, "".join(out))


# ---------------------------------------------------------------------------
def outputs():
    o = {}
    g = "game/"
    o[g + "background"] = background()
    o[g + "lane"] = lane()
    names = ["normal", "chew1", "chew2", "chew3", "chew4", "chew5"]
    for i, n in enumerate(names):
        o[g + "eaterA_" + n] = fox(i)
        o[g + "eaterB_" + n] = frog(i)
    for k in range(1, 7):
        o[g + "burst_%d" % k] = burst(k)
    o[g + "food1"] = food1()
    o[g + "food2"] = food2()
    o[g + "boss_nomarl"] = boss(False)
    o[g + "boss_eating"] = boss(True)
    o[g + "bar_bg"] = bar_bg()
    o[g + "bar_fill_orange"] = bar_fill(ORANGE, "#FFB27A", ORANGE_DARK)
    o[g + "bar_fill_blue"] = bar_fill(BLUE, "#8AD8FF", BLUE_DARK)
    o[g + "bar_fill_boss"] = bar_fill(PURPLE, PURPLE_LIGHT, PURPLE_DARK)
    o[g + "hand"] = hand()
    G = (GREEN, GREEN_LIGHT, GREEN_DARK)
    B = ("#3DA5F0", "#74C6FF", "#2477C2")
    Y = (GOLD, "#FFE27E", GOLD_DARK)
    R = ("#FF6B6B", "#FF9A8F", "#CC4646")
    O = ("#FF9A45", "#FFC07E", "#D86B1F")
    o[g + "btn_play"] = btn("play", 300, 120, G, "play")
    o[g + "btn_pause"] = btn("pause", 100, 100, B, "pause", True)
    o[g + "btn_menu"] = btn("menu", 300, 100, B, "home")
    o[g + "btn_replay"] = btn("replay", 300, 110, O, "replay")
    o[g + "btn_continue"] = btn("continue", 300, 110, Y, "forward")
    o[g + "btn_close"] = btn("close", 72, 72, R, "close", True)
    o[g + "btn_sound_on"] = btn("sound", 100, 100, B, "sound_on", True)
    o[g + "btn_sound_off"] = btn("sound", 100, 100, B, "sound_off", True)
    o[g + "btn_more"] = btn("more", 110, 110, O, "more", True)
    o[g + "btn_share"] = btn("share", 100, 100, G, "share", True)
    o[g + "btn_blank_green"] = btn("blank", 300, 100, G)
    o[g + "btn_blank_blue"] = btn("blank", 300, 100, B)
    o[g + "panel"] = panel()
    o[g + "title_logo"] = title_logo()
    o[g + "title_logo_zh"] = title_logo_zh()
    o[g + "title_logo_ar"] = title_logo_ar()
    o[g + "icon_star"] = icon_star()
    o[g + "icon_trophy"] = icon_trophy()
    o[g + "icon_offline"] = icon_offline()
    o[g + "countdown_ring"] = countdown_ring()
    o[g + "white_pixel"] = white_pixel()
    o[g + "shadow_round"] = shadow_round()
    o["showcase/checker"] = checker()
    o["showcase/arrow"] = arrow()
    o["showcase/badge"] = badge()
    return o


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: gen_svg.py OUT_DIR\n")
        return 2
    root = sys.argv[1]
    for name, text in sorted(outputs().items()):
        p = os.path.join(root, name + ".svg")
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8") as fh:
            fh.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
