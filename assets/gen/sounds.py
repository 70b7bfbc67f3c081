"""Sound effects synthesised from noise, tones and simple voice formants, written as RIFF WAV,
16-bit little-endian PCM, mono, 44.1 kHz; and a few odd audio files for the engine's reader
tests (8-bit stereo, 24-bit, big-endian RIFX, AIFF, three channels, no extension)."""

import io
import math
import struct
import wave

import numpy as np

RATE = 44100


def _t(seconds):
    return np.arange(int(RATE * seconds), dtype=np.float64) / RATE


def _env(n, attack, release, hold=None):
    """Linear attack, then hold, then an exponential-ish release over the rest."""
    env = np.ones(n)
    a = max(1, int(attack * RATE))
    env[:a] = np.linspace(0, 1, a)
    r = max(1, int(release * RATE))
    if r < n:
        env[-r:] *= np.linspace(1, 0, r) ** 2
    return env


def _band(signal, low, high, soft=0.15):
    """Band-pass by shaping the spectrum (smooth edges, no ringing to speak of)."""
    spec = np.fft.rfft(signal)
    f = np.fft.rfftfreq(len(signal), 1 / RATE)
    lo = 1 / (1 + np.exp(-(f - low) / max(1.0, low * soft)))
    hi = 1 / (1 + np.exp((f - high) / max(1.0, high * soft)))
    return np.fft.irfft(spec * lo * hi, len(signal))


def _formants(signal, peaks):
    """Give a buzzy source a vowel: a sum of resonances (centre Hz, width Hz, gain)."""
    spec = np.fft.rfft(signal)
    f = np.fft.rfftfreq(len(signal), 1 / RATE)
    shape = np.zeros_like(f)
    for centre, width, gain in peaks:
        shape += gain * np.exp(-((f - centre) / width) ** 2)
    return np.fft.irfft(spec * shape, len(signal))


def _saw(freq_curve):
    """A sawtooth following a per-sample frequency curve. It aliases a little above a few
    kilohertz, which the formant and band filters that follow remove."""
    phase = np.cumsum(freq_curve) / RATE
    return 2.0 * (phase % 1.0) - 1.0


VOWEL_A = [(800, 120, 1.0), (1150, 140, 0.6), (2900, 250, 0.25)]
VOWEL_O = [(450, 90, 1.0), (800, 120, 0.5), (2830, 250, 0.1)]
VOWEL_U = [(330, 70, 1.0), (700, 120, 0.3), (2400, 250, 0.08)]


def _normalise(x, peak=0.85):
    m = np.max(np.abs(x)) or 1.0
    return x / m * peak


# Peak levels (shares of full scale). The music peaks at 0.4 (music.py); the effects sounding at
# any one moment share the rest, so together they stay under full scale without a limiter.
MOMENT_PEAK = 0.57
# Kicks, whistles and buttons play one at a time.
SOLO_PEAK = MOMENT_PEAK
# The device starts everything played between two of its updates on the same sample, so those
# add up sample for sample. A frame of contact plays a crash for each knock, maybe a scream and a
# laugh with it, and the ball's bounce off a figure, all peaking within milliseconds of their
# start: three knocks and a bounce together peak at 5.3 times one crash.
COLLISION_PEAK = MOMENT_PEAK / 5.5
BOUNCE_PEAK = MOMENT_PEAK / 3
# The goal horn starts with a cheer: the two together peak at 4/3 of one.
CROWD_PEAK = MOMENT_PEAK * 0.75


def _crowd(seconds, rng, vowel, f0_range, glide, voices=40, roar=0.6):
    t = _t(seconds)
    n = len(t)
    out = np.zeros(n)
    for _ in range(voices):
        f0 = rng.uniform(*f0_range)
        start = rng.uniform(0, 0.25)
        vib = 1 + 0.03 * np.sin(2 * np.pi * rng.uniform(4, 7) * t + rng.uniform(0, 6))
        curve = f0 * vib * (1 + glide * t / seconds)
        voice = _saw(curve)
        amp = np.clip((t - start) / 0.2, 0, 1) * rng.uniform(0.4, 1.0)
        amp *= 0.7 + 0.3 * np.sin(2 * np.pi * rng.uniform(0.5, 2) * t + rng.uniform(0, 6))
        out += voice * amp
    out = _formants(out, vowel)
    noise = _band(rng.normal(0, 1, n), 300, 3500)
    out = _normalise(out) + roar * _normalise(noise) * 0.5
    return _normalise(out * _env(n, 0.15, seconds * 0.45))


def boo(variant):
    rng = np.random.default_rng(10 + variant)
    x = _crowd(1.4 if variant == 1 else 1.2, rng, VOWEL_U, (90, 160), -0.15, roar=0.35)
    return _normalise(x, CROWD_PEAK)


def cheer(variant):
    rng = np.random.default_rng(20 + variant)
    x = _crowd(1.5 if variant == 1 else 1.3, rng, VOWEL_A, (220, 420), 0.12, roar=0.9)
    if variant == 2:
        # A few whistles in the crowd.
        t = _t(1.3)
        for k in range(3):
            s = int((0.2 + k * 0.35) * RATE)
            w = _t(0.25)
            tone = np.sin(2 * np.pi * (2200 + 300 * k + 800 * w) * w) * _env(len(w), 0.02, 0.1)
            x[s:s + len(w)] += 0.25 * tone
    return _normalise(x, CROWD_PEAK)


def bounce():
    t = _t(0.18)
    f = 150 * np.exp(-t * 18) + 60
    x = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 28)
    click = _band(np.random.default_rng(3).normal(0, 1, len(t)), 1500, 6000) * np.exp(-t * 200) * 0.3
    return _normalise(x + click, BOUNCE_PEAK)


def kick(strong):
    rng = np.random.default_rng(4 if strong else 5)
    length = 0.28 if strong else 0.18
    t = _t(length)
    f = (180 if strong else 220) * np.exp(-t * 25) + 55
    body = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * (14 if strong else 24))
    slap = _band(rng.normal(0, 1, len(t)), 800, 5000) * np.exp(-t * 90)
    return _normalise(body + (0.6 if strong else 0.45) * _normalise(slap), SOLO_PEAK)


def click(accepted):
    if accepted:
        t = _t(0.09)
        f = np.where(t < 0.04, 1046.5, 1568.0)
        x = np.sign(np.sin(2 * np.pi * np.cumsum(f) / RATE)) * 0.4 + np.sin(2 * np.pi * np.cumsum(f) / RATE)
        return _normalise(_band(x, 200, 6000) * _env(len(t), 0.003, 0.05), SOLO_PEAK)
    t = _t(0.16)
    f = 260 - 90 * t / 0.16
    x = np.sign(np.sin(2 * np.pi * np.cumsum(f) / RATE))
    return _normalise(_band(x, 100, 2500) * _env(len(t), 0.005, 0.08), SOLO_PEAK)


def whistle(blasts=((0.0, 0.55),)):
    """A pea whistle: a high tone warbling as the pea spins."""
    total = max(s + d for s, d in blasts) + 0.05
    t = _t(total)
    x = np.zeros_like(t)
    rng = np.random.default_rng(6)
    for s, d in blasts:
        sel = (t >= s) & (t < s + d)
        tt = t[sel] - s
        trill = 1 + 0.035 * np.sin(2 * np.pi * 32 * tt)
        tone = np.sin(2 * np.pi * np.cumsum(2850 * trill) / RATE)
        tone += 0.2 * np.sin(2 * np.pi * np.cumsum(5700 * trill) / RATE)
        am = 0.75 + 0.25 * np.sin(2 * np.pi * 32 * tt)
        x[sel] += tone * am * _env(sel.sum(), 0.015, 0.06)
    breath = _band(rng.normal(0, 1, len(t)), 2000, 7000) * 0.08 * (np.abs(x) > 0.01)
    return _normalise(x + breath, SOLO_PEAK)


def final_whistle():
    return whistle(((0.0, 0.35), (0.45, 0.35), (0.9, 0.9)))


def goal_horn():
    rng = np.random.default_rng(7)
    t = _t(1.5)
    horn = np.zeros_like(t)
    for f in (233.1, 293.7, 349.2):
        horn += _saw(np.full_like(t, f) * (1 + 0.004 * np.sin(2 * np.pi * 5 * t)))
    horn = _band(horn, 150, 3000) * _env(len(t), 0.05, 0.5)
    roar = _crowd(1.5, rng, VOWEL_A, (240, 450), 0.1, voices=30)
    return _normalise(_normalise(horn) * 0.7 + roar * 0.6, CROWD_PEAK)


def crash():
    rng = np.random.default_rng(8)
    t = _t(0.45)
    noise = _band(rng.normal(0, 1, len(t)), 150, 6000) * np.exp(-t * 9)
    thud = np.sin(2 * np.pi * np.cumsum(110 * np.exp(-t * 6) + 40) / RATE) * np.exp(-t * 12)
    rattle = _band(rng.normal(0, 1, len(t)), 2500, 9000) * (np.sin(2 * np.pi * 23 * t) > 0.3) * np.exp(-t * 6)
    return _normalise(noise * 0.6 + thud + rattle * 0.3, COLLISION_PEAK)


def hit():
    rng = np.random.default_rng(9)
    t = _t(0.2)
    body = np.sin(2 * np.pi * np.cumsum(200 * np.exp(-t * 30) + 80) / RATE) * np.exp(-t * 30)
    snap = _band(rng.normal(0, 1, len(t)), 1000, 8000) * np.exp(-t * 70)
    return _normalise(body + 0.7 * _normalise(snap), COLLISION_PEAK)


def scream(variant):
    """A short cry: a voiced "aah" gliding down with a shaky vibrato."""
    base = {1: 520, 2: 380, 3: 680}[variant]
    length = {1: 0.6, 2: 0.75, 3: 0.5}[variant]
    t = _t(length)
    curve = base * (1.15 - 0.45 * (t / length) ** 1.3) * (1 + 0.04 * np.sin(2 * np.pi * 9 * t))
    x = _formants(_saw(curve), VOWEL_A)
    breath = _band(np.random.default_rng(30 + variant).normal(0, 1, len(t)), 1500, 6000) * 0.08
    return _normalise((_normalise(x) + breath) * _env(len(t), 0.02, length * 0.5), COLLISION_PEAK)


def laugh(variant):
    """"Ha ha ha": voiced bursts with a breathy onset, falling in pitch."""
    bursts = 5 if variant == 1 else 4
    pitch = 230 if variant == 1 else 330
    step = 0.17 if variant == 1 else 0.2
    total = bursts * step + 0.15
    t = _t(total)
    rng = np.random.default_rng(40 + variant)
    out = np.zeros_like(t)
    for k in range(bursts):
        s = k * step
        d = step * 0.7
        sel = (t >= s) & (t < s + d)
        tt = t[sel] - s
        curve = pitch * (1 - 0.06 * k) * (1 + 0.15 * (1 - tt / d))
        voiced = _formants(_saw(curve), VOWEL_A)
        h = _band(rng.normal(0, 1, sel.sum()), 800, 5000) * np.exp(-tt * 60) * 0.6
        out[sel] += (_normalise(voiced) + h) * np.sin(np.pi * np.clip(tt / d, 0, 1)) ** 0.6
    return _normalise(out, COLLISION_PEAK)


# ---- file writers ---------------------------------------------------------------------------------
def wav_bytes(samples, channels=1, width=2, rate=RATE):
    """RIFF WAV of float samples (-1..1), `samples` shaped (n,) or (n, channels)."""
    data = np.asarray(samples, np.float64)
    if data.ndim == 1:
        data = data[:, None].repeat(channels, axis=1)
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(_pcm(data, width, "little"))
    return buf.getvalue()


def _pcm(data, width, byteorder):
    if width == 1:
        return np.clip(np.round(data * 127 + 128), 0, 255).astype(np.uint8).tobytes()
    full = (1 << (8 * width - 1)) - 1
    ints = np.clip(np.round(data * full), -full - 1, full).astype(np.int64).ravel()
    if width == 2:
        return ints.astype("<i2" if byteorder == "little" else ">i2").tobytes()
    out = bytearray()
    for v in ints:
        out += int(v).to_bytes(width, byteorder, signed=True)
    return bytes(out)


def rifx_bytes(samples):
    """Big-endian RIFF ("RIFX") 16-bit mono: a file the WAV reader must refuse."""
    data = _pcm(np.asarray(samples)[:, None], 2, "big")
    fmt = struct.pack(">HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack(">I", len(fmt)) + fmt + b"data" + struct.pack(">I", len(data)) + data
    return b"RIFX" + struct.pack(">I", len(body)) + body


def _extended(value):
    """An 80-bit IEEE extended float, as AIFF stores its sample rate."""
    exponent = int(math.floor(math.log2(value)))
    mantissa = int(value / 2 ** exponent * (1 << 63))
    return struct.pack(">HQ", exponent + 16383, mantissa)


def aiff_bytes(samples):
    """Big-endian 16-bit mono AIFF."""
    data = _pcm(np.asarray(samples)[:, None], 2, "big")
    frames = len(samples)
    comm = struct.pack(">hIh", 1, frames, 16) + _extended(RATE)
    ssnd = struct.pack(">II", 0, 0) + data
    body = b"AIFF" + b"COMM" + struct.pack(">I", len(comm)) + comm + b"SSND" + struct.pack(">I", len(ssnd)) + ssnd
    return b"FORM" + struct.pack(">I", len(body)) + body


def test_tone(seconds=1.0, freq=440.0):
    t = _t(seconds)
    return 0.5 * np.sin(2 * np.pi * freq * t)


EFFECTS = {
    "sound/boo1.wav": lambda: boo(1),
    "sound/boo2.wav": lambda: boo(2),
    "sound/bound.WAV": bounce,
    "sound/button1.wav": lambda: click(True),
    "sound/button2.wav": lambda: click(False),
    "sound/cheer1.wav": lambda: cheer(1),
    "sound/cheer2.wav": lambda: cheer(2),
    "sound/crash.wav": crash,
    "sound/end.wav": final_whistle,
    "sound/goal.WAV": goal_horn,
    "sound/hit.wav": hit,
    "sound/kick1.WAV": lambda: kick(True),
    "sound/kick2.WAV": lambda: kick(False),
    "sound/scream1.wav": lambda: scream(1),
    "sound/scream2.wav": lambda: scream(2),
    "sound/scream3.wav": lambda: scream(3),
    "sound/whistle.WAV": whistle,
    "sound/laught1.wav": lambda: laugh(1),
    "sound/laught2.wav": lambda: laugh(2),
}

# Files for the audio reader's tests; what each must do is in its name.
READER_FIXTURES = {
    "testdata/audio/pcm16_mono_1s.wav": lambda: wav_bytes(test_tone(1.0)),
    "testdata/audio/pcm8_stereo.wav": lambda: wav_bytes(np.stack([test_tone(0.25), test_tone(0.25, 660)], 1), 2, 1),
    "testdata/audio/pcm24_mono_refused.wav": lambda: wav_bytes(test_tone(0.25), 1, 3),
    "testdata/audio/rifx_big_endian_refused.wav": lambda: rifx_bytes(test_tone(0.25)),
    "testdata/audio/pcm16_mono_big_endian.aif": lambda: aiff_bytes(test_tone(0.25)),
    "testdata/audio/pcm16_three_channels_refused.wav": lambda: wav_bytes(test_tone(0.25), 3, 2),
    "testdata/audio/pcm16_mono_no_extension": lambda: wav_bytes(test_tone(0.25)),
}
