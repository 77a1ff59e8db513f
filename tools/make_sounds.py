#!/usr/bin/env python3
"""Synthesises the game's sound clips into assets/sounds/.

Every clip in assets/sounds/ is made by this script from sine tones and seeded
noise, so their origin is known and free: nothing is sampled or downloaded.
Run it again after a change (python3 tools/make_sounds.py); with the fixed seed
it writes the same bytes each time.

Clips are 16-bit mono at 44.1 kHz. Each sound starts and ends at silence under
a short attack and release, so none clicks, and is scaled to a modest peak.
count_up is made to loop: its last blip has died away before the clip ends.
The wheel_ clips belong to the lucky-wheel scene: its button tick, its collect chime
and the whoosh and slowing ratchet of a spin.
"""

import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 44100
PEAK = 0.45  # of full scale: loud enough to hear over the reels, never harsh
SEED = 20261223

# Equal-tempered pitches used below, in hertz.
C5, D5, E5, F5, G5, A5 = 523.25, 587.33, 659.26, 698.46, 783.99, 880.00
C6, D6, E6, F6, G6, A6, B6, C7 = 1046.50, 1174.66, 1318.51, 1396.91, 1567.98, 1760.00, 1975.53, 2093.00


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def envelope(i, count, attack, release, decay=None):
    """Gain of sample i of count: linear attack and release, optional exponential decay (seconds to 1/e)."""
    t = i / RATE
    gain = min(1.0, t / attack) if attack > 0 else 1.0
    remaining = (count - i) / RATE
    if release > 0:
        gain *= min(1.0, remaining / release)
    if decay is not None:
        gain *= math.exp(-t / decay)
    return gain


def add(buffer, start, samples, level=1.0):
    """Mixes samples into buffer from start seconds on, growing it as needed."""
    offset = int(start * RATE)
    end = offset + len(samples)
    if end > len(buffer):
        buffer.extend([0.0] * (end - len(buffer)))
    for i, value in enumerate(samples):
        buffer[offset + i] += value * level


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, release=0.02, decay=None, vibrato=0.0, sweep_to=None):
    """A note of harmonic (or inharmonic) partials, as (ratio, level) pairs."""
    count = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (i / count)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += 2 * math.pi * f / RATE
        value = sum(level * math.sin(ratio * phase) for ratio, level in partials)
        out.append(value * envelope(i, count, attack, release, decay))
    return out


def noise(rng, seconds, smoothing, attack=0.002, release=0.02, decay=None):
    """White noise through a one-pole low-pass (smoothing near 1 is darker)."""
    count = int(seconds * RATE)
    out = []
    state = 0.0
    for i in range(count):
        state = smoothing * state + (1 - smoothing) * rng.uniform(-1, 1)
        out.append(state * envelope(i, count, attack, release, decay))
    return out


BRASS = ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.15), (5, 0.08))
BELL = ((1, 1.0), (2.76, 0.45), (5.40, 0.2))
SOFT = ((1, 1.0), (2, 0.2))


def click(rng):
    out = tone(1800, 0.04, SOFT, attack=0.001, release=0.01, decay=0.008)
    add(out, 0, noise(rng, 0.02, 0.5, attack=0.001, release=0.01, decay=0.004), 0.3)
    return out


def spin_start(rng):
    out = tone(260, 0.3, SOFT, attack=0.02, release=0.08, sweep_to=780)
    add(out, 0, noise(rng, 0.3, 0.9, attack=0.05, release=0.1), 0.8)
    return out


def reel_stop(rng):
    out = tone(150, 0.12, SOFT, attack=0.001, release=0.02, decay=0.035, sweep_to=80)
    add(out, 0, noise(rng, 0.03, 0.7, attack=0.001, release=0.01, decay=0.006), 0.5)
    return out


def count_up(_rng):
    # Four rising blips a tenth of a second apart; looped, they run on while a win counts.
    out = silence(0.4)
    for index, pitch in enumerate((C6, D6, E6, G6)):
        add(out, index * 0.1, tone(pitch, 0.08, SOFT, attack=0.002, release=0.02, decay=0.025), 0.8)
    return out


def big_win(_rng):
    out = []
    for index, pitch in enumerate((C5, E5, G5)):
        add(out, index * 0.14, tone(pitch, 0.3, BRASS, attack=0.01, release=0.08, decay=0.25), 0.6)
    # The held chord of the fanfare.
    for pitch in (C5, E5, G5, C6):
        add(out, 0.45, tone(pitch, 1.35, BRASS, attack=0.03, release=0.5, vibrato=0.004), 0.3)
    return out


def jackpot(rng):
    out = []
    run = (C6, E6, G6, C7, G6, C7, E6, G6, C7)
    for index, pitch in enumerate(run):
        add(out, index * 0.09, tone(pitch, 0.25, BELL, attack=0.002, release=0.05, decay=0.12), 0.45)
    for pitch in (C5, G5, C6, E6):
        add(out, 0.8, tone(pitch, 1.6, BRASS, attack=0.04, release=0.6, vibrato=0.005), 0.25)
    # Sparkles over the chord: high bell notes at seeded moments.
    for _ in range(10):
        add(out, 0.85 + rng.uniform(0, 1.0), tone(rng.choice((G6, A6, B6, C7)), 0.3, BELL, 0.002, 0.05, 0.08), 0.2)
    return out


def mega_win(_rng):
    # The big win's rising triad a fourth higher and quicker, to a brighter held chord.
    out = []
    for index, pitch in enumerate((F5, A5, C6, F6)):
        add(out, index * 0.11, tone(pitch, 0.28, BRASS, attack=0.01, release=0.08, decay=0.22), 0.55)
    for pitch in (F5, A5, C6, F6):
        add(out, 0.48, tone(pitch, 1.1, BRASS, attack=0.03, release=0.45, vibrato=0.005), 0.3)
    return out


def epic_win(_rng):
    # Two rising runs, the second an octave up, then a full chord with bells ringing over it.
    out = []
    for octave, start in ((1, 0.0), (2, 0.36)):
        for index, pitch in enumerate((C5, E5, G5)):
            add(out, start + index * 0.09, tone(pitch * octave, 0.24, BRASS, 0.008, 0.06, 0.2), 0.5)
    for pitch in (C5, G5, C6, E6, G6):
        add(out, 0.75, tone(pitch, 1.25, BRASS, attack=0.03, release=0.5, vibrato=0.006), 0.22)
    for index, pitch in enumerate((C7, G6, E6, C7)):
        add(out, 0.8 + index * 0.22, tone(pitch, 0.3, BELL, 0.002, 0.05, 0.1), 0.25)
    return out


WOOD = ((1, 1.0), (2.57, 0.35), (4.1, 0.12))


def wood_tick(rng, pitch=950):
    """A soft knock of wood on wood: a low inharmonic ping that dies in a few milliseconds over a dull tap."""
    out = tone(pitch, 0.05, WOOD, attack=0.0008, release=0.01, decay=0.007)
    add(out, 0, noise(rng, 0.015, 0.8, attack=0.0005, release=0.005, decay=0.003), 0.5)
    return out


def wheel_click(rng):
    return wood_tick(rng)


def wheel_collect(rng):
    out = []
    for index, pitch in enumerate((C6, E6, G6, C7)):
        add(out, index * 0.08, tone(pitch, 0.5, BELL, attack=0.002, release=0.1, decay=0.16), 0.5)
    # Coins landing on coins: short bright clinks at seeded moments under the chime.
    for _ in range(14):
        clink = tone(rng.uniform(3200, 4800), 0.06, ((1, 1.0), (1.47, 0.5)), attack=0.0005, release=0.01, decay=0.012)
        add(out, 0.05 + rng.uniform(0, 0.6), clink, 0.22)
    add(out, 0.32, tone(G6, 0.6, BELL, attack=0.004, release=0.2, vibrato=0.003, decay=0.3), 0.3)
    return out


def wheel_spin(rng):
    length = 1.5
    # The whoosh: a bright rush that fades fast over a darker one that lasts, as the wheel loses speed.
    out = noise(rng, length, 0.85, attack=0.08, release=0.5, decay=0.35)
    add(out, 0, noise(rng, length, 0.97, attack=0.15, release=0.6, decay=0.9), 2.0)
    out = [value * 1.5 for value in out]
    add(out, 0, tone(160, length, SOFT, attack=0.1, release=0.6, decay=0.6, sweep_to=90), 0.12)
    # The pointer's ratchet over the pegs: each tick a little later than the one before, as the wheel slows.
    start, gap = 0.02, 0.035
    while start < length - 0.1:
        progress = start / length
        add(out, start, wood_tick(rng, pitch=1200 - 350 * progress), 0.9 - 0.4 * progress)
        start += gap
        gap *= 1.12
    return out


def scatter(_rng):
    out = tone(E6, 0.6, BELL, attack=0.002, release=0.1, decay=0.18)
    add(out, 0.07, tone(B6, 0.53, BELL, attack=0.002, release=0.1, decay=0.15), 0.6)
    return out


CLIPS = {
    "click": click,
    "spin_start": spin_start,
    "reel_stop": reel_stop,
    "count_up": count_up,
    "big_win": big_win,
    "jackpot": jackpot,
    "scatter": scatter,
    "wheel_click": wheel_click,
    "wheel_collect": wheel_collect,
    "wheel_spin": wheel_spin,
    "mega_win": mega_win,
    "epic_win": epic_win,
}


def write_wav(path, samples):
    top = max((abs(value) for value in samples), default=0) or 1.0
    scale = PEAK * 32767 / top
    frames = b"".join(struct.pack("<h", round(value * scale)) for value in samples)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "sounds"
    target.mkdir(parents=True, exist_ok=True)
    rng = random.Random(SEED)
    for name, make in CLIPS.items():
        samples = make(rng)
        write_wav(target / f"{name}.wav", samples)
        print(f"{name}.wav: {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
