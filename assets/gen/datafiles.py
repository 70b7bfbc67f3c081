"""Data files: the leaderboard and achievement ids, and the TrueType fonts copied from
Debian's font packages under the names the game asks for."""

import plistlib

from .textfont import IPA_GOTHIC, NANUM_GOTHIC_BOLD

ID_PREFIX = "com.turnkick.game."
LEADERBOARDS = ["league_score", "total_wins", "pvp_wins", "goals_scored"]
ACHIEVEMENTS = [
    "league1_won", "league2_won", "league3_won", "league4_won", "league5_won", "league6_won",
    "league7_won", "league8_won", "league9_won", "first_goal", "first_training", "tier_up",
    "first_pvp_win", "pvp_wins_5", "pvp_wins_30", "pvp_wins_50", "pvp_wins_100",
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
