"""The game's short tunes: the completion fanfare, the two intro chimes and the rating characters'
sounds. They are stereo (a pad or a room spreads them) and last one to three seconds.

Each function takes a numpy random Generator and returns a stereo float array, not yet filtered
or normalised (see finish.py). The completion fanfare takes a key and a lead instrument, so each
picture pack can have its own (see packsounds.py).
"""

import numpy as np

import dsp
import instruments as ins

MAJOR_PENTATONIC = (0, 2, 4, 7, 9)


LEADS = {"marimba": ins.marimba, "music_box": ins.music_box, "pluck": ins.pluck, "bell": ins.bell}


def level_completed(rng, root=72, lead="marimba", step_s=0.105):
    """A rising arpeggio on the key's chord that lands on a held chord with a little sparkle."""
    play = LEADS[lead]
    out = dsp.Arrangement(stereo=True)
    climb = [0, 4, 7, 12, 16]
    for i, interval in enumerate(climb):
        jitter = rng.uniform(0.0, 0.006)
        out.place(play(ins.midi_hz(root + interval), level=0.55 + 0.06 * i), i * step_s + jitter,
                  position=-0.5 + 0.25 * i)
    landing = len(climb) * step_s + 0.08
    for interval, position in ((12, -0.3), (16, 0.3), (19, 0.0)):
        out.place(ins.music_box(ins.midi_hz(root + interval), level=0.35), landing, position)
    chord = [ins.midi_hz(root - 12 + i) for i in (0, 4, 7, 12)]
    out.place(ins.pad(chord, 2.3, level=0.5, attack_s=0.08, release_s=1.2), landing - 0.05)
    out.place(ins.bass(ins.midi_hz(root - 24), 1.6, level=0.45), landing)
    return out.mixdown()


def splash_chime(rng):
    """First intro sound: a music-box motif climbing a major sixth, over a swelling chord."""
    out = dsp.Arrangement(stereo=True)
    for i, note in enumerate((79, 84, 88, 91)):
        out.place(ins.music_box(ins.midi_hz(note), 1.1, level=0.6), 0.02 + i * 0.11,
               -0.4 + 0.27 * i)
    chord = [ins.midi_hz(n) for n in (60, 64, 67, 72)]
    out.place(ins.pad(chord, 1.2, level=0.55, attack_s=0.2, release_s=0.6), 0.0)
    out.place(ins.bass(ins.midi_hz(48), 1.0, level=0.35), 0.02)
    return out.mixdown()


def splash_tada(rng):
    """Second intro sound: a two-note marimba pick-up and a soft bell chord."""
    out = dsp.Arrangement(stereo=True)
    out.place(ins.marimba(ins.midi_hz(74), 0.8, level=0.7), 0.02, -0.25)
    out.place(ins.marimba(ins.midi_hz(81), 0.8, level=0.7), 0.15, 0.25)
    for note, position in ((81, -0.35), (86, 0.35), (90, 0.0)):
        out.place(ins.bell(ins.midi_hz(note), 1.0, level=0.28, index=1.0), 0.3, position)
    chord = [ins.midi_hz(n) for n in (62, 66, 69, 74)]
    out.place(ins.pad(chord, 1.0, level=0.45, attack_s=0.1, release_s=0.55), 0.28)
    out.place(ins.bass(ins.midi_hz(50), 0.9, level=0.4), 0.3)
    return out.mixdown()


def unicorn(rng):
    """The unicorn's magic: a harp sweep up two octaves, then a shimmer of little bells."""
    out = dsp.Arrangement(stereo=True)
    notes = [72 + 12 * octave + step for octave in range(2) for step in MAJOR_PENTATONIC] + [96]
    for i, note in enumerate(notes):
        out.place(ins.pluck(ins.midi_hz(note), level=0.42, brightness=0.7), 0.01 + i * 0.04,
                  -0.7 + 1.4 * i / len(notes))
    sparkle_start = 0.01 + len(notes) * 0.04
    for _ in range(7):
        note = 84 + int(rng.choice(MAJOR_PENTATONIC)) + 12 * int(rng.integers(0, 2))
        at = sparkle_start + rng.uniform(0.0, 0.5)
        out.place(ins.music_box(ins.midi_hz(note), 1.2, level=0.18), at, rng.uniform(-0.8, 0.8))
    chord = [ins.midi_hz(n) for n in (72, 76, 79, 84)]
    out.place(ins.pad(chord, 1.4, level=0.35, attack_s=0.3, release_s=0.8), sparkle_start - 0.2)
    return out.mixdown()


def _glide(points, duration_s):
    """A per-sample curve through (time s, value) points, smoothly interpolated."""
    t = dsp.time_axis(duration_s)
    times, values = zip(*points)
    curve = np.interp(t, times, values)
    width = dsp.samples(0.03)
    kernel = np.hanning(width) / np.sum(np.hanning(width))
    padded = np.pad(curve, width, mode="edge")
    return np.convolve(padded, kernel, mode="same")[width:-width]


def cat(rng):
    """A friendly "mee-ow": the pitch rises and falls while the vowel opens from ee to ah to oo."""
    duration = 0.9
    f0 = _glide([(0.0, 470.0), (0.22, 700.0), (0.45, 640.0), (0.8, 420.0), (0.9, 400.0)], duration)
    t = dsp.time_axis(duration)
    f0 *= 1.0 + 0.012 * np.sin(2 * np.pi * 6.0 * t) * np.clip(t / 0.3, 0, 1)
    f1 = _glide([(0.0, 380.0), (0.3, 900.0), (0.55, 800.0), (0.85, 480.0)], duration)
    f2 = _glide([(0.0, 2200.0), (0.3, 1500.0), (0.55, 1250.0), (0.85, 900.0)], duration)
    voice = ins.formant_voice(f0, [(f1, 220.0, 1.0), (f2, 260.0, 0.5), (2900.0, 400.0, 0.12)])
    env = _glide([(0.0, 0.0), (0.08, 0.8), (0.3, 1.0), (0.6, 0.75), (0.86, 0.0), (0.9, 0.0)],
                 duration)
    return dsp.pan(voice * env, 0.0)


def _ho(duration_s, pitch_hz):
    f0 = _glide([(0.0, pitch_hz * 1.08), (0.06, pitch_hz * 1.1), (duration_s, pitch_hz * 0.9)],
                duration_s)
    voice = ins.formant_voice(f0, [(np.full_like(f0, 480.0), 120.0, 1.0),
                                   (np.full_like(f0, 820.0), 160.0, 0.6),
                                   (np.full_like(f0, 2500.0), 300.0, 0.08)])
    env = _glide([(0.0, 0.0), (0.05, 1.0), (duration_s * 0.6, 0.8), (duration_s - 0.02, 0.0),
                  (duration_s, 0.0)], duration_s)
    return voice * env


def _sleigh_bell(rng, level):
    partials = [(rng.uniform(2300, 2500), 1.0), (rng.uniform(3400, 3700), 0.5),
                (rng.uniform(4500, 4900), 0.25)]
    t = dsp.time_axis(0.18)
    tone = sum(a * np.sin(2 * np.pi * f * t + rng.uniform(0, 6.28)) for f, a in partials)
    return level * tone * dsp.percussive(0.18, 0.002, 0.035)


def santa(rng):
    """A jolly "ho ho ho" with sleigh bells shaking along."""
    out = dsp.Arrangement(stereo=True)
    for i, at in enumerate((0.08, 0.46, 0.84)):
        breath = ins.soft_noise(rng, 0.07, 1200.0, 2.0, 0.01, 0.03, level=0.05)
        out.place(breath, at - 0.04)
        out.place(_ho(0.3, 118.0 - 6.0 * i), at)
    for beat in range(12):
        at = 0.02 + beat * 0.13 + rng.uniform(-0.006, 0.006)
        accent = 1.0 if beat % 2 == 0 else 0.6
        for _ in range(3):
            out.place(_sleigh_bell(rng, 0.05 * accent), at + rng.uniform(0, 0.012),
                      rng.uniform(-0.6, 0.6))
    return out.mixdown()
