"""Warm, soft instruments built from sine partials: marimba, music box, pluck, pad, bell, bass,
a wood tick, and a formant voice for the characters.

Every instrument returns a mono float array that starts with a soft attack (a few milliseconds,
never an instant jump) and ends at exactly zero. `freq` is in Hz, durations in seconds, `level`
is a linear amplitude. Partials above HIGHEST_PARTIAL_HZ are left out: they would only sound sharp.
"""

import numpy as np

import dsp

HIGHEST_PARTIAL_HZ = 6000.0


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def _partials(freq, duration_s, partials, attack_s, phase_seed=0):
    """Sum of decaying sines; partials is a list of (frequency ratio, amplitude, decay seconds)."""
    t = dsp.time_axis(duration_s)
    out = np.zeros_like(t)
    for index, (ratio, amplitude, decay) in enumerate(partials):
        f = freq * ratio
        if f >= HIGHEST_PARTIAL_HZ:
            continue
        phase = 0.7 * (index + phase_seed)
        out += amplitude * np.exp(-t / decay) * np.sin(2.0 * np.pi * f * t + phase)
    # A note cut before it has rung out ends with a long enough fade not to click.
    return out * dsp.percussive(duration_s, attack_s, 1e9, release_s=min(0.12, 0.3 * duration_s))


def _ring_scale(freq, reference=440.0, power=0.5):
    """Low notes ring longer than high ones, as on real bars and strings."""
    return float(np.clip((reference / freq) ** power, 0.4, 2.5))


def marimba(freq, duration_s=None, level=1.0):
    ring = _ring_scale(freq)
    duration_s = duration_s or 1.6 * ring
    body = _partials(freq, duration_s, [(1.0, 1.0, 0.42 * ring), (3.93, 0.16, 0.07 * ring),
                                        (9.2, 0.035, 0.02)], attack_s=0.004)
    return level * body


def music_box(freq, duration_s=None, level=1.0):
    ring = _ring_scale(freq, 880.0, 0.4)
    duration_s = duration_s or 2.2 * ring
    tine = _partials(freq, duration_s, [(1.0, 1.0, 0.9 * ring), (2.0, 0.18, 0.35 * ring),
                                        (3.0, 0.05, 0.2), (4.16, 0.05, 0.08)], attack_s=0.003)
    return level * tine


def pluck(freq, duration_s=None, level=1.0, brightness=1.0):
    """A nylon-string-like pluck: every harmonic decays faster than the one below it."""
    ring = _ring_scale(freq, 220.0, 0.3)
    duration_s = duration_s or 1.4 * ring
    partials = [(n, (1.0 / n ** 1.4) * brightness ** (n - 1), 0.8 * ring / (1.0 + 0.45 * (n - 1)))
                for n in range(1, 13)]
    return level * _partials(freq, duration_s, partials, attack_s=0.005)


def bass(freq, duration_s, level=1.0):
    """A round bass note: mostly fundamental, a hint of the next two harmonics, held then faded."""
    t = dsp.time_axis(duration_s)
    tone = np.sin(2 * np.pi * freq * t) + 0.22 * np.sin(4 * np.pi * freq * t + 0.4) \
        + 0.06 * np.sin(6 * np.pi * freq * t + 0.9)
    env = dsp.adsr(duration_s, 0.012, 0.35, 0.55, min(0.25, duration_s * 0.4))
    return level * tone * env


def pad(freqs, duration_s, level=1.0, attack_s=0.45, release_s=0.7, vibrato_hz=4.6):
    """A soft chord that swells in and fades out; returns stereo, the two detuned voices apart."""
    n = dsp.samples(duration_s)
    t = np.arange(n) / dsp.SAMPLE_RATE
    voices = np.zeros((2, n))
    for i, freq in enumerate(freqs):
        for side, cents in ((0, -6.0), (1, 6.0)):
            wobble = 1.0 + 0.0015 * np.sin(2 * np.pi * (vibrato_hz + 0.3 * side) * t + i)
            base = freq * 2.0 ** (cents / 1200.0) * wobble
            phase = dsp.glide_phase(base)
            for h in range(1, 7):
                if freq * h >= 3500.0:
                    break
                voices[side] += np.sin(h * phase + 0.5 * h + i) / h ** 1.7
    env = dsp.adsr(duration_s, attack_s, 0.5, 0.85, release_s)
    return level * voices * env / max(len(freqs), 1)


def bell(freq, duration_s=None, level=1.0, ratio=1.4, index=1.6):
    """A soft FM bell: the modulation fades fast, so the tone turns pure as it rings."""
    duration_s = duration_s or 2.0 * _ring_scale(freq, 880.0, 0.4)
    t = dsp.time_axis(duration_s)
    modulation = index * np.exp(-t / 0.18) + 0.15
    tone = np.sin(2 * np.pi * freq * t + modulation * np.sin(2 * np.pi * freq * ratio * t))
    return level * tone * dsp.percussive(duration_s, 0.004, 0.35 * duration_s,
                                         release_s=min(0.12, 0.3 * duration_s))


def wood_tick(freq=900.0, level=1.0):
    """A tiny hollow knock, used as the softest possible beat marker."""
    return level * _partials(freq, 0.09, [(1.0, 1.0, 0.018), (1.62, 0.4, 0.01)], attack_s=0.002)


def soft_noise(rng, duration_s, centre_hz, width_octaves, attack_s, decay_s, level=1.0):
    """A breath of filtered noise (air, fizz, a shaker)."""
    noise = rng.standard_normal(dsp.samples(duration_s))
    noise = dsp.bandpass(noise, centre_hz, width_octaves)
    noise /= np.sqrt(np.mean(noise ** 2)) + 1e-12
    return level * noise * dsp.percussive(duration_s, attack_s, decay_s)


def formant_voice(f0, formants, level=1.0):
    """A sung vowel: harmonics of the per-sample pitch track f0 (Hz), each weighted by how close
    it lies to the formants. formants is a list of (centre Hz per sample, bandwidth Hz, gain)."""
    base_phase = dsp.glide_phase(f0)
    out = np.zeros_like(f0)
    for k in range(1, 40):
        fk = k * f0
        if np.min(fk) >= 5000.0:
            break
        weight = np.zeros_like(f0)
        for centre, bandwidth, gain in formants:
            weight += gain / np.sqrt(1.0 + ((fk - centre) / (bandwidth / 2.0)) ** 2)
        weight *= fk < 5000.0
        out += weight * np.sin(k * base_phase) / np.sqrt(k)
    return level * out
