"""The game's small palette. Every picture takes its colours from here so that the screens,
the pitch and the figures read as one game."""

INK = (38, 34, 54)            # outlines and dark text strokes
INK_SOFT = (70, 64, 92)
WHITE = (255, 255, 255)
PAPER = (250, 246, 236)       # light panel insides
PAPER_SHADE = (224, 216, 198)

# Tinted pictures: white where the tint shows, a light grey for their shading.
TINT_LIGHT = (250, 250, 250)
TINT_MID = (206, 206, 210)
TINT_DARK = (150, 150, 158)   # stripes and deep folds

GRASS = (92, 168, 74)
GRASS_DARK = (78, 150, 64)
GRASS_LINE = (236, 244, 232)
GRASS_NIGHT = (52, 104, 70)
GRASS_NIGHT_DARK = (44, 92, 62)

SKY_TOP = (92, 170, 236)
SKY_BOTTOM = (190, 228, 250)

NAVY = (40, 56, 104)          # panels and headings
NAVY_DARK = (26, 36, 72)
NAVY_LIGHT = (70, 96, 160)

ORANGE = (255, 160, 48)       # primary buttons
ORANGE_DARK = (222, 104, 24)
BLUE = (72, 144, 236)
BLUE_DARK = (40, 92, 190)
GREEN = (96, 196, 84)
GREEN_DARK = (52, 140, 56)
RED = (232, 76, 72)
RED_DARK = (170, 40, 46)
PURPLE = (156, 96, 220)
PURPLE_DARK = (100, 58, 168)
GREY = (170, 170, 178)
GREY_DARK = (112, 112, 124)

GOLD = (255, 206, 64)
GOLD_DARK = (206, 140, 30)
GOLD_LIGHT = (255, 240, 160)
SILVER = (210, 218, 228)
SILVER_DARK = (140, 150, 168)
BRONZE = (214, 140, 84)
BRONZE_DARK = (150, 88, 48)
GEM = (120, 200, 255)
GEM_DARK = (60, 110, 220)

SKIN = (246, 206, 168)        # figures that are not tinted
SKIN_SHADE = (214, 160, 122)
HAIR_BROWN = (104, 66, 42)
HAIR_BLACK = (44, 40, 48)

TEAM_BLUE = (66, 120, 232)
TEAM_RED = (226, 64, 60)

BUTTON_STYLES = {
    # name: (top colour, bottom colour, rim)
    "orange": ((255, 196, 84), ORANGE_DARK, (150, 64, 16)),
    "blue": ((120, 186, 255), BLUE_DARK, (26, 56, 130)),
    "green": ((150, 226, 110), GREEN_DARK, (30, 96, 40)),
    "red": ((255, 128, 112), RED_DARK, (110, 24, 32)),
    "purple": ((200, 150, 255), PURPLE_DARK, (64, 34, 118)),
    "grey": ((196, 196, 204), (120, 120, 132), (70, 70, 82)),
    "navy": ((96, 122, 190), NAVY_DARK, (16, 22, 48)),
    "gold": ((255, 230, 120), GOLD_DARK, (130, 80, 10)),
}
