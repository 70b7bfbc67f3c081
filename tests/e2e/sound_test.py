#!/usr/bin/env python3
"""Proves that the game's sound really reaches the sound device, not only that it is asked for.

Runs the program headless twice on one script, each time with OpenAL's wave-file output (an
alsoft configuration naming the file) and the program's play-call log (TURNKICK_AUDIO_LOG):

1. from a fresh data folder, settings as a new player has them: the recording must be silent
   before the first play call, hold the title music after its call, and hold each kick and
   whistle effect where its call says it plays (found by correlating the effect's own samples
   with the recording, since the music plays under them);
2. with "SOUND" and "FX" off (written into the data folder after a first start has set its
   defaults): no play call, and a recording that is silent throughout.

The first recording must hold no sample at full scale. Before the runs it also mixes, from the
generated effect files, what one frame of play can start together, and checks that each such
pile-up leaves the music its share of full scale.

Exit status 0 when it holds, 1 when it does not, 77 (a skip) when openal-soft's wave driver
cannot be opened on this machine. Levels are printed either way.
"""

import argparse
import ctypes
import ctypes.util
import itertools
import os
import plistlib
import string
import struct
import subprocess
import sys
import tempfile
import wave

import numpy as np

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))

TITLE_MUSIC = "sound/bgm1.mp3"
KICKS = ("sound/kick1.WAV", "sound/kick2.WAV")
WHISTLE = "sound/whistle.WAV"

# Below this peak (about -60 dBFS) a recording counts as silent; 16-bit dither stays far under it.
SILENT_PEAK = 0.001
# The music window starts this long after the call (the stream's first buffers) and lasts a second.
MUSIC_DELAY_S = 0.2
MUSIC_WINDOW_S = 1.0
# Music at a twentieth of full scale (RMS) or more counts as playing (it plays at about 0.12).
MUSIC_MIN_RMS = 0.05
# The first sound starts at this level; it may lag the first call by the stream's start-up and
# by as much as the mixer started before the log's clock.
ONSET_LEVEL = 0.01
MAX_START_SHIFT_S = 2.5
# Where an effect may start around its call: the mixer renders ahead in periods (later), and
# when it catches up after a stall it places sounds earlier than the wall clock says.
EFFECT_EARLY_S = 0.3
EFFECT_LATE_S = 0.5
# An effect counts as heard when its samples correlate this well with the recording (1 alone,
# about 1/sqrt(1 + noise/effect energy) under other sound) at an amplitude of at least this much.
MIN_CORRELATION = 0.3
MIN_GAIN = 0.5
# No effect lasts longer than this (the final whistle, three blasts, is the longest).
LONGEST_EFFECT_S = 1.9
# The settings-off run's recording must last at least this share of the first's.
MIN_SILENT_SHARE = 0.5
# Frames run past the script's last event, so the last sounds are heard: a headless run goes
# faster than the sound plays (a fast machine draws the match's frames in a few milliseconds), so
# the tail is long enough in frames to outlast the longest effect there too.
TAIL_FRAMES = 600
# From here up a sample is at full scale: the output's limiter holds the mix one step under the
# 16-bit limit, leaving room for its dither.
FULL_SCALE = 32766 / 32768.0
# The effects sounding together at one moment stay under this peak, leaving the rest of full scale
# to the music (which peaks at 0.4).
MOMENT_PEAK = 0.6
# The device's rate and the effects' own (sound-alsoft.conf.in).
MIX_RATE = 44100

# What one frame of play can start together. Each knock plays the crash, maybe a scream and, when
# an intruder or the referee knocks, a laugh; a frame's collisions can start four to six of them,
# with the ball's bounce off a figure. The goal horn starts with a cheer, and the ball can bounce
# off two figures within one update.
CRASH = "sound/crash.wav"
SCREAMS = ("sound/scream1.wav", "sound/scream2.wav", "sound/scream3.wav")
LAUGHS = ("sound/laught1.wav", "sound/laught2.wav")
MOST_KNOCKS = 3
PILE_UP_SIZES = range(4, 7)
GOAL_HORN = "sound/goal.WAV"
CHEERS = ("sound/cheer1.wav", "sound/cheer2.wav")
BOUNCE = "sound/bound.WAV"


def log(text):
    print(text, flush=True)


# ---- the recording and the log --------------------------------------------------------------

def read_wav(path):
    """Mono float samples (-1..1) and the rate of the driver's 16-bit or float WAV file, which
    uses the extensible format header. The data runs to the end of the file, so a recording cut
    short (its sizes never written) still reads."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("%s is not a RIFF WAVE file" % path)
    pos, fmt = 12, None
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = pos + 8
        if chunk == b"fmt ":
            fmt = struct.unpack("<HHIIHH", data[body:body + 16])
        elif chunk == b"data":
            if fmt is None:
                raise ValueError("%s has its data before its format" % path)
            _, channels, rate, _, _, bits = fmt
            dtype = {16: "<i2", 32: "<f4"}[bits]
            usable = (len(data) - body) // (bits // 8 * channels) * (bits // 8 * channels)
            samples = np.frombuffer(data[body:body + usable], dtype).astype(np.float64)
            if bits == 16:
                samples /= 32768.0
            return samples.reshape(-1, channels).mean(axis=1), rate
        pos = body + size + (size & 1)
    raise ValueError("%s has no data chunk" % path)


def read_effect(path, rate):
    with wave.open(path) as w:
        if w.getframerate() != rate or w.getsampwidth() != 2:
            raise ValueError("%s: %d Hz, %d bytes a sample; the recording has %d Hz, 2 bytes"
                             % (path, w.getframerate(), w.getsampwidth(), rate))
        samples = np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(np.float64) / 32768.0
        return samples.reshape(-1, w.getnchannels()).mean(axis=1)


def read_play_log(path):
    """[(seconds since the device started, "music" or "effect", resource name)]."""
    calls = []
    if not os.path.exists(path):
        return calls
    with open(path) as f:
        for line in f:
            seconds, kind, name = line.rstrip("\n").split(" ", 2)
            calls.append((float(seconds), kind, name))
    return calls


# ---- levels ----------------------------------------------------------------------------------

def window(samples, rate, start_s, end_s):
    return samples[max(0, int(start_s * rate)):max(0, int(end_s * rate))]


def rms(samples):
    return float(np.sqrt(np.mean(samples ** 2))) if len(samples) else 0.0


def peak(samples):
    return float(np.max(np.abs(samples))) if len(samples) else 0.0


def find_effect(samples, rate, effect, at_s):
    """Where around `at_s` the effect's samples match the recording best: (correlation, offset
    in seconds from the call, amplitude the effect has there)."""
    start = max(0, int((at_s - EFFECT_EARLY_S) * rate))
    segment = samples[start:int((at_s + EFFECT_LATE_S) * rate) + len(effect)]
    if len(segment) < len(effect):
        return 0.0, 0.0, 0.0
    products = np.correlate(segment, effect, "valid")
    energies = np.sqrt(np.convolve(segment ** 2, np.ones(len(effect)), "valid"))
    correlations = products / (energies * np.linalg.norm(effect) + 1e-12)
    best = int(np.argmax(correlations))
    return (float(correlations[best]), (start + best) / rate - at_s,
            float(products[best] / np.dot(effect, effect)))


# ---- running the program --------------------------------------------------------------------

def write_alsoft_conf(folder, name):
    wav_path = os.path.join(folder, name + ".wav")
    with open(os.path.join(HERE, "sound-alsoft.conf.in")) as f:
        text = string.Template(f.read()).substitute(wav_path=wav_path)
    conf_path = os.path.join(folder, name + "-alsoft.conf")
    with open(conf_path, "w") as f:
        f.write(text)
    return conf_path, wav_path


def sound_environment(conf_path):
    env = dict(os.environ)
    env["ALSOFT_CONF"] = conf_path
    env["ALSOFT_DRIVERS"] = "wave"  # over anything inherited (tests elsewhere use the null output)
    return env


def wave_driver_problem(folder):
    """Why openal-soft's wave driver cannot be opened here, or None when it can."""
    conf_path, wav_path = write_alsoft_conf(folder, "probe")
    name = ctypes.util.find_library("openal")
    if name is None:
        return "no OpenAL library"
    probe = ("import ctypes\n"
             "al = ctypes.CDLL(%r)\n"
             "al.alcOpenDevice.restype = ctypes.c_void_p\n"
             "al.alcCloseDevice.argtypes = [ctypes.c_void_p]\n"
             "device = al.alcOpenDevice(None)\n"
             "raise SystemExit(0 if device and al.alcCloseDevice(device) else 1)\n" % name)
    # In a child process: OpenAL reads its configuration once per process.
    result = subprocess.run([sys.executable, "-c", probe], env=sound_environment(conf_path),
                            capture_output=True, text=True)
    if result.returncode != 0:
        return "openal-soft opens no device with drivers = wave (%s)" % result.stderr.strip()[-200:]
    if not os.path.exists(wav_path):
        return "the wave driver opened without writing %s" % wav_path
    return None


def run_program(args, folder, name, data_dir, frames=None):
    """Runs the program headless with its sound recorded; the recording's and the log's paths."""
    conf_path, wav_path = write_alsoft_conf(folder, name)
    play_log = os.path.join(folder, name + "-plays.txt")
    cache_dir = os.path.join(folder, name + "-cache")
    os.makedirs(data_dir, exist_ok=True)
    os.makedirs(cache_dir, exist_ok=True)
    env = sound_environment(conf_path)
    env.update(TURNKICK_DATA_DIR=data_dir, TURNKICK_CACHE_DIR=cache_dir, TURNKICK_STORE="approve",
               TURNKICK_AUDIO_LOG=play_log)
    command = [args.program, "--headless", "--window", args.window, "--lang", args.lang,
               "--seed", str(args.seed), "--frames", str(frames or args.frames)]
    if frames is None:
        command += ["--script", args.script]
    with open(os.path.join(folder, name + "-output.txt"), "w") as output:
        status = subprocess.run(command, env=env, stdout=output, stderr=subprocess.STDOUT).returncode
    if status != 0:
        raise RuntimeError("%s run: the program ended with status %d (output in %s)"
                           % (name, status, output.name))
    return wav_path, play_log


def last_script_frame(path):
    last = 0
    with open(path) as f:
        for line in f:
            words = line.split()
            if words and not words[0].startswith("#"):
                last = max(last, int(words[0]))
    return last


# ---- the checks ------------------------------------------------------------------------------

def quiet_time(calls, after_s, end_s):
    """The first time after `after_s` around which an effect's search cannot meet any called
    effect, however long it lasts and wherever the mixer placed it; None when there is none."""
    clearance = EFFECT_EARLY_S + EFFECT_LATE_S + LONGEST_EFFECT_S
    effect_calls = [t for t, kind, _ in calls if kind == "effect"]
    # Just past each call's reach (a millisecond more, so rounding cannot put it back in reach).
    candidates = [after_s + MUSIC_DELAY_S + EFFECT_EARLY_S] + [t + clearance + 1e-3 for t in effect_calls]
    for candidate in candidates:
        clear = not any(abs(t - candidate) < clearance for t in effect_calls)
        if candidate > after_s and candidate + clearance < end_s and clear:
            return candidate
    return None


def onset(samples, rate):
    """Seconds to the first sample at ONSET_LEVEL or louder, or None."""
    loud = np.flatnonzero(np.abs(samples) >= ONSET_LEVEL)
    return loud[0] / rate if len(loud) else None


def full_scale(samples):
    """Samples at full scale, where the output clips or its limiter holds it."""
    return int(np.count_nonzero(np.abs(samples) >= FULL_SCALE))


def loudest_moment(samples, rate, calls):
    """The time of the loudest sample and the effects called around it (up to half a second
    before, or as far after as the mixer may place a sound early)."""
    at_s = int(np.argmax(np.abs(samples))) / rate if len(samples) else 0.0
    return at_s, [name for t, kind, name in calls
                  if kind == "effect" and at_s - 0.5 <= t <= at_s + EFFECT_EARLY_S]


def check_sound_on(wav_path, play_log, resources, failures):
    samples, rate = read_wav(wav_path)
    calls = read_play_log(play_log)
    log("sound on: %.1f s recorded, %d play calls" % (len(samples) / rate, len(calls)))
    if not calls:
        failures.append("sound on: no play call was recorded")
        return len(samples) / rate

    # The recording starts when the device's mixer does, which a busy machine can put a second
    # or so before the log's clock starts; the first sound marks where the first call landed.
    first_s = calls[0][0]
    onset_s = onset(samples, rate)
    shift_s = onset_s - first_s if onset_s is not None else 0.0
    log("  first call at %.2f s, first sound at %s: the calls are %+.3f s off the recording"
        % (first_s, "%.2f s" % onset_s if onset_s is not None else "none", shift_s))
    if onset_s is None or not -EFFECT_EARLY_S <= shift_s <= MAX_START_SHIFT_S:
        failures.append("sound on: the first sound does not follow the first play call (%+.3f s)" % shift_s)
        return len(samples) / rate
    calls = [(t + shift_s, kind, name) for t, kind, name in calls]
    at_s, near = loudest_moment(samples, rate, calls)
    clipped = full_scale(samples)
    log("  %d samples at full scale; peak %.3f at %.2f s, near %s"
        % (clipped, peak(samples), at_s, ", ".join(near) or "no effect"))
    if clipped:
        failures.append("sound on: %d samples at full scale, the loudest at %.2f s near %s"
                        % (clipped, at_s, ", ".join(near) or "no effect"))

    music = [t for t, kind, name in calls if kind == "music" and name == TITLE_MUSIC]
    if not music:
        failures.append("sound on: the title music %s was never played" % TITLE_MUSIC)
    else:
        heard = window(samples, rate, music[0] + MUSIC_DELAY_S, music[0] + MUSIC_DELAY_S + MUSIC_WINDOW_S)
        log("  title music at %.2f s: RMS %.3f, peak %.3f" % (music[0], rms(heard), peak(heard)))
        if rms(heard) < MUSIC_MIN_RMS:
            failures.append("sound on: the title music is not in the recording (RMS %.3f)" % rms(heard))

    effects = {name: read_effect(os.path.join(resources, name), rate) for name in KICKS + (WHISTLE,)}
    for wanted in (KICKS, (WHISTLE,)):
        played = [(t, name) for t, kind, name in calls if kind == "effect" and name in wanted]
        if not played:
            failures.append("sound on: no call played %s" % " or ".join(wanted))
        for at_s, name in played:
            correlation, offset_s, gain = find_effect(samples, rate, effects[name], at_s)
            around = window(samples, rate, at_s + offset_s, at_s + offset_s + len(effects[name]) / rate)
            log("  %s at %.2f s: found at %+.0f ms, correlation %.2f, amplitude %.2f; RMS %.3f, peak %.3f"
                % (name, at_s, offset_s * 1000, correlation, gain, rms(around), peak(around)))
            if correlation < MIN_CORRELATION or gain < MIN_GAIN:
                failures.append("sound on: %s called at %.2f s is not in the recording" % (name, at_s))

    # The same search where no effect was called shows what chance alone reaches.
    quiet_s = quiet_time(calls, music[0] if music else first_s, len(samples) / rate)
    if quiet_s is not None:
        for name in (KICKS[0], WHISTLE):
            correlation, _, _ = find_effect(samples, rate, effects[name], quiet_s)
            log("  control: %s searched at %.2f s, where no effect was called: correlation %.2f"
                % (name, quiet_s, correlation))
            if correlation >= MIN_CORRELATION:
                failures.append("sound on: %s matches the recording where it was not called (%.2f)"
                                % (name, correlation))
    return len(samples) / rate


def knock_pile_ups():
    """Every pile-up of PILE_UP_SIZES sounds that up to MOST_KNOCKS knocks start together, with
    and without the ball's bounce."""
    knocks = list(itertools.product((None,) + SCREAMS, (None,) + LAUGHS))
    for count in range(1, MOST_KNOCKS + 1):
        for chosen in itertools.combinations_with_replacement(knocks, count):
            names = [name for extras in chosen for name in (CRASH,) + extras if name]
            if len(names) in PILE_UP_SIZES:
                yield names
                yield names + [BOUNCE]


def check_pile_ups(resources, failures):
    """Each pile-up, started on one sample, stays under the effects' share of full scale; the
    loudest of each kind is printed."""
    kinds = {"knocks": list(knock_pile_ups()),
             "goal": [[GOAL_HORN, cheer] for cheer in CHEERS],
             "bounces": [[BOUNCE, BOUNCE]]}
    names = {name for pile_ups in kinds.values() for pile_up in pile_ups for name in pile_up}
    effects = {name: read_effect(os.path.join(resources, name), MIX_RATE) for name in names}
    for kind, pile_ups in kinds.items():
        mixes = []
        for pile_up in pile_ups:
            mix = np.zeros(max(len(effects[name]) for name in pile_up))
            for name in pile_up:
                mix[:len(effects[name])] += effects[name]
            mixes.append((peak(mix), pile_up))
        loudest, pile_up = max(mixes)
        log("pile-ups of %s: %d, the loudest peaks at %.3f (%s)"
            % (kind, len(pile_ups), loudest, ", ".join(pile_up)))
        if loudest > MOMENT_PEAK:
            failures.append("pile-ups of %s pass the effects' share of full scale (%.3f: %s)"
                            % (kind, loudest, ", ".join(pile_up)))


def check_sound_off(wav_path, play_log, on_seconds, failures):
    samples, rate = read_wav(wav_path)
    calls = read_play_log(play_log)
    seconds = len(samples) / rate
    log("sound off: %.1f s recorded, %d play calls, peak %.5f, RMS %.6f"
        % (seconds, len(calls), peak(samples), rms(samples)))
    if calls:
        failures.append("sound off: %d play calls, the first %s %s" % (len(calls), calls[0][1], calls[0][2]))
    if peak(samples) >= SILENT_PEAK:
        failures.append("sound off: the recording is not silent (peak %.5f)" % peak(samples))
    if seconds < MIN_SILENT_SHARE * on_seconds:
        failures.append("sound off: the recording lasts %.1f s, the run with sound %.1f s" % (seconds, on_seconds))


def turn_sound_off(data_dir):
    path = os.path.join(data_dir, "UserDefaults.plist")
    with open(path, "rb") as f:
        values = plistlib.load(f)
    values["SOUND"] = False
    values["FX"] = False
    with open(path, "wb") as f:
        plistlib.dump(values, f)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--resources", required=True, help="the generated resources' folder")
    parser.add_argument("--script", required=True, help="the runner script to replay")
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--lang", default="en")
    parser.add_argument("--window", default="640x480")
    parser.add_argument("--frames", type=int, help="default: the script's last frame and %d more" % TAIL_FRAMES)
    parser.add_argument("--keep", help="a folder to keep the recordings and logs in")
    args = parser.parse_args()
    args.frames = args.frames or last_script_frame(args.script) + TAIL_FRAMES

    with tempfile.TemporaryDirectory(prefix="turnkick-sound-") as scratch:
        folder = args.keep or scratch
        os.makedirs(folder, exist_ok=True)
        problem = wave_driver_problem(folder)
        if problem is not None:
            log("SKIPPED: openal-soft's wave driver is unavailable: %s" % problem)
            return SKIP

        failures = []
        check_pile_ups(args.resources, failures)
        wav_path, play_log = run_program(args, folder, "on", os.path.join(folder, "on-data"))
        on_seconds = check_sound_on(wav_path, play_log, args.resources, failures)

        # A first start writes the new player's defaults, which then get the sound turned off.
        off_data = os.path.join(folder, "off-data")
        run_program(args, folder, "off-first-start", off_data, frames=60)
        turn_sound_off(off_data)
        wav_path, play_log = run_program(args, folder, "off", off_data)
        check_sound_off(wav_path, play_log, on_seconds, failures)

        for failure in failures:
            log("FAILED: " + failure)
        if not failures:
            log("sound: recorded where it was called, and silent with the settings off")
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
