"""Match effects: the period banners, the goal celebration, the ball wipe, puffs and hits,
the stamina gauge, and the weather sheets and overlays. Pictures drawn with additive blending
(sunshine, lightning) keep a transparent black background so that only their light adds up."""

import math

import numpy as np
from PIL import Image

from . import palette as P
from .canvas import Canvas
from .widgets import football, star, text

BANNER_W, BANNER_H = 320, 80


def _band(c, x0, x1, color=(20, 28, 60), alpha=0.85):
    """The dark ribbon behind banner words, with bright edges."""
    h = BANNER_H
    c.paint(c.rect(x0, 14, x1, h - 14), color, alpha)
    c.paint(c.rect(x0, 12, x1, 15), P.GOLD, 0.95)
    c.paint(c.rect(x0, h - 15, x1, h - 12), P.GOLD, 0.95)


def banner_back():
    """First half of a two-step banner: the ribbon, fading in before the words."""
    c = Canvas(BANNER_W, BANNER_H)
    _band(c, 0, BANNER_W)
    for k in range(6):
        x = 20 + k * 52
        c.paint(c.polygon([(x, 15), (x + 18, 15), (x + 4, BANNER_H - 15), (x - 14, BANNER_H - 15)]),
                P.WHITE, 0.06)
    return c.image()


def banner_words(caption, colors=(P.WHITE, P.GOLD_LIGHT)):
    c = Canvas(BANNER_W, BANNER_H)
    text(c, caption, "en", BANNER_W / 2, BANNER_H / 2, 40, gradient=colors, stroke=2.4,
         max_width=BANNER_W - 24, max_height=BANNER_H - 22)
    return c.image()


def banner_half(caption, side, colors=(P.WHITE, P.GOLD_LIGHT)):
    """One half of a banner that slides together from both sides: the word sits in the left
    or right half of a full-width picture, so the two meet at the centre."""
    c = Canvas(BANNER_W, BANNER_H)
    if side == "left":
        _band(c, 0, BANNER_W / 2)
        text(c, caption, "en", BANNER_W * 0.27, BANNER_H / 2, 38, gradient=colors, stroke=2.4,
             max_width=BANNER_W / 2 - 16, max_height=BANNER_H - 22)
    else:
        _band(c, BANNER_W / 2, BANNER_W)
        text(c, caption, "en", BANNER_W * 0.73, BANNER_H / 2, 38, gradient=colors, stroke=2.4,
             max_width=BANNER_W / 2 - 16, max_height=BANNER_H - 22)
    return c.image()


def goal_burst():
    """Goal 1: a bright starburst that flashes behind the word."""
    size = 160
    c = Canvas(size, size)
    cx = cy = size / 2
    for k in range(16):
        a0 = k * 2 * math.pi / 16
        a1 = a0 + math.pi / 16 * 0.6
        r = size / 2 - 2
        c.paint(c.polygon([(cx, cy), (cx + math.cos(a0) * r, cy + math.sin(a0) * r),
                           (cx + math.cos(a1) * r, cy + math.sin(a1) * r)]), P.GOLD_LIGHT, 0.7)
    c.radial_gradient(c.ellipse(cx, cy, 46), cx, cy, 46, (255, 255, 255, 255), (255, 230, 120, 0))
    return c.image()


def goal_ring():
    """Goal 2: a ring of stars and confetti bursting outwards."""
    size = 160
    c = Canvas(size, size)
    cx = cy = size / 2
    colors = [P.RED, P.BLUE, P.GOLD, P.GREEN, P.PURPLE, P.WHITE]
    rng = np.random.default_rng(22)
    for k in range(28):
        a = k * 2 * math.pi / 28 + rng.uniform(-0.1, 0.1)
        d = rng.uniform(48, 72)
        x, y = cx + math.cos(a) * d, cy + math.sin(a) * d
        col = colors[k % len(colors)]
        if k % 3 == 0:
            star(c, x, y, 5, col)
        else:
            w, h = 3.0, 6.0
            ca, sa = math.cos(a * 3), math.sin(a * 3)
            pts = [(x + ca * w - sa * h, y + sa * w + ca * h), (x - ca * w - sa * h, y - sa * w + ca * h),
                   (x - ca * w + sa * h, y - sa * w - ca * h), (x + ca * w + sa * h, y + sa * w - ca * h)]
            c.paint(c.polygon([(px * 0.5 + x * 0.5, py * 0.5 + y * 0.5) for px, py in pts], grow=0.7), P.INK, 0.8)
            c.paint(c.polygon([(px * 0.5 + x * 0.5, py * 0.5 + y * 0.5) for px, py in pts]), col)
    ring = c.ellipse(cx, cy, 44) - c.ellipse(cx, cy, 38)
    c.paint(ring, P.WHITE, 0.8)
    return c.image()


def goal_word():
    """Goal 3: the word that stays for the celebration."""
    c = Canvas(200, 80)
    text(c, "GOAL!", "en", 100, 40, 58, gradient=(P.GOLD_LIGHT, (255, 150, 40)), stroke=3.2,
         max_width=190, max_height=76)
    return c.image()


def scene_ball():
    """The ball wipe: an opaque ball big enough, at scale 22, to hide the whole screen."""
    c = Canvas(80, 80)
    football(c, 40, 40, 39.6, outline=False)
    return c.image()


def dust():
    c = Canvas(16, 12)
    for (x, y, r, a) in ((5.5, 7.0, 3.6, 0.8), (9.5, 6.0, 4.2, 0.85), (12.0, 7.5, 3.0, 0.75),
                         (8.0, 4.5, 3.0, 0.7)):
        c.paint(c.ellipse(x, y, r), (226, 214, 186), a)
        c.paint(c.ellipse(x - r * 0.3, y - r * 0.3, r * 0.5), (250, 244, 230), a * 0.8)
    return c.image()


def hit_flash():
    """Impact burst where two figures collide."""
    c = Canvas(24, 24)
    star(c, 12, 12, 11.2, P.GOLD_LIGHT, points=8, inner=0.45, outline=True)
    star(c, 12, 12, 6.5, P.WHITE, points=8, inner=0.5, outline=False, rotation=0.2)
    return c.image()


def hit_ring():
    c = Canvas(24, 24)
    c.paint(c.ellipse(12, 12, 11) - c.ellipse(12, 12, 8.5), P.WHITE, 0.95)
    c.paint(c.ellipse(12, 12, 8.5) - c.ellipse(12, 12, 7.5), P.GOLD_LIGHT, 0.6)
    return c.image()


def gauge_frame():
    """Stamina gauge frame, 5 x 24: the bar sits at (1, 7) from its lower-left corner."""
    c = Canvas(5, 24)
    c.paint(c.rect(0, 0, 5, 24, 1.2), P.INK)
    c.paint(c.rect(1, 1, 4, 17), (40, 40, 52))
    c.paint(c.rect(1, 18, 4, 23, 0.6), P.GOLD)
    c.paint(c.rect(2, 19.5, 3, 21.5), P.INK, 0.8)
    return c.image()


def gauge_bar():
    c = Canvas(3, 16)
    c.vertical_gradient(c.rect(0, 0, 3, 16), (140, 240, 110), (60, 180, 70))
    c.paint(c.rect(0, 0, 1, 16), P.WHITE, 0.35)
    return c.image()


# ---- weather ----------------------------------------------------------------------------------
def _noise(width, height, seed, scale, periodic_x=False, periodic_y=False):
    """Smooth value noise in 0..1 made from blurred random points (periodic when asked, so a
    sheet can be repeated side by side or one above the other without a seam)."""
    rng = np.random.default_rng(seed)
    gw, gh = max(2, width // scale), max(2, height // scale)
    grid = rng.random((gh, gw)).astype(np.float32)
    pad = 2
    tiled = np.pad(grid, pad, mode="wrap")
    img = Image.fromarray((tiled * 255).astype(np.uint8), "L")
    big = img.resize(((gw + 2 * pad) * scale, (gh + 2 * pad) * scale), Image.BICUBIC)
    arr = np.asarray(big, np.float32)[pad * scale:pad * scale + height, pad * scale:pad * scale + width] / 255
    return arr


def _rgba(color, alpha):
    h, w = alpha.shape
    out = np.zeros((h, w, 4), np.float32)
    out[..., :3] = color
    out[..., 3] = np.clip(alpha, 0, 1) * 255
    return Image.fromarray(out.astype(np.uint8), "RGBA")


def sunshine():
    """Additive warm light: rays from the upper left over a gentle glow; 400 x 300."""
    w, h = 400, 300
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    ang = np.arctan2(ys + 60, xs + 60)
    rays = 0.5 + 0.5 * np.cos(ang * 26)
    dist = np.hypot(xs + 60, ys + 60) / 520
    glow = np.clip(1 - dist, 0, 1) ** 1.6
    intensity = glow * (0.25 + 0.3 * rays ** 3)
    out = np.zeros((h, w, 4), np.float32)
    out[..., 0], out[..., 1], out[..., 2] = 255 * intensity, 225 * intensity, 150 * intensity
    out[..., 3] = np.clip(intensity * 1.2, 0, 1) * 255
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGBA")


def darkness():
    """Night or storm overlay: a dark blue veil, darker towards the edges; 400 x 300."""
    w, h = 400, 300
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.hypot((xs - w / 2) / (w / 2), (ys - h / 2) / (h / 2))
    alpha = 0.38 + 0.3 * np.clip(d - 0.3, 0, 1)
    return _rgba((12, 18, 44), alpha)


def cloud(n):
    """A drifting cloud seen from above, soft and translucent."""
    sizes = {1: (80, 48), 2: (64, 40), 3: (104, 60)}
    w, h = sizes[n]
    c = Canvas(w, h)
    rng = np.random.default_rng(300 + n)
    puffs = []
    for k in range(7 + n):
        x = rng.uniform(w * 0.22, w * 0.78)
        y = rng.uniform(h * 0.38, h * 0.62)
        r = rng.uniform(h * 0.2, h * 0.34)
        puffs.append((x, y, r))
    for x, y, r in puffs:
        c.paint(c.ellipse(x + 2, y + 2, r), (180, 190, 210), 0.35)
    for x, y, r in puffs:
        c.paint(c.ellipse(x, y, r), (255, 255, 255), 0.55)
    for x, y, r in puffs:
        c.paint(c.ellipse(x - r * 0.25, y - r * 0.25, r * 0.55), (255, 255, 255), 0.35)
    return c.image()


def rain_sheet():
    """Falling rain, 640 x 480, repeating vertically (the game stacks two copies)."""
    w, h = 640, 480
    c = Canvas(w, h, ss=2)
    rng = np.random.default_rng(404)
    drops = c.empty()
    for _ in range(520):
        x = rng.uniform(0, w)
        y = rng.uniform(0, h)
        length = rng.uniform(12, 26)
        for dy in (0, -h, h):
            y0 = y + dy
            if y0 - length < h and y0 > 0:
                drops = drops | c.capsule(x, y0, x - length * 0.2, y0 - length, 1.1)
    c.paint(drops, (210, 226, 255), 0.55)
    return c.image()


def fog_sheet(rain=False):
    """Drifting fog, 320 x 240, repeating horizontally (the game puts a copy beside it)."""
    w, h = 320, 240
    n = 0.6 * _noise(w, h, 505 if not rain else 506, 40, periodic_x=True) + \
        0.4 * _noise(w, h, 507 if not rain else 508, 16, periodic_x=True)
    alpha = np.clip((n - 0.3) * 1.1, 0, 1) * (0.55 if not rain else 0.38)
    color = (236, 240, 246) if not rain else (170, 184, 204)
    return _rgba(color, alpha)


def lightning_flash():
    """A bolt striking from the top edge, additive; the game mirrors the lower row."""
    w, h = 48, 120
    c = Canvas(w, h)
    rng = np.random.default_rng(77)
    pts = [(w / 2, 0.0)]
    y = 0.0
    while y < h - 10:
        y += rng.uniform(9, 16)
        x = w / 2 + rng.uniform(-11, 11)
        pts.append((x, min(y, h - 6)))
    glow = c.polyline(pts, 9)
    c.paint(glow, (90, 120, 255), 0.35)
    c.paint(c.polyline(pts, 4.5), (170, 190, 255), 0.7)
    c.paint(c.polyline(pts, 2.0), (255, 255, 255), 1.0)
    # Side branch.
    branch = [pts[3], (pts[3][0] + 12, pts[3][1] + 14), (pts[3][0] + 16, pts[3][1] + 26)]
    c.paint(c.polyline(branch, 3.0), (170, 190, 255), 0.6)
    c.paint(c.polyline(branch, 1.2), (255, 255, 255), 0.9)
    c.radial_gradient(c.ellipse(w / 2, 8, 22), w / 2, 8, 22, (200, 214, 255, 200), (80, 100, 255, 0))
    return c.image()


def lightning_glow():
    """A cold glow that follows the ball in a storm, additive."""
    w = h = 64
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.hypot(xs - w / 2 + 0.5, ys - h / 2 + 0.5) / (w / 2)
    intensity = np.clip(1 - d, 0, 1) ** 2 * 0.8
    out = np.zeros((h, w, 4), np.float32)
    out[..., 0], out[..., 1], out[..., 2] = 170 * intensity, 190 * intensity, 255 * intensity
    out[..., 3] = intensity * 255
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGBA")
