#!/usr/bin/env python3
"""Synthesises the game's sound clips as 16-bit mono 44.1 kHz WAV files in resources/Sound/.

Every clip is built from oscillators, filtered noise and envelopes with fixed seeds, so two runs
write byte-identical files. Looping clips join their start without a click: tones run a whole
number of cycles over the loop, notes that ring past the loop end wrap round to its start, and
noise beds are crossfaded from their own continuation.

    python3 tools/gen_sounds.py [--out DIR]
"""

import argparse
import math
import os
import random
import struct
import wave

SR = 44100  # samples per second
TAU = 2.0 * math.pi
PEAK_DBFS = -3.0  # every clip is normalised to this peak
FULL_SCALE = 32767


def count(seconds):
    return int(round(seconds * SR))


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---------------------------------------------------------------------------------------------
# Building blocks
# ---------------------------------------------------------------------------------------------


def tone(seconds, freq, partials=((1.0, 1.0, 1.0),), attack=0.005, tau=None, release=0.01,
         freq_end=None, vib_rate=0.0, vib_depth=0.0):
    """One note: partials are (frequency ratio, amplitude, decay-time scale).

    A raised-cosine attack and release keep both ends at zero; tau (s) is the exponential decay
    of the first partial, the others decay with tau times their scale. freq_end sweeps the pitch
    exponentially over the note.
    """
    n = count(seconds)
    out = [0.0] * n
    n_att = max(1, count(attack))
    n_rel = max(1, count(release))
    decays = [math.exp(-1.0 / (tau * scale * SR)) if tau else 1.0 for _, _, scale in partials]
    amps = [amp for _, amp, _ in partials]
    ratios = [ratio for ratio, _, _ in partials]
    sweep = (freq_end / freq) ** (1.0 / n) if freq_end else 1.0
    f = freq
    phase = 0.0
    for i in range(n):
        fi = f * (1.0 + vib_depth * math.sin(TAU * vib_rate * i / SR)) if vib_depth else f
        s = 0.0
        for k in range(len(ratios)):
            s += amps[k] * math.sin(phase * ratios[k])
            amps[k] *= decays[k]
        if i < n_att:
            s *= 0.5 - 0.5 * math.cos(math.pi * i / n_att)
        if i >= n - n_rel:
            s *= 0.5 - 0.5 * math.cos(math.pi * (n - 1 - i) / n_rel)
        out[i] = s
        phase += TAU * fi / SR
        f *= sweep
    return out


def white(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, cutoff):
    """One-pole lowpass; cutoff is Hz, or a function of the sample index giving Hz."""
    out = [0.0] * len(x)
    y = 0.0
    fixed = None if callable(cutoff) else 1.0 - math.exp(-TAU * cutoff / SR)
    for i, v in enumerate(x):
        a = fixed if fixed is not None else 1.0 - math.exp(-TAU * cutoff(i) / SR)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    """One-pole highpass (also removes DC)."""
    rc = 1.0 / (TAU * cutoff)
    a = rc / (rc + 1.0 / SR)
    out = [0.0] * len(x)
    y = 0.0
    prev = 0.0
    for i, v in enumerate(x):
        y = a * (y + v - prev)
        prev = v
        out[i] = y
    return out


def bandpass(x, centre, q):
    """Resonant biquad bandpass (0 dB at the centre); centre is Hz or a function of the index."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    b0 = a1 = a2 = 0.0
    for i, v in enumerate(x):
        if i % 16 == 0:
            fc = centre(i) if callable(centre) else centre
            w0 = TAU * min(fc, 0.45 * SR) / SR
            alpha = math.sin(w0) / (2.0 * q)
            a0 = 1.0 + alpha
            b0 = alpha / a0
            a1 = -2.0 * math.cos(w0) / a0
            a2 = (1.0 - alpha) / a0
        y = b0 * (v - x2) - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def envelope(x, attack, tau, release=0.01):
    """Shapes a buffer with a raised-cosine attack, exponential decay and a release to zero."""
    n = len(x)
    n_att = max(1, count(attack))
    n_rel = max(1, count(release))
    out = [0.0] * n
    g = 1.0
    d = math.exp(-1.0 / (tau * SR)) if tau else 1.0
    for i in range(n):
        s = x[i] * g
        if i < n_att:
            s *= 0.5 - 0.5 * math.cos(math.pi * i / n_att)
        else:
            g *= d
        if i >= n - n_rel:
            s *= 0.5 - 0.5 * math.cos(math.pi * (n - 1 - i) / n_rel)
        out[i] = s
    return out


def mix(dst, src, at, gain=1.0):
    """Adds src into dst from sample at; whatever runs past the end is dropped."""
    end = min(len(dst), at + len(src))
    for i in range(max(at, 0), end):
        dst[i] += gain * src[i - at]


def mix_wrap(dst, src, at, gain=1.0):
    """Adds src into a loop buffer; whatever runs past the end continues at its start."""
    n = len(dst)
    for i, v in enumerate(src):
        dst[(at + i) % n] += gain * v


def crossfade_loop(x, n):
    """Makes a loop of n samples from x (n + fade samples of a continuous signal).

    The head is blended from the signal's own continuation past n, so sample n-1 flows into
    sample 0. Equal-power weights suit noise, which is what this is used for.
    """
    fade = len(x) - n
    out = x[:n]
    for i in range(fade):
        w = (i / fade) * math.pi / 2.0
        out[i] = x[i] * math.sin(w) + x[n + i] * math.cos(w)
    return out


def cycles(k, i, n):
    """Phase of an LFO that runs exactly k cycles over a loop of n samples."""
    return TAU * k * i / n


# ---------------------------------------------------------------------------------------------
# Finishing
# ---------------------------------------------------------------------------------------------


def normalise(x, peak_dbfs=PEAK_DBFS):
    peak = max(abs(v) for v in x)
    target = 10.0 ** (peak_dbfs / 20.0)
    return [v * target / peak for v in x]


def finish_one_shot(x, fade_in=0.002, fade_out=0.02):
    """DC removed and both ends faded to silence, so starting or ending never clicks."""
    x = highpass(x, 20.0)
    n = len(x)
    n_in = count(fade_in)
    n_out = count(fade_out)
    for i in range(n_in):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(n_out):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return normalise(x)


def finish_loop(x):
    """Removes DC and normalises; the loop is left as built, so its seam is the one made."""
    mean = sum(x) / len(x)
    return normalise([v - mean for v in x])


def write_wav(path, x):
    ints = [max(-FULL_SCALE - 1, min(FULL_SCALE, int(round(v * FULL_SCALE)))) for v in x]
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(struct.pack("<%dh" % len(ints), *ints))


# ---------------------------------------------------------------------------------------------
# Timbres shared by several clips
# ---------------------------------------------------------------------------------------------

STEEL = ((1.0, 1.0, 1.0), (2.0, 0.45, 0.6), (3.0, 0.12, 0.4), (4.0, 0.16, 0.3))
PLUCK = ((1.0, 1.0, 1.0), (2.0, 0.35, 0.5), (3.0, 0.15, 0.3))
BASS = ((1.0, 1.0, 1.0), (2.0, 0.55, 0.7), (3.0, 0.22, 0.5))
COIN = ((1.0, 1.0, 1.0), (2.0, 0.25, 0.5), (3.01, 0.3, 0.35), (4.17, 0.12, 0.25))
BELL = ((1.0, 1.0, 1.0), (2.0, 0.5, 0.7), (2.76, 0.35, 0.5), (5.4, 0.15, 0.3))
BRASS = tuple((float(k), 1.0 / k ** 1.1, 1.0) for k in range(1, 11))


def coin(freq, seconds=0.35, gain=1.0):
    """A struck coin: a short metallic ping with a quick second strike a fifth above."""
    out = tone(seconds, freq, COIN, attack=0.001, tau=0.09, release=0.02)
    mix(out, tone(seconds - 0.05, freq * 1.5, COIN, attack=0.001, tau=0.08, release=0.02),
        count(0.05), 0.8)
    return [v * gain for v in out]


def thump(seconds, f_start, f_end, tau):
    """A low body hit: a sine falling in pitch."""
    return tone(seconds, f_start, ((1.0, 1.0, 1.0), (2.0, 0.2, 0.5)), attack=0.002, tau=tau,
                release=0.02, freq_end=f_end)


# ---------------------------------------------------------------------------------------------
# Loops
# ---------------------------------------------------------------------------------------------

BEAT = 24500  # samples per beat: 108 beats a minute
EIGHTH = BEAT // 2
SIXTEENTH = BEAT // 4
BARS = 8

# (chord tones from the root, bass root as a MIDI note) per bar: C Am F G C Em F G.
CHORDS = [((60, 64, 67), 48), ((57, 60, 64), 45), ((53, 57, 60), 41), ((55, 59, 62), 43),
          ((60, 64, 67), 48), ((55, 59, 64), 40), ((53, 57, 60), 41), ((55, 59, 62), 43)]

# Melody per bar as (MIDI note, length in eighths).
MELODY = [
    [(76, 2), (79, 1), (81, 1), (79, 2), (76, 2)],
    [(84, 3), (83, 1), (81, 2), (76, 2)],
    [(77, 1), (81, 1), (84, 2), (81, 1), (77, 1), (81, 2)],
    [(79, 2), (74, 1), (76, 1), (77, 2), (74, 2)],
    [(76, 2), (79, 1), (84, 1), (83, 2), (79, 2)],
    [(79, 3), (76, 1), (71, 2), (76, 2)],
    [(77, 1), (76, 1), (74, 1), (72, 1), (74, 2), (77, 2)],
    [(79, 3), (77, 1), (74, 2), (71, 2)],
]


def lobby_seaside():
    n = BARS * 4 * BEAT
    rng = random.Random(6101)

    melody = [0.0] * n
    for bar, notes in enumerate(MELODY):
        at = bar * 4 * BEAT
        for note, eighths in notes:
            ring = eighths * EIGHTH / SR + 0.35
            mix_wrap(melody, tone(ring, midi_hz(note), STEEL, attack=0.004, tau=0.32,
                                  release=0.05), at)
            at += eighths * EIGHTH
    # A dotted-eighth echo widens the melody; it wraps with the loop like everything else.
    echo = [0.0] * n
    mix_wrap(echo, melody, 3 * SIXTEENTH, 0.28)
    mix_wrap(echo, melody, 6 * SIXTEENTH, 0.08)

    bass = [0.0] * n
    chords = [0.0] * n
    for bar, (triad, root) in enumerate(CHORDS):
        at = bar * 4 * BEAT
        fifth = root + 7 if root < 45 else root - 5
        for step, note, eighths in ((0, root, 3), (3, root, 1), (4, fifth, 2), (6, root + 12, 2)):
            mix_wrap(bass, tone(eighths * EIGHTH / SR - 0.02, midi_hz(note), BASS, attack=0.008,
                                tau=0.45, release=0.04), at + step * EIGHTH)
        for step in (1, 3, 5, 7):
            for note in triad:
                mix_wrap(chords, tone(0.2, midi_hz(note), PLUCK, attack=0.003, tau=0.07,
                                      release=0.03), at + step * EIGHTH)

    drums = [0.0] * n
    accents = (0.45, 0.2, 0.8, 0.25)
    for step in range(BARS * 16):
        burst = envelope(highpass(white(rng, count(0.04)), 5000.0), 0.004, 0.012)
        mix_wrap(drums, burst, step * SIXTEENTH, 0.25 * accents[step % 4])
    conga = tone(0.25, 210.0, ((1.0, 1.0, 1.0), (1.5, 0.2, 0.5)), attack=0.002, tau=0.07,
                 release=0.03, freq_end=170.0)
    for beat in range(BARS * 4):
        if beat % 2 == 1:
            mix_wrap(drums, conga, beat * BEAT, 0.5)
            mix_wrap(drums, conga, beat * BEAT + 3 * SIXTEENTH, 0.25)

    # Waves: lowpassed noise that swells and brightens; its swell runs whole cycles per loop.
    fade = count(0.6)

    def swell(i):
        s = 0.5 - 0.5 * math.cos(cycles(4, i, n) + 1.0) + 0.15 * math.sin(cycles(7, i, n))
        return min(1.0, max(0.0, s))

    raw = white(rng, n + fade)
    surf = lowpass(lowpass(raw, lambda i: 250.0 + 1100.0 * swell(i)), 1800.0)
    waves = crossfade_loop([v * (0.3 + 0.7 * swell(i) ** 2) for i, v in enumerate(surf)], n)

    out = [0.0] * n
    for i in range(n):
        out[i] = (0.34 * (melody[i] + echo[i]) + 0.3 * bass[i] + 0.06 * chords[i] + drums[i] * 0.5
                  + 1.1 * waves[i])
    return finish_loop(out)


def acceleration():
    """Boat engine hum: harmonics of 50 Hz with a firing pulse, 100 whole cycles in 2 s."""
    n = count(2.0)
    f0 = 50.0  # Hz
    rng = random.Random(6102)
    harmonics = [(k, (1.0 / k ** 1.2) * (1.0 + 1.8 * math.exp(-((k - 4) ** 2) / 5.0)))
                 for k in range(1, 31)]
    hum = [0.0] * n
    for i in range(n):
        # A slow wobble in pitch (4 cycles per loop) keeps it from sounding like a test tone.
        phase = TAU * f0 * i / SR + 0.6 * math.sin(cycles(4, i, n))
        s = 0.0
        for k, a in harmonics:
            s += a * math.sin(k * phase)
        pulse = 1.0 + 0.3 * math.sin(TAU * 25.0 * i / SR)
        hum[i] = s * pulse
    fade = count(0.3)
    chug = lowpass(white(rng, n + fade), 450.0)
    chug = crossfade_loop([v * (1.0 + 0.8 * math.sin(TAU * 25.0 * i / SR))
                           for i, v in enumerate(chug)], n)
    return finish_loop([hum[i] + 2.5 * chug[i] for i in range(n)])


def turbo():
    """Turbo: a high whine with flutter over a rushing-air whoosh."""
    n = count(1.5)
    rng = random.Random(6103)
    whine = [0.0] * n
    for i in range(n):
        # 1800 Hz runs 2700 whole cycles; the flutter's phase offset is back at 0 at the seam.
        phase = TAU * 1800.0 * i / SR + 9.0 * math.sin(cycles(6, i, n))
        rumble = math.sin(TAU * 100.0 * i / SR) + 0.5 * math.sin(TAU * 200.0 * i / SR)
        whine[i] = (math.sin(phase) + 0.25 * math.sin(2.0 * phase) + 0.4 * math.sin(0.5 * phase)
                    + 0.35 * rumble)
    fade = count(0.25)
    raw = white(rng, n + fade)
    rush = bandpass(raw, lambda i: 2600.0 + 900.0 * math.sin(cycles(3, i, n)), 0.8)
    air = lowpass(raw, 900.0)
    noise = crossfade_loop([(rush[i] + 0.8 * air[i]) * (1.0 + 0.35 * math.sin(cycles(6, i, n)))
                            for i in range(n + fade)], n)
    return finish_loop([0.3 * whine[i] + 1.6 * noise[i] for i in range(n)])


def air_wind():
    """Flight wind: resonant noise whose pitch and strength gust, crossfaded into a loop."""
    n = count(3.0)
    rng = random.Random(6104)
    fade = count(0.5)

    def gust(i):
        return 0.5 - 0.5 * math.cos(cycles(2, i, n)) + 0.2 * math.sin(cycles(5, i, n))

    raw = white(rng, n + fade)
    howl = bandpass(raw, lambda i: 550.0 + 650.0 * gust(i), 2.5)
    hiss = bandpass(raw, lambda i: 2200.0 + 800.0 * gust(i), 0.7)
    body = lowpass(raw, 250.0)
    wind = [(howl[i] + 0.25 * hiss[i] + 1.2 * body[i]) * (0.45 + 0.55 * max(0.0, gust(i)))
            for i in range(n + fade)]
    return finish_loop(crossfade_loop(wind, n))


# ---------------------------------------------------------------------------------------------
# One-shots
# ---------------------------------------------------------------------------------------------


def start():
    """Start jingle: a quick rising run into a held, shimmering major chord."""
    out = [0.0] * count(1.5)
    for k, note in enumerate((72, 76, 79, 84)):
        mix(out, tone(0.3, midi_hz(note), BELL, attack=0.003, tau=0.15, release=0.04),
            count(0.1 * k), 0.5)
    for note in (72, 76, 79, 84, 88):
        mix(out, tone(1.05, midi_hz(note), BRASS[:6], attack=0.03, tau=0.5, release=0.3,
                      vib_rate=5.5, vib_depth=0.004), count(0.42), 0.22)
        mix(out, tone(1.05, midi_hz(note + 12), BELL, attack=0.002, tau=0.35, release=0.3),
            count(0.42), 0.1)
    return finish_one_shot(out)


def change_gear():
    """Gear shift: a metal clunk, then a quick rising chirp."""
    rng = random.Random(6105)
    out = [0.0] * count(0.3)
    mix(out, thump(0.12, 140.0, 60.0, 0.03), 0, 0.9)
    click = envelope(bandpass(white(rng, count(0.05)), 3200.0, 1.5), 0.0005, 0.006)
    mix(out, click, 0, 1.6)
    for freq, tau in ((1250.0, 0.025), (2730.0, 0.015)):
        mix(out, tone(0.08, freq, attack=0.0005, tau=tau, release=0.01), 0, 0.25)
    mix(out, tone(0.17, 700.0, ((1.0, 1.0, 1.0), (2.0, 0.3, 1.0)), attack=0.01, tau=None,
                  release=0.06, freq_end=1900.0), count(0.11), 0.45)
    return finish_one_shot(out)


def jump():
    """Jump: an upward whoosh, noise sweeping up with a soft rising tone under it."""
    rng = random.Random(6106)
    n = count(0.6)

    def centre(i):
        return 350.0 * (3200.0 / 350.0) ** (i / n)

    sweep = bandpass(bandpass(white(rng, n), centre, 3.0), centre, 3.0)
    swell = [v * math.sin(math.pi * (i / n) ** 0.7) ** 1.5 for i, v in enumerate(sweep)]
    out = [3.0 * v for v in swell]
    mix(out, tone(0.45, 260.0, ((1.0, 1.0, 1.0), (2.0, 0.25, 1.0)), attack=0.05, release=0.2,
                  freq_end=820.0), count(0.02), 0.35)
    return finish_one_shot(out)


def bounce():
    """Landing on water: a body thump, a splash burst and a few droplets."""
    rng = random.Random(6107)
    n = count(0.5)
    out = [0.0] * n
    mix(out, thump(0.2, 130.0, 48.0, 0.06), 0, 1.0)
    splash = bandpass(white(rng, n), lambda i: 3200.0 * (700.0 / 3200.0) ** (i / n), 0.9)
    mix(out, envelope(splash, 0.004, 0.1, release=0.05), 0, 1.4)
    for _ in range(5):
        at = count(rng.uniform(0.08, 0.32))
        f = rng.uniform(700.0, 1400.0)
        drop = tone(0.05, f, attack=0.002, tau=0.015, release=0.01, freq_end=f * 1.8)
        mix(out, drop, at, rng.uniform(0.1, 0.22))
    return finish_one_shot(out)


def bounce_coin():
    """Balance bonus: a bright two-strike coin chime."""
    out = [0.0] * count(0.5)
    mix(out, coin(midi_hz(91), 0.45), 0, 1.0)
    mix(out, coin(midi_hz(96), 0.38), count(0.07), 0.8)
    return finish_one_shot(out)


def button_click():
    """A short, soft tick for buttons and dialogs."""
    rng = random.Random(6108)
    out = [0.0] * count(0.08)
    mix(out, tone(0.06, 1500.0, ((1.0, 1.0, 1.0), (2.0, 0.2, 0.5)), attack=0.001, tau=0.012,
                  release=0.01, freq_end=900.0), 0, 1.0)
    tick = envelope(bandpass(white(rng, count(0.012)), 4500.0, 1.0), 0.0003, 0.002, 0.003)
    mix(out, tick, 0, 0.6)
    return finish_one_shot(out, fade_in=0.0005, fade_out=0.01)


def upgrade():
    """Upgrade bought: a rising bell arpeggio with sparkles on top."""
    rng = random.Random(6109)
    out = [0.0] * count(0.8)
    for k, note in enumerate((72, 76, 79, 84, 88, 91)):
        mix(out, tone(0.8 - 0.06 * k, midi_hz(note), BELL, attack=0.002, tau=0.16,
                      release=0.08), count(0.06 * k), 0.35)
    for _ in range(14):
        at = count(rng.uniform(0.12, 0.6))
        f = rng.uniform(3500.0, 7500.0)
        mix(out, tone(0.06, f, attack=0.001, tau=0.015, release=0.01), at,
            rng.uniform(0.04, 0.1))
    return finish_one_shot(out)


def collect_button():
    """Gold collected: a cascade of coins that thickens, then thins out."""
    rng = random.Random(6110)
    out = [0.0] * count(1.0)
    notes = (84, 86, 88, 91, 93, 96, 98)  # C major pentatonic, high
    at = 0.0
    gap = 0.075
    for k in range(16):
        mix(out, coin(midi_hz(rng.choice(notes)), 0.3, 0.45 * (1.0 - k / 20.0)), count(at))
        at += gap * rng.uniform(0.7, 1.2)
        gap *= 0.97 if k < 8 else 1.12
        if at > 0.68:
            break
    return finish_one_shot(out)


def drop_box():
    """Level-up box landing: a wooden thud with a small rattle after."""
    rng = random.Random(6111)
    n = count(0.4)
    out = [0.0] * n
    mix(out, thump(0.25, 150.0, 70.0, 0.05), 0, 1.0)
    for centre, q, tau, gain in ((320.0, 6.0, 0.05, 1.4), (740.0, 8.0, 0.03, 0.9),
                                 (1500.0, 4.0, 0.012, 0.5)):
        wood = envelope(bandpass(white(rng, count(0.2)), centre, q), 0.001, tau, 0.03)
        mix(out, wood, 0, gain * 2.0)
        mix(out, wood, count(0.085), gain * 0.6)
    return finish_one_shot(out)


def level_up():
    """New skin: a short brass fanfare ending on a held major chord."""
    out = [0.0] * count(1.5)
    for k, note in enumerate((67, 67, 72)):
        mix(out, tone(0.16, midi_hz(note), BRASS, attack=0.015, tau=0.5, release=0.04),
            count(0.11 * k), 0.5)
    for note in (60, 64, 67, 72, 76):
        mix(out, tone(1.12, midi_hz(note), BRASS, attack=0.04, tau=1.2, release=0.35,
                      vib_rate=5.0, vib_depth=0.005), count(0.36), 0.25)
    mix(out, thump(0.5, 110.0, 80.0, 0.15), count(0.36), 0.9)
    for k, note in enumerate((88, 91, 96)):
        mix(out, tone(0.6, midi_hz(note), BELL, attack=0.002, tau=0.2, release=0.1),
            count(0.42 + 0.05 * k), 0.15)
    return finish_one_shot(out)


def break_():
    """Boat breaks: an impact, a crunch of cracking grains, then falling debris and spray."""
    rng = random.Random(6112)
    n = count(1.0)
    out = [0.0] * n
    mix(out, thump(0.4, 110.0, 35.0, 0.09), 0, 1.0)
    mix(out, envelope(lowpass(white(rng, count(0.3)), 5000.0), 0.001, 0.05, 0.05), 0, 0.9)
    at = 0.01
    while at < 0.4:
        grain = envelope(bandpass(white(rng, count(0.04)), rng.uniform(400.0, 2500.0), 3.0),
                         0.0008, rng.uniform(0.006, 0.015), 0.005)
        mix(out, grain, count(at), rng.uniform(1.0, 2.2) * (1.0 - at))
        at += rng.uniform(0.012, 0.035)
    for _ in range(18):
        t = 0.2 + 0.7 * rng.random() ** 1.6
        f = rng.uniform(1200.0, 4200.0)
        mix(out, tone(0.05, f, ((1.0, 1.0, 1.0), (2.3, 0.4, 0.5)), attack=0.001, tau=0.01,
                      release=0.01), count(t), rng.uniform(0.05, 0.16) * (1.0 - 0.6 * t))
    spray = bandpass(white(rng, count(0.7)), 2500.0, 0.7)
    mix(out, envelope(spray, 0.03, 0.18, 0.1), count(0.05), 0.35)
    return finish_one_shot(out)


CLIPS = [
    ("Lobby_Seaside", lobby_seaside),
    ("Start", start),
    ("Acceleration", acceleration),
    ("Turbo", turbo),
    ("Change_gear", change_gear),
    ("Jump", jump),
    ("Air_wind", air_wind),
    ("Bounce", bounce),
    ("Bounce_coin", bounce_coin),
    ("Button_click", button_click),
    ("Upgrade", upgrade),
    ("Collect_button", collect_button),
    ("Drop_box", drop_box),
    ("Level_up", level_up),
    ("Break", break_),
]


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(repo, "resources", "Sound"),
                        help="folder for the .wav files (default: resources/Sound)")
    parser.add_argument("--only", nargs="*", help="clip names to make (default: all)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in CLIPS:
        if args.only and name not in args.only:
            continue
        samples = make()
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        print("%-15s %6.3f s %8d bytes" % (name, len(samples) / SR, os.path.getsize(path)))


if __name__ == "__main__":
    main()
