"""The three music loops, composed from note tables and synthesised (melody, chords, bass and
drums), then encoded to MP3 with Debian's `lame`."""

import os
import subprocess
import tempfile

import numpy as np

from .sounds import RATE, _band, wav_bytes

NOTE_NAMES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9,
              "A#": 10, "B": 11}


def _freq(note):
    """"A4" -> 440 Hz."""
    name, octave = note[:-1], int(note[-1])
    return 440.0 * 2 ** ((NOTE_NAMES[name] + 12 * (octave + 1) - 69) / 12)


def _tone(freq, seconds, kind, volume):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    phase = freq * t
    if kind == "square":
        wave = np.sign(np.sin(2 * np.pi * phase)) * 0.5 + 0.5 * np.sin(2 * np.pi * phase)
        env = np.exp(-t * 3.0) * 0.7 + 0.3
    elif kind == "triangle":
        wave = 2 * np.abs(2 * (phase % 1) - 1) - 1
        env = np.exp(-t * 2.0) * 0.5 + 0.5
    elif kind == "pad":
        wave = sum(np.sin(2 * np.pi * phase * k * d) / k for k in (1, 2, 3) for d in (0.997, 1.003)) / 3
        env = np.minimum(1, t / 0.05)
    else:  # bell
        wave = np.sin(2 * np.pi * phase) + 0.3 * np.sin(2 * np.pi * phase * 2.01) * np.exp(-t * 6)
        env = np.exp(-t * 4.0)
    release = min(n, int(0.04 * RATE))
    env = env.copy()
    env[-release:] *= np.linspace(1, 0, release)
    env[:int(0.004 * RATE)] *= np.linspace(0, 1, int(0.004 * RATE))
    return wave * env * volume


def _drum(kind, rng):
    if kind == "k":
        t = np.arange(int(0.25 * RATE)) / RATE
        f = 120 * np.exp(-t * 30) + 45
        return np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 14) * 0.9
    if kind == "s":
        t = np.arange(int(0.18 * RATE)) / RATE
        noise = _band(rng.normal(0, 1, len(t)), 900, 7000)
        noise /= np.max(np.abs(noise))
        return (noise * 0.6 + 0.3 * np.sin(2 * np.pi * 190 * t)) * np.exp(-t * 22) * 0.6
    t = np.arange(int(0.05 * RATE)) / RATE
    noise = _band(rng.normal(0, 1, len(t)), 6000, 14000)
    noise /= np.max(np.abs(noise))
    return noise * np.exp(-t * 80) * 0.25


def _place(track, start, sound):
    s = int(start * RATE)
    e = min(len(track), s + len(sound))
    track[s:e] += sound[:e - s]


# Chord roots and qualities per bar; melodies as (beat, note, length in beats) per bar.
SONGS = {
    "bgm1": dict(bpm=120, bars=16, lead="square", chords=["C", "G", "Am", "F"] * 4,
                 melody=[[(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5)],
                         [(0, "D5", 1), (1, "G5", 1), (2, "B5", 2)],
                         [(0, "C5", 1), (1, "E5", 1), (2, "A5", 1), (3, "G5", 1)],
                         [(0, "F5", 1.5), (1.5, "E5", 0.5), (2, "D5", 1), (3, "C5", 1)]],
                 drums="k.h.s.h.k.k.s.h."),
    "bgm2": dict(bpm=140, bars=16, lead="square", chords=["Am", "F", "C", "G"] * 4,
                 melody=[[(0, "A5", 0.5), (0.5, "A5", 0.5), (1, "C6", 1), (2, "E6", 1), (3, "D6", 1)],
                         [(0, "C6", 1), (1, "A5", 1), (2, "F5", 2)],
                         [(0, "G5", 0.5), (0.5, "G5", 0.5), (1, "C6", 1), (2, "E6", 1.5), (3.5, "D6", 0.5)],
                         [(0, "D6", 1), (1, "B5", 1), (2, "G5", 1), (3, "B5", 1)]],
                 drums="k.hsk.hsk.hsk.ss"),
    "bgm3": dict(bpm=128, bars=16, lead="bell", chords=["F", "Dm", "Bb", "C"] * 4,
                 melody=[[(0, "A5", 1.5), (1.5, "C6", 0.5), (2, "A5", 1), (3, "F5", 1)],
                         [(0, "D5", 1), (1, "F5", 1), (2, "A5", 2)],
                         [(0, "D6", 1), (1, "C6", 0.5), (1.5, "A#5", 0.5), (2, "A5", 1), (3, "F5", 1)],
                         [(0, "G5", 2), (2, "E5", 1), (3, "C5", 1)]],
                 drums="k.h.s.hhk.h.s.hs"),
}
CHORD_NOTES = {"C": ("C", "E", "G"), "G": ("G", "B", "D"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"),
               "Dm": ("D", "F", "A"), "Bb": ("A#", "D", "F")}


def render(name):
    """The song as float samples, exactly a whole number of bars long so it loops."""
    song = SONGS[name]
    beat = 60.0 / song["bpm"]
    bar = 4 * beat
    total = song["bars"] * bar
    n = int(round(total * RATE))
    rng = np.random.default_rng(sum(map(ord, name)))
    lead, pad, bass, drums = (np.zeros(n) for _ in range(4))
    for b, chord in enumerate(song["chords"]):
        start = b * bar
        notes = CHORD_NOTES[chord]
        for note in notes:
            octave = 4 if NOTE_NAMES[note] >= NOTE_NAMES[notes[0]] else 5
            _place(pad, start, _tone(_freq(note + str(octave)), bar, "pad", 0.16))
        root = _freq(notes[0] + "2")
        for q in range(4):
            f = root * (1.5 if q == 2 else 1.0)
            _place(bass, start + q * beat, _tone(f, beat * 0.9, "triangle", 0.45))
        phrase = song["melody"][b % 4]
        if b % 8 >= 4 and b % 4 == 3:
            phrase = [(x, n_, d) for x, n_, d in phrase[:-1]] + [(phrase[-1][0], phrase[0][1], phrase[-1][2])]
        for at, note, length in phrase:
            _place(lead, start + at * beat, _tone(_freq(note), length * beat * 0.95, song["lead"], 0.3))
        pattern = song["drums"]
        for step, hit in enumerate(pattern):
            if hit != ".":
                _place(drums, start + step * beat / 4, _drum(hit, rng))
            if hit in "ks" or step % 2 == 0:
                _place(drums, start + step * beat / 4, _drum("h", rng) * 0.6)
    mix = _band(pad, 80, 3000) + bass + lead + drums * 0.8
    # Soft clip so peaks never distort, then leave the effects played over the music the rest of
    # full scale (sounds.py).
    mix = np.tanh(mix * 1.2)
    return mix / np.max(np.abs(mix)) * 0.4


def mp3_bytes(name):
    """Encode a song with lame at a constant 128 kbit/s (no tags, so the bytes never change)."""
    samples = render(name)
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.mp3")
        with open(src, "wb") as f:
            f.write(wav_bytes(samples))
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "128", "--cbr", src, dst], check=True)
        with open(dst, "rb") as f:
            return f.read()


MUSIC = {"sound/%s.mp3" % name: name for name in SONGS}
