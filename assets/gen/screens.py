"""Whole-screen pictures and illustrations: the logo, the intro's sky, strips and title, the
loading screen, the month banners, the training pop-up's pictures, the tutorial pieces, the
story and ending scenes, and the web view's bar and close button."""

import math
from functools import partial

import numpy as np
from PIL import Image

from . import palette as P
from .canvas import Canvas, shade
from .figure import FigureCanvas, Outfit, draw_figure
from .hair import builtin_hair
from .poses import mirrored, team_pose
from .textfont import label
from .widgets import arrow_head, button, cross, football, sparkle, star, text, title_text


# ---- scenery helpers (canvases with y up) -------------------------------------------------------
def _sky(c, w, h, top=P.SKY_TOP, bottom=P.SKY_BOTTOM):
    c.vertical_gradient(c.rect(0, 0, w, h), top, bottom, h, 0)


def _field(c, w, y_top, stripe=40, colors=(P.GRASS, P.GRASS_DARK), offset=0):
    xs = np.arange(c.W, dtype=np.float32) / c.ss
    band = (((xs + offset) // stripe) % 2)[None, :, None]
    a, b = np.array(colors[0], np.float32), np.array(colors[1], np.float32)
    cols = np.broadcast_to(a + (b - a) * band, (c.H, c.W, 3))
    c.paint_array(c.rect(0, 0, w, y_top), cols)
    c.paint(c.rect(0, y_top - 1.5, w, y_top), shade(colors[0], 1.2))


def _cloud(c, x, y, s, alpha=1.0):
    for dx, dy, r in ((-0.5, 0, 0.45), (0, 0.18, 0.6), (0.55, 0.02, 0.42), (0.25, -0.1, 0.4), (-0.25, -0.12, 0.35)):
        c.paint(c.ellipse(x + dx * s, y + dy * s - s * 0.06, r * s), (190, 214, 240), alpha * 0.8)
    for dx, dy, r in ((-0.5, 0, 0.45), (0, 0.18, 0.6), (0.55, 0.02, 0.42), (0.25, -0.1, 0.4), (-0.25, -0.12, 0.35)):
        c.paint(c.ellipse(x + dx * s, y + dy * s, r * s), P.WHITE, alpha)


def _player(c, pose_name, frame, kit, origin, scale, facing=1, hair=3, hair_color=(104, 66, 42), pose=None):
    """A full-colour player drawn into a scene canvas (y up)."""
    shirt, shirt_sh, pants, pants_sh = kit
    outfit = Outfit(skin=P.SKIN, skin_shade=P.SKIN_SHADE, shirt=shirt, shirt_shade=shirt_sh, pants=pants,
                    pants_shade=pants_sh, socks=shirt, shoes=(40, 40, 48),
                    hair=builtin_hair(hair, hair_color, shade(hair_color, 0.75), shade(hair_color, 0.55)))
    fig = FigureCanvas(c.width, c.height, origin=origin, scale=scale, canvas=c)
    p = pose or team_pose(pose_name, frame)
    if facing > 0:
        p = mirrored(p, 40)
    draw_figure(fig, p, outfit)
    fig.finish()


KITS = {
    "red": ((226, 60, 56), (160, 34, 36), (250, 250, 250), (210, 210, 214)),
    "blue": ((60, 120, 230), (36, 80, 170), (250, 250, 250), (210, 210, 214)),
    "green": ((70, 180, 90), (40, 130, 60), (36, 36, 44), (20, 20, 26)),
    "yellow": ((250, 206, 50), (206, 150, 30), (36, 36, 44), (20, 20, 26)),
    "keeper": ((250, 140, 40), (200, 96, 20), (36, 36, 44), (20, 20, 26)),
}


def _frame(c, w, h, radius=10):
    """A picture frame around an illustration."""
    ring = c.rect(0, 0, w, h, radius) - c.rect(4, 4, w - 4, h - 4, radius - 3)
    c.paint(ring, P.INK)
    c.paint(c.rect(1.5, 1.5, w - 1.5, h - 1.5, radius - 1) - c.rect(3.5, 3.5, w - 3.5, h - 3.5, radius - 3), P.GOLD)


# ---- logo and intro ----------------------------------------------------------------------------
def logo():
    w, h = 256, 128
    c = Canvas(w, h)
    football(c, 128, 46, 30)
    for k in range(3):
        c.paint(c.capsule(60 + k * 6, 36 + k * 10, 92, 36 + k * 10, 3.5), P.WHITE, 0.6 - k * 0.15)
    text(c, "TURNKICK", "en", 128, 94, 30, gradient=(P.WHITE, P.GOLD_LIGHT), stroke=2.2)
    text(c, "GAMES", "en", 128, 118, 12, fill=(200, 210, 230), stroke=0.0, shadow=False)
    return c.image()


def present():
    c = Canvas(200, 40)
    text(c, "PRESENTS", "en", 100, 20, 20, fill=(230, 236, 250), stroke=1.0, outline=P.NAVY_DARK)
    return c.image()


def intro_sky():
    """640 x 480: sky over a static field; the strips scroll over the field's upper edge."""
    w, h = 640, 480
    c = Canvas(w, h, ss=2, flip_y=True)
    _sky(c, w, h)
    _field(c, w, 138, stripe=64, colors=(P.GRASS_DARK, shade(P.GRASS_DARK, 0.88)))
    sun = (540, 410)
    c.paint(c.ellipse(*sun, 60), (255, 250, 210), 0.25)
    c.paint(c.ellipse(*sun, 34), (255, 244, 170))
    return c.image()


def intro_clouds():
    """640 x 320 clouds, seamless left to right."""
    w, h = 640, 320
    c = Canvas(w, h, ss=2, flip_y=True)
    rng = np.random.default_rng(9)
    for k in range(7):
        x = k * w / 7 + rng.uniform(0, 40)
        y = rng.uniform(200, 290)
        s = rng.uniform(36, 60)
        for dx in (0, -w, w):
            _cloud(c, x + dx, y, s, 0.95)
    return c.image()


def intro_city():
    """640 x 110 skyline, seamless left to right."""
    w, h = 640, 110
    c = Canvas(w, h, ss=2, flip_y=True)
    rng = np.random.default_rng(10)
    x = 0
    far, near = (150, 180, 214), (110, 140, 190)
    buildings = []
    while x < w:
        bw = rng.uniform(26, 60)
        bh = rng.uniform(30, 100)
        buildings.append((x, bw, bh))
        x += bw + rng.uniform(-4, 6)
    for layer, col in ((0, far), (1, near)):
        for bx, bw, bh in buildings:
            if (int(bx) // 7) % 2 != layer:
                continue
            for dx in (0, -w, w):
                x0 = bx + dx
                top = bh * (0.75 if layer == 0 else 1.0)
                c.paint(c.rect(x0, 0, x0 + bw, top, 2), col)
                c.paint(c.rect(x0, top - 2, x0 + bw, top), shade(col, 1.2))
                for wy in np.arange(8, top - 8, 10):
                    for wx in np.arange(x0 + 5, x0 + bw - 6, 9):
                        c.paint(c.rect(wx, wy, wx + 4, wy + 5, 0.5), shade(col, 1.35))
    c.paint(c.rect(0, 0, w, 6), shade(P.GRASS_DARK, 0.9))
    return c.image()


def intro_ground():
    """640 x 24 grass band with bold stripes so its fast scroll shows; seamless."""
    w, h = 640, 24
    c = Canvas(w, h, ss=2, flip_y=True)
    _field(c, w, h - 3, stripe=32, colors=(P.GRASS, P.GRASS_DARK))
    c.paint(c.rect(0, h - 4, w, h - 2.5), P.GRASS_LINE)
    c.paint(c.rect(0, h - 2.5, w, h), shade(P.GRASS, 1.2))
    return c.image()


def intro_ball():
    c = Canvas(128, 128)
    football(c, 64, 64, 62, angle=0.2)
    return c.image()


def intro_title(lang):
    """400 x 150: the game's name over a ribbon; a runner stands on its top edge."""
    w, h = 400, 150
    c = Canvas(w, h, ss=2)
    text(c, label("title", lang), lang, w / 2, 58, 78, gradient=(P.WHITE, P.GOLD_LIGHT), stroke=5,
         max_width=w - 12, max_height=104)
    rib = [(70, 108), (330, 108), (318, 122), (330, 136), (70, 136), (82, 122)]
    c.paint(c.polygon(rib, grow=1.5), P.INK)
    c.vertical_gradient(c.polygon(rib), (255, 120, 110), P.RED_DARK)
    text(c, label("title_sub", lang), lang, w / 2, 122, 16, stroke=1.2, outline=P.RED_DARK,
         max_width=220, max_height=24)
    return c.image()


def tap_to_start():
    c = Canvas(200, 32)
    text(c, "TAP TO START", "en", 100, 16, 20, gradient=(P.WHITE, P.GOLD_LIGHT), stroke=1.8)
    return c.image()


# ---- loading -------------------------------------------------------------------------------------
def loading_background():
    w, h = 640, 480
    c = Canvas(w, h, ss=2, flip_y=True)
    c.vertical_gradient(c.rect(0, 0, w, h), (30, 44, 86), (12, 18, 40), h, 0)
    for k in range(12):
        a = k * 2 * math.pi / 12
        c.paint(c.polygon([(w / 2, h / 2 + 60), (w / 2 + math.cos(a) * 600, h / 2 + 60 + math.sin(a) * 600),
                           (w / 2 + math.cos(a + 0.18) * 600, h / 2 + 60 + math.sin(a + 0.18) * 600)]),
                P.WHITE, 0.035)
    # The game writes the tip over this panel, centred 112 pixels above the picture's foot.
    c.paint(c.rect(40, 72, w - 40, 152, 14), P.INK, 0.45)
    return c.image()


def loading_picture(n):
    """240 x 160 framed illustrations shown during the breaks."""
    w, h = 240, 160
    c = Canvas(w, h, ss=2, flip_y=True)
    _sky(c, w, h, (120, 190, 245), (210, 236, 252))
    _field(c, w, 58, stripe=30)
    if n == 1:
        _player(c, "kick", 2, KITS["red"], (60, 30), 2.6, facing=1)
        football(c, 200, 66, 9)
        for k in range(3):
            c.paint(c.capsule(150 - k * 10, 60 + k * 5, 185, 64 + k * 2, 2), P.WHITE, 0.7)
    elif n == 2:
        _goal_frame(c, 150, 30, 80, 70)
        _player(c, "hit", 1, KITS["keeper"], (120, 40), 2.4, facing=-1, hair=4, hair_color=(40, 40, 44))
        football(c, 100, 110, 8)
    elif n == 3:
        for k, (kit, hair, hc) in enumerate(((KITS["blue"], 1, (60, 40, 30)), (KITS["blue"], 5, (230, 190, 90)),
                                             (KITS["blue"], 11, (30, 30, 36)))):
            _player(c, "ceremony", k, kit, (30 + k * 62, 34), 2.3, facing=1, hair=hair, hair_color=hc)
    elif n == 4:
        c.paint(c.rect(92, 40, 148, 70, 3, grow=1.2), P.INK)
        c.vertical_gradient(c.rect(92, 40, 148, 70, 3), (140, 96, 64), (90, 60, 40))
        from .characters import trophy
        big = trophy(9).resize((60, 72), Image.NEAREST)
        c.blit(big, 90, h - 68 - 72)
        for k in range(12):
            a = k * 2 * math.pi / 12
            star(c, 120 + math.cos(a) * 80, 100 + math.sin(a) * 45, 4, [P.GOLD, P.RED, P.GEM][k % 3])
    else:
        _goal_frame(c, 140, 40, 80, 70)
        football(c, 168, 80, 10)
        for k in range(4):
            c.paint(c.capsule(40 + k * 22, 50 + k * 8, 150, 78, 1.5), P.WHITE, 0.4 + k * 0.1)
        text(c, "GOAL!", "en", 70, 120, 26, gradient=(P.GOLD_LIGHT, P.GOLD), stroke=2.0)
    _frame(c, w, h)
    return c.image()


def _goal_frame(c, x, y, w, h):
    c.paint(c.rect(x, y, x + w, y + h), (255, 255, 255), 0.18)
    for k in range(1, 8):
        c.paint(c.rect(x + k * w / 8, y, x + k * w / 8 + 0.8, y + h), P.WHITE, 0.5)
    for k in range(1, 7):
        c.paint(c.rect(x, y + k * h / 7, x + w, y + k * h / 7 + 0.8), P.WHITE, 0.5)
    for a, b in (((x, y), (x, y + h)), ((x + w, y), (x + w, y + h)), ((x, y + h), (x + w, y + h))):
        c.paint(c.capsule(*a, *b, 4.0, grow=1.0), P.INK)
    for a, b in (((x, y), (x, y + h)), ((x + w, y), (x + w, y + h)), ((x, y + h), (x + w, y + h))):
        c.paint(c.capsule(*a, *b, 4.0), P.WHITE)


# ---- month banners --------------------------------------------------------------------------------
def month_bar():
    c = Canvas(640, 40, ss=2)
    c.paint(c.rect(0, 4, 640, 36), P.INK, 0.75)
    c.vertical_gradient(c.rect(0, 6, 640, 34), (70, 96, 170, 230), (30, 40, 86, 230))
    c.paint(c.rect(0, 6, 640, 8), P.GOLD)
    c.paint(c.rect(0, 32, 640, 34), P.GOLD)
    return c.image()


def month_picture(n, lang):
    return title_text(200, 40, label("month%d" % n, lang), lang, size=28)


# ---- training pop-up ------------------------------------------------------------------------------
def training_stats_box():
    """160 x 60 dark box under the stat labels: rows at y 48, 28 and 8 (from its lower edge),
    the before column ends at x 81 and the after column at x 145."""
    w, h = 160, 60
    c = Canvas(w, h, ss=2, flip_y=True)
    c.paint(c.rect(0, 0, w, h, 6), P.INK)
    c.vertical_gradient(c.rect(1.5, 1.5, w - 1.5, h - 1.5, 5), (50, 64, 110), (24, 32, 64))
    for y, caption in ((48, "PW"), (28, "SPD"), (8, "STP")):
        text(c, caption, "en", 16, y + 7.5, 10, fill=P.GOLD_LIGHT, stroke=0.8, outline=P.INK)
        arrow_head(c, 104, y + 7.5, 9, "right", P.GOLD)
    return c.image()


def training_animation(kind, frame):
    """112 x 88 looping pictures of the training: power (kicking at a wall), speed (sprinting
    between cones) and stamina (jogging with a skipping rope rhythm)."""
    w, h = 112, 88
    c = Canvas(w, h, ss=2, flip_y=True)
    c.vertical_gradient(c.rect(0, 0, w, h, 8), (140, 200, 245), (220, 240, 252), h, 0)
    _field(c, w, 26, stripe=18)
    kit = KITS["blue"]
    if kind == "pw":
        c.paint(c.rect(88, 20, 108, 84, 2, grow=1.0), P.INK)
        c.vertical_gradient(c.rect(88, 20, 108, 84, 2), (200, 90, 70), (150, 60, 50))
        for y in range(24, 84, 8):
            c.paint(c.rect(88, y, 108, y + 1), (120, 50, 40))
        k = [0, 1, 2, 3, 4, 4][frame]
        _player(c, "kick", k, kit, (10, 12), 1.8, facing=1)
        bx = [44, 46, 56, 70, 82, 60][frame]
        football(c, bx, 18 if frame < 4 else 26, 5)
    elif kind == "spd":
        for x in ((100 - frame * 16) % 120 - 10, (160 - frame * 16) % 120 - 10):
            c.paint(c.polygon([(x - 5, 20), (x + 5, 20), (x, 34)], grow=0.8), P.INK)
            c.paint(c.polygon([(x - 5, 20), (x + 5, 20), (x, 34)]), P.ORANGE)
        _player(c, "run", frame, kit, (26, 14), 1.8, facing=1)
        for k in range(3):
            c.paint(c.capsule(8, 46 + k * 10, 30 - k * 4, 46 + k * 10, 2.0), P.WHITE, 0.8)
    else:
        _player(c, "run", frame * 3 // 2 % 6, kit, (30, 14), 1.8, facing=1, hair=8, hair_color=(40, 40, 46))
        for k in range(2):
            c.paint(c.ellipse(78 + k * 8, 64 - ((frame + k) % 4) * 4, 2.0, 3.0), (120, 200, 255))
        heart = lambda g, s=1.0 + 0.15 * (frame % 2): (c.ellipse(92 - 4 * s, 74, 4 * s, grow=g) | c.ellipse(92 + 4 * s, 74, 4 * s, grow=g)
                                                       | c.polygon([(92 - 8 * s, 72), (92 + 8 * s, 72), (92, 62 - 2 * s)], grow=g))
        c.paint(heart(1.0), P.INK)
        c.paint(heart(0.0), P.RED)
    _frame(c, w, h, 8)
    return c.image()


def training_title(key, lang):
    """240 x 24 pop-up title, anchored at its bottom centre."""
    special = key.startswith("sp_")
    colors = (P.GOLD_LIGHT, P.GOLD) if special else (P.WHITE, (200, 226, 255))
    c = Canvas(240, 24)
    c.paint(c.rect(4, 1, 236, 23, 10), P.PURPLE_DARK if special else P.NAVY)
    text(c, label(key, lang), lang, 120, 12, 14, gradient=colors, stroke=1.0, max_width=224, max_height=20)
    return c.image()


# ---- tutorial ---------------------------------------------------------------------------------------
def tutorial_box():
    """640 x 70 panel along the top of the screen for the tutorial lines."""
    w, h = 640, 70
    c = Canvas(w, h, ss=2)
    c.paint(c.rect(4, 4, w - 4, h - 4, 12), P.INK, 0.85)
    c.vertical_gradient(c.rect(7, 7, w - 7, h - 7, 10), (46, 62, 116, 240), (24, 32, 66, 240))
    football(c, 34, h / 2, 16)
    return c.image()


def tap_to_continue():
    c = Canvas(160, 24)
    text(c, "TAP TO CONTINUE", "en", 72, 12, 13, fill=P.WHITE, stroke=1.0)
    arrow_head(c, 148, 12, 12, "right", P.GOLD)
    return c.image()


def wrong_direction():
    c = Canvas(256, 32)
    c.paint(c.rect(6, 3, 250, 29, 12), P.INK, 0.6)
    text(c, "WRONG DIRECTION!", "en", 128, 16, 18, gradient=((255, 200, 190), P.RED), stroke=1.6,
         max_width=236, max_height=26)
    return c.image()


def touch_guide(frame):
    """48 x 56 pointing hand; the second picture presses down with a ripple."""
    w, h = 48, 56
    c = Canvas(w, h, flip_y=True)
    press = frame == 1
    dy = -3 if press else 0
    if press:
        c.paint(c.ellipse(18, 44 + dy + 2, 13) - c.ellipse(18, 44 + dy + 2, 10), P.WHITE, 0.8)
    shapes = [lambda g: c.capsule(18, 46 + dy, 18, 26 + dy, 7, grow=g),
              lambda g: c.rect(16, 4 + dy, 40, 30 + dy, 7, grow=g),
              lambda g: c.capsule(26, 28 + dy, 26, 22 + dy, 6, grow=g),
              lambda g: c.capsule(33, 27 + dy, 33, 21 + dy, 6, grow=g)]
    for s in shapes:
        c.paint(s(1.2), P.INK)
    for s in shapes:
        c.paint(s(0.0), P.WHITE)
    c.paint(c.rect(16, 4 + dy, 40, 8 + dy, 2), (200, 206, 222))
    return c.image()


# ---- web view -----------------------------------------------------------------------------------------
def web_bar():
    c = Canvas(16, 64, ss=2)
    c.vertical_gradient(c.rect(0, 0, 16, 64), (40, 40, 48), (10, 10, 14))
    return c.image()


def web_close(pushed):
    return button(64, 64, None, "en", "grey" if not pushed else "navy", "push" if pushed else "normal",
                  radius=14, icon=lambda c, x, y, s: cross(c, x, y, s))


# ---- story and ending --------------------------------------------------------------------------------
def story_scene(kind):
    """640 x 480 backdrops: a sunny town pitch for the opening, a rainy evening for a failed
    career, fireworks over the stadium for the ending."""
    w, h = 640, 480
    c = Canvas(w, h, ss=2, flip_y=True)
    if kind == "opening":
        _sky(c, w, h)
        for x, y, s in ((90, 400, 50), (330, 430, 40), (520, 380, 56)):
            _cloud(c, x, y, s)
        c.paint(c.ellipse(560, 430, 30), (255, 240, 160))
    elif kind == "fail":
        _sky(c, w, h, (70, 80, 110), (150, 150, 170))
        for x, y, s in ((120, 400, 70), (360, 420, 80), (560, 390, 60)):
            _cloud(c, x, y, s, 0.6)
    else:
        _sky(c, w, h, (14, 20, 56), (70, 60, 120))
        rng = np.random.default_rng(12)
        for _ in range(60):
            c.paint(c.ellipse(rng.uniform(0, w), rng.uniform(250, h), rng.uniform(0.6, 1.4)), P.WHITE, 0.8)
        for (x, y, col) in ((140, 380, P.GOLD), (320, 420, P.RED), (500, 370, P.GEM)):
            for k in range(16):
                a = k * 2 * math.pi / 16
                c.paint(c.capsule(x + math.cos(a) * 12, y + math.sin(a) * 12, x + math.cos(a) * 46,
                                  y + math.sin(a) * 46, 3.0, 1.0), col, 0.9)
    # Stand and pitch.
    stand = (90, 110, 160) if kind == "opening" else ((70, 74, 96) if kind == "fail" else (50, 56, 100))
    c.paint(c.rect(0, 150, w, 230), shade(stand, 0.8))
    rng = np.random.default_rng({"opening": 1, "fail": 2, "ending": 3}[kind])
    for row in range(5):
        for x in np.arange(6 + (row % 2) * 6, w, 12.0):
            col = [P.RED, P.GOLD, P.BLUE, P.WHITE, P.GREEN][rng.integers(5)]
            k = 0.6 if kind != "opening" else 1.0
            c.paint(c.ellipse(x, 160 + row * 14, 4.5), shade(col, 0.75 * k))
            c.paint(c.ellipse(x, 167 + row * 14, 3.0), shade(P.SKIN, k))
    grass = (P.GRASS, P.GRASS_DARK) if kind == "opening" else ((70, 120, 80), (60, 104, 70))
    _field(c, w, 150, stripe=64, colors=grass)
    c.paint(c.rect(0, 146, w, 150), P.GRASS_LINE, 0.9)
    if kind == "fail":
        rng = np.random.default_rng(5)
        rain = c.empty()
        for _ in range(260):
            x, y = rng.uniform(0, w), rng.uniform(0, h)
            rain = rain | c.capsule(x, y, x - 3, y - 16, 1.0)
        c.paint(rain, (200, 214, 240), 0.5)
    return c.image()


def ending_picture(n):
    """320 x 200 framed scenes of the champions."""
    w, h = 320, 200
    c = Canvas(w, h, ss=2, flip_y=True)
    _sky(c, w, h, (40, 40, 100), (190, 120, 160))
    _field(c, w, 60, stripe=32)
    if n == 1:
        for k, (hair, hc) in enumerate(((1, (60, 40, 30)), (5, (230, 190, 90)), (11, (30, 30, 36)), (3, (150, 70, 40)))):
            _player(c, "ceremony", (k * 2) % 6, KITS["red"], (20 + k * 72, 36), 2.6, facing=1, hair=hair, hair_color=hc)
        for k in range(20):
            x = (k * 53) % w
            y = 90 + (k * 37) % 100
            c.paint(c.rect(x, y, x + 4, y + 3, 0.5), [P.GOLD, P.RED, P.GEM, P.WHITE][k % 4])
    else:
        from .characters import trophy
        big = trophy(9).resize((100, 120), Image.NEAREST)
        c.blit(big, 110, h - 50 - 120)
        for k in range(2):
            _player(c, "ceremony", k * 3, KITS["red"], (30 + k * 190, 36), 2.8, facing=1 if k == 0 else -1,
                    hair=[1, 11][k], hair_color=[(60, 40, 30), (30, 30, 36)][k])
        for k in range(10):
            a = k * 2 * math.pi / 10
            sparkle(c, 160 + math.cos(a) * 90, 120 + math.sin(a) * 50, 10, P.GOLD_LIGHT)
    _frame(c, w, h)
    return c.image()


def _register():
    loc, plain = {}, {}
    plain["title/logo.png"] = logo
    plain["ui/present.png"] = present
    plain["title/tt_bg.png"] = intro_sky
    plain["title/tt_cloud.png"] = intro_clouds
    plain["title/tt_city.png"] = intro_city
    plain["title/tt_ground.png"] = intro_ground
    plain["title/tt_ball.png"] = intro_ball
    plain["title/tap2s.png"] = tap_to_start
    loc["title/tt_title.png"] = intro_title
    plain["loading/loadbg.png"] = loading_background
    for n in range(1, 6):
        plain["loading/loadimg%d.png" % n] = partial(loading_picture, n)
    plain["month/monthbar.png"] = month_bar
    for n in range(1, 13):
        loc["month/month%d.png" % n] = partial(month_picture, n)
    plain["training/img_training.png"] = training_stats_box
    for kind, count in (("pw", 6), ("spd", 6), ("stp", 4)):
        for i in range(count):
            plain["training/img_%s%d.png" % (kind, i + 1)] = partial(training_animation, kind, i)
    for name, key in (("tt_pw", "power_training"), ("tt_spd", "speed_training"), ("tt_stp", "stamina_training"),
                      ("ttsp_pw", "sp_power_training"), ("ttsp_spd", "sp_speed_training"),
                      ("ttsp_stp", "sp_stamina_training")):
        loc["training/%s.png" % name] = partial(training_title, key)
    plain["tutorial/tutobox.png"] = tutorial_box
    plain["tutorial/tap2con.png"] = tap_to_continue
    plain["tutorial/tutotext_wrong.png"] = wrong_direction
    plain["tutorial/tuto_touch1.png"] = partial(touch_guide, 0)
    plain["tutorial/tuto_touch2.png"] = partial(touch_guide, 1)
    plain["webview/blackbar.png"] = web_bar
    plain["webview/button_x.png"] = partial(web_close, False)
    plain["webview/button_x_pushed.png"] = partial(web_close, True)
    plain["ui/opening_bg.png"] = partial(story_scene, "opening")
    plain["ui/failending_bg.png"] = partial(story_scene, "fail")
    plain["ui/ending_bg.png"] = partial(story_scene, "ending")
    plain["ui/ending_1.png"] = partial(ending_picture, 1)
    plain["ui/ending_2.png"] = partial(ending_picture, 2)
    return loc, plain


LOCALISED, PLAIN = _register()
