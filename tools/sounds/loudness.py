"""Loudness measurement and normalisation, so that every sound of the game plays equally loud.

The measure follows the usual broadcast recipe in a simplified form: a frequency weighting that
counts highs a little more than lows (as the ear does), the mean power in overlapping blocks, and
gating that ignores the silent parts, so a short pop and a long tune are judged by what is heard.
Mono files count as played on both speakers (the mixer copies mono to both channels).
"""

import numpy as np

import dsp

TARGET_LUFS = -20.0
PEAK_CEILING_DBFS = -1.5  # headroom for the MP3 encoder, whose output can overshoot its input
ABSOLUTE_GATE_LUFS = -70.0
RELATIVE_GATE_LU = -10.0


def _biquad_high_shelf(gain_db, centre_hz, q):
    a = 10.0 ** (gain_db / 40.0)
    w0 = 2.0 * np.pi * centre_hz / dsp.SAMPLE_RATE
    alpha, cos_w0, root = np.sin(w0) / (2.0 * q), np.cos(w0), 2.0 * np.sqrt(a)
    b = [a * ((a + 1) + (a - 1) * cos_w0 + root * alpha), -2 * a * ((a - 1) + (a + 1) * cos_w0),
         a * ((a + 1) + (a - 1) * cos_w0 - root * alpha)]
    den = [(a + 1) - (a - 1) * cos_w0 + root * alpha, 2 * ((a - 1) - (a + 1) * cos_w0),
           (a + 1) - (a - 1) * cos_w0 - root * alpha]
    return b, den


def _biquad_high_pass(centre_hz, q):
    w0 = 2.0 * np.pi * centre_hz / dsp.SAMPLE_RATE
    alpha, cos_w0 = np.sin(w0) / (2.0 * q), np.cos(w0)
    b = [(1 + cos_w0) / 2, -(1 + cos_w0), (1 + cos_w0) / 2]
    return b, [1 + alpha, -2 * cos_w0, 1 - alpha]


# The ear weighting: +4 dB above about 1.5 kHz and nothing below about 38 Hz, as two standard
# biquads. The tool tests apply the very same biquads to the decoded files (sounds_test.cpp).
EAR_FILTERS = (_biquad_high_shelf(4.0, 1500.0, 1.0 / np.sqrt(2.0)), _biquad_high_pass(38.0, 0.5))


def _ear_weighting(f):
    z = np.exp(-1j * 2.0 * np.pi * f / dsp.SAMPLE_RATE)  # z^-1 on the unit circle
    response = np.ones_like(f)
    for b, a in EAR_FILTERS:
        numerator = b[0] + b[1] * z + b[2] * z * z
        denominator = a[0] + a[1] * z + a[2] * z * z
        response = response * np.abs(numerator / denominator)
    return response


def _block_powers(weighted):
    """Mean power per block, summed over the (two) channels."""
    n = weighted.shape[-1]
    block = min(dsp.samples(0.4), n)
    hop = max(block // 4, 1)
    squares = np.sum(weighted ** 2, axis=0)
    cumulative = np.concatenate([[0.0], np.cumsum(squares)])
    starts = np.arange(0, n - block + 1, hop)
    return (cumulative[starts + block] - cumulative[starts]) / block


def _as_played(signal):
    signal = np.atleast_2d(np.asarray(signal, dtype=np.float64))
    return np.vstack([signal, signal]) if signal.shape[0] == 1 else signal


def measure_lufs(signal):
    """Gated loudness in LUFS; -inf for silence."""
    weighted = dsp.apply_response(_as_played(signal), _ear_weighting)
    powers = _block_powers(weighted)
    with np.errstate(divide="ignore"):
        levels = -0.691 + 10.0 * np.log10(powers)
    kept = powers[levels > ABSOLUTE_GATE_LUFS]
    if kept.size == 0:
        return float("-inf")
    relative_gate = -0.691 + 10.0 * np.log10(np.mean(kept)) + RELATIVE_GATE_LU
    kept = powers[(levels > ABSOLUTE_GATE_LUFS) & (levels > relative_gate)]
    return float(-0.691 + 10.0 * np.log10(np.mean(kept)))


def peak_dbfs(signal):
    peak = float(np.max(np.abs(signal)))
    return 20.0 * np.log10(peak) if peak > 0 else float("-inf")


def normalise(signal, name="sound"):
    """Scales the signal to TARGET_LUFS. Refuses a sound that would then clip: such a sound must be
    made less spiky at its source rather than quietly played softer than the rest."""
    level = measure_lufs(signal)
    if not np.isfinite(level):
        raise ValueError(f"{name}: silent")
    gain_db = TARGET_LUFS - level
    peak_after = peak_dbfs(signal) + gain_db
    if peak_after > PEAK_CEILING_DBFS:
        raise ValueError(f"{name}: peak {peak_after:.1f} dBFS at the target loudness; too spiky")
    return signal * 10.0 ** (gain_db / 20.0)
