"""The side-view figure: a pose (head, hip, hands and feet; elbows and knees are solved) drawn
as outlined, softly shaded limbs. The same drawing serves the tinted match figures, which are
split into body, shirt and trunks layers, and the full-colour figures of the menus."""

import math
from dataclasses import dataclass, field

import numpy as np
from PIL import Image, ImageFilter

from . import palette as P
from .canvas import Canvas, Mask, downsample, shade

HEAD_RADIUS = 5.5
THIGH, SHIN = 5.7, 5.5
UPPER_ARM, FOREARM = 4.4, 4.2
OUTLINE = 0.9        # silhouette outline, pixels
INNER_LINE = 0.45    # edge of a part over another
SHADE_WIDTH = 0.9

# Layer owners of the sub-pixels of a match figure.
BODY, SHIRT, PANTS = 0, 1, 2

# Empty rows under every picture drawn in a figure's own frame (bodies, their layers, hair, stun
# marks, trophies): the game anchors a figure at its picture's lower edge, and the team tables
# print "PW %d" just below that edge, so the feet stand this many pixels above it.
FOOT_MARGIN = 6


@dataclass
class Pose:
    """Positions in body pixels, y up, for a figure facing `facing` (-1 left, +1 right).
    `knees` and `elbows` say which way the joints bend: a direction vector, or None for the
    natural one (knees forward, elbows back and down). `head_angle` turns the head
    counter-clockwise in degrees (a figure lying on the ground). `mouth` is "", "o" or "sad"."""
    head: tuple
    hip: tuple
    near_foot: tuple
    far_foot: tuple
    near_hand: tuple
    far_hand: tuple
    facing: int = -1
    near_knee: tuple = None
    far_knee: tuple = None
    near_elbow: tuple = None
    far_elbow: tuple = None
    head_angle: float = 0.0
    mouth: str = ""
    eye_closed: bool = False
    foot_angle_near: float = None
    foot_angle_far: float = None

    def moved(self, dx, dy):
        def m(p):
            return (p[0] + dx, p[1] + dy)
        return Pose(m(self.head), m(self.hip), m(self.near_foot), m(self.far_foot),
                    m(self.near_hand), m(self.far_hand), self.facing, self.near_knee,
                    self.far_knee, self.near_elbow, self.far_elbow, self.head_angle, self.mouth,
                    self.eye_closed, self.foot_angle_near, self.foot_angle_far)


@dataclass
class Outfit:
    """Colours of a figure. The match figures use the light greys of the palette everywhere the
    game tints; the others are drawn in their final colours."""
    skin: tuple = P.TINT_LIGHT
    skin_shade: tuple = P.TINT_MID
    shirt: tuple = P.TINT_LIGHT
    shirt_shade: tuple = P.TINT_MID
    shirt_stripe: tuple = None      # colour of vertical stripes, None for plain
    pants: tuple = P.TINT_LIGHT
    pants_shade: tuple = P.TINT_MID
    pants_stripe: tuple = None
    socks: tuple = None             # None: socks take the trunks colour
    shoes: tuple = (64, 62, 74)
    long_trousers: bool = False     # trousers down to the shoes (drunkard)
    coat: bool = False              # a long jacket over the hips
    collar: tuple = None
    sleeves_long: bool = False
    hair: object = None             # callable(canvas, anchor, angle_deg, scale) drawing built-in hair
    extra: list = field(default_factory=list)  # callables(fig, pose) drawn after the figure


def _solve_joint(a, b, l1, l2, bend):
    """The middle joint of a two-bone limb from `a` reaching towards `b`; `bend` picks the side."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    d = math.hypot(dx, dy)
    reach = l1 + l2 - 1e-3
    if d > reach:
        # Out of reach: the limb stretches straight towards the target.
        ux, uy = dx / d, dy / d
        return (a[0] + ux * l1, a[1] + uy * l1), (a[0] + ux * reach, a[1] + uy * reach)
    d = max(d, abs(l1 - l2) + 1e-3)
    along = (l1 * l1 - l2 * l2 + d * d) / (2 * d)
    h = math.sqrt(max(0.0, l1 * l1 - along * along))
    ux, uy = dx / max(d, 1e-6), dy / max(d, 1e-6)
    nx, ny = -uy, ux
    if nx * bend[0] + ny * bend[1] < 0:
        nx, ny = -nx, -ny
    return (a[0] + ux * along + nx * h, a[1] + uy * along + ny * h), b


class FigureCanvas:
    """A canvas that remembers, per sub-pixel, which layer painted it last."""

    def __init__(self, width, height, origin=(0.0, 0.0), scale=1.0, canvas=None):
        self.c = canvas or Canvas(width, height, flip_y=True)
        self.owner = np.zeros((self.c.H, self.c.W), np.int8)
        # What this figure has covered, so its outline ignores a scene drawn behind it.
        self.cover = np.zeros((self.c.H, self.c.W), np.float32)
        self.ox, self.oy = origin
        self.k = scale

    # Body-pixel coordinates to canvas coordinates.
    def q(self, p):
        return (self.ox + p[0] * self.k, self.oy + p[1] * self.k)

    def w(self, length):
        return length * self.k

    def paint(self, mask, color, layer, alpha=1.0):
        self.c.paint(mask, color, alpha)
        if mask.box is not None:
            x0, y0, x1, y1 = mask.box
            region = self.cover[y0:y1, x0:x1]
            np.maximum(region, mask.array[y0:y1, x0:x1] * alpha, out=region)
        if mask.box is not None and alpha > 0.5:
            sel = mask.array[y0:y1, x0:x1] > 0.5
            self.owner[y0:y1, x0:x1][sel] = layer

    def part(self, shape, fill, shade_color, layer, outline=P.INK, light=(-1.0, 1.0)):
        """A part with a thin dark edge where it overlaps what is behind it; `shape(grow)` gives
        its mask. The shade falls on the side away from the light (upper left by default).
        The thicker outline of the whole silhouette is added by `finish`."""
        self.paint(shape(self.w(INNER_LINE)), outline, layer)
        base = shape(0.0)
        self.paint(base, fill, layer)
        if shade_color is not None:
            dx = int(round(self.c.s(self.w(light[0] * SHADE_WIDTH))))
            dy = int(round(self.c.s(self.w(-light[1] * SHADE_WIDTH))))
            self.paint(base - base.shifted(dx, dy), shade_color, layer)
        return base

    def finish(self, width=OUTLINE):
        """Outline the silhouette of everything drawn so far (owned by the body layer)."""
        alpha = self.cover
        sil = Image.fromarray((np.clip(alpha, 0, 1) * 255).astype(np.uint8), "L")
        size = 2 * int(round(self.c.s(self.w(width)))) + 1
        grown = np.asarray(sil.filter(ImageFilter.MaxFilter(size)), np.float32) / 255.0
        ring = Mask(np.clip(grown - alpha, 0, 1), sil.filter(ImageFilter.MaxFilter(size)).getbbox())
        self.c.paint(ring, P.INK)

    def limb(self, a, b, width, fill, shade_color, layer, width_b=None):
        a, b = self.q(a), self.q(b)
        wb = None if width_b is None else self.w(width_b)
        return self.part(lambda g: self.c.capsule(a[0], a[1], b[0], b[1], self.w(width), wb, grow=g),
                         fill, shade_color, layer)

    def layers(self):
        """The whole figure and its shirt and trunks layers as pictures."""
        px = self.c.pixels
        ss = self.c.ss
        out = {"body": downsample(px, ss)}
        for name, layer in (("shirt", SHIRT), ("pants", PANTS)):
            out[name] = downsample(px * (self.owner == layer)[..., None], ss)
        return out


def _lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def _unit(dx, dy):
    d = math.hypot(dx, dy) or 1.0
    return dx / d, dy / d


def draw_figure(fig, pose, outfit, shade_far=0.86):
    """Draw a posed figure into a FigureCanvas."""
    f = pose.facing
    fwd = (f, 0.0)
    head = pose.head
    hip = pose.hip
    ux, uy = _unit(head[0] - hip[0], head[1] - hip[1])
    spine = math.hypot(head[0] - hip[0], head[1] - hip[1])
    shoulder = (hip[0] + ux * (spine - HEAD_RADIUS - 1.6), hip[1] + uy * (spine - HEAD_RADIUS - 1.6))
    neck_top = (hip[0] + ux * (spine - HEAD_RADIUS + 1.0), hip[1] + uy * (spine - HEAD_RADIUS + 1.0))
    # Hip joints sit slightly apart along the facing direction so the legs do not overlap fully.
    hip_near = (hip[0] + f * 0.6, hip[1])
    hip_far = (hip[0] - f * 0.6, hip[1] + 0.3)
    sh_near = (shoulder[0] - f * 0.3 - ux * 0.6, shoulder[1] - 0.3)
    sh_far = (shoulder[0] - f * 1.0, shoulder[1] + 0.2)

    def leg(hj, foot, knee_dir):
        bend = knee_dir or fwd
        knee, ankle = _solve_joint(hj, foot, THIGH, SHIN, bend)
        return knee, ankle

    def arm(sj, hand, elbow_dir):
        bend = elbow_dir or (-f * 0.6, -1.0)
        elbow, wrist = _solve_joint(sj, hand, UPPER_ARM, FOREARM, bend)
        return elbow, wrist

    far_knee, far_ankle = leg(hip_far, pose.far_foot, pose.far_knee)
    near_knee, near_ankle = leg(hip_near, pose.near_foot, pose.near_knee)
    far_elbow, far_wrist = arm(sh_far, pose.far_hand, pose.far_elbow)
    near_elbow, near_wrist = arm(sh_near, pose.near_hand, pose.near_elbow)

    skin, skin_sh = outfit.skin, outfit.skin_shade

    def dim(c, k):
        return shade(c, k) if c is not None else None

    def draw_leg(hj, knee, ankle, k, foot_angle):
        pants_c, pants_s = dim(outfit.pants, k), dim(outfit.pants_shade, k)
        socks = dim(outfit.socks, k) if outfit.socks else pants_c
        socks_layer = BODY if outfit.socks else PANTS
        lower_fill = pants_c if outfit.long_trousers else dim(skin, k)
        lower_shade = pants_s if outfit.long_trousers else dim(skin_sh, k)
        lower_layer = PANTS if outfit.long_trousers else BODY
        fig.limb(knee, ankle, 3.0, lower_fill, lower_shade, lower_layer, width_b=2.7)
        if not outfit.long_trousers:
            sock_top = _lerp(ankle, knee, 0.55)
            fig.limb(sock_top, ankle, 3.1, socks, dim(outfit.pants_shade, k * 0.95) if not outfit.socks
                     else dim(outfit.socks, k * 0.85), socks_layer, width_b=2.8)
        # Shoe: from the ankle towards the toes, along the ground unless told otherwise.
        if foot_angle is None:
            sx, sy = _unit(ankle[0] - knee[0], ankle[1] - knee[1])
            # Toes point forward, perpendicular-ish to the shin.
            tx, ty = -sy * f, sx * f
            if ty > 0.35:
                tx, ty = _unit(tx, 0.35)
            if tx * f < 0:
                tx, ty = f, 0.0
        else:
            a = math.radians(foot_angle)
            tx, ty = math.cos(a) * f, math.sin(a)
        toe = (ankle[0] + tx * 2.6, ankle[1] + ty * 2.6 - 0.2)
        fig.limb((ankle[0] - tx * 0.3, ankle[1] - 0.3), toe, 2.9, dim(outfit.shoes, k),
                 dim(outfit.shoes, k * 0.7), BODY, width_b=2.5)
        fig.limb(hj, knee, 3.5, dim(skin, k) if not outfit.long_trousers else pants_c,
                 dim(skin_sh, k) if not outfit.long_trousers else pants_s,
                 BODY if not outfit.long_trousers else PANTS, width_b=3.1)
        if not outfit.long_trousers:
            # The trunks cover the upper thigh.
            fig.limb(hj, _lerp(hj, knee, 0.55), 4.3, pants_c, pants_s, PANTS, width_b=4.0)
            _stripes(fig, outfit.pants_stripe, PANTS, lambda g: fig.c.capsule(
                *fig.q(hj), *fig.q(_lerp(hj, knee, 0.55)), fig.w(4.3), fig.w(4.0), grow=g), k)

    def draw_arm(sj, elbow, wrist, k, front):
        sleeve_end = _lerp(sj, elbow, 0.62) if not outfit.sleeves_long else _lerp(elbow, wrist, 0.7)
        if not outfit.sleeves_long:
            fig.limb(elbow, wrist, 2.5, dim(skin, k), dim(skin_sh, k), BODY, width_b=2.3)
            fig.limb(sj, elbow, 2.8, dim(skin, k), dim(skin_sh, k), BODY, width_b=2.6)
        else:
            fig.limb(elbow, wrist, 2.8, dim(outfit.shirt, k), dim(outfit.shirt_shade, k), SHIRT)
        hand = fig.q(wrist)
        fig.part(lambda g: fig.c.ellipse(hand[0], hand[1], fig.w(1.55), grow=g), dim(skin, k),
                 dim(skin_sh, k), BODY)
        fig.limb(sj, sleeve_end, 3.4, dim(outfit.shirt, k), dim(outfit.shirt_shade, k), SHIRT,
                 width_b=3.1)
        _stripes(fig, outfit.shirt_stripe, SHIRT, lambda g: fig.c.capsule(
            *fig.q(sj), *fig.q(sleeve_end), fig.w(3.4), fig.w(3.1), grow=g), k)

    # Far side first, then the trunk, then the near side.
    draw_arm(sh_far, far_elbow, far_wrist, shade_far, False)
    draw_leg(hip_far, far_knee, far_ankle, shade_far, pose.foot_angle_far)

    # Neck.
    fig.limb(shoulder, neck_top, 2.6, skin, skin_sh, BODY)
    # Torso: a rounded wedge from the waist to the shoulders.
    perp = (-uy, ux)

    def along(t):
        return (hip[0] + ux * t, hip[1] + uy * t)
    top_c = along(spine - HEAD_RADIUS - 1.2)
    bot_c = along(0.5 if not outfit.coat else -3.0)

    def wedge(a, b, half_a, half_b, g, round_by=1.2):
        poly = [fig.q((a[0] + perp[0] * half_a, a[1] + perp[1] * half_a)),
                fig.q((b[0] + perp[0] * half_b, b[1] + perp[1] * half_b)),
                fig.q((b[0] - perp[0] * half_b, b[1] - perp[1] * half_b)),
                fig.q((a[0] - perp[0] * half_a, a[1] - perp[1] * half_a))]
        return fig.c.polygon(poly, grow=g + fig.w(round_by))

    torso = lambda g: wedge(top_c, bot_c, 3.3, 3.0, g)
    fig.part(torso, outfit.shirt, outfit.shirt_shade, SHIRT)
    _stripes(fig, outfit.shirt_stripe, SHIRT, torso, 1.0)
    if outfit.collar:
        col = fig.q(along(spine - HEAD_RADIUS - 1.6))
        fig.paint(fig.c.ellipse(col[0], col[1], fig.w(2.6), fig.w(1.2)), outfit.collar, SHIRT)
    if not outfit.coat:
        # Trunks over the hips and the shirt's hem.
        trunks = lambda g: wedge(along(2.6), along(-1.9), 3.6, 3.8, g, round_by=0.9)
        fig.part(trunks, outfit.pants, outfit.pants_shade, PANTS)
        _stripes(fig, outfit.pants_stripe, PANTS, trunks, 1.0)

    draw_leg(hip_near, near_knee, near_ankle, 1.0, pose.foot_angle_near)
    _draw_head(fig, pose, outfit)
    draw_arm(sh_near, near_elbow, near_wrist, 1.0, True)
    for extra in outfit.extra:
        extra(fig, pose, {"near_hand": near_wrist, "far_hand": far_wrist, "shoulder": shoulder,
                          "hip": hip, "near_ankle": near_ankle, "far_ankle": far_ankle})


def _stripes(fig, stripe_color, layer, shape, k):
    """Vertical stripes clipped to a part (the striped shirt and trunks variants)."""
    if stripe_color is None:
        return
    base = shape(0.0)
    if base.box is None:
        return
    c = fig.c
    xs = np.arange(c.W, dtype=np.float32) / c.ss
    period = fig.w(4.0)
    band = ((xs / period) % 1.0) < 0.5
    stripes = np.broadcast_to(band[None, :], (c.H, c.W)).astype(np.float32)
    fig.paint(Mask(base.array * stripes, base.box), shade(stripe_color, k), layer)


def _draw_head(fig, pose, outfit):
    f = pose.facing
    c = fig.c
    hx, hy = fig.q(pose.head)
    r = fig.w(HEAD_RADIUS)
    th = math.radians(pose.head_angle)
    up = (-math.sin(th), math.cos(th))
    fwd = (f * math.cos(th), f * math.sin(th))

    def at(a, b):
        """A point a radii forward and b radii up from the head's centre."""
        return (hx + (fwd[0] * a + up[0] * b) * r, hy + (fwd[1] * a + up[1] * b) * r)

    nose = at(0.92, -0.12)
    head_shape = lambda g: c.ellipse(hx, hy, r, grow=g) | c.ellipse(nose[0], nose[1], fig.w(1.3), grow=g)
    fig.part(head_shape, outfit.skin, outfit.skin_shade, BODY)
    # Ear, eye and mouth.
    ear = at(-0.18, -0.12)
    fig.paint(c.ellipse(ear[0], ear[1], fig.w(1.05), grow=fig.w(0.35)), P.INK, BODY, 0.8)
    fig.paint(c.ellipse(ear[0], ear[1], fig.w(1.05)), outfit.skin_shade, BODY)
    eye = at(0.52, 0.02)
    if pose.head_angle % 360 < 60 or pose.head_angle % 360 > 300:
        if pose.eye_closed:
            fig.paint(c.capsule(eye[0] - fig.w(0.8), eye[1], eye[0] + fig.w(0.8), eye[1], fig.w(0.55)),
                      P.INK, BODY)
        else:
            fig.paint(c.ellipse(eye[0], eye[1], fig.w(0.7), fig.w(1.05)), P.INK, BODY)
        mouth = at(0.62, -0.5)
        if pose.mouth == "o":
            fig.paint(c.ellipse(mouth[0], mouth[1], fig.w(0.7), fig.w(0.85)), P.INK, BODY)
        elif pose.mouth == "sad":
            fig.paint(c.arc(mouth[0], mouth[1] - fig.w(0.9), fig.w(1.0), 200, 340, fig.w(0.45)),
                      P.INK, BODY)
        elif pose.mouth == "smile":
            fig.paint(c.arc(mouth[0], mouth[1] + fig.w(0.6), fig.w(1.0), 20, 160, fig.w(0.45)),
                      P.INK, BODY)
    if outfit.hair is not None:
        outfit.hair(fig, pose)


def lifted(picture):
    """A picture drawn in a figure's frame with the empty rows of FOOT_MARGIN added below it."""
    out = Image.new("RGBA", (picture.width, picture.height + FOOT_MARGIN))
    out.paste(picture, (0, 0))
    return out


def make_figure_layers(pose, outfit, width=40, height=36):
    """A match figure's body, shirt and trunks pictures for one pose, lifted."""
    fig = FigureCanvas(width, height)
    draw_figure(fig, pose, outfit)
    fig.finish()
    return {name: lifted(picture) for name, picture in fig.layers().items()}
