"""The pitch and what lies on it: the eight stadiums, the goal pieces, the balls and their
shadows, the aiming arrows, the mini-map, the score bar and the turn banners.

Stadium geometry is fixed by the game: the picture is 1620 x 945 pixels; the touchlines run
at y 90 and 855 and the end lines at x 106 and 1514 (y measured up from the bottom); the goal
mouths span y 409..536 and the goal areas are 54 deep and 203 wide."""

import math

import numpy as np
from PIL import Image, ImageDraw

from . import palette as P
from .canvas import Canvas, shade
from .textfont import digits_font
from .widgets import text

STADIUM_W, STADIUM_H = 1620, 945
LEFT, RIGHT, BOTTOM, TOP = 106, 1514, 90, 855
MOUTH_LOW, MOUTH_HIGH = 409, 536
CENTRE = (810, 472.5)

# Per stadium 1..4 (5..8 are the same grounds at night): mowing pattern, stand colours,
# surround and board colours.
GROUNDS = {
    1: dict(pattern="stripes", stands=((58, 92, 170), (44, 70, 140)), surround="track",
            boards=((230, 70, 60), (250, 250, 250), (60, 120, 220))),
    2: dict(pattern="checks", stands=((180, 60, 60), (140, 44, 48)), surround="grass",
            boards=((250, 200, 60), (40, 40, 60), (250, 250, 250))),
    3: dict(pattern="rows", stands=((70, 140, 90), (50, 110, 70)), surround="park",
            boards=((250, 250, 250), (90, 170, 90), (250, 140, 40))),
    4: dict(pattern="diagonal", stands=((150, 110, 190), (110, 80, 150)), surround="sand",
            boards=((60, 180, 220), (250, 250, 250), (240, 90, 150))),
}


def _y(v):
    """Pitch y (up from the bottom) to image row."""
    return STADIUM_H - v


def stadium(number):
    night = number > 4
    ground = GROUNDS[(number - 1) % 4 + 1]
    ss = 2
    W, H = STADIUM_W * ss, STADIUM_H * ss
    rng = np.random.default_rng(1000 + number)

    grass_a = np.array(P.GRASS_NIGHT if night else P.GRASS, np.float32)
    grass_b = np.array(P.GRASS_NIGHT_DARK if night else P.GRASS_DARK, np.float32)
    ys, xs = np.mgrid[0:STADIUM_H, 0:STADIUM_W].astype(np.float32)
    pattern = ground["pattern"]
    if pattern == "stripes":
        band = ((xs - LEFT) // 88) % 2
    elif pattern == "checks":
        band = (((xs - LEFT) // 88) + ((ys - 90) // 85)) % 2
    elif pattern == "rows":
        band = ((ys - 90) // 85) % 2
    else:
        band = ((xs + ys) // 96) % 2
    grass = grass_a + (grass_b - grass_a) * band[..., None]
    grass += rng.normal(0, 2.2, (STADIUM_H, STADIUM_W, 1)).astype(np.float32)

    # Surround: the area outside the lines, a darker, different ground.
    surround = {"track": (188, 96, 72), "grass": tuple(shade(P.GRASS_DARK, 0.85)),
                "park": tuple(shade(P.GRASS_DARK, 0.9)), "sand": (214, 184, 130)}[ground["surround"]]
    if night:
        surround = shade(surround, 0.55)
    base = Image.fromarray(np.clip(grass, 0, 255).astype(np.uint8), "RGB").resize((W, H), Image.NEAREST)
    d = ImageDraw.Draw(base)
    margin = 26  # run-off grass beyond the lines before the surround starts
    outer = [(LEFT - margin - 30) * ss, (_y(TOP) - margin) * ss, (RIGHT + margin + 30) * ss,
             (_y(BOTTOM) + margin) * ss]
    # Everything outside `outer` becomes the surround.
    mask = Image.new("L", (W, H), 255)
    ImageDraw.Draw(mask).rounded_rectangle(outer, radius=30 * ss, fill=0)
    base.paste(Image.new("RGB", (W, H), surround), (0, 0), mask)
    if ground["surround"] == "track":
        lane = shade(surround, 1.25)
        for k in range(1, 4):
            g = k * 8 * ss
            d.rounded_rectangle([outer[0] - g, outer[1] - g, outer[2] + g, outer[3] + g],
                                radius=30 * ss + g, outline=lane, width=ss)
    elif ground["surround"] == "park":
        for _ in range(26):
            x = rng.uniform(0, STADIUM_W) * ss
            y = rng.choice([rng.uniform(0, 40), rng.uniform(912, 940)]) * ss
            r = rng.uniform(10, 16) * ss
            tree = shade((60, 130, 70), 0.6 if night else 1.0)
            d.ellipse([x - r - 2 * ss, y - r - 2 * ss, x + r + 2 * ss, y + r + 2 * ss], fill=P.INK)
            d.ellipse([x - r, y - r, x + r, y + r], fill=tree)
            d.ellipse([x - r * 0.6, y - r * 0.7, x + r * 0.1, y], fill=shade(tree, 1.25))

    line = (236, 244, 232) if not night else (214, 226, 220)
    lw = 3 * ss

    def rect(x0, y0, x1, y1):
        d.rectangle([x0 * ss, _y(y1) * ss, x1 * ss, _y(y0) * ss], outline=line, width=lw)

    rect(LEFT, BOTTOM, RIGHT, TOP)
    d.line([(CENTRE[0] * ss, _y(TOP) * ss), (CENTRE[0] * ss, _y(BOTTOM) * ss)], fill=line, width=lw)
    r = 100
    d.ellipse([(CENTRE[0] - r) * ss, (_y(CENTRE[1]) - r) * ss, (CENTRE[0] + r) * ss,
               (_y(CENTRE[1]) + r) * ss], outline=line, width=lw)
    d.ellipse([(CENTRE[0] - 5) * ss, (_y(CENTRE[1]) - 5) * ss, (CENTRE[0] + 5) * ss,
               (_y(CENTRE[1]) + 5) * ss], fill=line)
    for side in (-1, 1):
        end = LEFT if side < 0 else RIGHT

        def box(depth, half):
            x0, x1 = (end, end + depth) if side < 0 else (end - depth, end)
            rect(x0, CENTRE[1] - half, x1, CENTRE[1] + half)
        box(54, 101.5)       # goal area: the game's keeper box
        box(200, 240)        # penalty area
        spot = end - side * 140
        d.ellipse([(spot - 4) * ss, (_y(CENTRE[1]) - 4) * ss, (spot + 4) * ss, (_y(CENTRE[1]) + 4) * ss],
                  fill=line)
        # The arc outside the penalty area.
        start, stop = (-53, 53) if side < 0 else (127, 233)
        d.arc([(spot - 100) * ss, (_y(CENTRE[1]) - 100) * ss, (spot + 100) * ss, (_y(CENTRE[1]) + 100) * ss],
              start, stop, fill=line, width=lw)
        for corner_y, (a0, a1) in ((BOTTOM, (270, 360) if side < 0 else (180, 270)),
                                   (TOP, (0, 90) if side < 0 else (90, 180))):
            d.arc([(end - 14) * ss, (_y(corner_y) - 14) * ss, (end + 14) * ss, (_y(corner_y) + 14) * ss],
                  a0, a1, fill=line, width=lw)
            # Corner flags.
            fx, fy = end * ss, _y(corner_y) * ss
            d.line([(fx, fy), (fx, fy - 18 * ss)], fill=P.INK, width=2 * ss)
            d.polygon([(fx, fy - 18 * ss), (fx + 12 * ss * -side, fy - 14 * ss), (fx, fy - 10 * ss)],
                      fill=(250, 220, 60) if not night else (220, 190, 60), outline=P.INK)

    _stands(d, ss, ground, night, rng)
    img = base.resize((STADIUM_W, STADIUM_H), Image.BOX)
    if night:
        img = _floodlights(img)
    return img.convert("RGBA")


def _stands(d, ss, ground, night, rng):
    """Advertising boards along both touchlines and a crowd in the stand along the top."""
    stand, stand_dark = ground["stands"]
    if night:
        stand, stand_dark = shade(stand, 0.6), shade(stand_dark, 0.6)
    # Top stand: rows of seats with a crowd.
    top_edge = 36
    d.rectangle([0, 0, STADIUM_W * ss, top_edge * ss], fill=stand_dark)
    for row in range(4):
        y0 = (2 + row * 8.5) * ss
        d.rectangle([0, y0, STADIUM_W * ss, y0 + 2 * ss], fill=stand)
    crowd_colors = [(240, 80, 70), (250, 210, 70), (80, 150, 240), (250, 250, 250), (90, 200, 110),
                    (240, 150, 60), (200, 110, 220), (60, 60, 70)]
    for row in range(4):
        for x in np.arange(3 + (row % 2) * 4, STADIUM_W, 8.0):
            if rng.random() < 0.12:
                continue
            col = crowd_colors[rng.integers(len(crowd_colors))]
            if night:
                col = shade(col, 0.7)
            cx, cy = (x + rng.uniform(-1, 1)) * ss, (5.5 + row * 8.5) * ss
            d.ellipse([cx - 3 * ss, cy - 1 * ss, cx + 3 * ss, cy + 5 * ss], fill=shade(col, 0.8))
            d.ellipse([cx - 2 * ss, cy - 3.5 * ss, cx + 2 * ss, cy + 0.5 * ss],
                      fill=shade(P.SKIN, 0.7 if night else 1.0))
    d.rectangle([0, top_edge * ss, STADIUM_W * ss, (top_edge + 2) * ss], fill=P.INK)
    # Boards: a row of panels above the top touchline and below the bottom one.
    boards = ground["boards"]
    font = digits_font(11 * ss)
    words = ("TURNKICK", "GOAL!", "KICK", "PLAY", "CUP", "SPORTS")
    for y_row in (44, 906):
        x = 20
        k = 0
        while x < STADIUM_W - 20:
            w = 150
            col = boards[k % len(boards)]
            if night:
                col = shade(col, 0.75)
            d.rectangle([x * ss, y_row * ss, (x + w) * ss, (y_row + 22) * ss], fill=P.INK)
            d.rectangle([(x + 1.5) * ss, (y_row + 1.5) * ss, (x + w - 1.5) * ss, (y_row + 20.5) * ss], fill=col)
            ink = P.INK if sum(col) > 500 else P.WHITE
            d.text(((x + w / 2) * ss, (y_row + 11) * ss), words[k % len(words)], fill=ink, font=font,
                   anchor="mm")
            x += w + 12
            k += 1


def _floodlights(img):
    """Night: pools of light from four corner towers over a darkened ground."""
    arr = np.asarray(img, np.float32)
    ys, xs = np.mgrid[0:STADIUM_H, 0:STADIUM_W].astype(np.float32)
    light = np.zeros((STADIUM_H, STADIUM_W), np.float32)
    for cx, cy in ((300, 200), (1320, 200), (300, 745), (1320, 745), (810, 472)):
        light += np.exp(-(((xs - cx) / 520) ** 2 + ((ys - cy) / 380) ** 2))
    light = np.clip(light, 0, 1.4)
    arr[..., :3] *= (0.8 + 0.35 * light)[..., None]
    arr[..., :3] += np.array([6, 10, 18], np.float32) * (1 - np.clip(light, 0, 1))[..., None]
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB")


# ---- goals --------------------------------------------------------------------------------------
def goal_piece(number, night):
    """The right goal's pieces (the game mirrors them for the left one): 1 the raised net and
    crossbar (20 x 89), 2 and 4 the lower and upper posts with the side frames (20 x 10),
    3 the floor of the goal under everything (20 x 133). The goal line is at x 2."""
    white = (250, 250, 250) if not night else (214, 220, 230)
    net = (255, 255, 255) if not night else (196, 206, 220)
    if number in (2, 4):
        c = Canvas(20, 10)
        y0 = 2.0 if number == 2 else 1.0
        c.paint(c.rect(1.0, y0, 19.0, y0 + 5.0, 1.5, grow=0.8), P.INK)
        c.paint(c.rect(1.0, y0, 19.0, y0 + 5.0, 1.5), white)
        c.paint(c.rect(1.0, y0 + 3.5, 19.0, y0 + 5.0), shade(white, 0.78))
        c.paint(c.ellipse(3.5, y0 + 2.5, 3.0, grow=0.8), P.INK)
        c.paint(c.ellipse(3.5, y0 + 2.5, 3.0), white)
        c.paint(c.ellipse(2.8, y0 + 1.8, 1.0), P.WHITE, 0.9)
        return c.image()
    if number == 3:
        c = Canvas(20, 133)
        c.paint(c.rect(2.0, 0.0, 19.0, 133.0), (0, 0, 0), 0.22)
        mesh = c.empty()
        for y in np.arange(3.0, 132.0, 4.0):
            mesh = mesh | c.rect(2.0, y, 19.0, y + 0.7)
        for x in np.arange(6.0, 19.5, 4.0):
            mesh = mesh | c.rect(x, 0.0, x + 0.7, 133.0)
        c.paint(mesh, net, 0.45)
        c.paint(c.rect(17.5, 0.0, 19.5, 133.0), white, 0.9)
        return c.image()
    c = Canvas(20, 89)
    c.paint(c.rect(3.0, 0.0, 19.0, 89.0), net, 0.12)
    mesh = c.empty()
    for y in np.arange(1.0, 89.0, 4.0):
        mesh = mesh | c.polygon([(3, y), (19, y + 3), (19, y + 3.8), (3, y + 0.8)])
    for x in np.arange(7.0, 19.5, 4.0):
        mesh = mesh | c.rect(x, 0.0, x + 0.8, 89.0)
    c.paint(mesh, net, 0.55)
    # The crossbar along the goal line and the back bar.
    c.paint(c.rect(0.5, 0.0, 4.5, 89.0, 1.5, grow=0.8), P.INK)
    c.paint(c.rect(0.5, 0.0, 4.5, 89.0, 1.5), white)
    c.paint(c.rect(3.3, 0.0, 4.5, 89.0), shade(white, 0.78))
    c.paint(c.rect(17.0, 0.0, 19.5, 89.0, 1.0, grow=0.6), P.INK, 0.8)
    c.paint(c.rect(17.0, 0.0, 19.5, 89.0, 1.0), shade(white, 0.9))
    return c.image()


def goal_line_marker(frame):
    """The pulsing glow of the left goal mouth shown in slow motion near a goal; 48 x 131, its
    right edge on the goal line (the game mirrors it for the right goal)."""
    c = Canvas(48, 131)
    pulse = 0.5 + 0.5 * math.sin(frame / 4.0 * 2 * math.pi)
    glow_w = 12 + 8 * pulse
    for k in range(8):
        w = glow_w * (1 - k / 8)
        c.paint(c.rect(48 - w, 5, 48, 126, 3), (255, 226, 80), 0.06 + k * 0.025 + pulse * 0.02)
    c.paint(c.rect(44.5, 4.0, 47.5, 127.0, 1.2), (255, 250, 200), 0.8 + 0.2 * pulse)
    # Sparkles rising along the line.
    for k in range(4):
        y = 118 - ((k * 31 + frame * 9) % 112)
        x = 40.5 + (k % 2) * 4
        r = 2.5 + 1.5 * ((k + frame) % 2)
        c.paint(c.polygon([(x, y - r), (x + r * 0.3, y - r * 0.3), (x + r, y), (x + r * 0.3, y + r * 0.3),
                           (x, y + r), (x - r * 0.3, y + r * 0.3), (x - r, y), (x - r * 0.3, y - r * 0.3)]),
                P.WHITE, 0.9)
    return c.image()


# ---- balls --------------------------------------------------------------------------------------
BALL_SIZE = 8
# Base colour, patch colour, pattern of each ball kind 1..7.
BALL_KINDS = {
    1: ((250, 250, 250), (40, 40, 50), "patches"),
    2: ((250, 250, 250), (60, 120, 230), "patches"),
    3: ((196, 132, 76), (110, 64, 30), "seams"),
    4: ((176, 184, 196), (96, 104, 120), "dots"),
    5: ((246, 130, 40), (60, 36, 24), "seams"),
    6: ((255, 214, 70), (255, 255, 255), "patches"),
    7: ((230, 60, 60), (250, 250, 250), "patches"),
}


def _icosahedron():
    t = (1 + 5 ** 0.5) / 2
    v = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t),
         (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    v = np.array(v, np.float32)
    return v / np.linalg.norm(v, axis=1, keepdims=True)


def ball(kind, frame, direction):
    """Picture `frame` (0..5) of a ball rolling down ("s") or up ("n") the screen."""
    base, patch, pattern = BALL_KINDS[kind]
    ss = 12
    n = BALL_SIZE * ss
    r = n / 2 - ss * 0.55
    ys, xs = np.mgrid[0:n, 0:n].astype(np.float32) + 0.5
    x, y = (xs - n / 2) / r, (ys - n / 2) / r
    inside = x * x + y * y <= 1.0
    z = np.sqrt(np.clip(1 - x * x - y * y, 0, 1))
    # Roll about the screen's x axis; "s" turns the top towards the viewer.
    a = (frame * math.pi / 3) * (1 if direction == "s" else -1) + 0.35
    ca, sa = math.cos(a), math.sin(a)
    py, pz = y * ca - z * sa, y * sa + z * ca
    pts = np.stack([x * 0.96 + 0.04 * py, py, pz], axis=-1)
    verts = _icosahedron()
    dots = pts @ verts.T
    nearest = dots.max(axis=-1)
    color = np.empty(x.shape + (3,), np.float32)
    color[:] = base
    if pattern == "patches":
        sel = nearest > 0.935
        color[sel] = patch
    elif pattern == "dots":
        sel = nearest > 0.95
        color[sel] = patch
    else:
        # Curved seams: the zero lines of two great circles and a band round the middle.
        seam = (np.abs(pts[..., 0]) < 0.09) | (np.abs(pts[..., 2] * 0.8 + pts[..., 1] * 0.6) < 0.08)
        color[seam] = patch
    light = np.clip(0.78 + 0.4 * (-x * 0.45 - y * 0.55 + z * 0.5), 0.5, 1.12)
    color = np.clip(color * light[..., None], 0, 255)
    spec = np.clip(1 - np.hypot(x + 0.38, y + 0.42) / 0.3, 0, 1) * 0.75
    color = color + (255 - color) * spec[..., None]
    edge = (x * x + y * y > 0.72) & inside
    color[edge] = color[edge] * 0.85
    rgba = np.zeros((n, n, 4), np.float32)
    rgba[..., :3] = color
    rgba[..., 3] = inside * 255.0
    # Dark rim just outside the disc.
    rim = (x * x + y * y > 1.0) & (np.hypot(x, y) < 1.0 + 0.6 * ss / r)
    rgba[rim] = (*P.INK, 255)
    return _downsample_rgba(rgba, ss)


def _downsample_rgba(rgba, ss):
    a = rgba[..., 3:4] / 255.0
    pre = np.concatenate([rgba[..., :3] * a, a], axis=-1)
    h, w = pre.shape[:2]
    small = pre.reshape(h // ss, ss, w // ss, ss, 4).mean(axis=(1, 3))
    alpha = small[..., 3:4]
    col = np.where(alpha > 1e-6, small[..., :3] / np.maximum(alpha, 1e-6), 0)
    out = np.concatenate([col, alpha * 255], axis=-1)
    return Image.fromarray(np.clip(np.round(out), 0, 255).astype(np.uint8), "RGBA")


def ball_shadow(kind):
    """A soft dark ellipse under the ball, the same size as the ball picture."""
    c = Canvas(BALL_SIZE, BALL_SIZE)
    alpha = 0.42 if kind != 4 else 0.5
    c.paint(c.ellipse(4, 4.6, 3.7, 2.3), (10, 20, 10), alpha * 0.5)
    c.paint(c.ellipse(4, 4.6, 3.0, 1.7), (10, 20, 10), alpha)
    return c.image()


def camera_target():
    c = Canvas(BALL_SIZE, BALL_SIZE)
    c.paint(c.ellipse(4, 4, 3.5), P.WHITE)
    return c.image()


def aim_arrow(mini=False):
    """The aiming arrow, pointing up, its foot at the bottom centre (the ball)."""
    w, h = 16, 48
    c = Canvas(w, h)
    body = [(w / 2 - 2.2, h - 1), (w / 2 + 2.2, h - 1), (w / 2 + 3.4, 16), (w / 2 - 3.4, 16)]
    head = [(1.0, 17.5), (w / 2, 1.0), (w - 1.0, 17.5)]
    c.paint(c.polygon(body, grow=1.0) | c.polygon(head, grow=1.0), P.INK, 0.9)
    top, bottom = ((255, 255, 255), (255, 230, 120)) if mini else ((255, 236, 90), (255, 140, 40))
    c.vertical_gradient(c.polygon(body) | c.polygon(head), top, bottom, 0, h)
    c.paint(c.polygon([(w / 2 - 1.0, h - 3), (w / 2, 6), (w / 2 + 0.6, h - 3)]), P.WHITE, 0.55)
    return c.image()


# ---- HUD ---------------------------------------------------------------------------------------
MINIMAP_W, MINIMAP_H = 162, 95


def mini_map():
    c = Canvas(MINIMAP_W, MINIMAP_H)
    c.paint(c.rect(0.5, 0.5, MINIMAP_W - 0.5, MINIMAP_H - 0.5, 5), P.INK, 0.85)
    field = c.rect(2.5, 2.5, MINIMAP_W - 2.5, MINIMAP_H - 2.5, 4)
    xs = np.arange(c.W, dtype=np.float32) / c.ss
    stripes = ((xs // 9) % 2)[None, :, None]
    colors = np.array(P.GRASS, np.float32) + (np.array(P.GRASS_DARK, np.float32) - np.array(P.GRASS, np.float32)) * stripes
    c.paint_array(field, np.broadcast_to(colors, (c.H, c.W, 3)), 0.9)
    sx, sy = MINIMAP_W / STADIUM_W, MINIMAP_H / STADIUM_H
    line = (240, 250, 240)

    def box(x0, y0, x1, y1):
        outer = c.rect(x0 * sx, (STADIUM_H - y1) * sy, x1 * sx, (STADIUM_H - y0) * sy)
        inner = c.rect(x0 * sx + 0.8, (STADIUM_H - y1) * sy + 0.8, x1 * sx - 0.8, (STADIUM_H - y0) * sy - 0.8)
        c.paint(outer - inner, line, 0.8)
    box(LEFT, BOTTOM, RIGHT, TOP)
    c.paint(c.rect(CENTRE[0] * sx - 0.4, _y(TOP) * sy, CENTRE[0] * sx + 0.4, _y(BOTTOM) * sy), line, 0.8)
    ring = c.ellipse(CENTRE[0] * sx, CENTRE[1] * sy, 100 * sx + 0.4) - c.ellipse(CENTRE[0] * sx, CENTRE[1] * sy, 100 * sx - 0.4)
    c.paint(ring, line, 0.8)
    for end, side in ((LEFT, 1), (RIGHT, -1)):
        x1 = end + side * 200
        box(min(end, x1), CENTRE[1] - 240, max(end, x1), CENTRE[1] + 240)
        gx = end - side * 10
        c.paint(c.rect(min(end, gx) * sx, _y(MOUTH_HIGH) * sy, max(end, gx) * sx, _y(MOUTH_LOW) * sy), P.WHITE)
    c.paint(c.rect(0.5, 0.5, MINIMAP_W - 0.5, 2.0, 5), P.WHITE, 0.3)
    return c.image()


def marker(kind):
    """Mini-map dots: team 1 blue, team 2 red, the ball white, referee and intruders yellow."""
    size = 6
    c = Canvas(size, size)
    fill = {"player1": P.TEAM_BLUE, "player2": P.TEAM_RED, "ball": P.WHITE,
            "referee": (250, 214, 56)}[kind]
    r = 2.4 if kind != "ball" else 2.1
    c.paint(c.ellipse(3, 3, r, grow=0.6), P.INK)
    c.paint(c.ellipse(3, 3, r), fill)
    c.paint(c.ellipse(2.3, 2.3, 0.8), P.WHITE, 0.7)
    return c.image()


def score_bar():
    """376 x 48, y counted upwards as the game places its labels: name plates left and right
    (black names written from y 25), the score in the middle (white, from y 25), the clock tab
    under it (white, from y 4)."""
    w, h = 376, 48
    c = Canvas(w, h, flip_y=True)
    # Clock tab under the middle.
    c.paint(c.rect(140, 0.5, 236, 24, 6, grow=0.8), P.INK)
    c.vertical_gradient(c.rect(140, 0.5, 236, 24, 6), (60, 70, 110), (30, 36, 66))
    # Main band.
    c.paint(c.rect(2, 20, w - 2, h - 1, 10, grow=1.0), P.INK)
    c.vertical_gradient(c.rect(2, 20, w - 2, h - 1, 10), (64, 84, 144), (30, 40, 80))
    c.paint(c.rect(4, h - 4, w - 4, h - 1, 3), P.WHITE, 0.25)
    for x0, x1, team in ((10, 150, P.TEAM_BLUE), (226, 366, P.TEAM_RED)):
        c.paint(c.rect(x0 - 1, 23, x1 + 1, 45, 5), P.INK)
        c.vertical_gradient(c.rect(x0, 24, x1, 44, 4), P.PAPER, P.PAPER_SHADE)
        stripe_x = x0 + 2 if team == P.TEAM_BLUE else x1 - 7
        c.paint(c.rect(stripe_x, 26, stripe_x + 5, 42, 2), team)
    c.paint(c.rect(160, 23, 216, 45, 5), P.INK)
    c.vertical_gradient(c.rect(161, 24, 215, 44, 4), (30, 34, 56), (14, 16, 30))
    return c.image()


def turn_banner(key):
    """Aiming hints shown over the pitch, 256 x 32."""
    words = {"playerturn": ("YOUR TURN", (P.GOLD_LIGHT, P.GOLD)),
             "enemyturn": ("OPPONENT'S TURN", ((255, 190, 180), P.RED)),
             "1pturn": ("1P TURN", ((200, 226, 255), P.BLUE)),
             "2pturn": ("2P TURN", ((255, 200, 190), P.RED)),
             "cancel": ("RELEASE TO CANCEL", ((240, 240, 244), P.GREY))}[key]
    w, h = 256, 32
    c = Canvas(w, h)
    c.paint(c.rect(8, 4, w - 8, h - 4, 12), P.INK, 0.55)
    text(c, words[0], "en", w / 2, h / 2, 18, gradient=words[1], stroke=1.6, max_width=w - 30,
         max_height=h - 6)
    return c.image()
