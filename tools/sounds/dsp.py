"""Signal helpers shared by every sound generator: envelopes, FFT filters, reverb, mixing.

All signals are float64 numpy arrays at SAMPLE_RATE, mono (shape (n,)) or stereo (shape (2, n)),
nominally within -1..1. Filtering is done in the frequency domain: it is exact, zero-phase and
fast in numpy. `circular=True` treats the signal as one period of a loop, so a filter or reverb
tail that runs off the end comes back in at the start, which is what keeps music loops seamless.
"""

import numpy as np

SAMPLE_RATE = 44100


def seconds(n_samples):
    return n_samples / SAMPLE_RATE


def samples(duration_s):
    return int(round(duration_s * SAMPLE_RATE))


def time_axis(duration_s):
    return np.arange(samples(duration_s)) / SAMPLE_RATE


def raised_cosine(n):
    """A 0 -> 1 ramp of n samples with zero slope at both ends (no click at either end)."""
    if n <= 0:
        return np.ones(0)
    return 0.5 - 0.5 * np.cos(np.pi * (np.arange(n) + 0.5) / n)


def percussive(duration_s, attack_s, decay_s, release_s=0.03):
    """Soft attack, exponential decay (time constant decay_s), a short fade to zero at the end."""
    n = samples(duration_s)
    t = np.arange(n) / SAMPLE_RATE
    env = np.exp(-t / decay_s)
    a = min(samples(attack_s), n)
    env[:a] *= raised_cosine(a)
    r = min(samples(release_s), n)
    if r:
        env[n - r:] *= raised_cosine(r)[::-1]
    return env


def adsr(duration_s, attack_s, decay_s, sustain, release_s, hold_s=None):
    """Attack/decay/sustain/release; held for hold_s (default: until the release must start)."""
    n = samples(duration_s)
    t = np.arange(n) / SAMPLE_RATE
    if hold_s is None:
        hold_s = max(duration_s - release_s, attack_s)
    env = sustain + (1.0 - sustain) * np.exp(-np.maximum(t - attack_s, 0.0) / max(decay_s, 1e-4))
    a = min(samples(attack_s), n)
    env[:a] *= raised_cosine(a)
    start = min(samples(hold_s), n)
    rel = n - start
    if rel > 0:
        env[start:] *= raised_cosine(rel)[::-1]
    return env


def glide_phase(freq):
    """Phase (radians) of an oscillator whose frequency follows the per-sample array freq (Hz)."""
    return 2.0 * np.pi * np.cumsum(freq) / SAMPLE_RATE


def _spectrum_axis(n_fft):
    return np.fft.rfftfreq(n_fft, 1.0 / SAMPLE_RATE)


def apply_response(signal, response, circular=False):
    """Multiplies the signal's spectrum by response(freqs) (a real magnitude, so zero-phase)."""
    signal = np.asarray(signal, dtype=np.float64)
    n = signal.shape[-1]
    n_fft = n if circular else int(2 ** np.ceil(np.log2(n + SAMPLE_RATE // 10 + 1)))
    spec = np.fft.rfft(signal, n_fft)
    spec *= response(_spectrum_axis(n_fft))
    return np.fft.irfft(spec, n_fft)[..., :n]


def lowpass_response(cutoff_hz, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff_hz) ** (2 * order))


def highpass_response(cutoff_hz, order=2):
    return lambda f: 1.0 / np.sqrt(1.0 + (cutoff_hz / np.maximum(f, 1e-3)) ** (2 * order))


def bandpass_response(centre_hz, width_octaves):
    """A smooth bell around centre_hz on a log-frequency axis, width_octaves wide at half height."""
    sigma = width_octaves / 2.355

    def response(f):
        octaves = np.log2(np.maximum(f, 1.0) / centre_hz)
        return np.exp(-0.5 * (octaves / sigma) ** 2)
    return response


def lowpass(signal, cutoff_hz, order=2, circular=False):
    return apply_response(signal, lowpass_response(cutoff_hz, order), circular)


def bandpass(signal, centre_hz, width_octaves, circular=False):
    return apply_response(signal, bandpass_response(centre_hz, width_octaves), circular)


def warm(signal, cutoff_hz=5500.0, circular=False):
    """The finishing filter of every sound: no rumble below 35 Hz, a soft roll-off of the highs."""
    def response(f):
        return lowpass_response(cutoff_hz, 3)(f) * highpass_response(35.0, 2)(f)
    return apply_response(signal, response, circular)


def reverb_impulse(rng, length_s, decay_s, damping_hz, stereo=True):
    """A synthetic room: decaying noise whose highs die faster than its lows (a soft, warm tail)."""
    n = samples(length_s)
    t = np.arange(n) / SAMPLE_RATE
    channels = 2 if stereo else 1
    noise = rng.standard_normal((channels, n)) * np.exp(-t / decay_s)
    noise = lowpass(noise, damping_hz, order=1)
    noise[:, :samples(0.008)] = 0.0  # the first reflections arrive after a short gap
    noise /= np.sqrt(np.sum(noise ** 2, axis=-1, keepdims=True))
    return noise if stereo else noise[0]


def convolve(signal, impulse, circular=False):
    """FFT convolution; circular for loops, else the result is longer by the impulse's length."""
    n = signal.shape[-1]
    if circular:
        spec = np.fft.rfft(signal, n) * np.fft.rfft(impulse[..., :n], n)
        return np.fft.irfft(spec, n)
    m = n + impulse.shape[-1] - 1
    n_fft = int(2 ** np.ceil(np.log2(m)))
    spec = np.fft.rfft(signal, n_fft) * np.fft.rfft(impulse, n_fft)
    return np.fft.irfft(spec, n_fft)[..., :m]


def add_reverb(stereo, impulse, wet, circular=False):
    """Mixes a reverberated copy under the dry stereo signal; longer than it unless circular."""
    tail = convolve(stereo, impulse, circular)
    out = tail * wet
    out[:, :stereo.shape[-1]] += stereo * (1.0 - wet * 0.5)
    return out


def pan(mono, position):
    """Constant-power pan: position -1 is left, 0 centre, +1 right. Returns a stereo array."""
    angle = (position + 1.0) * np.pi / 4.0
    return np.vstack([mono * np.cos(angle), mono * np.sin(angle)])


def mix_into(buffer, signal, start_sample, wrap=False):
    """Adds signal into buffer from start_sample; with wrap, what runs past the end continues at
    the start (for loops), without it, it is dropped."""
    n = buffer.shape[-1]
    length = signal.shape[-1]
    pos = start_sample % n if wrap else start_sample
    offset = 0
    if pos < 0:  # a sound placed before the start loses its beginning
        offset, pos = -pos, 0
    while offset < length:
        if pos >= n:
            if not wrap:
                return
            pos = 0
        count = min(length - offset, n - pos)
        buffer[..., pos:pos + count] += signal[..., offset:offset + count]
        offset += count
        pos += count


def trim_silence(signal, below_peak_db=-60.0, keep_s=0.02):
    """Drops the end of a one-shot sound once it stays below_peak_db under its peak, keeping a
    short margin; what is cut would be inaudible under the sound's own start."""
    level = np.max(np.abs(np.atleast_2d(signal)), axis=0)
    threshold = level.max() * 10.0 ** (below_peak_db / 20.0)
    loud = np.nonzero(level > threshold)[0]
    if loud.size == 0:
        return signal
    end = min(level.size, loud[-1] + samples(keep_s))
    return signal[..., :end]


class Arrangement:
    """Sounds placed in time. mixdown() returns a buffer just long enough for all of them, so a
    note is never cut off by the end of the buffer (a cut would click)."""

    def __init__(self, stereo):
        self.stereo = stereo
        self.parts = []

    def place(self, sound, at_s, position=0.0):
        """Adds sound starting at at_s seconds; a mono sound in a stereo arrangement is panned."""
        if self.stereo and sound.ndim == 1:
            sound = pan(sound, position)
        self.parts.append((max(samples(at_s), 0), sound))

    def mixdown(self):
        length = max(start + sound.shape[-1] for start, sound in self.parts)
        out = np.zeros((2, length) if self.stereo else length)
        for start, sound in self.parts:
            out[..., start:start + sound.shape[-1]] += sound
        return out
