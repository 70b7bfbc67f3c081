"""The Game Center stand-in's first players and its screens' texts: some dozens of other players
whose stored PVP teams (a team code and a uniform code, valid in every field) spread over the
ranks, with league progress and team power scores, and the titles of the leaderboards and
achievements."""

import plistlib
import random

from .datafiles import ACHIEVEMENTS, ID_PREFIX, LEADERBOARDS

RESOURCE = "gamecenter.plist"
PLAYER_COUNT = 48
MARKER = 10 ** 18

FIRST_NAMES = ["Aldo", "Bruna", "Caio", "Dalia", "Emre", "Freya", "Goran", "Hana", "Ivo", "Jana", "Kofi", "Lena",
               "Mateo", "Nadia", "Oskar", "Pia"]
SUFFIXES = ["FC", "United", "Rovers"]

LEADERBOARD_TITLES = ["League Progress", "PVP Team", "Team Power", "PVP Uniform"]
ACHIEVEMENT_TITLES = [
    "First Season", "Three Seasons", "Ten Seasons",
    "League 1 Champion", "League 2 Champion", "League 3 Champion", "League 4 Champion", "League 5 Champion",
    "League 6 Champion", "League 7 Champion", "League 8 Champion", "League 9 Champion", "The Ending",
    "5 PVP Wins", "30 PVP Wins", "50 PVP Wins", "100 PVP Wins",
]


def team_code(wins, stripe1, stripe2, power, speed, stamina, skin):
    return (MARKER + wins * 10 ** 14 + stripe1 * 10 ** 13 + stripe2 * 10 ** 12 + power * 10 ** 9 + speed * 10 ** 6
            + stamina * 10 ** 3 + skin)


def uniform_code(shirt, trunks):
    r, g, b = shirt
    tr, tg, tb = trunks
    return MARKER + r * 10 ** 15 + g * 10 ** 12 + b * 10 ** 9 + tr * 10 ** 6 + tg * 10 ** 3 + tb


def players():
    """Each player: an alias and its scores by leaderboard id, as decimal text (the codes need
    all 64 bits, which a property-list integer here does not keep)."""
    rng = random.Random(2024)
    board = [ID_PREFIX + "leaderboard." + n for n in LEADERBOARDS]
    out = []
    for i in range(PLAYER_COUNT):
        alias = "%s %s" % (FIRST_NAMES[i % len(FIRST_NAMES)], SUFFIXES[i // len(FIRST_NAMES)])
        # Wins fall with the rank, a few apart, so the team codes spread over the whole board.
        wins = (PLAYER_COUNT - i) * 7 + rng.randint(0, 5)
        power, speed, stamina = (rng.randint(20, 400) for _ in range(3))
        team = team_code(wins, rng.randint(0, 1), rng.randint(0, 1), power, speed, stamina, rng.randint(0, 255))
        uniform = uniform_code([rng.randint(0, 255) for _ in range(3)], [rng.randint(0, 255) for _ in range(3)])
        league = rng.randint(0, 9) * 100 + rng.randint(0, 99)
        out.append({"alias": alias,
                    "scores": {board[0]: str(league), board[1]: str(team), board[2]: str(power + speed + stamina),
                               board[3]: str(uniform)}})
    return out


def gamecenter_plist():
    """The root dictionary: "Players" (dictionaries of "alias" and "scores"), and the titles of
    the leaderboards and achievements by id ("LeaderboardTitles", "AchievementTitles")."""
    data = {
        "Players": players(),
        "LeaderboardTitles": {ID_PREFIX + "leaderboard." + n: t for n, t in zip(LEADERBOARDS, LEADERBOARD_TITLES)},
        "AchievementTitles": {ID_PREFIX + "achievement." + n: t for n, t in zip(ACHIEVEMENTS, ACHIEVEMENT_TITLES)},
    }
    return plistlib.dumps(data, fmt=plistlib.FMT_XML, sort_keys=True)
