"""Data files: the leaderboard and achievement ids, and the TrueType fonts copied from
Debian's font packages under the names the game asks for."""

import plistlib

from .textfont import IPA_GOTHIC, NANUM_GOTHIC_BOLD

ID_PREFIX = "com.turnkick.game."
# In board order: league progress, PVP team code, team power, PVP uniform code.
LEADERBOARDS = ["league_progress", "pvp_team_code", "team_power", "pvp_uniform_code"]
# In achievement order: seasons played 1, 3, 10; leagues 1..9 won; the ending; PVP wins 5..100.
ACHIEVEMENTS = [
    "season_1", "season_3", "season_10",
    "league1_won", "league2_won", "league3_won", "league4_won", "league5_won", "league6_won",
    "league7_won", "league8_won", "league9_won", "ending_reached",
    "pvp_wins_5", "pvp_wins_30", "pvp_wins_50", "pvp_wins_100",
]

# Game name of each font -> the Debian font copied under it.
FONT_COPIES = {
    "fonts/08SeoulNamsanEB.ttf": NANUM_GOTHIC_BOLD,            # Korean and English
    "fonts/Spoqa Han Sans JP Bold_subset.ttf": IPA_GOTHIC,      # Japanese
}


def ids_plist():
    """The root dictionary's "Leaderboards" (4) and "Achievements" (17) arrays of id strings."""
    data = {"Leaderboards": [ID_PREFIX + "leaderboard." + n for n in LEADERBOARDS],
            "Achievements": [ID_PREFIX + "achievement." + n for n in ACHIEVEMENTS]}
    return plistlib.dumps(data, fmt=plistlib.FMT_XML, sort_keys=True)


def font_copy(name):
    with open(FONT_COPIES[name], "rb") as f:
        return f.read()
