#!/usr/bin/python3
"""Checks the generated resources against their manifest: every listed file exists and is a
valid file of its kind, and the sizes the game's arithmetic depends on hold.

    check.py --root build/resources                 manifest and file checks
    check.py --root build/resources --determinism   regenerate a sample and compare bytes

Prints one line per problem and "N passed, N failed" at the end; exits non-zero on failure."""

import argparse
import os
import plistlib
import struct
import subprocess
import sys
import tempfile
import wave

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

MANIFEST = "manifest.txt"
PRINTABLE_ASCII = [chr(c) for c in range(32, 127)]

# Text each TrueType font must be able to show (besides printable ASCII): samples of the
# game's own Korean and Japanese literals and the punctuation its labels use.
FONT_COVERAGE = {
    "fonts/08SeoulNamsanEB.ttf": "기권시 패배 처리 됩니다.정말 기권하시겠습니까?야채가게 김씨배 시합결승전강전'%?!.:",
    "fonts/Spoqa Han Sans JP Bold_subset.ttf": "棄権すれば敗北になります。ほんとに、棄権しますか?青物屋の山田さんリーグ"
                                               "ゴールキーパー。、！？",
}


class Report:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, message):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL: " + message)
        return ok


def load_manifest(root):
    with open(os.path.join(root, MANIFEST), encoding="utf-8") as f:
        return [line for line in f.read().split("\n") if line]


def check_png(path, name, r):
    try:
        with Image.open(path) as img:
            img.load()
            return r.check(img.width > 0 and img.height > 0, "%s: empty picture" % name) and img.convert("RGBA")
    except Exception as error:
        r.check(False, "%s: does not decode as PNG (%s)" % (name, error))
        return None


def wav_format(path):
    with wave.open(path, "rb") as w:
        return w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()


def check_wav(path, name, r):
    if name.startswith("testdata/audio/"):
        return check_fixture(path, name, r)
    try:
        channels, width, rate, frames = wav_format(path)
    except Exception as error:
        r.check(False, "%s: not a PCM WAV (%s)" % (name, error))
        return
    with open(path, "rb") as f:
        head = f.read(4)
    r.check(head == b"RIFF", "%s: not little-endian RIFF" % name)
    r.check((channels, width, rate) == (1, 2, 44100),
            "%s: %d channels, %d bytes, %d Hz (want 1, 2, 44100)" % (name, channels, width, rate))
    r.check(0.05 <= frames / rate <= 2.0, "%s: %.2f s long" % (name, frames / rate))


def check_fixture(path, name, r):
    """The reader-test files: each must be exactly the odd case its name promises."""
    with open(path, "rb") as f:
        data = f.read()
    base = os.path.basename(name)
    if base.startswith("rifx"):
        r.check(data[:4] == b"RIFX" and data[8:12] == b"WAVE", "%s: not a RIFX file" % name)
        return
    if base.endswith(".aif"):
        ok = data[:4] == b"FORM" and data[8:12] == b"AIFF" and data[12:16] == b"COMM"
        channels, frames, bits = struct.unpack(">hIh", data[20:28]) if ok else (0, 0, 0)
        r.check(ok and (channels, bits) == (1, 16) and frames > 0, "%s: not a 16-bit mono AIFF" % name)
        return
    want = {"pcm16_mono_1s.wav": (1, 2, 44100), "pcm8_stereo.wav": (2, 1, 44100),
            "pcm24_mono_refused.wav": (1, 3, 44100), "pcm16_three_channels_refused.wav": (3, 2, 44100),
            "pcm16_mono_no_extension": (1, 2, 44100)}[base]
    try:
        channels, width, rate, frames = wav_format(path)
    except Exception as error:
        r.check(False, "%s: not a WAV (%s)" % (name, error))
        return
    r.check((channels, width, rate) == want, "%s: format %s, want %s" % (name, (channels, width, rate), want))
    if base == "pcm16_mono_1s.wav":
        r.check(frames == 44100, "%s: %d frames, want 44100" % (name, frames))


def check_mp3(path, name, r):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "decoded.wav")
        result = subprocess.run(["lame", "--quiet", "--decode", path, out], capture_output=True)
        if not r.check(result.returncode == 0 and os.path.exists(out), "%s: lame cannot decode it" % name):
            return
        channels, width, rate, frames = wav_format(out)
    r.check(rate == 44100 and 15 <= frames / rate <= 45, "%s: %d Hz, %.1f s" % (name, rate, frames / rate))


def check_ttf(path, name, r):
    try:
        font = ImageFont.truetype(path, 24)
    except Exception as error:
        r.check(False, "%s: FreeType cannot load it (%s)" % (name, error))
        return
    # A missing glyph draws the font's "no glyph" box: compare with a private-use character.
    missing = _glyph_pixels(font, "\ue000")
    wanted = [c for c in PRINTABLE_ASCII + list(FONT_COVERAGE.get(name, "")) if not c.isspace()]
    absent = sorted({c for c in wanted if _glyph_pixels(font, c) == missing})
    r.check(not absent, "%s: no glyph for %s" % (name, "".join(absent)))


def _glyph_pixels(font, ch):
    img = Image.new("L", (64, 64))
    ImageDraw.Draw(img).text((16, 8), ch, font=font, fill=255)
    return img.tobytes()


def check_fnt(path, name, root, r):
    with open(path, encoding="ascii") as f:
        text = f.read()
    lines = text.split("\n")
    kinds = {line.split(" ", 1)[0] for line in lines if line}
    r.check({"info", "common", "page", "char", "kerning"} <= kinds, "%s: line kinds %s" % (name, sorted(kinds)))
    r.check(text.endswith("\n"), "%s: the last line has no newline (the engine would drop it)" % name)
    fields = {}
    chars = {}
    for line in lines:
        parts = line.split()
        if not parts:
            continue
        values = dict(p.split("=", 1) for p in parts[1:] if "=" in p)
        if parts[0] == "char":
            chars[int(values["id"])] = {k: int(values[k]) for k in ("x", "y", "width", "height")}
        elif parts[0] in ("common", "page"):
            fields[parts[0]] = values
    page_name = fields.get("page", {}).get("file", "").strip('"')
    page_path = os.path.join(os.path.dirname(path), page_name)
    if not r.check(page_name and os.path.exists(page_path), "%s: page picture %r missing" % (name, page_name)):
        return
    page = check_png(page_path, name + " page", r)
    if page is None:
        return
    r.check(int(fields["common"]["lineHeight"]) > 0, "%s: no line height" % name)
    missing = [c for c in PRINTABLE_ASCII if ord(c) not in chars]
    r.check(not missing, "%s: characters missing: %r" % (name, "".join(missing)))
    outside = [i for i, c in chars.items() if c["x"] + c["width"] > page.width or c["y"] + c["height"] > page.height]
    r.check(not outside, "%s: glyphs outside the page: %s" % (name, outside))


def check_plist(path, name, r):
    with open(path, "rb") as f:
        try:
            data = plistlib.load(f)
        except Exception as error:
            r.check(False, "%s: not a property list (%s)" % (name, error))
            return
    if name == "store_products.plist":
        products = data.get("Products")
        fields = ("identifier", "title", "description", "price")
        r.check(isinstance(products, list) and len(products) == 3
                and all(isinstance(p, dict) and all(isinstance(p.get(f), str) and p[f] for f in fields)
                        for p in products)
                and len({p["identifier"] for p in products}) == 3,
                "%s: \"Products\" must be 3 products with %s" % (name, ", ".join(fields)))
        return
    if name == "gamecenter.plist":
        check_gamecenter(data, name, r)
        return
    for key, count in (("Leaderboards", 4), ("Achievements", 17)):
        ids = data.get(key)
        r.check(isinstance(ids, list) and len(ids) == count and all(isinstance(i, str) for i in ids)
                and len(set(ids)) == count, "%s: %r must be %d distinct strings" % (name, key, count))


def check_code(text, fields):
    """Whether a decimal code is the marker followed by fields that each fit their slot:
    `fields` lists (digits, largest value) from the highest field down."""
    if not (isinstance(text, str) and text.isdigit() and len(text) == 19 and text[0] == "1"):
        return False
    digits = text[1:]
    for width, largest in fields:
        if int(digits[:width]) > largest:
            return False
        digits = digits[width:]
    return not digits


TEAM_FIELDS = [(4, 9999), (1, 1), (1, 1), (3, 999), (3, 999), (3, 999), (3, 255)]
UNIFORM_FIELDS = [(3, 255)] * 6


def check_gamecenter(data, name, r):
    players = data.get("Players")
    if not r.check(isinstance(players, list) and len(players) >= 24, "%s: \"Players\" must list some dozens" % name):
        return
    for i, player in enumerate(players):
        scores = player.get("scores", {}) if isinstance(player, dict) else {}
        team = [v for k, v in scores.items() if k.endswith("pvp_team_code")]
        uniform = [v for k, v in scores.items() if k.endswith("pvp_uniform_code")]
        r.check(isinstance(player.get("alias"), str) and player["alias"]
                and len(team) == 1 and check_code(team[0], TEAM_FIELDS)
                and len(uniform) == 1 and check_code(uniform[0], UNIFORM_FIELDS)
                and all(isinstance(v, str) and v.isdigit() for v in scores.values()),
                "%s: player %d needs an alias and a valid team and uniform code" % (name, i))
    for key, count in (("LeaderboardTitles", 4), ("AchievementTitles", 17)):
        titles = data.get(key)
        r.check(isinstance(titles, dict) and len(titles) == count, "%s: %r must hold %d titles" % (name, key, count))


def check_sizes(pictures, r):
    """The sizes the game's arithmetic relies on."""
    def size(name):
        return pictures[name].size if name in pictures else None

    for n in range(1, 9):
        r.check(size("test/stadium%d.png" % n) == (1620, 945), "test/stadium%d.png must be 1620 x 945" % n)
    for prefix in ("", "png_kor/", "png_jpn/"):
        s = size(prefix + "ui/colorsettingtable.png")
        r.check(s is not None and s[0] == 516, "%sui/colorsettingtable.png must be 516 wide" % prefix)
    figures = sorted(n for n in pictures if (n.startswith("char/") and not n.startswith("char/hair")
                                             and not n.startswith("char/fx_kick")) or
                     (n.startswith("hooligan/")))
    sizes = {pictures[n].size for n in figures}
    r.check(sizes == {(40, 42)}, "figure pictures must all be 40 x 42, found %s" % sorted(sizes))
    hair = {pictures[n].size for n in pictures if n.startswith("char/hair")}
    r.check(len([n for n in pictures if n.startswith("char/hair")]) == 70 and hair == {(18, 18)},
            "70 hair pictures of 18 x 18 expected, found sizes %s" % sorted(hair))
    # The figures stand 6 pixels above their pictures' lower edge, clear of the team tables'
    # "PW %d", and what is drawn on them is lifted alike.
    lifted = figures + [n for n in pictures if n.startswith(("char/hair", "test/trophy"))]
    touching = [n for n in lifted if np.asarray(pictures[n])[-6:, :, 3].any()]
    r.check(not touching, "pictures drawn below their feet: %s" % ", ".join(sorted(touching)))
    for kind in range(1, 8):
        ball = size("test/ball%d_s1.png" % kind)
        r.check(ball is not None and ball == size("test/shadow%d.png" % kind),
                "ball %d and its shadow must be the same size" % kind)
    bg = pictures.get("ui/mainbg.png")
    if r.check(bg is not None and bg.width >= 640 and bg.height >= 480, "ui/mainbg.png must be at least 640 x 480"):
        a = np.asarray(bg)
        r.check(np.array_equal(a[:, 40:], a[:, :-40]) and np.array_equal(a[40:], a[:-40]),
                "ui/mainbg.png must repeat every 40 pixels both ways")
    ball = pictures.get("eff/sceneball.png")
    if r.check(ball is not None, "eff/sceneball.png missing"):
        a = np.asarray(ball)[..., 3]
        row = a[a.shape[0] // 2]
        opaque = np.count_nonzero(row == 255)
        # Scaled 22 times it must cover the 1600-point diagonal of a 1280 x 960 screen.
        r.check(opaque * 22 >= 1600, "eff/sceneball.png: only %d opaque pixels across" % opaque)
    gauge, bar = size("eff/stpgauge_table.png"), size("eff/stpgauge_bar.png")
    r.check(gauge is not None and bar is not None and bar[0] + 1 <= gauge[0] and bar[1] + 7 <= gauge[1],
            "the stamina bar must fit its frame at (1, 7)")
    blackbg = size("ui/blackbg.png")
    r.check(blackbg is not None and blackbg[0] >= 640 and blackbg[1] >= 480, "ui/blackbg.png must cover the screen")
    # Tinted pictures must be white where the tint shows (tinting multiplies): the brightest
    # tenth of every body, shirt, trunks and hair picture is near white.
    tinted = [n for n in pictures if n.startswith("char/") and not n.startswith(("char/fx_", "char/referee"))]
    dark = []
    for n in tinted:
        a = np.asarray(pictures[n]).astype(np.float32)
        light = a[a[..., 3] > 250][:, :3].mean(axis=1)
        if light.size == 0 or np.percentile(light, 90) < 210:
            dark.append(n)
    r.check(len(tinted) > 200 and not dark, "too dark to tint: %s" % ", ".join(sorted(dark)))


def run_checks(root):
    r = Report()
    names = load_manifest(root)
    r.check(len(names) == len(set(names)), "the manifest lists a name twice")
    pictures = {}
    for name in names:
        path = os.path.join(root, name)
        if not r.check(os.path.isfile(path), "%s: missing" % name):
            continue
        lower = name.lower()
        if lower.endswith(".png"):
            img = check_png(path, name, r)
            if img is not None:
                pictures[name] = img
        elif lower.endswith(".wav") or name.startswith("testdata/audio/"):
            check_wav(path, name, r)
        elif lower.endswith(".mp3"):
            check_mp3(path, name, r)
        elif lower.endswith(".ttf"):
            check_ttf(path, name, r)
        elif lower.endswith(".fnt"):
            check_fnt(path, name, root, r)
        elif lower.endswith(".plist"):
            check_plist(path, name, r)
        else:
            r.check(False, "%s: unknown kind of file" % name)
    check_sizes(pictures, r)
    return r


def run_determinism(root, every=17):
    """Regenerate every `every`-th job (and the music) in this process and compare bytes."""
    from generate import encode
    from gen import catalog
    r = Report()
    jobs = catalog.jobs()
    chosen = [j for i, j in enumerate(jobs) if i % every == 0 or j.key.endswith(".mp3")]
    for job in chosen:
        for name, content in job().items():
            with open(os.path.join(root, name), "rb") as f:
                r.check(f.read() == encode(content), "%s: a second run gives different bytes" % name)
    return r


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True)
    parser.add_argument("--determinism", action="store_true")
    args = parser.parse_args()
    r = run_determinism(args.root) if args.determinism else run_checks(args.root)
    print("%d passed, %d failed" % (r.passed, r.failed))
    sys.exit(1 if r.failed else 0)


if __name__ == "__main__":
    main()
