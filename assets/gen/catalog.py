"""Every file the generator writes, as a list of jobs. A job makes one or more files and returns
them as {relative name: picture or bytes}; jobs are independent so they can run in parallel."""

from functools import partial

from . import bmfont, characters, datafiles, effects, music, pitch, screens, sounds, ui
from . import gamecenter, store
from .hair import COUNT as HAIR_COUNT, hair_picture
from .poses import FRAME_COUNTS
from .textfont import LANGUAGES, LANGUAGE_PREFIX


class Job:
    def __init__(self, key, fn):
        self.key = key  # a name for progress and errors
        self.fn = fn

    def __call__(self):
        return self.fn()


def _one(name, fn, *args):
    return Job(name, lambda: {name: fn(*args)})


def _localised(name, fn):
    """A picture with words: the English one at its plain path, the others under the
    language folders."""
    return Job(name, lambda: {LANGUAGE_PREFIX[lang] + name: fn(lang) for lang in LANGUAGES})


def _team_frame(anim, i):
    pics = characters.team_pictures(anim, i)
    return {"char/%s_%s%d.png" % (layer, anim, i + 1): pics[layer]
            for layer in ("char", "shirt", "shirt2", "pants", "pants2")}


def _bitmap_font(name):
    description, page = bmfont.build(name)
    return {"font/%s.fnt" % name: description, "font/%s.png" % name: page}


def _balls(kind):
    out = {}
    for direction in ("s", "n"):
        for frame in range(6):
            out["test/ball%d_%s%d.png" % (kind, direction, frame + 1)] = pitch.ball(kind, frame, direction)
    out["test/shadow%d.png" % kind] = pitch.ball_shadow(kind)
    return out


def jobs():
    out = []
    for module in (ui, screens):
        for name, fn in module.LOCALISED.items():
            out.append(_localised(name, fn))
        for name, fn in module.PLAIN.items():
            out.append(_one(name, fn))

    # The pitch.
    for n in range(1, 9):
        out.append(_one("test/stadium%d.png" % n, pitch.stadium, n))
    for n in range(1, 5):
        out.append(_one("test/goalpost%d.png" % n, pitch.goal_piece, n, False))
        out.append(_one("test/goalpost%dn.png" % n, pitch.goal_piece, n, True))
    for frame in range(4):
        out.append(_one("ui/goalline%d.png" % (frame + 1), pitch.goal_line_marker, frame))
    # Ball kinds 1..6 are played; 7 is the table's last row, never drawn but harmless.
    for kind in range(1, 8):
        out.append(Job("test/ball%d" % kind, partial(_balls, kind)))
    out.append(_one("test/ball.png", pitch.camera_target))
    out.append(_one("test/ball_arrow.png", pitch.aim_arrow, False))
    out.append(_one("test/mini_arrow.png", pitch.aim_arrow, True))
    out.append(_one("test/mini_map.png", pitch.mini_map))
    for kind in ("player1", "player2", "ball", "referee"):
        out.append(_one("test/mini_%s.png" % kind, pitch.marker, kind))
    out.append(_one("test/scorebar.png", pitch.score_bar))
    for key in ("playerturn", "enemyturn", "1pturn", "2pturn", "cancel"):
        out.append(_one("test/intext_%s.png" % key, pitch.turn_banner, key))
    for n in range(1, 10):
        out.append(_one("test/trophy%d.png" % n, characters.trophy_picture, n))

    # Effects.
    for name, words in (("kickoff", "KICK OFF!"), ("gameset", "FULL TIME")):
        out.append(_one("eff/%s1.png" % name, effects.banner_back))
        out.append(_one("eff/%s2.png" % name, effects.banner_words, words))
    for name, (left, right) in (("halftime", ("HALF", "TIME")), ("extratime", ("EXTRA", "TIME"))):
        out.append(_one("eff/%s1.png" % name, effects.banner_half, left, "left"))
        out.append(_one("eff/%s2.png" % name, effects.banner_half, right, "right"))
    out.append(_one("eff/goal1.png", effects.goal_burst))
    out.append(_one("eff/goal2.png", effects.goal_ring))
    out.append(_one("eff/goal3.png", effects.goal_word))
    out.append(_one("eff/sceneball.png", effects.scene_ball))
    out.append(_one("eff/dust.png", effects.dust))
    out.append(_one("eff/fx_hit1.png", effects.hit_flash))
    out.append(_one("eff/fx_hit2.png", effects.hit_ring))
    out.append(_one("eff/stpgauge_table.png", effects.gauge_frame))
    out.append(_one("eff/stpgauge_bar.png", effects.gauge_bar))
    out.append(_one("eff/bgfx_sunshine.png", effects.sunshine))
    out.append(_one("eff/bgfx_dark.png", effects.darkness))
    for n in (1, 2, 3):
        out.append(_one("eff/bgfx_cloud%d.png" % n, effects.cloud, n))
    out.append(_one("eff/bgfx_rain.png", effects.rain_sheet))
    out.append(_one("eff/bgfx_rainfog.png", effects.fog_sheet, True))
    out.append(_one("eff/bgfx_fog.png", effects.fog_sheet, False))
    out.append(_one("eff/bgfx_lighting1.png", effects.lightning_flash))
    out.append(_one("eff/bgfx_lighting2.png", effects.lightning_glow))

    # Figures.
    for anim, count in FRAME_COUNTS.items():
        for i in range(count):
            out.append(Job("char/%s%d" % (anim, i + 1), partial(_team_frame, anim, i)))
    prefixes = {"referee": ("char/referee_", characters.referee),
                "cycle": ("hooligan/cycle_", characters.cyclist),
                "drunkard": ("hooligan/drunkard_", characters.drunkard),
                "dog": ("hooligan/dog_", characters.dog)}
    for who, anims in characters.FRAME_COUNTS_INTRUDERS.items():
        prefix, fn = prefixes[who]
        for anim, count in anims.items():
            for i in range(count):
                out.append(_one("%s%s%d.png" % (prefix, anim, i + 1), fn, anim, i))
    out.append(_one("hooligan/wastebasket.png", characters.wastebasket))
    for i in range(4):
        out.append(_one("char/fx_stun%d.png" % (i + 1), characters.stun_mark, i))
        out.append(_one("hooligan/fx_dogstun%d.png" % (i + 1), characters.dog_stun_mark, i))
    for i in range(3):
        out.append(_one("char/fx_kick%d.png" % (i + 1), characters.kick_puff, i))
    for n in range(1, HAIR_COUNT + 1):
        out.append(_one("char/hair%d.png" % n, hair_picture, n))
    for kit in range(1, 5):
        for i in range(6):
            out.append(_one("title/ttch%d_%d.png" % (kit, i + 1), characters.title_runner, kit, i))

    # Fonts, sounds and data.
    for name in bmfont.FONTS:
        out.append(Job("font/" + name, partial(_bitmap_font, name)))
    for name in datafiles.FONT_COPIES:
        out.append(_one(name, datafiles.font_copy, name))
    for name, fn in sounds.EFFECTS.items():
        out.append(Job(name, lambda name=name, fn=fn: {name: sounds.wav_bytes(fn())}))
    for name, fn in sounds.READER_FIXTURES.items():
        out.append(_one(name, fn))
    for name, song in music.MUSIC.items():
        out.append(_one(name, music.mp3_bytes, song))
    out.append(_one("ios_ids.plist", datafiles.ids_plist))
    out.append(_one(store.RESOURCE, store.products_plist))
    out.append(_one(gamecenter.RESOURCE, gamecenter.gamecenter_plist))
    # The slow jobs first, so the pool does not wait on a straggler at the end.
    slow = ("sound/bgm", "test/stadium", "ui/", "title/tt_", "loading/")
    out.sort(key=lambda j: 0 if j.key.startswith(slow[:2]) else 1)
    return out
