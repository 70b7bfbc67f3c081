"""Contact sheets: every picture with its name on one large page (and one page per folder, for
a closer look), and every figure animation with its frames side by side, tinted the way the
game tints them."""

import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from .textfont import DEJAVU_CONDENSED_BOLD

SHEET_WIDTH = 2400
MAX_CELL = (360, 240)        # per-folder sheets
OVERVIEW_CELL = (200, 150)   # the sheet of everything
LABEL_FONT_SIZE = 11
BACKGROUND = (58, 62, 74)


def _checker(w, h, size=8):
    ys, xs = np.mgrid[0:h, 0:w]
    board = ((xs // size + ys // size) % 2).astype(np.uint8)
    arr = np.where(board[..., None] == 1, np.array([150, 150, 158], np.uint8), np.array([120, 120, 128], np.uint8))
    return Image.fromarray(arr.astype(np.uint8), "RGB").convert("RGBA")


def _fit(img, max_cell):
    """Scale a picture for display: tiny ones up by whole factors, big ones down."""
    w, h = img.size
    if w <= 48 and h <= 48:
        k = max(1, min(4, 96 // max(w, h)))
        return img.resize((w * k, h * k), Image.NEAREST), "x%d" % k
    if w > max_cell[0] or h > max_cell[1]:
        k = min(max_cell[0] / w, max_cell[1] / h)
        return img.resize((max(1, int(w * k)), max(1, int(h * k))), Image.BOX), "%.0f%%" % (k * 100)
    return img, ""


def picture_sheet(entries, title, max_cell=MAX_CELL):
    """entries: list of (name, PIL image). Returns the sheet."""
    font = ImageFont.truetype(DEJAVU_CONDENSED_BOLD, LABEL_FONT_SIZE)
    title_font = ImageFont.truetype(DEJAVU_CONDENSED_BOLD, 22)
    cells = []
    for name, img in entries:
        shown, note = _fit(img, max_cell)
        caption = "%s  %dx%d %s" % (name, img.width, img.height, note)
        tw = int(font.getlength(caption)) + 6
        cells.append((shown, caption, max(shown.width + 8, tw)))
    pad, label_h = 10, LABEL_FONT_SIZE + 6
    rows, row, x = [], [], pad
    for cell in cells:
        if row and x + cell[2] > SHEET_WIDTH - pad:
            rows.append(row)
            row, x = [], pad
        row.append(cell)
        x += cell[2] + pad
    if row:
        rows.append(row)
    height = 50 + sum(max(c[0].height for c in r) + label_h + pad * 2 for r in rows)
    sheet = Image.new("RGBA", (SHEET_WIDTH, height), (*BACKGROUND, 255))
    d = ImageDraw.Draw(sheet)
    d.text((pad, 12), title, fill=(240, 240, 240), font=title_font)
    y = 50
    for r in rows:
        rh = max(c[0].height for c in r)
        x = pad
        for shown, caption, cw in r:
            bg = _checker(shown.width, shown.height)
            bg.alpha_composite(shown)
            sheet.paste(bg, (x, y))
            d.text((x, y + rh + 3), caption, fill=(230, 230, 236), font=font)
            x += cw + pad
        y += rh + label_h + pad * 2
    return sheet


def _tint(img, color):
    arr = np.asarray(img).astype(np.float32)
    arr[..., :3] *= np.array(color, np.float32) / 255.0
    return Image.fromarray(arr.astype(np.uint8), "RGBA")


def animation_sheet(load, hair_number=5):
    """Every figure animation, frames side by side at 3x, team figures tinted with a skin tone,
    a blue striped kit and a hair style placed by the game's offsets. `load(name)` returns a
    generated picture."""
    from .poses import FRAME_COUNTS, HAIR_OFFSETS
    from .characters import FRAME_COUNTS_INTRUDERS
    font = ImageFont.truetype(DEJAVU_CONDENSED_BOLD, 14)
    zoom, cell_w, cell_h = 3, 48, 62
    rows = []
    skin, shirt, pants, hair_col = (246, 206, 168), (60, 110, 230), (250, 250, 250), (120, 72, 40)
    hair = _tint(load("char/hair%d.png" % hair_number), hair_col)
    for anim, count in FRAME_COUNTS.items():
        for stripe in ("", "2"):
            frames = []
            for i in range(count):
                pic = Image.new("RGBA", (cell_w, cell_h))
                body = load("char/char_%s%d.png" % (anim, i + 1))
                # Hair and trophy are placed from the body picture's lower-left corner, as the
                # game places them.
                ox, oy = 4, cell_h - body.height - 2
                bottom = oy + body.height
                pic.alpha_composite(_tint(body, skin), (ox, oy))
                pic.alpha_composite(_tint(load("char/shirt%s_%s%d.png" % (stripe, anim, i + 1)), shirt), (ox, oy))
                pic.alpha_composite(_tint(load("char/pants%s_%s%d.png" % (stripe, anim, i + 1)), pants), (ox, oy))
                hx, hy = HAIR_OFFSETS[anim][i]
                if anim == "lose" and i == 4:
                    turned = hair.rotate(90, expand=True)
                    pic.alpha_composite(turned, (ox + hx - turned.width, bottom - hy - turned.height))
                else:
                    pic.alpha_composite(hair, (ox + hx, bottom - hy - hair.height))
                if anim == "ceremony":
                    from .poses import TROPHY_OFFSETS
                    tx, ty = TROPHY_OFFSETS[i]
                    trophy = load("test/trophy9.png")
                    pic.alpha_composite(trophy, (ox + tx, max(0, bottom - ty - trophy.height)))
                frames.append(pic)
            rows.append(("team %s%s" % (anim, " striped" if stripe else ""), frames))
    prefixes = {"referee": "char/referee_", "cycle": "hooligan/cycle_", "drunkard": "hooligan/drunkard_",
                "dog": "hooligan/dog_"}
    for who, anims in FRAME_COUNTS_INTRUDERS.items():
        for anim, count in anims.items():
            rows.append(("%s %s" % (who, anim), [load("%s%s%d.png" % (prefixes[who], anim, i + 1))
                                                  for i in range(count)]))
    rows.append(("stun marks", [load("char/fx_stun%d.png" % (i + 1)) for i in range(4)]))
    rows.append(("dog stun marks", [load("hooligan/fx_dogstun%d.png" % (i + 1)) for i in range(4)]))
    rows.append(("kick puff", [load("char/fx_kick%d.png" % (i + 1)) for i in range(3)]))
    rows.append(("goal line", [load("ui/goalline%d.png" % (i + 1)) for i in range(4)]))
    for k in (1, 6):
        rows.append(("ball %d south" % k, [load("test/ball%d_s%d.png" % (k, i + 1)) for i in range(6)]))
        rows.append(("ball %d north" % k, [load("test/ball%d_n%d.png" % (k, i + 1)) for i in range(6)]))
    for k in (1, 2, 3, 4):
        rows.append(("intro runner %d" % k, [load("title/ttch%d_%d.png" % (k, i + 1)) for i in range(6)]))
    for name, count in (("img_pw", 6), ("img_spd", 6), ("img_stp", 4)):
        rows.append(("training " + name, [load("training/%s%d.png" % (name, i + 1)) for i in range(count)]))
    rows.append(("touch guide", [load("tutorial/tuto_touch%d.png" % (i + 1)) for i in range(2)]))
    # Every hair style on a standing figure, in a spread of tints.
    tints = [(120, 72, 40), (250, 214, 90), (40, 38, 44), (210, 70, 40), (236, 236, 236), (90, 70, 210),
             (160, 110, 70)]
    for first in range(1, 71, 10):
        figures = []
        for n in range(first, first + 10):
            pic = Image.new("RGBA", (cell_w, cell_h))
            body = load("char/char_idle1.png")
            hair = load("char/hair%d.png" % n)
            ox, oy = 4, cell_h - body.height - 2
            pic.alpha_composite(_tint(body, skin), (ox, oy))
            pic.alpha_composite(_tint(load("char/shirt_idle1.png"), (220, 60, 60)), (ox, oy))
            pic.alpha_composite(_tint(load("char/pants_idle1.png"), pants), (ox, oy))
            pic.alpha_composite(_tint(hair, tints[n % len(tints)]), (ox + 11, oy + body.height - 27 - hair.height))
            figures.append(pic)
        rows.append(("hair %d-%d" % (first, first + 9), figures))

    label_w = 190
    heights = []
    for _, frames in rows:
        heights.append(max(f.height for f in frames) * zoom + 12)
    width = label_w + max(sum(f.width * zoom + 8 for f in frames) for _, frames in rows) + 20
    sheet = Image.new("RGBA", (width, sum(heights) + 20), (*BACKGROUND, 255))
    d = ImageDraw.Draw(sheet)
    y = 10
    for (name, frames), h in zip(rows, heights):
        d.text((10, y + h // 2 - 8), name, fill=(236, 236, 240), font=font)
        x = label_w
        for f in frames:
            big = f.resize((f.width * zoom, f.height * zoom), Image.NEAREST)
            bg = Image.new("RGBA", big.size, (108, 170, 90, 255))
            bg.alpha_composite(big)
            sheet.paste(bg, (x, y))
            x += big.width + 8
        y += h
    return sheet


def write_sheets(resource_dir, sheet_dir, names):
    """Write the contact sheets for the generated pictures `names` (relative paths)."""
    os.makedirs(sheet_dir, exist_ok=True)
    cache = {}

    def load(name):
        if name not in cache:
            with Image.open(os.path.join(resource_dir, name)) as img:
                cache[name] = img.convert("RGBA")
        return cache[name]

    pictures = sorted(n for n in names if n.endswith(".png") and not n.startswith("font/"))
    groups = {}
    for n in pictures:
        top = n.split("/")[0]
        if top in ("png_kor", "png_jpn"):
            top = top + "-" + n.split("/")[1]
        groups.setdefault(top, []).append(n)
    written = []
    everything = []
    for group in sorted(groups):
        entries = [(n, load(n)) for n in groups[group]]
        everything.extend(entries)
        path = os.path.join(sheet_dir, "pictures-%s.png" % group)
        picture_sheet(entries, "Turnkick pictures: %s (%d)" % (group, len(entries))).save(path, compress_level=3)
        written.append(path)
    fonts = [(n, load(n)) for n in names if n.startswith("font/") and n.endswith(".png")]
    everything.extend(fonts)
    path = os.path.join(sheet_dir, "pictures.png")
    picture_sheet(everything, "Turnkick: every picture (%d)" % len(everything), OVERVIEW_CELL).save(
        path, compress_level=3)
    written.insert(0, path)
    path = os.path.join(sheet_dir, "animations.png")
    animation_sheet(load).save(path, compress_level=3)
    written.insert(1, path)
    return written
