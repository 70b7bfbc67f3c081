"""Supersampled RGBA drawing: shapes are rasterised at a multiple of the final size and
box-filtered down with premultiplied alpha, which gives clean anti-aliased edges without
dark fringes where transparent and opaque pixels meet."""

import math

import numpy as np
from PIL import Image, ImageDraw

# Every picture is drawn at this many sub-pixels per final pixel unless a caller asks for less
# (the big backgrounds use 2 to stay fast).
DEFAULT_SUPERSAMPLE = 4


def rgba(color, alpha=None):
    """A colour as a 4-tuple of floats 0..1; accepts (r, g, b) or (r, g, b, a) in 0..255."""
    if len(color) == 3:
        color = (*color, 255)
    r, g, b, a = color
    if alpha is not None:
        a = a * alpha
    return (r / 255.0, g / 255.0, b / 255.0, a / 255.0)


def shade(color, factor):
    """Darker (factor < 1) or lighter (factor > 1, towards white) version of a colour."""
    rgb = color[:3]
    if factor <= 1:
        out = tuple(int(round(c * factor)) for c in rgb)
    else:
        t = min(factor - 1, 1)
        out = tuple(int(round(c + (255 - c) * t)) for c in rgb)
    return out + tuple(color[3:])


class Mask:
    """A coverage mask at canvas resolution with the bounding box of its non-zero part."""

    def __init__(self, array, box):
        self.array = array  # float32, full canvas size, 0..1
        self.box = box      # (x0, y0, x1, y1) in sub-pixels, or None when empty

    def __and__(self, other):
        return Mask(self.array * other.array, _intersect(self.box, other.box))

    def __or__(self, other):
        return Mask(np.maximum(self.array, other.array), _union(self.box, other.box))

    def __sub__(self, other):
        return Mask(self.array * (1.0 - other.array), self.box)

    def shifted(self, dx, dy):
        """The mask moved by (dx, dy) sub-pixels; what moves out is lost."""
        out = np.zeros_like(self.array)
        h, w = out.shape
        sx0, sx1 = max(0, -dx), min(w, w - dx)
        sy0, sy1 = max(0, -dy), min(h, h - dy)
        if sx1 > sx0 and sy1 > sy0:
            out[sy0 + dy:sy1 + dy, sx0 + dx:sx1 + dx] = self.array[sy0:sy1, sx0:sx1]
        box = None
        if self.box:
            x0, y0, x1, y1 = self.box
            box = (max(0, x0 + dx), max(0, y0 + dy), min(w, x1 + dx), min(h, y1 + dy))
            if box[2] <= box[0] or box[3] <= box[1]:
                box = None
        return Mask(out, box)


def _intersect(a, b):
    if a is None or b is None:
        return None
    box = (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))
    return box if box[2] > box[0] and box[3] > box[1] else None


def _union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


class Canvas:
    """A picture of width x height final pixels drawn in sub-pixels. Coordinates given to the
    drawing calls are final pixels (floats, y down, origin top-left) unless `flip_y` is set, in
    which case y grows upwards from the bottom edge (the engine's convention for sprites)."""

    def __init__(self, width, height, ss=DEFAULT_SUPERSAMPLE, flip_y=False):
        self.width, self.height, self.ss = width, height, ss
        self.flip_y = flip_y
        self.W, self.H = width * ss, height * ss
        # Premultiplied colour.
        self.pixels = np.zeros((self.H, self.W, 4), np.float32)

    # ---- coordinates -------------------------------------------------------------------
    def p(self, x, y):
        """Final-pixel point to sub-pixel point."""
        if self.flip_y:
            y = self.height - y
        return (x * self.ss, y * self.ss)

    def s(self, length):
        return length * self.ss

    # ---- masks -----------------------------------------------------------------------------
    def _mask_from(self, draw_fn):
        img = Image.new("L", (self.W, self.H), 0)
        draw_fn(ImageDraw.Draw(img))
        box = img.getbbox()
        return Mask(np.asarray(img, np.float32) / 255.0, box)

    def empty(self):
        return Mask(np.zeros((self.H, self.W), np.float32), None)

    def full(self):
        return Mask(np.ones((self.H, self.W), np.float32), (0, 0, self.W, self.H))

    def ellipse(self, cx, cy, rx, ry=None, grow=0.0):
        ry = rx if ry is None else ry
        rx, ry = rx + grow, ry + grow
        (x, y) = self.p(cx, cy)
        sx, sy = self.s(rx), self.s(ry)
        return self._mask_from(lambda d: d.ellipse([x - sx, y - sy, x + sx, y + sy], fill=255))

    def rect(self, x0, y0, x1, y1, radius=0.0, grow=0.0):
        ax, ay = self.p(x0 - grow, y0 - grow)
        bx, by = self.p(x1 + grow, y1 + grow)
        box = [min(ax, bx), min(ay, by), max(ax, bx) - 1, max(ay, by) - 1]
        r = self.s(radius + grow) if radius > 0 else 0
        if r > 0:
            return self._mask_from(lambda d: d.rounded_rectangle(box, radius=r, fill=255))
        return self._mask_from(lambda d: d.rectangle(box, fill=255))

    def polygon(self, points, grow=0.0):
        pts = [self.p(x, y) for x, y in points]
        g = self.s(grow)

        def draw(d):
            d.polygon(pts, fill=255)
            if g > 0:
                d.line(pts + [pts[0]], fill=255, width=int(round(2 * g)), joint="curve")
                for (x, y) in pts:
                    d.ellipse([x - g, y - g, x + g, y + g], fill=255)
        return self._mask_from(draw)

    def capsule(self, x0, y0, x1, y1, width, width1=None, grow=0.0):
        """A limb: a thick segment with round ends; `width1` tapers it towards the second end."""
        w0 = width / 2 + grow
        w1 = (width1 if width1 is not None else width) / 2 + grow
        a, b = self.p(x0, y0), self.p(x1, y1)
        r0, r1 = self.s(w0), self.s(w1)
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)

        def draw(d):
            d.ellipse([a[0] - r0, a[1] - r0, a[0] + r0, a[1] + r0], fill=255)
            d.ellipse([b[0] - r1, b[1] - r1, b[0] + r1, b[1] + r1], fill=255)
            if length > 1e-6:
                nx, ny = -dy / length, dx / length
                d.polygon([(a[0] + nx * r0, a[1] + ny * r0), (b[0] + nx * r1, b[1] + ny * r1),
                           (b[0] - nx * r1, b[1] - ny * r1), (a[0] - nx * r0, a[1] - ny * r0)],
                          fill=255)
        return self._mask_from(draw)

    def polyline(self, points, width, grow=0.0):
        """An open stroke with round joints and ends."""
        pts = [self.p(x, y) for x, y in points]
        w = self.s(width + 2 * grow)

        def draw(d):
            d.line(pts, fill=255, width=max(1, int(round(w))), joint="curve")
            r = w / 2
            for (x, y) in (pts[0], pts[-1]):
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return self._mask_from(draw)

    def arc(self, cx, cy, r, start_deg, end_deg, width):
        (x, y) = self.p(cx, cy)
        sr = self.s(r)
        w = max(1, int(round(self.s(width))))
        return self._mask_from(lambda d: d.arc([x - sr, y - sr, x + sr, y + sr], start_deg, end_deg,
                                               fill=255, width=w))

    def text_masks(self, text, font, x, y, anchor="mm", stroke=0.0, spacing=0.0):
        """(fill mask, fill-plus-outline mask) of a text; `font` must be sized in sub-pixels
        (see textfont.font_for), x, y in final pixels, anchor as in Pillow."""
        px, py = self.p(x, y)
        st = int(round(self.s(stroke)))
        kwargs = {"anchor": anchor, "font": font}
        if "\n" in text:
            kwargs["spacing"] = self.s(spacing)
            kwargs["align"] = "center"
        fill = self._mask_from(lambda d: d.text((px, py), text, fill=255, **kwargs))
        if st > 0:
            outline = self._mask_from(lambda d: d.text((px, py), text, fill=255, stroke_width=st,
                                                       stroke_fill=255, **kwargs))
        else:
            outline = fill
        return fill, outline

    # ---- painting ---------------------------------------------------------------------------
    def paint(self, mask, color, alpha=1.0):
        """Composite a flat colour (0..255, 3 or 4 channels) through a mask, over what is there."""
        if mask.box is None:
            return
        x0, y0, x1, y1 = mask.box
        r, g, b, a = rgba(color, alpha)
        cov = mask.array[y0:y1, x0:x1, None] * a
        src = np.array([r, g, b, 1.0], np.float32) * cov
        region = self.pixels[y0:y1, x0:x1]
        region *= (1.0 - cov)
        region += src

    def paint_array(self, mask, colors, alpha=1.0):
        """Composite per-pixel straight colours (H x W x 3 or 4 array in 0..255 at canvas
        resolution, or broadcastable to it) through a mask."""
        if mask.box is None:
            return
        x0, y0, x1, y1 = mask.box
        colors = np.broadcast_to(np.asarray(colors, np.float32), (self.H, self.W, colors.shape[-1]))
        c = colors[y0:y1, x0:x1] / 255.0
        if c.shape[-1] == 3:
            a = np.ones(c.shape[:2] + (1,), np.float32)
        else:
            a = c[..., 3:4]
            c = c[..., :3]
        cov = mask.array[y0:y1, x0:x1, None] * a * alpha
        region = self.pixels[y0:y1, x0:x1]
        region[..., :3] = region[..., :3] * (1.0 - cov) + c * cov
        region[..., 3:4] = region[..., 3:4] * (1.0 - cov) + cov

    def vertical_gradient(self, mask, top_color, bottom_color, y_top=None, y_bottom=None,
                          alpha=1.0):
        """Fill through a mask with a vertical gradient between two final-pixel rows (by
        default the mask's own top and bottom)."""
        if mask.box is None:
            return
        _, my0, _, my1 = mask.box
        if y_top is None:
            t0, t1 = my0, my1
        else:
            t0, t1 = self.p(0, y_top)[1], self.p(0, y_bottom)[1]
        ys = np.arange(self.H, dtype=np.float32)
        t = np.clip((ys - t0) / max(1e-6, (t1 - t0)), 0, 1)[:, None, None]
        c0 = np.array(rgba(top_color), np.float32) * 255
        c1 = np.array(rgba(bottom_color), np.float32) * 255
        colors = c0 + (c1 - c0) * t
        self.paint_array(mask, np.broadcast_to(colors, (self.H, 1, 4)))

    def radial_gradient(self, mask, cx, cy, radius, inner, outer, alpha=1.0):
        if mask.box is None:
            return
        px, py = self.p(cx, cy)
        ys, xs = np.mgrid[0:self.H, 0:self.W].astype(np.float32)
        t = np.clip(np.hypot(xs - px, ys - py) / self.s(radius), 0, 1)[..., None]
        c0 = np.array(rgba(inner), np.float32) * 255
        c1 = np.array(rgba(outer), np.float32) * 255
        self.paint_array(mask, c0 + (c1 - c0) * t, alpha)

    def blit(self, image, x, y):
        """Paste a finished RGBA picture (final resolution) with its top-left at (x, y)."""
        big = image.resize((image.width * self.ss, image.height * self.ss), Image.NEAREST)
        arr = np.asarray(big, np.float32) / 255.0
        px, py = int(round(x * self.ss)), int(round(y * self.ss))
        h, w = arr.shape[:2]
        x0, y0 = max(0, px), max(0, py)
        x1, y1 = min(self.W, px + w), min(self.H, py + h)
        if x1 <= x0 or y1 <= y0:
            return
        src = arr[y0 - py:y1 - py, x0 - px:x1 - px]
        a = src[..., 3:4]
        region = self.pixels[y0:y1, x0:x1]
        region[..., :3] = region[..., :3] * (1 - a) + src[..., :3] * a
        region[..., 3:4] = region[..., 3:4] * (1 - a) + a

    # ---- output -----------------------------------------------------------------------------
    def image(self):
        return downsample(self.pixels, self.ss)


def downsample(premultiplied, ss):
    """Box-filter a premultiplied float canvas by `ss` and return a straight-alpha RGBA image."""
    h, w = premultiplied.shape[:2]
    small = premultiplied.reshape(h // ss, ss, w // ss, ss, 4).mean(axis=(1, 3))
    alpha = small[..., 3:4]
    color = np.where(alpha > 1e-6, small[..., :3] / np.maximum(alpha, 1e-6), 0.0)
    out = np.concatenate([color, alpha], axis=-1)
    return Image.fromarray(np.clip(np.round(out * 255), 0, 255).astype(np.uint8), "RGBA")

