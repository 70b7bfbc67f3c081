"""Every figure picture: the tinted team figures and their layers, the referee, the pitch
intruders, the stun marks, the kick puff, the trophies and the intro's runners. All match
figure pictures share one size so the game can swap them on a sprite without changing its
rectangle; each is drawn in a WIDTH x HEIGHT frame with the feet on its lower edge, then lifted
(see figure.FOOT_MARGIN)."""

import math

from . import palette as P
from .canvas import Canvas, shade
from .figure import BODY, FigureCanvas, Outfit, Pose, draw_figure, lifted, make_figure_layers
from .hair import builtin_hair
from .poses import FRAME_COUNTS, GROUND, head_of, mirrored, team_pose, _run_legs
from .widgets import star

WIDTH, HEIGHT = 40, 36   # the frame every figure is drawn in


# ---- team figures -------------------------------------------------------------------------------
def team_pictures(anim, i):
    """{"char", "shirt", "shirt2", "pants", "pants2"} pictures of picture i (0-based)."""
    pose = team_pose(anim, i)
    plain = make_figure_layers(pose, Outfit())
    striped = make_figure_layers(pose, Outfit(shirt_stripe=P.TINT_DARK, pants_stripe=P.TINT_DARK))
    return {"char": plain["body"], "shirt": plain["shirt"], "pants": plain["pants"],
            "shirt2": striped["shirt"], "pants2": striped["pants"]}


# ---- referee and drunkard -----------------------------------------------------------------------
def _whistle(fig, pose, joints):
    hx, hy = joints["near_hand"]
    x, y = fig.q((hx - 1.2, hy + 0.6))
    fig.paint(fig.c.ellipse(x, y, fig.w(1.2), fig.w(0.8), grow=fig.w(0.4)), P.INK, BODY)
    fig.paint(fig.c.ellipse(x, y, fig.w(1.2), fig.w(0.8)), P.SILVER, BODY)


REFEREE = Outfit(skin=P.SKIN, skin_shade=P.SKIN_SHADE, shirt=(252, 214, 56), shirt_shade=(214, 164, 30),
                 pants=(44, 44, 52), pants_shade=(24, 24, 30), socks=(44, 44, 52),
                 shoes=(30, 30, 34), collar=(44, 44, 52),
                 hair=builtin_hair(1, P.HAIR_BLACK, (30, 28, 34), (70, 66, 80)))


def referee(anim, i):
    pose = team_pose(anim, i)
    fig = FigureCanvas(WIDTH, HEIGHT)
    draw_figure(fig, pose, REFEREE)
    if anim == "run":
        # A red card flashes in the raised hand on every other stride.
        if i in (0, 3):
            x, y = fig.q(pose.far_hand)
            fig.paint(fig.c.rect(x - 1.5, y + 0.5, x + 1.0, y + 4.0, grow=0.5), P.INK, BODY)
            fig.paint(fig.c.rect(x - 1.5, y + 0.5, x + 1.0, y + 4.0), (236, 60, 60), BODY)
    else:
        _whistle(fig, pose, {"near_hand": pose.near_hand})
    fig.finish()
    return lifted(fig.c.image())


def _red_nose_and_bottle(fig, pose, joints):
    hx, hy = pose.head
    nose = fig.q((hx - 5.2, hy - 0.8))
    fig.paint(fig.c.ellipse(nose[0], nose[1], fig.w(1.4), grow=fig.w(0.4)), P.INK, BODY)
    fig.paint(fig.c.ellipse(nose[0], nose[1], fig.w(1.4)), (236, 80, 80), BODY)
    # Stubble.
    chin = fig.q((hx - 2.5, hy - 3.6))
    fig.paint(fig.c.ellipse(chin[0], chin[1], fig.w(2.5), fig.w(1.2)), (150, 120, 100), BODY, 0.7)
    wx, wy = joints["near_hand"]
    a, b = fig.q((wx - 0.5, wy - 0.5)), fig.q((wx - 1.5, wy + 4.5))
    fig.paint(fig.c.capsule(a[0], a[1], b[0], b[1], fig.w(2.2), fig.w(1.2), grow=fig.w(0.5)), P.INK, BODY)
    fig.paint(fig.c.capsule(a[0], a[1], b[0], b[1], fig.w(2.2), fig.w(1.2)), (70, 150, 80), BODY)
    fig.paint(fig.c.capsule(a[0], a[1], b[0], b[1], fig.w(0.8), fig.w(0.4)), (170, 230, 170), BODY)


DRUNKARD = Outfit(skin=(240, 196, 170), skin_shade=(206, 150, 128), shirt=(150, 104, 66),
                  shirt_shade=(112, 74, 46), pants=(96, 100, 118), pants_shade=(70, 72, 88),
                  shoes=(84, 56, 40), long_trousers=True, coat=True, sleeves_long=True,
                  hair=builtin_hair(14, (190, 190, 196), (150, 150, 160), (110, 110, 120)),
                  extra=[_red_nose_and_bottle])


def drunkard(anim, i):
    if anim == "idle":
        sway = [-1.5, 0.0, 1.5, 0.0][i]
        head = (20.0 + sway, 28.5 - abs(sway) * 0.3)
        hip = (20.5 - sway * 0.3, 11.5)
        bottle_up = i == 2
        near_hand = (15.0, 25.5) if bottle_up else (15.5, 13.0)
        pose = Pose(head, hip, (17.0, GROUND), (24.0, GROUND), near_hand, (25.5, 12.0),
                    near_elbow=(0.0, -1.0) if bottle_up else None, mouth="o" if bottle_up else "",
                    eye_closed=True)
    else:
        wobble = [0.0, 1.5, 2.5, 1.0, -1.0, -0.5][i]
        head = (19.0 + wobble, [28.0, 27.0, 28.5, 28.0, 27.0, 28.5][i])
        hip = (head[0] + 2.5 - wobble * 0.5, head[1] - 16.8)
        near_foot, far_foot, _, far_hand = _run_legs(hip, i)
        pose = Pose(head, hip, near_foot, far_foot, (hip[0] - 4.5, 15.5), far_hand,
                    mouth="o", eye_closed=i % 2 == 0)
    fig = FigureCanvas(WIDTH, HEIGHT)
    draw_figure(fig, pose, DRUNKARD)
    fig.finish()
    return lifted(fig.c.image())


# ---- cyclist ------------------------------------------------------------------------------------
def _helmet(fig, pose):
    hx, hy = pose.head
    shape = lambda g: fig.c.polygon([fig.q(p) for p in (
        (hx - 5.8, hy + 0.8), (hx - 4.5, hy + 4.6), (hx - 0.5, hy + 6.4), (hx + 4.5, hy + 5.0),
        (hx + 6.8, hy + 1.0), (hx + 6.0, hy - 0.2))], grow=g + fig.w(0.6))
    fig.paint(shape(fig.w(0.8)), P.INK, BODY)
    fig.paint(shape(0.0), (250, 210, 40), BODY)
    stripe = fig.c.polygon([fig.q(p) for p in ((hx - 2.0, hy + 6.0), (hx + 1.0, hy + 6.6),
                                               (hx + 5.0, hy + 1.0), (hx + 3.0, hy + 0.6))])
    fig.paint(stripe & shape(0.0), (230, 70, 50), BODY)


CYCLIST = Outfit(skin=P.SKIN, skin_shade=P.SKIN_SHADE, shirt=(70, 190, 110), shirt_shade=(40, 140, 80),
                 pants=(40, 40, 48), pants_shade=(24, 24, 30), socks=(240, 240, 240),
                 shoes=(200, 60, 60), hair=_helmet)

BIKE_FRONT, BIKE_REAR, CRANK = (8.5, 6.5), (31.0, 6.5), (20.0, 7.5)
SEAT, BAR = (23.0, 15.5), (11.5, 17.0)


def _bike(fig, angle, pedal_angle, layer_front):
    """The bicycle; `layer_front` draws only what is in front of the rider's near leg."""
    c = fig.c
    frame_color, tyre = (60, 120, 220), (40, 40, 48)

    def seg(a, b, width, color):
        pa, pb = fig.q(a), fig.q(b)
        fig.paint(c.capsule(pa[0], pa[1], pb[0], pb[1], fig.w(width), grow=fig.w(0.5)), P.INK, BODY)
        fig.paint(c.capsule(pa[0], pa[1], pb[0], pb[1], fig.w(width)), color, BODY)

    if not layer_front:
        for hub in (BIKE_FRONT, BIKE_REAR):
            x, y = fig.q(hub)
            ring = c.ellipse(x, y, fig.w(6.0), grow=fig.w(0.5)) - c.ellipse(x, y, fig.w(4.3), grow=-fig.w(0.5))
            fig.paint(ring, P.INK, BODY)
            fig.paint(c.ellipse(x, y, fig.w(6.0)) - c.ellipse(x, y, fig.w(4.3)), tyre, BODY)
            for k in range(4):
                a = angle + k * math.pi / 4
                dx, dy = math.cos(a) * 4.4, math.sin(a) * 4.4
                p0, p1 = fig.q((hub[0] - dx, hub[1] - dy)), fig.q((hub[0] + dx, hub[1] + dy))
                fig.paint(c.capsule(p0[0], p0[1], p1[0], p1[1], fig.w(0.35)), (200, 200, 210), BODY)
            fig.paint(c.ellipse(x, y, fig.w(1.0)), P.SILVER, BODY)
        seg(BIKE_REAR, CRANK, 1.4, frame_color)
        seg(BIKE_REAR, SEAT, 1.3, frame_color)
        seg(SEAT, CRANK, 1.5, frame_color)
        seg(SEAT, (12.5, 13.5), 1.5, frame_color)
        seg((12.5, 13.5), CRANK, 1.5, frame_color)
        seg(BIKE_FRONT, BAR, 1.4, (90, 150, 240))
        seg((21.5, 16.8), (25.5, 16.8), 1.6, (40, 40, 48))
    else:
        x, y = fig.q(CRANK)
        fig.paint(c.ellipse(x, y, fig.w(2.0), grow=fig.w(0.5)), P.INK, BODY)
        fig.paint(c.ellipse(x, y, fig.w(2.0)), P.SILVER, BODY)
        seg(BAR, (8.5, 17.6), 1.2, (40, 40, 48))


def cyclist(anim, i):
    frames = FRAME_COUNTS_INTRUDERS["cycle"][anim]
    moving = anim == "run"
    phase = i / frames * 2 * math.pi
    pedal = phase if moving else 0.6
    bob = 0.0 if moving else [0.0, -0.4, 0.0, 0.4][i]
    near_foot = (CRANK[0] + math.cos(pedal) * 3.0, CRANK[1] + math.sin(pedal) * 3.0)
    far_foot = (CRANK[0] - math.cos(pedal) * 3.0, CRANK[1] - math.sin(pedal) * 3.0)
    pose = Pose((15.5, 27.0 + bob), (22.5, 17.5 + bob * 0.5), near_foot, far_foot,
                (BAR[0] - 1.0, BAR[1] + 1.0), (BAR[0] + 0.5, BAR[1] + 1.5),
                near_knee=(-1.0, 0.6), far_knee=(-1.0, 0.6), near_elbow=(0.0, -1.0),
                far_elbow=(0.0, -1.0), foot_angle_near=0, foot_angle_far=0)
    fig = FigureCanvas(WIDTH, HEIGHT)
    _bike(fig, -phase if moving else 0.3, pedal, False)
    draw_figure(fig, pose, CYCLIST)
    _bike(fig, 0.0, pedal, True)
    fig.finish()
    return lifted(fig.c.image())


# ---- dog ----------------------------------------------------------------------------------------
DOG_COAT, DOG_SHADE, DOG_BELLY = (214, 160, 100), (170, 118, 70), (246, 232, 206)


class _Pen:
    """Local coordinates turned by `angle` degrees about `pivot` and moved by `offset`."""

    def __init__(self, fig, angle=0.0, pivot=(20.0, 8.0), offset=(0.0, 0.0)):
        self.fig, self.pivot, self.offset = fig, pivot, offset
        self.ca, self.sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))

    def t(self, p):
        x, y = p[0] - self.pivot[0], p[1] - self.pivot[1]
        return self.fig.q((self.pivot[0] + x * self.ca - y * self.sa + self.offset[0],
                           self.pivot[1] + x * self.sa + y * self.ca + self.offset[1]))

    def ellipse_poly(self, cx, cy, rx, ry, steps=28):
        return [(cx + math.cos(2 * math.pi * k / steps) * rx, cy + math.sin(2 * math.pi * k / steps) * ry)
                for k in range(steps)]

    def shape(self, pts):
        c, fig = self.fig.c, self.fig
        return lambda g: c.polygon([self.t(p) for p in pts], grow=g)

    def limb(self, a, b, width):
        c, fig = self.fig.c, self.fig
        return lambda g: c.capsule(*self.t(a), *self.t(b), fig.w(width), grow=g)


def _dog(fig, legs, angle=0.0, offset=(0.0, 0.0), tail=0.0, mouth="closed", eyes="open",
         head_tilt=0.0, ears_up=False):
    """A small dog facing left. `legs` gives the four paws (front near, front far, back near,
    back far) in the dog's own coordinates, where the body's centre is (22, 10)."""
    pen = _Pen(fig, angle, (22.0, 10.0), offset)
    part = fig.part
    far = lambda col: shade(col, 0.85)
    shoulders, haunch = (15.5, 10.5), (28.0, 10.5)
    # Far legs, tail, body, near legs, head.
    part(pen.limb(shoulders, legs[1], 2.4), far(DOG_COAT), far(DOG_SHADE), BODY)
    part(pen.limb(haunch, legs[3], 2.6), far(DOG_COAT), far(DOG_SHADE), BODY)
    ta = math.radians(60 + tail)
    tip = (31.0 + math.cos(ta) * 6.0, 12.0 + math.sin(ta) * 6.0)
    part(lambda g: fig.c.capsule(*pen.t((30.0, 12.0)), *pen.t(tip), fig.w(2.0), fig.w(1.1), grow=g),
         DOG_COAT, DOG_SHADE, BODY)
    body = pen.shape(pen.ellipse_poly(22.0, 10.5, 9.0, 4.4))
    base = part(body, DOG_COAT, DOG_SHADE, BODY)
    belly = pen.shape(pen.ellipse_poly(19.0, 8.0, 6.0, 2.2))(0.0)
    fig.paint(belly & base, DOG_BELLY, BODY)
    fig.paint(pen.shape(pen.ellipse_poly(23.5, 14.2, 4.0, 1.6))(0.0) & base, (150, 96, 56), BODY)
    part(pen.limb(shoulders, legs[0], 2.5), DOG_COAT, DOG_SHADE, BODY)
    part(pen.limb(haunch, legs[2], 2.7), DOG_COAT, DOG_SHADE, BODY)
    for paw in (legs[0], legs[2]):
        fig.paint(fig.c.ellipse(*pen.t((paw[0] - 0.4, paw[1])), fig.w(1.3)), DOG_BELLY, BODY)
    # Head.
    hp = _Pen(fig, angle + head_tilt, (11.5, 15.0), offset)
    hp.pivot = (11.5, 15.0)
    head = lambda g: (fig.c.polygon([hp.t(p) for p in hp.ellipse_poly(11.5, 15.5, 4.6, 4.1)], grow=g) |
                      fig.c.polygon([hp.t(p) for p in hp.ellipse_poly(7.0, 13.6, 3.2, 2.2)], grow=g))
    hbase = part(head, DOG_COAT, DOG_SHADE, BODY)
    fig.paint(fig.c.polygon([hp.t(p) for p in hp.ellipse_poly(7.4, 12.9, 2.6, 1.4)]) & hbase, DOG_BELLY, BODY)
    nose = hp.t((4.2, 14.2))
    fig.paint(fig.c.ellipse(nose[0], nose[1], fig.w(1.1)), P.INK, BODY)
    ear = [(12.5, 19.0), (15.5, 18.0), (16.0, 12.5), (14.0, 13.0)] if not ears_up else \
        [(12.0, 18.5), (14.5, 24.0), (16.0, 17.0)]
    part(lambda g: fig.c.polygon([hp.t(p) for p in ear], grow=g + fig.w(0.5)), (150, 96, 56),
         (120, 74, 40), BODY)
    eye = hp.t((9.8, 16.4))
    if eyes == "open":
        fig.paint(fig.c.ellipse(eye[0], eye[1], fig.w(0.75), fig.w(0.95)), P.INK, BODY)
    elif eyes == "x":
        for s in (-1, 1):
            a, b = hp.t((9.0, 15.6 + s * 0.0)), hp.t((10.6, 17.2))
            a, b = (hp.t((9.0, 15.6)), hp.t((10.6, 17.2))) if s < 0 else (hp.t((9.0, 17.2)), hp.t((10.6, 15.6)))
            fig.paint(fig.c.capsule(a[0], a[1], b[0], b[1], fig.w(0.5)), P.INK, BODY)
    else:
        a, b = hp.t((9.0, 16.4)), hp.t((10.8, 16.2))
        fig.paint(fig.c.capsule(a[0], a[1], b[0], b[1], fig.w(0.55)), P.INK, BODY)
    if mouth == "tongue":
        t0, t1 = hp.t((7.2, 11.6)), hp.t((7.8, 9.6))
        fig.paint(fig.c.capsule(t0[0], t0[1], t1[0], t1[1], fig.w(1.5), grow=fig.w(0.4)), P.INK, BODY)
        fig.paint(fig.c.capsule(t0[0], t0[1], t1[0], t1[1], fig.w(1.5)), (240, 110, 120), BODY)
    elif mouth == "open":
        m = hp.t((6.5, 11.9))
        fig.paint(fig.c.ellipse(m[0], m[1], fig.w(1.6), fig.w(1.1)), P.INK, BODY)
    collar0, collar1 = hp.t((14.0, 12.2)), hp.t((15.2, 15.5))
    fig.paint(fig.c.capsule(collar0[0], collar0[1], collar1[0], collar1[1], fig.w(1.3)), (220, 50, 60), BODY)
    return hp


def _dog_pose(anim, i):
    """Leg positions and body transform of each dog picture."""
    g = 1.4
    if anim == "idle":
        return dict(legs=[(14.5, g), (16.5, g), (27.5, g), (29.5, g)], tail=[-20, 20, -20, 20][i],
                    mouth="tongue", offset=(0.0, [0.0, -0.3, 0.0, -0.3][i]))
    if anim == "run":
        legs = [
            [(9.5, 3.0), (12.0, 2.0), (32.0, 3.0), (34.0, 2.5)],    # stretched
            [(14.0, g), (15.5, 2.4), (28.5, 3.6), (30.5, g)],        # front paws land
            [(19.0, 4.5), (18.0, 3.5), (24.0, 4.0), (22.5, 3.0)],    # gathered
            [(17.0, 2.4), (15.0, g), (27.5, g), (30.0, 3.0)],        # back paws land
        ][i]
        return dict(legs=legs, tail=[10, 30, 0, -10][i], mouth="tongue", ears_up=i == 2,
                    offset=(0.0, [1.5, 0.0, 1.0, 0.0][i]), angle=[-4, 4, 0, -2][i])
    if anim == "hit":
        if i == 0:
            return dict(legs=[(12.0, 6.0), (14.0, 4.5), (31.0, 5.0), (33.0, 3.5)], tail=-40,
                        mouth="open", eyes="closed", angle=-18, offset=(1.0, 3.0), ears_up=True)
        if i == 1:
            return dict(legs=[(12.0, 14.0), (15.0, 15.0), (28.0, 15.5), (31.0, 14.0)], tail=80,
                        mouth="open", eyes="closed", angle=-150, offset=(0.0, 4.5))
        return dict(legs=[(13.0, 15.5), (16.0, 16.0), (27.0, 16.5), (30.5, 15.5)], tail=100,
                    mouth="tongue", eyes="x", angle=180, offset=(0.0, 0.5), head_tilt=-160)
    if anim == "standing":
        if i == 0:
            return dict(legs=[(12.0, g), (14.0, 2.5), (27.0, 3.0), (31.0, g)], tail=-30,
                        eyes="closed", angle=8, offset=(0.0, -2.0))
        return dict(legs=[(14.0, g), (16.0, g), (27.5, 2.2), (30.0, g)], tail=0, angle=3,
                    offset=(0.0, -0.8))
    raise KeyError(anim)


def dog(anim, i):
    fig = FigureCanvas(WIDTH, HEIGHT)
    _dog(fig, **_dog_pose(anim, i))
    fig.finish()
    return lifted(fig.c.image())


def wastebasket():
    fig = FigureCanvas(WIDTH, HEIGHT)
    c = fig.c
    body = lambda g: c.polygon([fig.q(p) for p in ((13.5, 17.0), (26.5, 17.0), (25.0, 0.8), (15.0, 0.8))],
                               grow=g + fig.w(0.6))
    # Crumpled papers peeking out.
    for (x, y, r) in ((16.5, 17.5, 2.6), (21.0, 18.5, 2.8), (24.5, 17.2, 2.2)):
        fig.part(lambda g, x=x, y=y, r=r: c.ellipse(*fig.q((x, y)), fig.w(r), grow=g), (246, 244, 236),
                 (200, 198, 190), BODY)
    base = fig.part(body, (150, 170, 190), (110, 126, 146), BODY)
    for k in range(5):
        x = 15.5 + k * 2.3
        a, b = fig.q((x, 15.5)), fig.q((x + (20 - x) * 0.08, 2.5))
        fig.paint(c.capsule(a[0], a[1], b[0], b[1], fig.w(0.5)) & base, (96, 112, 132), BODY)
    rim = lambda g: c.rect(*fig.q((12.8, 18.2)), *fig.q((27.2, 16.0)), radius=fig.w(0.8), grow=g)
    fig.part(rim, (190, 206, 222), (140, 156, 176), BODY)
    fig.finish()
    return lifted(fig.c.image())


FRAME_COUNTS_INTRUDERS = {
    "referee": {"idle": 4, "run": 6},
    "cycle": {"idle": 4, "run": 4},
    "drunkard": {"idle": 4, "run": 6},
    "dog": {"idle": 4, "run": 4, "hit": 3, "standing": 2},
}


# ---- marks and effects over figures ----------------------------------------------------------
def _stars_around(centre, rx, ry, frame, count=3):
    """A ring of stars turning a quarter step each picture, bigger at the front."""
    c = Canvas(WIDTH, HEIGHT, flip_y=True)
    items = []
    for k in range(count):
        a = frame * math.pi / 6 + k * 2 * math.pi / count
        x, y = centre[0] + math.cos(a) * rx, centre[1] + math.sin(a) * ry
        front = -math.sin(a)  # nearer the viewer at the bottom of the ring
        items.append((front, x, y))
    for front, x, y in sorted(items):
        r = 1.8 + 0.6 * front
        star(c, x, y, r, P.GOLD if front > -0.3 else P.GOLD_LIGHT, inner=0.45, rotation=frame * 0.4)
    return lifted(c.image())


def stun_mark(frame):
    """Stars circling over the head of a figure sitting dazed (hit picture 3)."""
    hx, hy = head_of("hit", 2)
    return _stars_around((hx, hy + 7.5), 6.5, 2.0, frame)


def dog_stun_mark(frame):
    """Stars circling over the dog lying on its back (dog hit picture 3)."""
    return _stars_around((11.5, 11.5), 5.5, 1.8, frame)


def kick_puff(frame):
    """The puff at the ball when it is kicked to the right; 16 x 16."""
    c = Canvas(16, 16, flip_y=True)
    t = frame / 2.0
    # A burst of dust that opens and fades, with speed lines streaming right.
    for k in range(6):
        a = k * 2 * math.pi / 6 + 0.4
        d = 1.5 + frame * 2.2
        r = 2.2 - t * 0.9
        x, y = 6.0 + math.cos(a) * d * 0.8, 5.5 + math.sin(a) * d * 0.55
        c.paint(c.ellipse(x, y, r, grow=0.7), P.INK, 0.6 * (1 - t * 0.5))
        c.paint(c.ellipse(x, y, r), (246, 240, 222), 1 - t * 0.4)
    for k, y in enumerate((4.0, 7.0, 10.0)):
        x0 = 6.0 + t * 3 + (k % 2)
        length = 6 - t * 2
        c.paint(c.capsule(x0, y, x0 + length, y, 1.2 - t * 0.3, grow=0.6), P.INK, 0.7 * (1 - t * 0.5))
        c.paint(c.capsule(x0, y, x0 + length, y, 1.2 - t * 0.3), P.WHITE, 1 - t * 0.4)
    return c.image()


def trophy(n):
    """Trophy of league n (1..9): 20 x 24, growing grander from bronze to gold."""
    c = Canvas(20, 24, flip_y=True)
    metal = [(P.BRONZE, P.BRONZE_DARK)] * 3 + [(P.SILVER, P.SILVER_DARK)] * 3 + [(P.GOLD, P.GOLD_DARK)] * 3
    col, dark = metal[n - 1]
    light = shade(col, 1.35)
    size = 0.75 + 0.03 * n
    # Plinth.
    plinth_top = 4.5 + (n % 3) * 0.6
    c.paint(c.rect(3.5, 0.6, 16.5, plinth_top, 1.0, grow=0.8), P.INK)
    c.vertical_gradient(c.rect(3.5, 0.6, 16.5, plinth_top, 1.0), (120, 80, 56), (72, 46, 32))
    c.paint(c.rect(6.5, 1.8, 13.5, plinth_top - 1.0, 0.3), P.GOLD_LIGHT, 0.8)
    # Stem and cup.
    cup_w = 6.5 * size + (n - 1) * 0.25
    cup_bottom = plinth_top + 4.0
    cup_top = min(22.8, cup_bottom + 9.5 * size + n * 0.35)
    shapes = [
        lambda g: c.polygon([(10 - 1.2, plinth_top), (10 + 1.2, plinth_top), (10 + 1.0, cup_bottom),
                             (10 - 1.0, cup_bottom)], grow=g),
        lambda g: c.polygon([(10 - 3.5, plinth_top), (10 + 3.5, plinth_top), (10 + 1.6, plinth_top + 1.6),
                             (10 - 1.6, plinth_top + 1.6)], grow=g),
        lambda g: c.polygon([(10 - cup_w, cup_top), (10 + cup_w, cup_top), (10 + cup_w * 0.75, cup_bottom + 3),
                             (10 + 1.5, cup_bottom), (10 - 1.5, cup_bottom), (10 - cup_w * 0.75, cup_bottom + 3)],
                            grow=g),
    ]
    if n % 3 != 1:
        # Handles.
        for s in (-1, 1):
            shapes.append(lambda g, s=s: c.ellipse(10 + s * (cup_w + 0.6), cup_top - 3.2, 1.9, 2.6, grow=g) -
                          c.ellipse(10 + s * (cup_w + 0.6), cup_top - 3.2, 0.9, 1.6, grow=-g))
    if n >= 8:
        shapes.append(lambda g: c.ellipse(10, cup_top + 0.3, 2.5, 1.6, grow=g))
    for s in shapes:
        c.paint(s(0.8), P.INK)
    for s in shapes:
        m = s(0.0)
        c.paint(m, col)
        c.paint(m - m.shifted(int(c.s(-1.2)), 0), dark)
    c.paint(c.rect(10 - cup_w * 0.6, cup_bottom + 3.5, 10 - cup_w * 0.35, cup_top - 1.0), light, 0.85)
    if n == 9:
        star(c, 10, cup_top - 4.5, 2.4, P.WHITE, inner=0.5)
    elif n >= 4:
        c.paint(c.ellipse(10, cup_top - 4.5, 1.4), shade(col, 0.8))
    return c.image()


def trophy_picture(n):
    """"test/trophy<n>.png": the trophy as the ceremony figures hold it, placed in the figure's
    frame, so lifted like the figure."""
    return lifted(trophy(n))


# ---- the intro's runners ------------------------------------------------------------------------
TITLE_KITS = {
    1: ((226, 60, 56), (160, 34, 36), (250, 250, 250), (210, 210, 214), 1, (104, 66, 42)),
    2: ((60, 120, 230), (36, 80, 170), (250, 250, 250), (210, 210, 214), 3, (44, 40, 48)),
    3: ((70, 180, 90), (40, 130, 60), (36, 36, 44), (20, 20, 26), 8, (230, 190, 80)),
    4: ((250, 206, 50), (206, 150, 30), (36, 36, 44), (20, 20, 26), 11, (180, 80, 40)),
}
TITLE_RUNNER_SIZE = (52, 52)
TITLE_RUNNER_SCALE = 1.25


def title_runner(kit, i):
    """Runner `kit` (1..4), picture i (0..5): a full-colour player running to the right."""
    shirt, shirt_sh, pants, pants_sh, hair_style, hair_color = TITLE_KITS[kit]
    outfit = Outfit(skin=P.SKIN, skin_shade=P.SKIN_SHADE, shirt=shirt, shirt_shade=shirt_sh,
                    pants=pants, pants_shade=pants_sh, socks=shirt, shoes=(40, 40, 48),
                    hair=builtin_hair(hair_style, hair_color, shade(hair_color, 0.75),
                                      shade(hair_color, 0.55)))
    w, h = TITLE_RUNNER_SIZE
    fig = FigureCanvas(w, h, origin=(1.0, 0.5), scale=TITLE_RUNNER_SCALE)
    draw_figure(fig, mirrored(team_pose("run", i), WIDTH), outfit)
    fig.finish()
    return fig.c.image()

