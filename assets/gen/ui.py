"""The interface pictures under "ui/": buttons, tabs, tables, headings and icons. Sizes follow
where the game places each picture (positions inside a table are in the table's own pixels).
`LOCALISED` maps names to drawers taking a language; `PLAIN` maps names to drawers without one."""

import math
from functools import partial

import numpy as np
from PIL import Image

from . import palette as P
from .canvas import Canvas, shade
from .characters import trophy
from .textfont import label
from .widgets import (arrow_head, button, coin, cross, football, gem, header_band, heading_strip,
                      inset, labelled_button, music_note, padlock, panel, sparkle, speaker, star,
                      tab, text, title_text)

STATES = ("normal", "push", "lock")
# Premium-currency price of a tier's teams, as the team table of the game has them: the six
# ordinary teams of a tier, and its last two ("sp") teams.
TEAM_PRICES = {1: 0, 2: 12, 3: 24, 4: 36, 5: 48, 6: 60, 7: 72, 8: 84}
SPECIAL_TEAM_PRICES = {1: 5, 2: 17, 3: 29, 4: 41, 5: 53, 6: 65, 7: 77, 8: 89}


def _suffix(state):
    return {"normal": "", "push": "_push", "lock": "_lock"}[state]


# ---- tables -----------------------------------------------------------------------------------
def blackbg():
    c = Canvas(680, 560, ss=1)
    c.paint(c.full(), (0, 0, 0), 0.6)
    return c.image()


def popup_table():
    """388 x 184: black message lines are centred at x 194; buttons sit at (4, 8) and (272, 8)."""
    c = Canvas(388, 184, ss=2)
    panel(c, 0, 0, 388, 184, "light", radius=12)
    return c.image()


def intable():
    """320 x 240: the pause menu and the result table; its children are centred at x 160."""
    c = Canvas(320, 240, ss=2)
    panel(c, 0, 0, 320, 240, "light", radius=14)
    c.paint(c.rect(20, 26, 300, 30, 2), P.PAPER_SHADE)
    return c.image()


def shop_table(lang):
    """504 x 272: three offers at x 73, 238 and 403 (icon at y 160, buy button at y 24), tabs
    at (116, 224) and (288, 224), close button at (464, 228)."""
    w, h = 504, 272
    c = Canvas(w, h, ss=2, flip_y=True)
    panel(c, 0, 0, w, h, "dark", radius=12, frame=P.NAVY_LIGHT)
    text(c, label("shop", lang), lang, 58, 244, 18, gradient=(P.GOLD_LIGHT, P.GOLD), stroke=1.4,
         max_width=100, max_height=28)
    for x in (73, 238, 403):
        inset(c, x - 74, 14, x + 74, 214, "dark", radius=8)
        c.paint(c.ellipse(x, 160, 34), P.WHITE, 0.08)
    return c.image()


def options_table(lang):
    """388 x 196: switches at (20|120|220, 88) 88 x 64 (sound effects, music, weather), close at
    (336, 164), save and load at (74, 16) and (198, 16), 116 x 36, in the backup box."""
    w, h = 388, 196
    c = Canvas(w, h, ss=2, flip_y=True)
    panel(c, 0, 0, w, h, "light", radius=12)
    header_band(c, 10, 160, 200, 190, label("options", lang), lang, "blue")
    for x in (20, 120, 220):
        inset(c, x - 2, 86, x + 90, 154, "light", radius=6)
    for x, key in ((20, "sound_effects"), (120, "music"), (220, "weather")):
        text(c, label(key, lang), lang, x + 44, 77, 11, fill=P.NAVY, stroke=0.0, max_width=86,
             max_height=14, shadow=False)
    # The backup caption stands inside its box, left of the buttons and level with them: over
    # the box it would stand right under the switches' captions and read as one of them.
    inset(c, 10, 10, 322, 58, "light", radius=6)
    text(c, label("backup", lang), lang, 41, 34, 11, fill=P.NAVY, stroke=0.0, max_width=54,
         max_height=14, shadow=False)
    return c.image()


def regist_table(lang):
    """516 x 248: the title band over the game's lines (black, from y 192 up to 212 and from 172),
    the column headings (black, y 136) on the cream, and under each a dark box for the team's
    lines (light yellow at y 106 and 85, white at 69) at x 130 and 386."""
    w, h = 516, 248
    c = Canvas(w, h, ss=2, flip_y=True)
    panel(c, 0, 0, w, h, "light", radius=12)
    header_band(c, 140, 218, 376, 240, label("register_team", lang), lang, "purple")
    for x in (130, 386):
        inset(c, x - 110, 60, x + 110, 130, "dark", radius=8)
    arrow_head(c, 258, 96, 30, "right", P.GOLD)
    return c.image()


def training_table(lang):
    """424 x 160: three columns (power, speed, stamina) of 140 pixels, each with a training
    button at y 92 and a special one at y 8, 128 wide, starting 4 pixels in."""
    w, h = 424, 160
    c = Canvas(w, h, ss=2, flip_y=True)
    panel(c, 0, 0, w, h, "light", radius=10)
    colors = {"power": P.RED, "speed": P.BLUE, "stamina": P.GREEN}
    for k, key in enumerate(("power", "speed", "stamina")):
        x0 = 4 + k * 140
        col = colors[key]
        c.paint(c.rect(x0 - 1, 52, x0 + 130, 90, 4), shade(col, 1.6), 0.5)
        c.paint(c.rect(x0 - 1, 134, x0 + 130, 156, 6, grow=0.8), P.INK)
        c.vertical_gradient(c.rect(x0 - 1, 134, x0 + 130, 156, 6), shade(col, 1.25), shade(col, 0.85))
        text(c, label(key, lang), lang, x0 + 64, 145, 13, stroke=1.0, outline=shade(col, 0.5),
             max_width=120, max_height=20)
        _stat_icon(c, key, x0 + 64, 71, 26)
    return c.image()


def _stat_icon(c, key, x, y, s):
    if key == "power":
        # A flexed fist: a bold lightning bolt.
        pts = [(x + s * 0.1, y + s * 0.5), (x - s * 0.3, y - s * 0.05), (x - s * 0.02, y - s * 0.05),
               (x - s * 0.12, y - s * 0.5), (x + s * 0.3, y + s * 0.08), (x + s * 0.02, y + s * 0.08)]
        c.paint(c.polygon(pts, grow=1.0), P.INK)
        c.paint(c.polygon(pts), P.GOLD)
    elif key == "speed":
        for k, dy in enumerate((-0.25, 0.0, 0.25)):
            c.paint(c.capsule(x - s * 0.45 + k * 3, y + dy * s, x + s * 0.1, y + dy * s, 3.0, grow=0.8), P.INK)
            c.paint(c.capsule(x - s * 0.45 + k * 3, y + dy * s, x + s * 0.1, y + dy * s, 3.0), P.WHITE)
        arrow_head(c, x + s * 0.28, y, s * 0.6, "right", P.BLUE)
    else:
        heart = lambda g: (c.ellipse(x - s * 0.2, y + s * 0.12, s * 0.25, grow=g) |
                           c.ellipse(x + s * 0.2, y + s * 0.12, s * 0.25, grow=g) |
                           c.polygon([(x - s * 0.43, y + s * 0.05), (x + s * 0.43, y + s * 0.05),
                                      (x, y - s * 0.45)], grow=g))
        c.paint(heart(1.0), P.INK)
        c.paint(heart(0.0), P.RED)
        c.paint(c.ellipse(x - s * 0.22, y + s * 0.2, s * 0.08), P.WHITE, 0.8)


def color_table(lang):
    """516 x 256 (the width is fixed by the slider arithmetic): tabs over the top edge, the
    preview figure on the left, sliders or name boxes on the right (from y 56), the stripe
    switch and its caption below them at y 16."""
    w, h = 516, 256
    c = Canvas(w, h, ss=2, flip_y=True)
    panel(c, 0, 0, w, 222, "light", radius=12)
    text(c, label("colors", lang), lang, 60, 237, 13, gradient=(P.WHITE, P.GOLD_LIGHT), stroke=1.2,
         max_width=108, max_height=20)
    # The preview stands with its feet at (112, 40), just above the cancel button (up to y 44).
    inset(c, 16, 46, 208, 210, "grass", radius=10)
    c.paint(c.ellipse(112, 50, 48, 6), (0, 0, 0), 0.18)
    inset(c, 216, 56, 500, 210, "light", radius=10)
    return c.image()


def team_table(search=False):
    """136 x 212: a light top row (black name, y 192), a dark band (yellow team, y 169), a
    little pitch where three figures stand, and a dark stats box under it (white, y 25..83).
    The figures' pictures rise from y 72, their feet from 84 (figure.FOOT_MARGIN at scale 2)."""
    w, h = 136, 212
    c = Canvas(w, h, ss=2, flip_y=True)
    frame = P.PURPLE if search else P.NAVY
    panel(c, 0, 0, w, h, "light", radius=10, frame=frame)
    inset(c, 8, 164, 128, 186, "dark", radius=4)
    grass = inset(c, 8, 84, 128, 160, "grass", radius=4)
    c.paint(c.rect(8, 121, 128, 122.5) & grass, P.GRASS_LINE, 0.7)
    inset(c, 8, 8, 128, 82, "dark", radius=4)
    if search:
        # A magnifier while the opponent is being looked up.
        c.paint(c.ellipse(68, 118, 20) - c.ellipse(68, 118, 14), P.INK, 0.7)
        c.paint(c.capsule(82, 104, 94, 92, 6), P.INK, 0.7)
        c.paint(c.ellipse(68, 118, 14), P.WHITE, 0.35)
    return c.image()


def arrow_table():
    c = Canvas(136, 40, ss=2, flip_y=True)
    panel(c, 0, 0, 136, 40, "dark", radius=8)
    return c.image()


def arrow_button(direction, state):
    return button(28, 24, None, "en", "orange", state,
                  icon=lambda c, x, y, s: arrow_head(c, x, y, s * 0.9, direction), radius=6)


def formation_table():
    """358 x 210, the pitch in miniature: markers are placed at x * 358 / 1620, y * 210 / 945."""
    from .pitch import LEFT, RIGHT, BOTTOM, TOP, CENTRE, STADIUM_W, STADIUM_H
    w, h = 358, 210
    c = Canvas(w, h, ss=2)
    c.paint(c.rect(0, 0, w, h, 8), P.INK)
    field = c.rect(2, 2, w - 2, h - 2, 7)
    xs = np.arange(c.W, dtype=np.float32) / c.ss
    band = ((xs // 20) % 2)[None, :, None]
    colors = np.array(P.GRASS, np.float32) + (np.array(P.GRASS_DARK, np.float32) - np.array(P.GRASS, np.float32)) * band
    c.paint_array(field, np.broadcast_to(colors, (c.H, c.W, 3)))
    sx, sy = w / STADIUM_W, h / STADIUM_H
    line = P.GRASS_LINE

    def frame_rect(x0, y0, x1, y1):
        a = c.rect(x0 * sx, (STADIUM_H - y1) * sy, x1 * sx, (STADIUM_H - y0) * sy)
        b = c.rect(x0 * sx + 1.2, (STADIUM_H - y1) * sy + 1.2, x1 * sx - 1.2, (STADIUM_H - y0) * sy - 1.2)
        c.paint(a - b, line)
    frame_rect(LEFT, BOTTOM, RIGHT, TOP)
    c.paint(c.rect(CENTRE[0] * sx - 0.6, (STADIUM_H - TOP) * sy, CENTRE[0] * sx + 0.6, (STADIUM_H - BOTTOM) * sy), line)
    r = 100 * sx
    c.paint(c.ellipse(CENTRE[0] * sx, CENTRE[1] * sy, r + 0.6) - c.ellipse(CENTRE[0] * sx, CENTRE[1] * sy, r - 0.6), line)
    for end, side in ((LEFT, 1), (RIGHT, -1)):
        x1 = end + side * 200
        frame_rect(min(end, x1), CENTRE[1] - 240, max(end, x1), CENTRE[1] + 240)
        x1 = end + side * 54
        frame_rect(min(end, x1), CENTRE[1] - 101, max(end, x1), CENTRE[1] + 101)
    return c.image()


def formation_marker(team):
    c = Canvas(10, 10)
    col = P.TEAM_BLUE if team == 1 else P.TEAM_RED
    c.paint(c.ellipse(5, 5, 4.2, grow=0.8), P.INK)
    c.paint(c.ellipse(5, 5, 4.2), col)
    c.paint(c.ellipse(3.8, 3.8, 1.4), P.WHITE, 0.7)
    return c.image()


def mini_team_table(kind):
    """96 x 80 bracket cards: own team blue, teams still in red, knocked out grey. A thin frame
    leaves the game's labels inside: the tier and the name in black on the cream (centred at
    x 10 from y 60, at x 48 from y 33) and the power "%dPTS" in white over a black copy 2 pixels
    lower (right-aligned at x 90, y 57 up to 76) on a dark plate in the top right corner, as
    wide as a seven-character power."""
    w, h = 96, 80
    c = Canvas(w, h, ss=2, flip_y=True)
    frame = {"b": P.BLUE, "r": P.RED, "lose": P.GREY_DARK}[kind]
    c.paint(c.rect(0, 0, w, h, 7), P.INK)
    c.paint(c.rect(1, 1, w - 1, h - 1, 6), frame)
    inner = c.rect(3, 3, w - 3, h - 3, 5)
    c.vertical_gradient(inner, P.PAPER, P.PAPER_SHADE)
    c.vertical_gradient(c.rect(20, 52, w - 3, h - 3, 5) & inner, shade(frame, 0.55), shade(frame, 0.35))
    if kind == "lose":
        c.paint(inner, (120, 120, 130), 0.35)
    return c.image()


# Where the match list puts its boxes on the two boards (board pixels, y up; every box is a
# 96 x 80 card): the rows of the narrow board (semi-final, final) and of the wide board (first,
# second and third round; its winner's place never takes a box).
BOX_W, BOX_H = 96, 80
NARROW_ROWS = [[(56 + 144 * k, 8) for k in range(4)], [(128 + 288 * k, 92) for k in range(2)]]
WIDE_ROWS = [[(16 + 112 * k, 0) for k in range(8)], [(72 + 224 * k, 84) for k in range(4)],
             [(184 + 448 * k, 132) for k in range(2)]]


def _bracket_links(row, next_row):
    """The lines from each pair of boxes of `row` to the box of `next_row` that its winner
    takes: over the gap when the next box stands above the pair, otherwise from the boxes'
    facing sides at a height both boxes share."""
    lines = []
    for k, (tx, ty) in enumerate(next_row):
        (ax, ay), (bx, _) = row[2 * k:2 * k + 2]
        if ty >= ay + BOX_H:
            y = (ay + BOX_H + ty) / 2
            lines.append([(ax + BOX_W / 2, y), (bx + BOX_W / 2, y)])
        else:
            y = (max(ay, ty) + min(ay, ty) + BOX_H) / 2
            lines.append([(ax + BOX_W, y), (tx, y)])
            lines.append([(tx + BOX_W, y), (bx, y)])
    return lines


def match_box(kind):
    """The boards holding the bracket: 1 the narrow one (640 x 180), 2 the wide one (923 x 270).
    Every place a box can take is marked, each pair is joined to the place its winner takes,
    and the last two places face each other across a trophy."""
    w, h = (640, 180) if kind == 1 else (923, 270)
    c = Canvas(w, h, ss=2, flip_y=True)
    c.paint(c.rect(0, 0, w, h, 14), P.INK, 0.8)
    c.vertical_gradient(c.rect(3, 3, w - 3, h - 3, 12), (46, 62, 110, 230), (26, 36, 70, 230))
    c.paint(c.rect(3, h - 6, w - 3, h - 3, 12), P.WHITE, 0.2)
    rows = NARROW_ROWS if kind == 1 else WIDE_ROWS
    lines = [line for row, above in zip(rows, rows[1:]) for line in _bracket_links(row, above)]
    cup = trophy(9).resize((40, 48), Image.NEAREST)
    (ax, ay), (bx, _) = rows[-1]
    cx, cy = (ax + BOX_W + bx) / 2, ay + BOX_H / 2
    lines += [[(ax + BOX_W, cy), (cx - cup.width / 2, cy)], [(cx + cup.width / 2, cy), (bx, cy)]]
    for line in lines:
        c.paint(c.polyline(line, 3.0, grow=0.8), P.INK, 0.6)
        c.paint(c.polyline(line, 3.0), P.GOLD_LIGHT, 0.85)
    for x, y in (place for row in rows for place in row):
        c.paint(c.rect(x + 1, y + 1, x + BOX_W - 1, y + BOX_H - 1, 8) -
                c.rect(x + 2.5, y + 2.5, x + BOX_W - 2.5, y + BOX_H - 2.5, 7), P.WHITE, 0.25)
    c.blit(cup, cx - cup.width / 2, h - cy - cup.height / 2)
    return c.image()


def sub_heading():
    """Group heading strip, 640 x 20: the group name is written at (54, 9)."""
    c = Canvas(640, 20, ss=2)
    c.vertical_gradient(c.rect(0, 1, 640, 19), (255, 196, 84, 235), (222, 104, 24, 235))
    c.paint(c.rect(0, 18, 640, 19), P.INK)
    football(c, 20, 10, 7)
    return c.image()


def heading(key, lang):
    return heading_strip(label(key, lang), lang)


def small_heading(key, lang):
    """200 x 16: the 1P / 2P selection heading."""
    c = Canvas(200, 16, ss=4)
    c.paint(c.rect(0, 0, 200, 16, 8), P.INK, 0.75)
    text(c, label(key, lang), lang, 100, 8, 11, gradient=(P.WHITE, P.GOLD_LIGHT), stroke=1.0,
         max_width=190, max_height=14)
    return c.image()


def _versus_bar(c, caption=None):
    """The formation heading's bar along the picture's lowest 20 pixels (the canvas counts y
    upwards), with an optional language-free caption."""
    c.paint(c.polygon([(20, 20), (364, 20), (384, 0), (0, 0)]), P.INK, 0.85)
    c.vertical_gradient(c.polygon([(22, 18.5), (362, 18.5), (380, 1.5), (4, 1.5)]), (64, 84, 150), (30, 40, 84))
    if caption is None:
        football(c, 192, 10, 6.5)
    else:
        text(c, caption, "en", 192, 10, 13, gradient=(P.WHITE, P.GOLD_LIGHT), stroke=1.0,
             max_width=300, max_height=18)


def versus_title(caption):
    """384 x 20 headings of the exhibition and PVP formation screens."""
    c = Canvas(384, 20, ss=4, flip_y=True)
    _versus_bar(c, caption)
    return c.image()


def round_title():
    """384 x 48 heading of a league's formation screen: the game writes the round's name in
    black from (192, 20) upwards, on the light plate above the bar (x 62..322, y 20..48)."""
    c = Canvas(384, 48, ss=4, flip_y=True)
    c.paint(c.rect(62, 14, 322, 47.5, 8, grow=1.0), P.INK, 0.85)
    c.vertical_gradient(c.rect(62, 14, 322, 47.5, 8), P.PAPER, P.PAPER_SHADE)
    _versus_bar(c)
    return c.image()


# ---- main frame -----------------------------------------------------------------------------------
def main_background():
    """640 x 480 diagonal stripes that repeat every 40 pixels both ways, so the drifting tiles
    loop without a seam."""
    ss = 8
    ys, xs = np.mgrid[0:40 * ss, 0:40 * ss].astype(np.float32) / ss
    stripe = ((xs + ys) % 40.0) < 20.0
    base, light = np.array((44, 92, 170), np.float32), np.array((54, 106, 186), np.float32)
    tile = base + (light - base) * stripe[..., None]
    tile = tile.reshape(40, ss, 40, ss, 3).mean(axis=(1, 3))
    dots = Canvas(40, 40, ss=8)
    for x, y in ((10, 30), (30, 10)):
        dots.paint(dots.ellipse(x, y, 2.2), P.WHITE, 0.12)
    dot = np.asarray(dots.image(), np.float32)
    a = dot[..., 3:4] / 255
    tile = tile * (1 - a) + dot[..., :3] * a
    tile_img = Image.fromarray(np.round(tile).astype(np.uint8), "RGB").convert("RGBA")
    out = Image.new("RGBA", (640, 480))
    for y in range(0, 480, 40):
        for x in range(0, 640, 40):
            out.paste(tile_img, (x, y))
    return out


def main_background_overlay():
    """A soft vignette and a light floor glow over the moving tiles."""
    w, h = 640, 480
    ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
    d = np.hypot((xs - w / 2) / (w / 2), (ys - h / 2) / (h / 2))
    alpha = np.clip((d - 0.55) * 0.6, 0, 0.45)
    out = np.zeros((h, w, 4), np.float32)
    out[..., :3] = (10, 16, 40)
    out[..., 3] = alpha * 255
    glow = np.clip(1 - np.hypot((xs - w / 2) / (w * 0.6), (ys - h * 0.95) / (h * 0.35)), 0, 1) * 0.25
    out[..., :3] = out[..., :3] * (1 - glow[..., None]) + np.array([255, 255, 255]) * glow[..., None]
    out[..., 3] = np.maximum(out[..., 3], glow * 255)
    return Image.fromarray(out.astype(np.uint8), "RGBA")


def main_bar():
    """640 x 28: month at x 188, wins at 234, losses at 300 (white labels at y 8); the gold
    amount ends at x 454 before its plus button at 456, the premium amount at 590 before 592."""
    w, h = 640, 28
    c = Canvas(w, h, ss=4, flip_y=True)
    c.vertical_gradient(c.rect(0, 0, w, h), (40, 52, 96), (18, 24, 52))
    c.paint(c.rect(0, 0, w, 1.2), P.INK)
    c.paint(c.rect(0, h - 2, w, h - 1), P.WHITE, 0.2)
    football(c, 16, 14, 9)
    text(c, "TURNKICK", "en", 30, 14, 12, anchor="lm", gradient=(P.WHITE, P.GOLD_LIGHT), stroke=1.0)
    inset(c, 182, 3, 364, 25, "dark", radius=4)
    for x0, x1, icon in ((372, 456, coin), (512, 592, gem)):
        inset(c, x0, 3, x1 + 4, 25, "dark", radius=4)
        icon(c, x0 + 11, 14, 15)
    return c.image()


def plus_button(kind, state):
    style = "gold" if kind == "gold" else "purple"
    return button(44, 28, None, "en", style, state, radius=6,
                  icon=lambda c, x, y, s: _plus(c, x, y, s))


def _plus(c, x, y, s):
    for g, col in ((0.9, P.INK), (0.0, P.WHITE)):
        c.paint(c.rect(x - s * 0.45, y - s * 0.13, x + s * 0.45, y + s * 0.13, s * 0.1, grow=g) |
                c.rect(x - s * 0.13, y - s * 0.45, x + s * 0.13, y + s * 0.45, s * 0.1, grow=g), col)


def close_button(state, size=28):
    return button(size, size, None, "en", "red", state, radius=size * 0.45,
                  icon=lambda c, x, y, s: cross(c, x, y, s * 1.0))


def ok_button(state):
    return button(112, 36, "OK", "en", "green", state)


# ---- match HUD and pop-ups -------------------------------------------------------------------
def fast_forward():
    c = Canvas(80, 48)
    c.paint(c.rect(2, 4, 78, 44, 14), P.INK, 0.6)
    for x in (28, 50):
        arrow_head(c, x, 24, 30, "right", P.WHITE)
    return c.image()


def pause_button(state):
    def bars(c, x, y, s):
        for dx in (-s * 0.22, s * 0.22):
            c.paint(c.rect(x + dx - s * 0.12, y - s * 0.36, x + dx + s * 0.12, y + s * 0.36, 1.5, grow=0.9), P.INK)
            c.paint(c.rect(x + dx - s * 0.12, y - s * 0.36, x + dx + s * 0.12, y + s * 0.36, 1.5), P.WHITE)
    return button(42, 42, None, "en", "navy", state, radius=10, icon=bars)


def touch_marker():
    c = Canvas(32, 32)
    c.paint(c.ellipse(16, 16, 14) - c.ellipse(16, 16, 10.5), P.INK, 0.8)
    c.paint(c.ellipse(16, 16, 13.2) - c.ellipse(16, 16, 11.3), P.WHITE)
    cross(c, 16, 16, 18, P.RED)
    return c.image()


def player_area(n):
    """Half the screen at scale 2, shown while each player confirms they are ready."""
    w, h = 320, 480
    col = P.TEAM_BLUE if n == 1 else P.TEAM_RED
    c = Canvas(w, h, ss=2)
    c.paint(c.rect(4, 4, w - 4, h - 4, 18), col, 0.28)
    c.paint(c.rect(4, 4, w - 4, h - 4, 18) - c.rect(9, 9, w - 9, h - 9, 14), col, 0.85)
    text(c, "%dP" % n, "en", w / 2, h / 2 - 20, 96, gradient=(P.WHITE, shade(col, 1.5)), stroke=4,
         outline=shade(col, 0.4), digits=True)
    text(c, "TOUCH", "en", w / 2, h / 2 + 60, 30, stroke=2.0, outline=shade(col, 0.4))
    return c.image()


def win_rays():
    """Rotating rays behind the winner's table."""
    size = 400
    c = Canvas(size, size, ss=2)
    cx = cy = size / 2
    for k in range(18):
        a0 = k * 2 * math.pi / 18
        a1 = a0 + math.pi / 18
        r = size / 2
        c.paint(c.polygon([(cx, cy), (cx + math.cos(a0) * r, cy + math.sin(a0) * r),
                           (cx + math.cos(a1) * r, cy + math.sin(a1) * r)]), P.GOLD_LIGHT, 0.45)
    ys, xs = np.mgrid[0:c.H, 0:c.W].astype(np.float32)
    fade = np.clip(1 - np.hypot(xs - c.W / 2, ys - c.H / 2) / (c.W / 2), 0, 1)
    c.pixels *= fade[..., None]
    return c.image()


def crown():
    c = Canvas(64, 48)
    pts = [(6, 40), (4, 14), (18, 26), (32, 6), (46, 26), (60, 14), (58, 40)]
    c.paint(c.polygon(pts, grow=1.4), P.INK)
    c.vertical_gradient(c.polygon(pts), P.GOLD_LIGHT, P.GOLD_DARK)
    c.paint(c.rect(6, 36, 58, 44, 2, grow=1.4), P.INK)
    c.vertical_gradient(c.rect(6, 36, 58, 44, 2), P.GOLD, P.GOLD_DARK)
    for x, col in ((19, P.RED), (32, P.GEM), (45, P.GREEN)):
        c.paint(c.ellipse(x, 40, 2.6), col)
    for x, y in ((4, 13), (32, 5), (60, 13)):
        c.paint(c.ellipse(x, y, 3.2, grow=1.0), P.INK)
        c.paint(c.ellipse(x, y, 3.2), P.GOLD_LIGHT)
    return c.image()


def ribbon():
    w, h = 240, 36
    c = Canvas(w, h, ss=2)
    tails = [(0, 10), (26, 10), (26, 34), (0, 34), (9, 22)]
    for pts in (tails, [(w - x, y) for x, y in tails]):
        c.paint(c.polygon(pts, grow=1.2), P.INK)
        c.paint(c.polygon(pts), P.RED_DARK)
    c.paint(c.rect(18, 2, w - 18, 28, 3, grow=1.2), P.INK)
    c.vertical_gradient(c.rect(18, 2, w - 18, 28, 3), (255, 120, 110), P.RED)
    c.paint(c.rect(22, 5, w - 22, 7), P.WHITE, 0.4)
    for x in (40, w / 2, w - 40):
        star(c, x, 15, 6, P.GOLD_LIGHT)
    return c.image()


def result_text(caption, colors):
    return title_text(240, 56, caption, "en", colors=colors, size=40)


# ---- title screen buttons (icons only: these have no localised copies) -----------------------
def _icon_button(kind, state):
    style = {"options": "navy", "rank2": "blue", "achievement2": "gold", "moregame": "green"}[kind]

    def gear(c, x, y, s):
        pts = []
        for k in range(16):
            a = k * 2 * math.pi / 16
            r = s * (0.5 if k % 2 == 0 else 0.38)
            pts.append((x + math.cos(a) * r, y + math.sin(a) * r))
        c.paint(c.polygon(pts, grow=1.0), P.INK)
        c.paint(c.polygon(pts), P.WHITE)
        c.paint(c.ellipse(x, y, s * 0.16), P.INK)

    def podium(c, x, y, s):
        for dx, hgt, col in ((-s * 0.36, 0.45, P.SILVER), (0, 0.75, P.GOLD), (s * 0.36, 0.3, P.BRONZE)):
            c.paint(c.rect(x + dx - s * 0.17, y + s * 0.45 - s * hgt, x + dx + s * 0.17, y + s * 0.45, 1, grow=0.9), P.INK)
            c.paint(c.rect(x + dx - s * 0.17, y + s * 0.45 - s * hgt, x + dx + s * 0.17, y + s * 0.45, 1), col)

    def medal(c, x, y, s):
        c.paint(c.polygon([(x - s * 0.3, y - s * 0.5), (x - s * 0.05, y - s * 0.5), (x + s * 0.08, y),
                           (x - s * 0.12, y)], grow=0.9), P.INK)
        c.paint(c.polygon([(x - s * 0.3, y - s * 0.5), (x - s * 0.05, y - s * 0.5), (x + s * 0.08, y),
                           (x - s * 0.12, y)]), P.RED)
        c.paint(c.polygon([(x + s * 0.3, y - s * 0.5), (x + s * 0.05, y - s * 0.5), (x - s * 0.08, y),
                           (x + s * 0.12, y)]), P.BLUE)
        coin(c, x, y + s * 0.15, s * 0.6)
        star(c, x, y + s * 0.15, s * 0.15, P.WHITE, outline=False)

    def games(c, x, y, s):
        c.paint(c.rect(x - s * 0.5, y - s * 0.3, x + s * 0.5, y + s * 0.35, s * 0.2, grow=1.0), P.INK)
        c.paint(c.rect(x - s * 0.5, y - s * 0.3, x + s * 0.5, y + s * 0.35, s * 0.2), P.WHITE)
        c.paint(c.rect(x - s * 0.36, y - s * 0.04, x - s * 0.12, y + s * 0.04), P.INK)
        c.paint(c.rect(x - s * 0.28, y - s * 0.12, x - s * 0.2, y + s * 0.12), P.INK)
        c.paint(c.ellipse(x + s * 0.2, y - s * 0.06, s * 0.06), P.RED)
        c.paint(c.ellipse(x + s * 0.32, y + s * 0.06, s * 0.06), P.BLUE)
    icon = {"options": gear, "rank2": podium, "achievement2": medal, "moregame": games}[kind]
    return button(140, 40, None, "en", style, state, icon=lambda c, x, y, s: icon(c, x, y, s))


def moregame_reward():
    c = Canvas(24, 24)
    coin(c, 12, 13, 20)
    sparkle(c, 19, 5, 8, P.WHITE)
    return c.image()


def toggle_button(kind, on):
    """88 x 64 switches of the options pop-up: sound effects ("fx"), music ("bgm") and weather
    effects in matches ("sfx")."""
    def icon(c, x, y, s):
        if kind == "fx":
            speaker(c, x, y, s, on)
        elif kind == "bgm":
            music_note(c, x, y, s, on)
        else:
            _weather(c, x, y, s, on)
    return button(88, 64, None, "en", "blue" if on else "grey", "normal", icon=icon)


def _weather(c, x, y, s, on):
    """A sun half behind a cloud; crossed out when weather effects are off."""
    c.paint(c.ellipse(x - s * 0.12, y - s * 0.1, s * 0.26, grow=0.9), P.INK)
    c.paint(c.ellipse(x - s * 0.12, y - s * 0.1, s * 0.26), P.GOLD)
    for k in range(8):
        a = k * math.pi / 4
        c.paint(c.capsule(x - s * 0.12 + math.cos(a) * s * 0.33, y - s * 0.1 + math.sin(a) * s * 0.33,
                          x - s * 0.12 + math.cos(a) * s * 0.42, y - s * 0.1 + math.sin(a) * s * 0.42, 2),
                P.GOLD)
    puffs = ((0.1, 0.15, 0.2), (0.28, 0.1, 0.16), (-0.05, 0.2, 0.15))
    for grow, col in ((0.9, P.INK), (0.0, P.WHITE)):
        for dx, dy, r in puffs:
            c.paint(c.ellipse(x + dx * s, y + dy * s, r * s, grow=grow), col)
    if not on:
        cross(c, x + s * 0.3, y + s * 0.25, s * 0.5, P.RED, s * 0.1)


def cloud_button(direction, state):
    """Backup buttons of the options pop-up: save to the cloud (up) and load from it (down)."""
    def icon(c, x, y, s):
        for g, col in ((1.0, P.INK), (0.0, P.WHITE)):
            c.paint(c.ellipse(x - s * 0.3, y + s * 0.08, s * 0.28, grow=g) |
                    c.ellipse(x + s * 0.05, y - s * 0.08, s * 0.38, grow=g) |
                    c.ellipse(x + s * 0.4, y + s * 0.1, s * 0.26, grow=g) |
                    c.rect(x - s * 0.3, y + s * 0.05, x + s * 0.4, y + s * 0.36, 2, grow=g), col)
        arrow_head(c, x + s * 0.05, y + s * 0.08, s * 0.42, "up" if direction == "up" else "down", P.BLUE)
    return button(116, 36, None, "en", "green" if direction == "up" else "orange", state, icon=icon)


def mode_button(caption, style, state):
    """192 x 72 exhibition mode buttons."""
    return button(192, 72, caption, "en", style, state, text_size=24)


def tier_bar():
    """208 x 32: the game writes the tier label (white, size 17) from (104, 9) upwards, which
    takes the height of every language's line; the bar's top hides the team table's lower edge."""
    w, h = 208, 32
    c = Canvas(w, h)
    c.paint(c.rect(0.5, 0.5, w - 0.5, h - 0.5, 8), P.INK)
    c.vertical_gradient(c.rect(2, 2, w - 2, h - 2, 7), (96, 122, 190), P.NAVY_DARK)
    for x in (16, 192):
        star(c, x, h / 2, 6, P.GOLD)
    return c.image()


def rgb_panel():
    """260 x 120 behind the three sliders, whose knobs run from x 44 to 244 at y 108, 60 and 12
    (from the panel's lower edge): where the game centres the 24-pixel-high knobs."""
    w, h = 260, 120
    c = Canvas(w, h, ss=2, flip_y=True)
    for y, col, letter in ((108, (230, 60, 60), "R"), (60, (70, 190, 80), "G"), (12, (60, 110, 230), "B")):
        c.paint(c.rect(38, y - 6, 250, y + 6, 6, grow=1.0), P.INK)
        x0, x1 = 38, 250
        xs = np.arange(c.W, dtype=np.float32) / c.ss
        t = np.clip((xs - x0) / (x1 - x0), 0, 1)[None, :, None]
        grad = np.array((40, 40, 46), np.float32) + (np.array(col, np.float32) - np.array((40, 40, 46), np.float32)) * t
        c.paint_array(c.rect(38, y - 6, 250, y + 6, 6), np.broadcast_to(grad, (c.H, c.W, 3)))
        c.paint(c.rect(42, y + 2, 246, y + 4, 2), P.WHITE, 0.3)
        text(c, letter, "en", 18, y, 16, fill=col, stroke=1.4, digits=True)
    return c.image()


def rgb_knob(locked):
    """10 x 24: tall enough that a finger's 60-point square (30 pixels at scale 2) can reach two
    neighbouring knobs, 48 pixels apart between centres."""
    c = Canvas(10, 24)
    c.paint(c.rect(0.5, 0.5, 9.5, 23.5, 3), P.INK)
    c.vertical_gradient(c.rect(1.5, 1.5, 8.5, 22.5, 2.5), (255, 255, 255) if not locked else (190, 190, 196),
                        (200, 206, 220) if not locked else (130, 130, 140))
    c.paint(c.rect(4.5, 5, 5.5, 19), P.GREY_DARK)
    return c.image()


def name_bar():
    """Edit-box background, 36 x 36, cut in thirds by the nine-slice sprite: dark, since the
    name boxes write in white."""
    c = Canvas(36, 36)
    c.paint(c.rect(0.5, 0.5, 35.5, 35.5, 8), P.INK)
    c.vertical_gradient(c.rect(2.5, 2.5, 33.5, 33.5, 6.5), P.NAVY_DARK, P.NAVY)
    c.paint(c.rect(2.5, 2.5, 33.5, 5, 6.5), P.INK, 0.35)
    return c.image()


def stripes_toggle(on):
    c = Canvas(28, 16)
    c.paint(c.rect(0.5, 0.5, 27.5, 15.5, 7.5), P.INK)
    c.paint(c.rect(2, 2, 26, 14, 6), P.GREEN if on else P.GREY)
    x = 20 if on else 8
    c.paint(c.ellipse(x, 8, 5.5, grow=0.8), P.INK)
    c.vertical_gradient(c.ellipse(x, 8, 5.5), P.WHITE, (210, 214, 224))
    if on:
        for k in range(3):
            c.paint(c.rect(17.5 + k * 2, 5, 18.3 + k * 2, 11), P.GREEN_DARK)
    return c.image()


def caption_picture(key, lang, w=120, h=20):
    c = Canvas(w, h)
    text(c, label(key, lang), lang, w / 2, h / 2, h * 0.62, fill=P.NAVY, outline=P.WHITE, stroke=1.0,
         max_width=w - 4, max_height=h - 2, shadow=False)
    return c.image()


# ---- menus -------------------------------------------------------------------------------------
def big_menu_button(key, lang, state):
    """272 x 100 main menu cards with a symbol on the left."""
    style = {"continue": "orange", "new_campaign": "green", "exhibition": "blue"}[key]

    def icon(c, x, y, s):
        if key == "continue":
            arrow_head(c, x + 2, y, s * 0.9, "right", P.WHITE)
        elif key == "new_campaign":
            star(c, x, y, s * 0.5, P.GOLD_LIGHT)
        else:
            football(c, x, y, s * 0.45)
    return button(272, 100, label(key, lang), lang, style, state, icon=icon, text_size=28, icon_x=44)


def league_button(n, lang, state):
    """136 x 136 league badges: the shield with the league's number at the top, its name under
    it, and at the bottom the dark slot where the game writes the best round reached (the bitmap
    font at scale 2 from (68, 16): its line box fills y 16..64, its glyphs about x 24..112)."""
    w = h = 136
    c = Canvas(w, h, ss=2, flip_y=True)
    metal = [P.BRONZE] * 3 + [P.SILVER] * 3 + [P.GOLD] * 3
    hue = [P.GREEN, P.BLUE, P.ORANGE, P.RED, P.PURPLE, (60, 170, 180), (220, 90, 150), (90, 110, 200), P.GOLD_DARK][n - 1]
    if state == "lock":
        hue = P.GREY
    if state == "push":
        hue = shade(hue, 0.8)
    drop = 3 if state == "push" else 0
    c.paint(c.rect(2, 0, w - 2, h - 6, 16, grow=1.2), P.INK)
    c.paint(c.rect(2, 0, w - 2, h - 6, 16), shade(hue, 0.6))
    face = c.rect(2, 4 - drop, w - 2, h - 2 - drop, 16)
    c.paint(c.rect(2, 4 - drop, w - 2, h - 2 - drop, 16, grow=1.2), P.INK)
    c.vertical_gradient(face, shade(hue, 1.35), shade(hue, 0.9))
    c.paint(face - face.shifted(0, int(c.s(1.5))), P.WHITE, 0.35)
    # Emblem: a shield with the league number.
    sx, sy = 68, 112 - drop
    shield = [(sx - 18, sy + 19), (sx + 18, sy + 19), (sx + 18, sy - 3), (sx, sy - 19), (sx - 18, sy - 3)]
    c.paint(c.polygon(shield, grow=1.6), P.INK)
    c.vertical_gradient(c.polygon(shield), shade(metal[n - 1], 1.3), shade(metal[n - 1], 0.8))
    text(c, str(n), "en", sx, sy + 3, 22, gradient=(P.WHITE, P.PAPER_SHADE), stroke=1.6, digits=True)
    # Name plate and the slot for the round text.
    text(c, label("league%d" % n, lang), lang, 68, 80 - drop, 12, stroke=1.2, outline=shade(hue, 0.4),
         max_width=124, max_height=20)
    c.paint(c.rect(8, 14 - drop, 128, 66 - drop, 6), P.INK, 0.45)
    if state == "lock":
        # A locked league hides its round text; the lock takes the slot.
        c.paint(face, (60, 60, 70), 0.35)
        padlock(c, 68, 42, 40)
    return c.image()


def team_select_button(kind, tier, lang, state):
    """112 x 48 card buttons: tier 1's plain teams are free ("SELECT"), other teams show their
    price in the premium currency; "sp" teams cost a little more."""
    if kind == "plain" and tier == 1:
        return button(112, 48, label("choose", lang), lang, "green", state)
    price = (SPECIAL_TEAM_PRICES if kind == "sp" else TEAM_PRICES)[tier]
    style = "purple" if kind == "sp" else "blue"
    return button(112, 48, str(price), "en", style, state, text_size=20,
                  icon=lambda c, x, y, s: gem(c, x, y, s * 0.9))


def exhibition_select_button(lang, state):
    if state == "lock":
        return button(112, 48, label("locked", lang), lang, "grey", "lock")
    return button(112, 48, label("choose", lang), lang, "orange", state)


def one_p_marker():
    c = Canvas(112, 48)
    c.paint(c.rect(1, 1, 111, 47, 12), P.INK)
    c.vertical_gradient(c.rect(3, 3, 109, 45, 10), (120, 170, 255), P.BLUE_DARK)
    text(c, "1P", "en", 56, 24, 28, stroke=2.0, outline=P.INK, digits=True)
    return c.image()


# ---- ceremony, story, ending ---------------------------------------------------------------------
def placard():
    """640 x 120 board for the league's name (black, centred 20 pixels below its top)."""
    w, h = 640, 120
    c = Canvas(w, h, ss=2)
    c.paint(c.rect(0, 10, w, h - 10), P.INK, 0.9)
    c.vertical_gradient(c.rect(0, 13, w, h - 13), P.PAPER, P.PAPER_SHADE)
    c.paint(c.rect(0, 13, w, 19), P.GOLD)
    c.paint(c.rect(0, h - 19, w, h - 13), P.GOLD)
    for x in (24, w - 24):
        star(c, x, h / 2, 10, P.GOLD)
    return c.image()


def pollen(n):
    c = Canvas(4, 4)
    col = [P.GOLD, P.RED, P.GEM][n - 1]
    if n == 1:
        c.paint(c.ellipse(2, 2, 1.8), col)
    elif n == 2:
        c.paint(c.rect(0.3, 0.8, 3.7, 3.2, 0.4), col)
    else:
        c.paint(c.polygon([(2, 0.2), (3.8, 3.6), (0.2, 3.6)]), col)
    return c.image()


def speech_bubble(w, h, tail_x):
    """A white speech bubble with its tail in the lowest 8 pixels of the picture."""
    c = Canvas(w, h, ss=2)
    body = lambda g: c.rect(2, 2, w - 2, h - 8, min(14, h * 0.4), grow=g) | \
        c.polygon([(tail_x - 7, h - 10), (tail_x + 7, h - 10), (tail_x - 4, h - 1.5)], grow=g)
    c.paint(body(1.4), P.INK)
    c.paint(body(0.0), P.WHITE)
    c.paint(c.rect(6, 4, w - 6, 7, 3), P.INK, 0.06)
    return c.image()


def ending_credits(lang):
    """254 x 142: the credits as they come to rest inside the ending picture's frame (the game
    slides them up to (346, 122) over the picture at (280, H / 2 - 416), both at scale 2), with
    equal margins on every side on a 960-point-high screen."""
    w, h = 254, 142
    c = Canvas(w, h, ss=2)
    c.paint(c.rect(0, 0, w, h, 12), P.INK, 0.7)
    text(c, label("thanks", lang), lang, w / 2, 22, 16, gradient=(P.GOLD_LIGHT, P.GOLD), stroke=1.4,
         max_width=w - 16)
    lines = [label(key, lang) for key in ("title", "credits_design", "credits_art", "credits_fonts")]
    for k, line in enumerate(lines):
        text(c, line, lang, w / 2, 52 + k * 22, 11 if k else 15, stroke=1.0, max_width=w - 16)
    return c.image()


def _fmt(fn, *args):
    return partial(fn, *args)


def _register():
    loc, plain = {}, {}
    # Buttons with words, in every state the game asks for.
    for name, key, size, style, states in (
            ("b_buy", "buy", (80, 36), "green", ("normal", "push")),
            ("b_resume", "resume", (160, 56), "green", ("normal", "push")),
            ("b_abandon", "abandon", (160, 56), "red", ("normal", "push")),
            ("b_quit", "quit", (160, 56), "red", ("normal", "push")),
            ("pb_cancel", "cancel", (112, 36), "red", ("normal", "push")),
            ("pb_ok", "ok", (112, 36), "green", STATES),
            ("b_back", "back", (112, 40), "navy", ("normal", "push")),
            ("b_next", "next", (192, 40), "orange", STATES),
            ("b_retire", "retire", (112, 40), "red", ("normal", "push")),
            ("pb_reok", "register", (112, 36), "purple", STATES),
            ("b_colorsetting", "uniform", (160, 40), "blue", ("normal", "push")),
            ("b_gamestart", "start", (192, 40), "orange", ("normal", "push")),
            ("b_main", "main", (112, 40), "navy", ("normal", "push"))):
        for st in states:
            loc["ui/%s%s.png" % (name, _suffix(st))] = _fmt(_labelled, size, key, style, st)
    for name, key, icon, price_x in (("b_training", "train", coin, 47), ("b_sptraining", "special", gem, 66)):
        for st in ("normal", "push"):
            loc["ui/%s%s.png" % (name, _suffix(st))] = _fmt(_price_button, key, icon, price_x, st)
    for name, key in (("goldshop", "gold"), ("zellshop", "zell")):
        for on in (True, False):
            loc["ui/b_%s_%s.png" % (name, "on" if on else "off")] = _fmt(_tab, (160, 40), key, on)
    for name, key in (("name", "name"), ("body", "skin"), ("tshirt", "shirt"), ("trunk", "shorts")):
        for on in (True, False):
            loc["ui/b_%s_%s.png" % (name, "on" if on else "off")] = _fmt(_tab, (100, 28), key, on)
    loc["ui/text_pause.png"] = lambda lang: title_text(160, 40, label("pause", lang), lang, size=28)
    loc["ui/quit.png"] = lambda lang: _words(54, 40, "quit_question", lang)
    for name, key in (("tittle_selectleague", "select_league"), ("tittle_listofmatches", "list_of_matches"),
                      ("tittle_exhibition", "exhibition"), ("tittle_management", "management"),
                      ("tittle_teamselect", "select_team")):
        loc["ui/%s.png" % name] = _fmt(heading, key)
    loc["ui/tittle_1pselect.png"] = _fmt(small_heading, "1p_select")
    loc["ui/tittle_2pselect.png"] = _fmt(small_heading, "2p_select")
    for n in range(1, 10):
        for st in STATES:
            loc["ui/b_league%d%s.png" % (n, _suffix(st))] = _fmt(_league, n, st)
    for key, name in (("continue", "b_continuegame"), ("new_campaign", "b_newcampaign"),
                      ("exhibition", "b_exhibition")):
        for st in ("normal", "push"):
            loc["ui/%s%s.png" % (name, _suffix(st))] = _fmt(_big, key, st)
    loc["ui/shop_table.png"] = shop_table
    loc["ui/options_table.png"] = options_table
    loc["ui/regist_table.png"] = regist_table
    loc["ui/trainingtable.png"] = training_table
    loc["ui/ending_credits.png"] = ending_credits
    loc["ui/colorsettingtable.png"] = color_table
    loc["ui/text_teamname.png"] = _fmt(caption_picture, "team_name")
    loc["ui/text_stripes.png"] = _fmt(caption_picture, "stripes")
    for st in ("normal", "push"):
        loc["ui/b_teamselect1%s.png" % _suffix(st)] = _fmt(_team_select, "plain", 1, st)
    for st in STATES:
        loc["ui/exb_teamselect%s.png" % _suffix(st)] = _fmt(_exb_select, st)

    # Pictures without words.
    plain["ui/blackbg.png"] = blackbg
    plain["ui/popup_table.png"] = popup_table
    plain["ui/intable.png"] = intable
    plain["ui/mainbg.png"] = main_background
    plain["ui/mainbg2.png"] = main_background_overlay
    plain["ui/mainbar.png"] = main_bar
    for st in ("normal", "push"):
        plain["ui/goldplus%s.png" % _suffix(st)] = _fmt(plus_button, "gold", st)
        plain["ui/zellplus%s.png" % _suffix(st)] = _fmt(plus_button, "zell", st)
        plain["ui/b_x%s.png" % _suffix(st)] = _fmt(close_button, st)
        plain["ui/ib_ok%s.png" % _suffix(st)] = _fmt(ok_button, st)
        plain["ui/b_pause%s.png" % _suffix(st)] = _fmt(pause_button, st)
        plain["ui/b_arrow%s.png" % _suffix(st)] = _fmt(arrow_button, "left", st)
        plain["ui/b_arrow2%s.png" % _suffix(st)] = _fmt(arrow_button, "right", st)
        for kind in ("options", "rank2", "achievement2", "moregame"):
            plain["ui/b_%s%s.png" % (kind, _suffix(st))] = _fmt(_icon_button, kind, st)
        plain["ui/b_save%s.png" % _suffix(st)] = _fmt(cloud_button, "up", st)
        plain["ui/b_load%s.png" % _suffix(st)] = _fmt(cloud_button, "down", st)
        plain["ui/b_1vc%s.png" % _suffix(st)] = _fmt(mode_button, "1P VS CPU", "blue", st)
        plain["ui/b_1v2%s.png" % _suffix(st)] = _fmt(mode_button, "1P VS 2P", "orange", st)
        for n in range(2, 9):
            plain["ui/b_teamselect%d%s.png" % (n, _suffix(st))] = _fmt(team_select_button, "plain", n, "en", st)
        for n in range(1, 9):
            plain["ui/b_teamselect%dsp%s.png" % (n, _suffix(st))] = _fmt(team_select_button, "sp", n, "en", st)
    for st in STATES:
        plain["ui/b_pvp%s.png" % _suffix(st)] = _fmt(mode_button, "PVP", "purple", st)
    plain["ui/gold.png"] = _fmt(_currency_icon, "gold")
    plain["ui/zell.png"] = _fmt(_currency_icon, "zell")
    plain["ui/fastforward.png"] = fast_forward
    plain["ui/intext_x.png"] = touch_marker
    plain["ui/1parea.png"] = _fmt(player_area, 1)
    plain["ui/2parea.png"] = _fmt(player_area, 2)
    plain["ui/fx_win.png"] = win_rays
    plain["ui/crown.png"] = crown
    plain["ui/ribbon.png"] = ribbon
    plain["ui/text_youwin.png"] = _fmt(result_text, "YOU WIN!", (P.GOLD_LIGHT, P.GOLD))
    plain["ui/text_youlose.png"] = _fmt(result_text, "YOU LOSE", ((200, 220, 255), (110, 140, 220)))
    plain["ui/text_1pwin.png"] = _fmt(result_text, "1P WIN!", ((200, 226, 255), P.BLUE))
    plain["ui/text_2pwin.png"] = _fmt(result_text, "2P WIN!", ((255, 200, 190), P.RED))
    plain["ui/tittle_vs.png"] = round_title
    # Mode names read the same in every language, as on the title's mode buttons.
    for caption, name in (("1P VS 2P", "tittle_1pvs2p"), ("1P VS CPU", "tittle_1pvscpu"), ("PVP", "tittle_pvp")):
        plain["ui/%s.png" % name] = _fmt(versus_title, caption)
    plain["ui/teamtable.png"] = team_table
    plain["ui/teamtable_search.png"] = _fmt(team_table, True)
    plain["ui/arrowtable.png"] = arrow_table
    plain["ui/formationtable.png"] = formation_table
    plain["ui/formation_p1.png"] = _fmt(formation_marker, 1)
    plain["ui/formation_p2.png"] = _fmt(formation_marker, 2)
    plain["ui/tittle_sub.png"] = sub_heading
    plain["ui/matchbox1.png"] = _fmt(match_box, 1)
    plain["ui/matchbox2.png"] = _fmt(match_box, 2)
    for kind in ("b", "r", "lose"):
        plain["ui/miniteamtable_%s.png" % kind] = _fmt(mini_team_table, kind)
    plain["ui/placard.png"] = placard
    for n in (1, 2, 3):
        plain["ui/pollen%d.png" % n] = _fmt(pollen, n)
    plain["ui/minitext_bubble.png"] = _fmt(speech_bubble, 200, 32, 40)
    plain["ui/text_bubble.png"] = _fmt(speech_bubble, 420, 128, 70)
    plain["ui/moregame_reward.png"] = moregame_reward
    for kind in ("fx", "bgm", "sfx"):
        for on in (True, False):
            plain["ui/b_%s_%s.png" % (kind, "on" if on else "off")] = _fmt(toggle_button, kind, on)
    plain["ui/tierbar.png"] = tier_bar
    plain["ui/rgb.png"] = rgb_panel
    plain["ui/b_rgb.png"] = _fmt(rgb_knob, False)
    plain["ui/b_rgb_lock.png"] = _fmt(rgb_knob, True)
    plain["ui/namebar.png"] = name_bar
    plain["ui/b_stripes_on.png"] = _fmt(stripes_toggle, True)
    plain["ui/b_stripes_off.png"] = _fmt(stripes_toggle, False)
    plain["ui/exb_1p.png"] = one_p_marker
    return loc, plain


def _labelled(size, key, style, state, lang):
    return labelled_button(size[0], size[1], key, lang, style, state)


def _price_button(key, icon, price_x, state, lang):
    """128 x 40 training buttons. The game writes the price in the bitmap font from
    (price_x, 12) towards the right end, its line box filling y 12..36, so the face stays plain
    there; the currency symbol and the word share the column left of it."""
    w, h = 128, 40
    style = "blue" if icon is coin else "purple"
    c = Canvas(w, h)
    c.blit(button(w, h, None, lang, style, state), 0, 0)
    drop = max(2.0, h * 0.08) if state == "push" else 0.0
    x = price_x / 2 + 1
    icon(c, x, 13 + drop, 17)
    text(c, label(key, lang), lang, x, 29 + drop, 11, outline=P.BUTTON_STYLES[style][2], stroke=1.0,
         max_width=price_x - 6, max_height=12)
    return c.image()


def _tab(size, key, on, lang):
    return tab(size[0], size[1], label(key, lang), lang, on)


def _words(w, h, key, lang):
    c = Canvas(w, h)
    text(c, label(key, lang), lang, w / 2, h / 2, h * 0.5, fill=P.NAVY, outline=P.WHITE, stroke=1.2,
         max_width=w - 2, max_height=h - 4, shadow=False)
    return c.image()


def _league(n, state, lang):
    return league_button(n, lang, state)


def _big(key, state, lang):
    return big_menu_button(key, lang, state)


def _team_select(kind, tier, state, lang):
    return team_select_button(kind, tier, lang, state)


def _exb_select(state, lang):
    return exhibition_select_button(lang, state)


def _currency_icon(kind):
    c = Canvas(48, 48)
    if kind == "gold":
        for x, y in ((16, 30), (30, 32), (23, 20)):
            coin(c, x, y, 24)
    else:
        gem(c, 24, 24, 38)
        sparkle(c, 38, 10, 10)
    return c.image()


LOCALISED, PLAIN = _register()
