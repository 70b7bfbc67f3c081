"""The animation poses of the human figures, in the frame a figure is drawn in (feet on its
lower edge; the pictures add figure.FOOT_MARGIN empty rows below, and so do the hair pictures).
Head positions follow the game's hair offsets: the hair's lower-left corner is (hx, hy) in the
body picture, so the head's centre is at (hx + 9, hy + 2.5). Unflipped figures face left; the
game mirrors them to face right."""

from .figure import Pose

# Hair offsets of the unflipped pictures, per animation, as the game's figure tables give them (the
# lying picture's is the one its lifted hair needs, see LYING_HEAD).
HAIR_OFFSETS = {
    "idle": [(11, 27), (11, 26), (11, 27), (12, 28)],
    "run": [(10, 26), (11, 25), (9, 27), (10, 26), (11, 25), (9, 27)],
    "drawing": [(13, 27), (14, 27), (6, 26), (8, 26)],
    "hit": [(15, 26), (22, 18), (19, 16)],
    "kick": [(9, 23), (7, 22), (5, 25), (5, 26), (7, 25)],
    "lose": [(9, 25), (7, 23), (7, 16), (5, 15), (18, 6)],
    "standing": [(17, 18), (15, 20)],
    "ceremony": [(10, 26), (11, 25), (9, 27), (10, 26), (11, 25), (9, 27)],
}
# Where the trophy's lower-left corner sits in the ceremony pictures.
TROPHY_OFFSETS = [(18, 29), (19, 28), (17, 30), (18, 29), (19, 28), (17, 30)]
# The last lose picture lies on the ground: its hair picture is turned 90 degrees
# counter-clockwise about its lower-left corner, which the offset above puts at (18, 6) of the
# lifted body picture; the turned empty rows then lie left of that corner and the head's centre
# is at (18 - 6 - 2.5, 9) of the frame.
LYING_HEAD = (9.5, 9.0)

FRAME_COUNTS = {"idle": 4, "kick": 5, "run": 6, "ceremony": 6, "drawing": 4, "hit": 3,
                "lose": 5, "standing": 2}
GROUND = 1.6  # ankle height of a foot on the ground


def head_of(anim, i):
    if anim == "lose" and i == 4:
        return LYING_HEAD
    hx, hy = HAIR_OFFSETS[anim][i]
    return (hx + 9.0, hy + 2.5)


def _run_legs(hip, phase):
    """Foot and hand targets of a six-picture run cycle; phase 0..5."""
    hx, hy = hip
    g = GROUND
    legs = [  # (near foot, far foot, near hand, far hand)
        ((hx - 6.0, g), (hx + 5.5, 5.2), (hx + 6.0, 13.0), (hx - 6.5, 17.0)),   # contact
        ((hx - 1.0, g), (hx + 2.5, 6.8), (hx + 2.5, 11.5), (hx - 2.5, 14.0)),   # passing
        ((hx + 5.5, 3.6), (hx - 5.0, 6.0), (hx - 6.5, 17.0), (hx + 6.0, 13.0)),  # flight
    ]
    near_foot, far_foot, near_hand, far_hand = legs[phase % 3]
    if phase >= 3:
        near_foot, far_foot = far_foot, near_foot
        near_hand, far_hand = far_hand, near_hand
    return near_foot, far_foot, near_hand, far_hand


def team_pose(anim, i):
    """Pose of picture i (0-based) of an animation of a team figure."""
    head = head_of(anim, i)
    hx, hy = head
    g = GROUND
    if anim == "idle":
        hip = (hx + 0.8, hy - 17.2)
        sway = [0.0, -0.6, 0.0, 0.6][i]
        return Pose(head, hip, (17.5, g), (24.0, g), (15.8 + sway, hip[1] - 0.5),
                    (25.0 - sway, hip[1] + 0.2))
    if anim in ("run", "ceremony"):
        hip = (hx + 3.6, hy - 16.2)
        near_foot, far_foot, near_hand, far_hand = _run_legs(hip, i)
        if anim == "run":
            return Pose(head, hip, near_foot, far_foot, near_hand, far_hand)
        # Celebration: hopping on the spot, the near arm holding the trophy up behind the head,
        # the far arm pumping.
        hip = (hx + 0.8, hy - 17.0)
        hop = [0.0, -0.0, 2.0, 0.0, 0.0, 2.0][i]
        tx, ty = TROPHY_OFFSETS[i]
        # The near hand holds the trophy's foot; the far arm waves out past the face.
        near_hand = (tx + 11.0, ty - 1.0)
        far_hand = [(hx - 10.0, hy - 1.0), (hx - 10.5, hy - 3.0), (hx - 9.0, hy + 2.5)][i % 3]
        return Pose(head, hip, (17.5, g + hop), (23.5, g + hop * 1.4), near_hand, far_hand,
                    near_elbow=(0.6, -1.0), far_elbow=(-0.2, -1.0), mouth="smile")
    if anim == "kick":
        hips = [(21.5, 10.5), (20.0, 9.5), (19.0, 11.2), (18.5, 12.0), (19.5, 11.0)]
        near_feet = [(30.5, 8.5), (19.5, 3.2), (8.5, 4.8), (6.5, 11.5), (12.0, 2.6)]
        plant = [(17.0, g), (16.5, g), (17.0, g), (17.0, g), (18.0, g)]
        near_hands = [(12.5, 15.0), (14.0, 12.0), (25.0, 15.5), (25.5, 18.5), (23.0, 12.5)]
        far_hands = [(27.0, 16.5), (24.0, 14.0), (10.0, 16.5), (10.5, 19.5), (13.5, 13.5)]
        knees = [(0.2, -1.0), (1.0, 0.0), (0.0, 1.0), (0.0, 1.0), (-1.0, 0.3)]
        return Pose(head, hips[i], near_feet[i], plant[i], near_hands[i], far_hands[i],
                    near_knee=knees[i], mouth="o" if i == 2 else "")
    if anim == "drawing":
        hips = [(20.2, 12.4), (19.6, 12.6), (20.2, 11.8), (20.6, 11.8)]
        near_hands = [(24.6, 34.0), (25.2, 34.4), (10.5, 29.5), (9.5, 21.5)]
        far_hands = [(29.0, 35.0), (29.6, 35.4), (12.5, 31.0), (11.5, 22.5)]
        near_feet = [(15.5, g), (15.5, g), (13.5, g), (14.0, g)]
        elbows = (-0.4, 1.0) if i < 2 else (0.3, -1.0)
        return Pose(head, hips[i], near_feet[i], (24.0, g), near_hands[i], far_hands[i],
                    near_elbow=elbows, far_elbow=elbows)
    if anim == "hit":
        if i == 0:
            return Pose(head, (19.5, 12.5), (15.0, g), (20.5, 2.6), (12.5, 21.0), (14.5, 24.0),
                        mouth="o")
        if i == 1:
            return Pose(head, (18.5, 12.0), (7.5, 16.0), (9.5, 12.0), (24.0, 29.0), (19.0, 29.5),
                        near_knee=(0.0, 1.0), far_knee=(0.0, 1.0), near_elbow=(1.0, 0.0),
                        far_elbow=(1.0, 0.0), mouth="o", eye_closed=True)
        return Pose(head, (24.0, 4.6), (11.5, 2.0), (13.5, 2.6), (32.0, 3.2), (30.0, 3.6),
                    near_knee=(0.0, 1.0), far_knee=(0.0, 1.0), near_elbow=(1.0, 0.6),
                    far_elbow=(1.0, 0.6), eye_closed=True, foot_angle_near=80,
                    foot_angle_far=80)
    if anim == "standing":
        if i == 0:
            return Pose(head, (23.5, 7.6), (15.5, g), (31.5, g), (17.0, 9.5), (28.0, 2.6),
                        near_knee=(-0.4, 1.0), far_knee=(0.0, -1.0), eye_closed=True)
        return Pose(head, (22.5, 9.8), (16.5, g), (28.0, g), (18.0, 8.5), (26.0, 9.0),
                    near_knee=(-0.6, 1.0), far_knee=(-0.6, 1.0))
    if anim == "lose":
        if i == 0:
            return Pose(head, (20.5, 11.5), (17.5, g), (23.5, g), (17.0, 8.0), (23.0, 8.5),
                        mouth="sad")
        if i == 1:
            return Pose(head, (20.5, 10.6), (17.0, g), (23.5, g), (14.5, 8.0), (19.5, 7.5),
                        mouth="sad", eye_closed=True)
        if i == 2:
            return Pose(head, (22.0, 7.0), (30.0, g), (31.0, 2.4), (18.5, 6.5), (20.5, 7.0),
                        near_knee=(0.0, -1.0), far_knee=(0.0, -1.0), mouth="sad",
                        eye_closed=True, foot_angle_near=180, foot_angle_far=180)
        if i == 3:
            return Pose(head, (24.0, 7.6), (32.0, g), (33.0, 2.4), (15.5, 2.0), (18.0, 2.4),
                        near_knee=(0.0, -1.0), far_knee=(0.0, -1.0), near_elbow=(1.0, 0.0),
                        far_elbow=(1.0, 0.0), eye_closed=True, foot_angle_near=180,
                        foot_angle_far=180)
        return Pose(head, (26.5, 5.4), (37.5, 2.6), (36.5, 4.2), (3.5, 3.0), (5.0, 4.6),
                    near_knee=(0.0, 1.0), far_knee=(0.0, 1.0), head_angle=90.0,
                    foot_angle_near=-90, foot_angle_far=-90)
    raise KeyError(anim)


def mirrored(pose, width):
    """The pose turned to face the other way inside a picture `width` pixels wide."""
    def m(p):
        return None if p is None else (width - p[0], p[1])

    def d(v):
        return None if v is None else (-v[0], v[1])
    return Pose(m(pose.head), m(pose.hip), m(pose.near_foot), m(pose.far_foot),
                m(pose.near_hand), m(pose.far_hand), -pose.facing, d(pose.near_knee),
                d(pose.far_knee), d(pose.near_elbow), d(pose.far_elbow), -pose.head_angle,
                pose.mouth, pose.eye_closed, pose.foot_angle_near, pose.foot_angle_far)
