"""Shared pieces of the interface pictures: text with an outline, buttons in their normal,
pressed and locked states, tabs, panels, heading strips and small icons."""

import math

from . import palette as P
from .canvas import Canvas, shade
from .textfont import digits_font, fit_size, font, label


# ---- text -------------------------------------------------------------------------------------
def text(canvas, string, lang, x, y, size, fill=P.WHITE, outline=P.INK, stroke=1.0, anchor="mm",
         gradient=None, max_width=None, max_height=None, digits=False, shadow=True):
    """Draw a label: `gradient` (top, bottom) replaces the flat fill; the size shrinks to fit
    `max_width` x `max_height` when given. Returns the size used."""
    if max_width is not None:
        size = fit_size(canvas, string, lang, max_width, max_height or size * 1.6, size, stroke)
    f = digits_font(canvas.s(size)) if digits else font(lang, canvas.s(size))
    fill_mask, outline_mask = canvas.text_masks(string, f, x, y, anchor=anchor, stroke=stroke,
                                                spacing=size * 0.15)
    if shadow and stroke > 0:
        offset = int(round(canvas.s(max(0.75, stroke * 0.8))))
        canvas.paint(outline_mask.shifted(0, offset), outline, 0.55)
    if stroke > 0:
        canvas.paint(outline_mask, outline)
    if gradient:
        canvas.vertical_gradient(fill_mask, gradient[0], gradient[1])
    else:
        canvas.paint(fill_mask, fill)
    return size


# ---- buttons ----------------------------------------------------------------------------------
def button(width, height, caption=None, lang="en", style="orange", state="normal", icon=None,
           text_size=None, radius=None, caption_y=None, icon_x=None):
    """A raised key: a face over a darker base. "push" lowers the face onto the base and darkens
    it; "lock" greys it out and adds a padlock. `icon(canvas, cx, cy, size)` draws an optional
    symbol left of the caption (or centred when there is no caption)."""
    c = Canvas(width, height)
    if state == "lock":
        style = "grey"
    top, bottom, rim = P.BUTTON_STYLES[style]
    if state == "push":
        top, bottom = shade(top, 0.82), shade(bottom, 0.82)
    depth = max(2.0, height * 0.08)
    r = radius if radius is not None else min(height * 0.32, 14)
    face_drop = depth if state == "push" else 0.0
    x0, y0, x1, y1 = 0.75, 0.75, width - 0.75, height - 0.75
    # Base (the key's side) and the outline around everything.
    c.paint(c.rect(x0, y0 + depth, x1, y1, r, grow=0.75), P.INK)
    c.paint(c.rect(x0, y0 + depth, x1, y1, r), rim)
    fy0, fy1 = y0 + face_drop, y1 - depth + face_drop
    c.paint(c.rect(x0, fy0, x1, fy1, r, grow=0.75), P.INK)
    face = c.rect(x0, fy0, x1, fy1, r)
    c.vertical_gradient(face, top, bottom)
    # Gloss on the upper half and a thin light rim at the top edge.
    gloss = c.rect(x0 + 2, fy0 + 1.5, x1 - 2, fy0 + (fy1 - fy0) * 0.48, max(1, r - 2))
    c.paint(gloss, P.WHITE, 0.22)
    c.paint(face - face.shifted(0, int(c.s(1.2))), P.WHITE, 0.35)
    cx = width / 2
    cy = (fy0 + fy1) / 2 if caption_y is None else caption_y + face_drop
    text_color = P.WHITE if state != "lock" else (226, 226, 232)
    size = text_size or (fy1 - fy0) * 0.5
    if state == "lock":
        padlock(c, 4 + (fy1 - fy0) * 0.3, (fy0 + fy1) / 2, (fy1 - fy0) * 0.55)
    if icon is not None:
        icon_size = (fy1 - fy0) * 0.62
        if caption:
            ix = icon_x if icon_x is not None else 6 + icon_size / 2
            icon(c, ix, (fy0 + fy1) / 2, icon_size)
            cx = (ix + icon_size / 2 + width) / 2
        else:
            icon(c, cx, (fy0 + fy1) / 2, (fy1 - fy0) * 0.95)
    if caption:
        left_pad = (fy1 - fy0) * 0.6 if state == "lock" else 0
        avail = width - 14 - left_pad - (0 if icon is None else (fy1 - fy0) * 0.7)
        text(c, caption, lang, cx + left_pad / 2, cy, size, fill=text_color, outline=rim,
             stroke=max(1.0, size * 0.12), max_width=avail, max_height=(fy1 - fy0) * 0.8)
    return c.image()


def labelled_button(width, height, key, lang, style="orange", state="normal", **kwargs):
    return button(width, height, label(key, lang), lang, style, state, **kwargs)


def tab(width, height, caption, lang, on):
    """A folder tab: bright and raised when selected, dull when not."""
    c = Canvas(width, height)
    style = "orange" if on else "navy"
    top, bottom, rim = P.BUTTON_STYLES[style]
    r = height * 0.35
    shape = lambda g: c.rect(0.75, 0.75 if on else 3, width - 0.75, height + r, r, grow=g)
    c.paint(shape(0.75), P.INK)
    c.vertical_gradient(shape(0), top, bottom)
    c.paint(shape(0) - shape(0).shifted(0, int(c.s(1.2))), P.WHITE, 0.35)
    color = P.WHITE if on else (190, 200, 226)
    text(c, caption, lang, width / 2, (height + (0 if on else 2)) / 2, height * 0.52, fill=color,
         outline=rim, stroke=1.0, max_width=width - 10, max_height=height * 0.8)
    return c.image()


# ---- panels -----------------------------------------------------------------------------------
def panel(c, x0, y0, x1, y1, kind="light", radius=8.0, frame=None):
    """A framed table: "light" (cream inside, for black labels) or "dark" (navy inside, for
    white labels). `frame` overrides the frame colour."""
    frame = frame or (P.NAVY if kind == "light" else P.NAVY_LIGHT)
    c.paint(c.rect(x0, y0, x1, y1, radius, grow=0.0), P.INK)
    c.paint(c.rect(x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5, radius - 1), frame)
    c.paint(c.rect(x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5, radius - 1) -
            c.rect(x0 + 1.5, y0 + 2.5, x1 - 1.5, y1 - 1.5, radius - 1), P.WHITE, 0.35)
    inner = c.rect(x0 + 5, y0 + 5, x1 - 5, y1 - 5, max(2, radius - 4))
    c.paint(c.rect(x0 + 5, y0 + 5, x1 - 5, y1 - 5, max(2, radius - 4), grow=1.0), P.INK, 0.8)
    if kind == "light":
        c.vertical_gradient(inner, P.PAPER, P.PAPER_SHADE)
    else:
        c.vertical_gradient(inner, (58, 76, 132), (32, 44, 86))
    return inner


def inset(c, x0, y0, x1, y1, kind="light", radius=4.0):
    """A recessed box inside a panel (a slot for labels or pictures)."""
    c.paint(c.rect(x0, y0, x1, y1, radius, grow=0.75), P.INK, 0.6)
    box = c.rect(x0, y0, x1, y1, radius)
    if kind == "light":
        c.vertical_gradient(box, (236, 230, 214), (252, 250, 244))
    elif kind == "grass":
        c.vertical_gradient(box, (120, 196, 98), P.GRASS_DARK)
    else:
        c.vertical_gradient(box, (24, 32, 64), (48, 64, 116))
    c.paint(box - box.shifted(0, int(c.s(1.5))), P.INK, 0.35)
    return box


def header_band(c, x0, y0, x1, y1, caption, lang, style="orange", size=None):
    """A coloured title band with a caption, as on the top edge of a table."""
    top, bottom, rim = P.BUTTON_STYLES[style]
    band = c.rect(x0, y0, x1, y1, (y1 - y0) * 0.4)
    c.paint(c.rect(x0, y0, x1, y1, (y1 - y0) * 0.4, grow=0.75), P.INK)
    c.vertical_gradient(band, top, bottom)
    c.paint(band - band.shifted(0, int(c.s(1.2))), P.WHITE, 0.35)
    if caption:
        text(c, caption, lang, (x0 + x1) / 2, (y0 + y1) / 2, size or (y1 - y0) * 0.6,
             outline=rim, stroke=1.0, max_width=(x1 - x0) - 12, max_height=(y1 - y0) * 0.85)


def heading_strip(caption, lang, width=640, height=20, accent=P.ORANGE):
    """The title strip under the main bar: a dark band with a coloured tab holding the title."""
    c = Canvas(width, height)
    band = c.rect(0, 1, width, height - 1)
    c.vertical_gradient(band, (34, 46, 90, 235), (20, 28, 60, 235))
    c.paint(c.rect(0, 1, width, 2), P.WHITE, 0.25)
    c.paint(c.rect(0, height - 2, width, height - 1), P.INK)
    tab_w = min(width * 0.42, 40 + len(caption) * height * 0.62)
    shape = c.polygon([(0, 1), (tab_w, 1), (tab_w - height * 0.7, height - 1), (0, height - 1)])
    c.vertical_gradient(shape, shade(accent, 1.3), shade(accent, 0.8))
    text(c, caption, lang, 12, height / 2, height * 0.62, anchor="lm", outline=P.INK, stroke=1.0,
         max_width=tab_w - height - 10, max_height=height * 0.8)
    # Small stripes to the right, a recurring touch of the menus.
    for i in range(3):
        x = tab_w + 4 + i * 7
        c.paint(c.polygon([(x, 1), (x + 4, 1), (x + 4 - height * 0.7, height - 1),
                           (x - height * 0.7, height - 1)]), accent, 0.55 - i * 0.15)
    return c.image()


def title_text(width, height, caption, lang, colors=(P.GOLD_LIGHT, P.GOLD), outline=P.INK,
               size=None, stroke=None):
    """A big outlined word such as "YOU WIN!", filling most of its picture."""
    c = Canvas(width, height)
    size = size or height * 0.7
    text(c, caption, lang, width / 2, height / 2, size, gradient=colors, outline=outline,
         stroke=stroke or max(1.5, height * 0.07), max_width=width - 8, max_height=height - 4)
    return c.image()


# ---- icons (drawn into an existing canvas, centred on cx, cy, about `s` pixels big) -----------
def coin(c, cx, cy, s, color=P.GOLD, dark=P.GOLD_DARK):
    r = s / 2
    c.paint(c.ellipse(cx, cy, r, grow=0.8), P.INK)
    c.paint(c.ellipse(cx, cy, r), dark)
    c.paint(c.ellipse(cx - r * 0.08, cy - r * 0.1, r * 0.86), color)
    c.paint(c.ellipse(cx - r * 0.08, cy - r * 0.1, r * 0.58), dark, 0.35)
    c.paint(c.ellipse(cx - r * 0.35, cy - r * 0.4, r * 0.22), P.WHITE, 0.8)


def gem(c, cx, cy, s, color=P.GEM, dark=P.GEM_DARK):
    r = s / 2
    outline = [(cx - r, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.85), (cx + r * 0.5, cy - r * 0.85),
               (cx + r, cy - r * 0.3), (cx, cy + r)]
    c.paint(c.polygon(outline, grow=0.8), P.INK)
    c.paint(c.polygon(outline), dark)
    c.paint(c.polygon([(cx - r, cy - r * 0.3), (cx - r * 0.5, cy - r * 0.85),
                       (cx + r * 0.5, cy - r * 0.85), (cx + r, cy - r * 0.3)]), shade(color, 1.3))
    c.paint(c.polygon([(cx - r * 0.45, cy - r * 0.3), (cx + r * 0.45, cy - r * 0.3), (cx, cy + r)]),
            color)
    c.paint(c.polygon([(cx - r * 0.5, cy - r * 0.7), (cx - r * 0.1, cy - r * 0.7),
                       (cx - r * 0.3, cy - r * 0.4)]), P.WHITE, 0.85)


def padlock(c, cx, cy, s):
    w = s * 0.8
    c.paint(c.arc(cx, cy - s * 0.12, w * 0.3, 180, 360, s * 0.22), P.INK)
    c.paint(c.arc(cx, cy - s * 0.12, w * 0.3, 180, 360, s * 0.11), P.SILVER)
    body = lambda g: c.rect(cx - w / 2, cy - s * 0.12, cx + w / 2, cy + s * 0.45, s * 0.1, grow=g)
    c.paint(body(0.8), P.INK)
    c.vertical_gradient(body(0), P.GOLD_LIGHT, P.GOLD_DARK)
    c.paint(c.ellipse(cx, cy + s * 0.12, s * 0.08), P.INK)


def cross(c, cx, cy, s, color=P.WHITE, width=None):
    w = width or s * 0.22
    d = s * 0.3
    for a, b in (((cx - d, cy - d), (cx + d, cy + d)), ((cx - d, cy + d), (cx + d, cy - d))):
        c.paint(c.capsule(a[0], a[1], b[0], b[1], w, grow=0.8), P.INK)
    for a, b in (((cx - d, cy - d), (cx + d, cy + d)), ((cx - d, cy + d), (cx + d, cy - d))):
        c.paint(c.capsule(a[0], a[1], b[0], b[1], w), color)


def arrow_head(c, cx, cy, s, direction, color=P.WHITE):
    """A solid triangle pointing "left", "right", "up" or "down"."""
    r = s / 2
    pts = {"right": [(cx - r * 0.6, cy - r), (cx + r * 0.8, cy), (cx - r * 0.6, cy + r)],
           "left": [(cx + r * 0.6, cy - r), (cx - r * 0.8, cy), (cx + r * 0.6, cy + r)],
           "up": [(cx - r, cy + r * 0.6), (cx, cy - r * 0.8), (cx + r, cy + r * 0.6)],
           "down": [(cx - r, cy - r * 0.6), (cx, cy + r * 0.8), (cx + r, cy - r * 0.6)]}[direction]
    c.paint(c.polygon(pts, grow=0.9), P.INK)
    c.paint(c.polygon(pts), color)


def star(c, cx, cy, r, color=P.GOLD, points=5, inner=0.45, rotation=0.0, outline=True):
    pts = []
    for i in range(points * 2):
        a = rotation + math.pi * i / points - math.pi / 2
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    if outline:
        c.paint(c.polygon(pts, grow=0.8), P.INK)
    c.paint(c.polygon(pts), color)


def speaker(c, cx, cy, s, on=True):
    body = [(cx - s * 0.45, cy - s * 0.15), (cx - s * 0.25, cy - s * 0.15), (cx, cy - s * 0.4),
            (cx, cy + s * 0.4), (cx - s * 0.25, cy + s * 0.15), (cx - s * 0.45, cy + s * 0.15)]
    c.paint(c.polygon(body, grow=0.8), P.INK)
    c.paint(c.polygon(body), P.WHITE)
    if on:
        for r in (0.22, 0.38):
            c.paint(c.arc(cx + s * 0.05, cy, s * r, -50, 50, s * 0.16), P.INK)
            c.paint(c.arc(cx + s * 0.05, cy, s * r, -45, 45, s * 0.08), P.WHITE)
    else:
        cross(c, cx + s * 0.3, cy, s * 0.5, color=P.RED, width=s * 0.1)


def music_note(c, cx, cy, s, on=True):
    pts = [(cx - s * 0.22, cy + s * 0.28), (cx + s * 0.25, cy + s * 0.18)]
    stems = [(cx - s * 0.1, cy + s * 0.25, cx - s * 0.1, cy - s * 0.35),
             (cx + s * 0.37, cy + s * 0.15, cx + s * 0.37, cy - s * 0.45)]
    for g, col in ((0.8, P.INK), (0.0, P.WHITE)):
        for x0, y0, x1, y1 in stems:
            c.paint(c.capsule(x0, y0, x1, y1, s * 0.09, grow=g), col)
        c.paint(c.polygon([(cx - s * 0.1, cy - s * 0.35), (cx + s * 0.37, cy - s * 0.45),
                           (cx + s * 0.37, cy - s * 0.3), (cx - s * 0.1, cy - s * 0.2)], grow=g), col)
        for x, y in pts:
            c.paint(c.ellipse(x, y, s * 0.14, s * 0.1, grow=g), col)
    if not on:
        cross(c, cx + s * 0.1, cy, s * 0.7, color=P.RED, width=s * 0.1)


def sparkle(c, cx, cy, s, color=P.WHITE, alpha=1.0):
    pts = [(cx, cy - s / 2), (cx + s * 0.12, cy - s * 0.12), (cx + s / 2, cy),
           (cx + s * 0.12, cy + s * 0.12), (cx, cy + s / 2), (cx - s * 0.12, cy + s * 0.12),
           (cx - s / 2, cy), (cx - s * 0.12, cy - s * 0.12)]
    c.paint(c.polygon(pts), color, alpha)


def football(c, cx, cy, r, base=P.WHITE, patch=P.INK, outline=True, angle=0.0):
    """A ball with a central pentagon and five neighbours, turned by `angle` radians."""
    if outline:
        c.paint(c.ellipse(cx, cy, r, grow=max(0.8, r * 0.08)), P.INK)
    ball = c.ellipse(cx, cy, r)
    c.paint(ball, base)
    pent = [(cx + math.cos(angle + math.pi * 2 * k / 5 - math.pi / 2) * r * 0.3,
             cy + math.sin(angle + math.pi * 2 * k / 5 - math.pi / 2) * r * 0.3) for k in range(5)]
    c.paint(c.polygon(pent), patch)
    for k in range(5):
        a = angle + math.pi * 2 * k / 5 + math.pi / 2
        px, py = cx + math.cos(a) * r * 0.92, cy + math.sin(a) * r * 0.92
        small = [(px + math.cos(a + math.pi * 2 * j / 5) * r * 0.24,
                  py + math.sin(a + math.pi * 2 * j / 5) * r * 0.24) for j in range(5)]
        c.paint(c.polygon(small) & ball, patch)
    c.paint(ball - ball.shifted(int(c.s(-r * 0.18)), int(c.s(-r * 0.18))), P.INK, 0.18)
    c.paint(c.ellipse(cx - r * 0.38, cy - r * 0.4, r * 0.22), P.WHITE, 0.7)
