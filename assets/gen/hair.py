"""Seventy hair styles. A hair is drawn in 18 x 12 pixels and sits with its lower-left corner at
the offset the game gives for each body picture, so that the head's centre is at (9, 2.5) in
the hair's own coordinates (y up) and the face looks left (towards smaller x). Its picture is
lifted by the same empty rows as the bodies (figure.FOOT_MARGIN), so the offsets still meet."""

import math

import numpy as np

from . import palette as P
from .canvas import shade
from .figure import BODY, HEAD_RADIUS, FigureCanvas, lifted

WIDTH, HEIGHT = 18, 12
CENTRE = (9.0, 2.5)

# The fourteen families; each comes in five variants (volume, fringe, detail), 70 in all.
FAMILIES = ("crop", "buzz", "spiky", "mohawk", "afro", "bowl", "swept", "quiff", "bun",
            "ponytail", "curly", "flattop", "long", "messy")
COUNT = 70


def style(number):
    """Parameters of hair style `number` (1..70)."""
    family = FAMILIES[(number - 1) % len(FAMILIES)]
    variant = (number - 1) // len(FAMILIES)  # 0..4
    return family, variant


class HairPen:
    """Draws in hair coordinates into a figure canvas, the hair's lower-left corner at
    `anchor` (body pixels)."""

    def __init__(self, fig, anchor):
        self.fig = fig
        self.ax, self.ay = anchor

    def q(self, u, v):
        return self.fig.q((self.ax + u, self.ay + v))

    def w(self, length):
        return self.fig.w(length)

    def poly(self, pts, grow=0.0):
        return self.fig.c.polygon([self.q(u, v) for u, v in pts], grow=grow)

    def circle(self, u, v, r, grow=0.0):
        x, y = self.q(u, v)
        return self.fig.c.ellipse(x, y, self.w(r), grow=grow)

    def capsule(self, u0, v0, u1, v1, width, grow=0.0):
        a, b = self.q(u0, v0), self.q(u1, v1)
        return self.fig.c.capsule(a[0], a[1], b[0], b[1], self.w(width), grow=grow)


def _cap_outline(front_deg, back_deg, radius_fn, inner=HEAD_RADIUS - 1.2, steps=48):
    """A crescent over the head from the fringe angle round the top to the back angle (degrees,
    counter-clockwise from +u); `radius_fn(angle)` gives the outer edge."""
    cx, cy = CENTRE
    pts = []
    for i in range(steps + 1):
        a = math.radians(front_deg + (back_deg - front_deg) * i / steps)
        r = radius_fn(a)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    for i in range(steps + 1):
        a = math.radians(back_deg + (front_deg - back_deg) * i / steps)
        pts.append((cx + math.cos(a) * inner, cy + math.sin(a) * inner))
    return pts


def draw_hair(fig, number, anchor, light=P.TINT_LIGHT, mid=P.TINT_MID, dark=P.TINT_DARK):
    """Draw hair style `number` with its picture's lower-left corner at `anchor`."""
    family, v = style(number)
    pen = HairPen(fig, anchor)
    r = HEAD_RADIUS
    cx, cy = CENTRE
    rng = np.random.default_rng(number * 7919)
    extras = []           # shapes added to the silhouette
    strands = []          # detail lines drawn on top, in hair coordinates

    vol = [0.8, 1.0, 1.2, 0.9, 1.1][v]
    front, back = 150.0 + v * 4, -30.0 - v * 5

    def plain(a):
        return r + vol

    radius_fn = plain
    if family == "buzz":
        vol = 0.35 + v * 0.08
        front, back = 138.0 + v * 3, -12.0 - v * 4
        radius_fn = lambda a: r + vol
    elif family == "spiky":
        n = 5 + v
        amp = 2.2 + 0.3 * v

        def radius_fn(a):
            t = (math.degrees(a) - back) / (front - back) * n
            tri = 1 - abs((t % 1) * 2 - 1)
            return r + 0.9 + amp * tri * max(0.0, math.sin(a) + 0.3)
    elif family == "mohawk":
        vol = 0.35
        radius_fn = lambda a: r + vol
        height = 3.2 + v * 0.4
        extras.append(lambda g: pen.poly([(cx - 3.5, cy + r - 0.6), (cx - 2.5, cy + r + height),
                                          (cx + 0.5, cy + r + height + 0.6), (cx + 3.8, cy + r + height - 1.0),
                                          (cx + 5.0, cy + r - 1.2), (cx + 3, cy + r - 0.5)], grow=g))
        strands += [((cx - 1.5, cy + r + 0.5), (cx - 1.0, cy + r + height - 0.5)),
                    ((cx + 1.8, cy + r + 0.3), (cx + 2.2, cy + r + height - 1.0))]
    elif family == "afro":
        big = r + 2.6 + v * 0.3
        front, back = 160.0, -40.0
        n = 11

        def radius_fn(a):
            return big + 0.55 * math.cos(a * n)
    elif family == "bowl":
        vol = 1.0 + v * 0.15
        front, back = 178.0 + v * 2, -40.0
        radius_fn = lambda a: r + vol
        extras.append(lambda g: pen.poly([(cx - r - vol, cy + 2.0), (cx - r - vol + 0.4, cy + 2.0 + 2.2),
                                          (cx - 1, cy + 4.6), (cx - 1, cy + 2.2)], grow=g))
    elif family == "swept":
        vol = 1.1 + v * 0.15
        radius_fn = lambda a: r + vol
        tip = (cx - r - 0.8 - v * 0.2, cy + 2.2 + v * 0.2)
        extras.append(lambda g: pen.poly([(cx + 1, cy + r + vol), tip, (cx - 2.0, cy + 3.8),
                                          (cx + 2.5, cy + 3.0)], grow=g))
        strands.append(((cx + 1.0, cy + r + vol - 0.6), (tip[0] + 1.5, tip[1] + 0.6)))
    elif family == "quiff":
        vol = 0.8
        radius_fn = lambda a: r + vol
        qr = 2.6 + v * 0.25
        extras.append(lambda g: pen.circle(cx - 2.8, cy + r + 1.0 + v * 0.2, qr, grow=g))
        extras.append(lambda g: pen.circle(cx - 0.5, cy + r + 1.4, qr * 0.9, grow=g))
        strands.append(((cx - 4.5, cy + r + 1.8), (cx - 1.2, cy + r + 2.8)))
    elif family == "bun":
        vol = 0.7 + v * 0.1
        radius_fn = lambda a: r + vol
        bx, by = cx + 1.2 + v * 0.6, cy + r + 2.2
        br = 2.0 + v * 0.15
        extras.append(lambda g: pen.circle(bx, by, br, grow=g))
        strands.append(((bx - br * 0.6, by), (bx + br * 0.6, by)))
    elif family == "ponytail":
        vol = 0.9
        back = -20.0
        radius_fn = lambda a: r + vol
        tx = cx + r + 1.6 + v * 0.4
        extras.append(lambda g: pen.capsule(cx + r - 0.5, cy + 3.5, tx, cy + 0.2 - v * 0.3, 2.6 + v * 0.2, grow=g))
        extras.append(lambda g: pen.circle(cx + r - 0.3, cy + 3.4, 1.4, grow=g))
    elif family == "curly":
        vol = 1.5 + v * 0.2
        n = 9 + v

        def radius_fn(a):
            return r + vol + 0.55 * abs(math.sin(a * n / 2))
    elif family == "flattop":
        vol = 0.8
        top = cy + r + 2.0 + v * 0.35
        extras.append(lambda g: pen.poly([(cx - r - 0.2, cy + 2.5), (cx - r + 0.3, top), (cx + r - 0.3, top),
                                          (cx + r + 0.4, cy + 1.5), (cx, cy + 3)], grow=g + pen.w(0.5)))
        radius_fn = lambda a: r + vol
    elif family == "long":
        vol = 1.1 + v * 0.15
        back = -90.0
        radius_fn = lambda a: r + vol + (0.8 * max(0.0, -math.sin(a)) if math.cos(a) > 0 else 0)
        extras.append(lambda g: pen.poly([(cx + 1.5, cy + 1.0), (cx + r + vol + 0.8, cy - 0.5),
                                          (cx + r + vol + 0.2, cy - 2.6), (cx + 2.5, cy - 2.6)], grow=g))
    elif family == "messy":
        vol = 1.2 + v * 0.1
        bumps = rng.uniform(0, 1.4, 9)

        def radius_fn(a):
            t = (math.degrees(a) - back) / (front - back) * 8
            i = int(min(7, max(0, t)))
            frac = t - i
            return r + vol + bumps[i] * (1 - frac) + bumps[i + 1] * frac
    elif family == "crop":
        vol = 0.75 + v * 0.12
        radius_fn = lambda a: r + vol

    cap = _cap_outline(front, back, radius_fn)

    def silhouette(g):
        m = pen.poly(cap, grow=g)
        for e in extras:
            m = m | e(g)
        return m

    ink = P.INK
    fig.paint(silhouette(pen.w(0.85)), ink, BODY)
    base = silhouette(0.0)
    fig.paint(base, light, BODY)
    c = fig.c
    shift = int(round(c.s(pen.w(1.1))))
    fig.paint(base - base.shifted(-shift, -shift), mid, BODY)
    # A soft shine on the upper front.
    fig.paint(pen.circle(cx - 1.5, cy + r + 0.2, 1.6) & base, shade(light, 1.4), BODY, alpha=0.5)
    # Strands: short curved strokes that give the hair a direction.
    if family in ("crop", "swept", "long", "bowl", "ponytail", "flattop"):
        for k in range(3):
            a0 = math.radians(front - 25 - k * 35)
            p0 = (cx + math.cos(a0) * (r + 0.2), cy + math.sin(a0) * (r + 0.2))
            p1 = (cx + math.cos(a0 - 0.35) * (r - 1.2), cy + math.sin(a0 - 0.35) * (r - 1.2))
            strands.append((p0, p1))
    for p0, p1 in strands:
        fig.paint(pen.capsule(p0[0], p0[1], p1[0], p1[1], 0.45) & base, dark, BODY)


def hair_picture(number):
    """The tintable picture "char/hair<number>.png", lifted like the body it sits on."""
    fig = FigureCanvas(WIDTH, HEIGHT)
    draw_hair(fig, number, (0.0, 0.0))
    return lifted(fig.c.image())


def builtin_hair(number, light, mid, dark):
    """A hair drawer for full-colour figures: places style `number` on the figure's head."""
    def draw(fig, pose):
        anchor = (pose.head[0] - CENTRE[0], pose.head[1] - CENTRE[1])
        if pose.facing > 0:
            # The styles face left; mirror them for a figure facing right.
            mirrored = _Mirrored(fig, pose.head[0])
            draw_hair(mirrored, number, anchor, light, mid, dark)
        else:
            draw_hair(fig, number, anchor, light, mid, dark)
    return draw


class _Mirrored:
    """A view of a figure canvas that mirrors x about a vertical line."""

    def __init__(self, fig, axis_x):
        self.fig = fig
        self.axis = axis_x
        self.c = fig.c

    def q(self, p):
        return self.fig.q((2 * self.axis - p[0], p[1]))

    def w(self, length):
        return self.fig.w(length)

    def paint(self, mask, color, layer, alpha=1.0):
        self.fig.paint(mask, color, layer, alpha)
