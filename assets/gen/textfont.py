"""Fonts for text drawn into pictures, and the table of localised labels."""

import csv
import functools
import os

from PIL import ImageFont

# Debian's font packages (fonts-noto-cjk, fonts-dejavu-core, fonts-nanum, fonts-ipafont-gothic).
NOTO_CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
DEJAVU_CONDENSED_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"
NANUM_GOTHIC_BOLD = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"
IPA_GOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"

# Face index of each language inside the Noto CJK collection; English uses the Japanese face,
# whose Latin letters are the same design, so all three languages share one look.
_NOTO_INDEX = {"en": 0, "ja": 0, "ko": 1}

LANGUAGES = ("en", "ko", "ja")
# Folder prefix of each language's copy of a localised picture.
LANGUAGE_PREFIX = {"en": "", "ko": "png_kor/", "ja": "png_jpn/"}

_LABELS_FILE = os.path.join(os.path.dirname(__file__), "labels.tsv")


@functools.lru_cache(maxsize=None)
def font(lang, size_subpixels):
    """The label font of a language at a size in sub-pixels (final size x supersampling)."""
    return ImageFont.truetype(NOTO_CJK_BOLD, int(round(size_subpixels)), index=_NOTO_INDEX[lang])


@functools.lru_cache(maxsize=None)
def digits_font(size_subpixels):
    """A compact bold face for numbers and short Latin marks (scores, prices, '1P')."""
    return ImageFont.truetype(DEJAVU_BOLD, int(round(size_subpixels)))


@functools.lru_cache(maxsize=1)
def _labels():
    table = {}
    with open(_LABELS_FILE, encoding="utf-8", newline="") as f:
        for row in csv.reader(f, delimiter="\t"):
            if not row or row[0].startswith("#"):
                continue
            key, en, ko, ja = row
            table[key] = {"en": en.replace("\\n", "\n"), "ko": ko.replace("\\n", "\n"),
                          "ja": ja.replace("\\n", "\n")}
    return table


def label(key, lang):
    """The text of a localised label; a missing key is a programming error."""
    return _labels()[key][lang]


def fit_size(canvas, text, lang, max_width, max_height, start, stroke=0.0, minimum=6):
    """The largest font size (final pixels, at most `start`) at which `text` fits the box."""
    size = start
    while size > minimum:
        f = font(lang, canvas.s(size))
        box = f.getbbox(text, stroke_width=int(canvas.s(stroke))) if "\n" not in text else \
            _multiline_box(f, text, canvas.s(stroke))
        w = (box[2] - box[0]) / canvas.ss
        h = (box[3] - box[1]) / canvas.ss
        if w <= max_width and h <= max_height:
            return size
        size -= 0.5
    return minimum


def _multiline_box(f, text, stroke):
    lines = text.split("\n")
    widths, height = [], 0
    for line in lines:
        b = f.getbbox(line, stroke_width=int(stroke))
        widths.append(b[2] - b[0])
        height += f.size * 1.25
    return (0, 0, max(widths), height)
