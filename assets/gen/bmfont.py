"""Bitmap fonts in the text description format the engine reads ("info", "common", "page",
"char" and "kerning" lines) with one page picture beside the description. Glyphs are white
with a dark outline so the game can colour them; every printable ASCII character is present.
The amounts font shows its currency signs as pictures: "#" the gold coin, "@" the gem of the
premium currency."""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from . import palette as P
from .canvas import Canvas
from .textfont import DEJAVU_BOLD, DEJAVU_CONDENSED_BOLD
from .widgets import coin, gem

CHARS = [chr(c) for c in range(32, 127)]
SS = 4                 # glyphs are drawn at four times their size and filtered down
PAGE_WIDTH = 256
SPACING = 2            # empty pixels between glyphs on the page
KERNING_LETTERS = "AFLPTVWYavwy.,-0123456789"

FONTS = {
    # name: (TrueType file, pixel size, outline width in pixels, face name written in "info",
    #        characters drawn as pictures)
    "qorvafont": (DEJAVU_BOLD, 18, 1.5, "Qorva", {"#": coin, "@": gem}),
    "ttfont": (DEJAVU_CONDENSED_BOLD, 20, 1.0, "TT", {}),
}
# A picture glyph stands on the digits' line and is as tall as a digit with its outline; the
# game's tint multiplies it like any glyph, so it shows in its own colours on an untinted label.
DIGIT = "0"
PICTURE_GAP = 1  # pixels after a picture before the next glyph


def _picture_glyph(draw, digit):
    """A currency picture in place of a glyph, sized and placed like `digit` (the digit's
    _glyph result)."""
    img, xo, yo, _ = digit
    size = img.height
    c = Canvas(size, size)
    draw(c, size / 2, size / 2, size - 2)
    return c.image(), max(0, xo), yo, size + PICTURE_GAP


def _glyph(font, ch, stroke):
    """The glyph of `ch` as an RGBA picture and its placement: (image, xoffset, yoffset,
    xadvance), offsets measured from the pen position at the top of the line."""
    pad = int(stroke * SS) + 4
    ascent, descent = font.getmetrics()
    w = int(font.getlength(ch)) + 2 * pad + 4
    h = ascent + descent + 2 * pad
    img = Image.new("L", (w, h))
    outline = Image.new("L", (w, h))
    ImageDraw.Draw(img).text((pad, pad), ch, font=font, fill=255)
    ImageDraw.Draw(outline).text((pad, pad), ch, font=font, fill=255, stroke_width=int(round(stroke * SS)),
                                 stroke_fill=255)
    fill = np.asarray(img, np.float32) / 255
    ring = np.asarray(outline, np.float32) / 255
    # Premultiplied white over dark outline, then filtered down.
    alpha = np.maximum(fill, ring)
    rgb = np.zeros((h, w, 4), np.float32)
    rgb[..., 0] = fill * 255 + (ring - fill).clip(0) * P.INK[0]
    rgb[..., 1] = fill * 255 + (ring - fill).clip(0) * P.INK[1]
    rgb[..., 2] = fill * 255 + (ring - fill).clip(0) * P.INK[2]
    rgb[..., 3] = alpha
    # Pad to a multiple of SS, anchored at the pen origin (pad is rounded down to it).
    ox = pad - pad % SS
    oy = pad - pad % SS
    rgb = rgb[pad % SS:, pad % SS:]
    hh, ww = rgb.shape[:2]
    H, W = (hh + SS - 1) // SS * SS, (ww + SS - 1) // SS * SS
    full = np.zeros((H, W, 4), np.float32)
    full[:hh, :ww] = rgb
    small = full.reshape(H // SS, SS, W // SS, SS, 4).mean(axis=(1, 3))
    a = small[..., 3:4]
    col = np.where(a > 1e-6, small[..., :3] / np.maximum(a, 1e-6), 0)
    out = np.concatenate([col, a * 255], axis=-1)
    glyph = Image.fromarray(np.clip(np.round(out), 0, 255).astype(np.uint8), "RGBA")
    box = glyph.getbbox()
    advance = int(round(font.getlength(ch) / SS + stroke))
    if box is None:
        return None, 0, 0, advance
    glyph = glyph.crop(box)
    return glyph, box[0] - ox // SS, box[1] - oy // SS, advance


def build(name):
    """(description text, page picture) of bitmap font `name`."""
    path, size, stroke, face, pictures = FONTS[name]
    font = ImageFont.truetype(path, size * SS, layout_engine=ImageFont.Layout.BASIC)
    kern_font = ImageFont.truetype(path, size * SS, layout_engine=ImageFont.Layout.RAQM)
    ascent, descent = font.getmetrics()
    line_height = int(round((ascent + descent) / SS + stroke * 2))
    base = int(round(ascent / SS + stroke))
    glyphs = {}
    for ch in CHARS:
        glyphs[ch] = _glyph(font, ch, stroke)
    for ch, draw in pictures.items():
        glyphs[ch] = _picture_glyph(draw, glyphs[DIGIT])
    # Shelf packing, in character order so the page is easy to read.
    x = y = SPACING
    row_h = 0
    places = {}
    for ch in CHARS:
        img = glyphs[ch][0]
        if img is None:
            places[ch] = (0, 0)
            continue
        if x + img.width + SPACING > PAGE_WIDTH:
            x = SPACING
            y += row_h + SPACING
            row_h = 0
        places[ch] = (x, y)
        x += img.width + SPACING
        row_h = max(row_h, img.height)
    height = 1
    while height < y + row_h + SPACING:
        height *= 2
    page = Image.new("RGBA", (PAGE_WIDTH, height))
    for ch in CHARS:
        img = glyphs[ch][0]
        if img is not None:
            page.alpha_composite(img, places[ch])
    lines = [
        'info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=%d,%d' % (face, size, SPACING, SPACING),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_height, base, PAGE_WIDTH, height),
        'page id=0 file="%s.png"' % name,
        "chars count=%d" % len(CHARS),
    ]
    for ch in CHARS:
        img, xo, yo, adv = glyphs[ch]
        px, py = places[ch]
        w, h = (img.width, img.height) if img is not None else (0, 0)
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d "
                     "page=0 chnl=15" % (ord(ch), px, py, w, h, xo, yo, adv))
    kernings = []
    for a in KERNING_LETTERS:
        for b in KERNING_LETTERS:
            amount = (kern_font.getlength(a + b) - kern_font.getlength(a) - kern_font.getlength(b)) / SS
            amount = int(round(amount))
            if amount != 0:
                kernings.append((ord(a), ord(b), amount))
    lines.append("kernings count=%d" % len(kernings))
    for a, b, amount in kernings:
        lines.append("kerning first=%d second=%d amount=%d" % (a, b, amount))
    return ("\n".join(lines) + "\n").encode("ascii"), page
