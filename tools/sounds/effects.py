"""Short sounds for touches: piece placed, the two button sounds and the six particle pops.

They are mono and mostly under half a second, because a child may trigger many of them in a row.
Each function takes a numpy random Generator and returns a mono float array, not yet filtered or
normalised (see finish.py). Pops are pitch sweeps, not noise bursts, so they stay soft.
"""

import numpy as np

import dsp
import instruments as ins


def _sweep(start_hz, end_hz, sweep_s, decay_s, duration_s, attack_s=0.0025):
    """A sine gliding exponentially from start_hz to end_hz over sweep_s, then holding."""
    t = dsp.time_axis(duration_s)
    progress = np.clip(t / sweep_s, 0.0, 1.0)
    freq = start_hz * (end_hz / start_hz) ** progress
    return np.sin(dsp.glide_phase(freq)) * dsp.percussive(duration_s, attack_s, decay_s)


def piece_placed(rng):
    """A wooden "tock" with two marimba notes: the piece clicks into its place."""
    out = dsp.Arrangement(stereo=False)
    out.place(ins.wood_tick(620.0, level=0.6), 0.0)
    out.place(ins.marimba(ins.midi_hz(79), 0.7, level=0.55), 0.005)
    out.place(ins.marimba(ins.midi_hz(84), 0.7, level=0.45), 0.05)
    return out.mixdown()


def navigation(rng):
    """A light upward blip for every button."""
    out = dsp.Arrangement(stereo=False)
    out.place(ins.pluck(ins.midi_hz(81), 0.35, level=0.6, brightness=0.6), 0.0)
    out.place(ins.pluck(ins.midi_hz(88), 0.4, level=0.5, brightness=0.6), 0.045)
    return out.mixdown()


def navigation_blocked(rng):
    """A low, gentle "bonk-bonk" going down: not now, but nothing is wrong."""
    out = dsp.Arrangement(stereo=False)
    for i, note in enumerate((57, 52)):
        tone = ins.marimba(ins.midi_hz(note), 0.42, level=0.7)
        tone *= dsp.percussive(0.42, 0.006, 0.12)  # muted bar: stops sooner than a free one
        out.place(tone, 0.13 * i)
    return out.mixdown()


def pop(rng):
    """Balloon pop: a quick falling "bloop" with a breath of air."""
    out = dsp.Arrangement(stereo=False)
    out.place(_sweep(950.0, 300.0, 0.07, 0.045, 0.22), 0.0)
    out.place(ins.soft_noise(rng, 0.08, 1600.0, 2.0, 0.002, 0.015, level=0.18), 0.0)
    return out.mixdown()


def pop2(rng):
    """A deeper, rounder "plop", as of a leaf or a parcel landing."""
    out = dsp.Arrangement(stereo=False)
    out.place(_sweep(620.0, 190.0, 0.09, 0.06, 0.28), 0.0)
    out.place(ins.wood_tick(480.0, level=0.35), 0.0)
    return out.mixdown()


def bubble_pop(rng):
    """Two bubbles: sines that glide up as they burst, the second smaller and higher."""
    out = dsp.Arrangement(stereo=False)
    out.place(_sweep(520.0, 1400.0, 0.06, 0.04, 0.18), 0.0)
    out.place(0.55 * _sweep(760.0, 1900.0, 0.05, 0.03, 0.15), 0.07)
    return out.mixdown()


def fruit_pop(rng):
    """A juicy squish: a soft wet hiss, a falling bloop and a tiny upward blip."""
    out = dsp.Arrangement(stereo=False)
    out.place(ins.soft_noise(rng, 0.14, 900.0, 1.5, 0.004, 0.035, level=0.22), 0.0)
    out.place(_sweep(720.0, 240.0, 0.08, 0.05, 0.25), 0.006)
    out.place(0.4 * _sweep(900.0, 1500.0, 0.04, 0.03, 0.12), 0.06)
    return out.mixdown()


def star_pop(rng):
    """A twinkle: a bell and a music-box note a fifth above it."""
    out = dsp.Arrangement(stereo=False)
    out.place(ins.bell(ins.midi_hz(84), 0.9, level=0.45, ratio=2.0, index=0.7), 0.0)
    out.place(ins.music_box(ins.midi_hz(91), 0.85, level=0.4), 0.07)
    return out.mixdown()


def pling_pop(rng):
    """One clear music-box "pling" with a faint bell an octave below."""
    out = dsp.Arrangement(stereo=False)
    out.place(ins.music_box(ins.midi_hz(93), 0.85, level=0.6), 0.0)
    out.place(ins.bell(ins.midi_hz(81), 0.8, level=0.2, ratio=2.0, index=0.8), 0.0)
    return out.mixdown()
